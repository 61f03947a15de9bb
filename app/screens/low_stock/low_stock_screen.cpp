/*
 * Ties a session's records to the list below the page header: on each change signal the whole list
 * is filled again from the session.
 */
#include "screens/low_stock/low_stock_screen.h"

#include "components/page_header.h"
#include "components/scroll_page.h"
#include "screens/low_stock/low_stock_list.h"

#include <QVBoxLayout>

namespace brisklane {

LowStockScreen::LowStockScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_session(state)
    , m_list(new LowStockList) {
    setObjectName(QStringLiteral("lowStockScreen"));

    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(
        new PageHeader(QStringLiteral("Low stock overview"),
                       QStringLiteral("Items at or below their configured reorder threshold.")));
    column->addWidget(m_list);
    column->addStretch(1);

    const auto showProducts = [this] { m_list->showProducts(m_session.records()); };
    connect(&m_session, &ListProgress::changed, this, showProducts);
    // The connection reports later changes alone, so this call shows what the session holds now,
    // even if that is nothing yet.
    showProducts();
}

} // namespace brisklane
