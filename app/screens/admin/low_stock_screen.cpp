/*
 * Requests the low-stock products once, from the constructor, and passes the answer to the list
 * card. The constructor does not wait for the request to finish.
 */
#include "screens/admin/low_stock_screen.h"

#include "api/api_client.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "models/record_list.h"
#include "screens/admin/low_stock/low_stock_list.h"
#include "state/app_state.h"

#include <QVBoxLayout>

namespace brisklane {

LowStockScreen::LowStockScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_list(new LowStockList) {
    setObjectName(QStringLiteral("lowStockScreen"));

    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(
        new PageHeader(QStringLiteral("Low stock overview"),
                       QStringLiteral("Items at or below their configured reorder threshold.")));
    column->addWidget(m_list);
    column->addStretch(1);

    // m_products is still empty here, so the card shows its empty state until an answer arrives.
    m_list->showProducts(m_products);
    load();
}

QCoro::Task<> LowStockScreen::load() {
    // Becomes null if the screen is destroyed during the request; without the check after
    // co_await, the resumed code would write to a dead object.
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->lowStockProducts();
        if (!self)
            co_return;
        m_products = recordsFrom<Product>(answer, "products");
        m_list->showProducts(m_products);
    } catch (const std::exception&) {
        // A failed load leaves the list empty.
    }
}

} // namespace brisklane
