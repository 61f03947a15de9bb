/*
 * Stacks a count heading over the scrolling rows inside one card. The card stores no products
 * itself: showProducts sets the heading from the catalogue's size and hands the catalogue on to
 * the view's model, and the currency symbol and delete setting are passed down the same way.
 * Clicks on the rows' buttons travel back up as the card's own signals.
 */
#include "screens/products/product_list.h"

#include "components/text_style.h"
#include "screens/products/product_list_model.h"
#include "screens/products/product_list_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

namespace {

QString headingFor(std::size_t count) {
    return QStringLiteral("All products (") + QString::number(count) + QStringLiteral(")");
}

} // namespace

ProductList::ProductList(QWidget* parent)
    : QFrame(parent)
    , m_heading(styledLabel(headingFor(0), TextStyle::heading))
    , m_view(new ProductListView) {
    setObjectName(QStringLiteral("productList"));
    setProperty("card", true);
    m_heading->setObjectName(QStringLiteral("productListHeading"));
    // The same 18 as the rows' side padding, so both are inset alike.
    m_heading->setContentsMargins(18, 0, 18, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 16, 1, 4);
    layout->setSpacing(8);
    layout->addWidget(m_heading);
    layout->addWidget(m_view, 1);

    connect(m_view, &ProductListView::editClicked, this, &ProductList::editClicked);
    connect(m_view, &ProductListView::deleteClicked, this, &ProductList::deleteClicked);
}

void ProductList::showProducts(SharedCatalogue catalogue) {
    // The size is read before the move below empties the pointer; the catalogue must not be null.
    m_heading->setText(headingFor(catalogue->size()));
    m_view->productModel()->setCatalogue(std::move(catalogue));
}

void ProductList::setCurrencySymbol(const QString& symbol) {
    m_view->productModel()->setCurrencySymbol(symbol);
}

void ProductList::setCanDelete(bool canDelete) {
    m_view->setCanDelete(canDelete);
}

QString ProductList::heading() const {
    return m_heading->text();
}

} // namespace brisklane
