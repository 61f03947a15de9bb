/*
 * Serves the catalogue's products as list rows, making each text on request. The model shares the
 * catalogue instead of copying it, and productAt does the bounds check for data as well as for the
 * view and the delegate. Replacing the catalogue resets the model, while a new symbol only marks
 * the prices as changed.
 */
#include "screens/products/product_list_model.h"

#include "components/money.h"
#include "models/business_settings.h"
#include "screens/products/stock_level.h"

namespace brisklane {

namespace {

const QString separator = QStringLiteral(" · ");

} // namespace

// Barcode 123 with no category and the vendor North gives "123 · uncategorized · North".
QString productDetailLine(const Product& product) {
    QString line = product.barcode.value_or(QStringLiteral("no barcode")) + separator +
                   product.categoryName.value_or(QStringLiteral("uncategorized"));
    if (product.vendorName)
        line += separator + *product.vendorName;
    return line;
}

// Starts on an empty catalogue, not a null one, because rowCount and productAt dereference it
// unchecked.
ProductListModel::ProductListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_catalogue(std::make_shared<const ProductCatalogue>())
    , m_symbol(defaultCurrencySymbol) {}

void ProductListModel::setCatalogue(SharedCatalogue catalogue) {
    beginResetModel();
    m_catalogue = std::move(catalogue);
    endResetModel();
}

void ProductListModel::setCurrencySymbol(const QString& symbol) {
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    // With no rows the last index would be row -1, so there is nothing to announce.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {priceRole});
}

// The pointer is good only while its catalogue lives, so do not keep it across setCatalogue.
const Product* ProductListModel::productAt(int row) const {
    const auto& products = m_catalogue->products();
    if (row < 0 || static_cast<std::size_t>(row) >= products.size())
        return nullptr;
    return &products[static_cast<std::size_t>(row)];
}

int ProductListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_catalogue->size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    const Product* product = productAt(index.row());
    if (!product)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return product->name;
    case detailRole:
        return productDetailLine(*product);
    case priceRole:
        return money(product->sellingPrice, m_symbol);
    case stockLabelRole:
        return stockLevelOf(*product).label;
    case stockToneRole:
        return static_cast<int>(stockLevelOf(*product).tone);
    default:
        return {};
    }
}

} // namespace brisklane
