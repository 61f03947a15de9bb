#include "models/product_catalogue.h"

#include "models/product_reader.h"

#include <QThreadPool>
#include <algorithm>
#include <string_view>

namespace brisklane {

namespace {

void appendField(std::string& text, std::vector<std::size_t>& starts, const QString& field) {
    starts.push_back(text.size());
    text += field.toStdString();
    text += '\0';
}

// On the global pool; here for an empty catalogue, or once the pool is gone late in the exit.
void releaseOffThread(const ProductCatalogue* catalogue) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool && !catalogue->isEmpty())
        pool->start([catalogue] { delete catalogue; });
    else
        delete catalogue;
}

} // namespace

ProductCatalogue::ProductCatalogue(std::vector<Product> products)
    : m_products(std::move(products)) {
    const auto count = static_cast<qsizetype>(m_products.size());
    m_fieldStarts.reserve(2 * m_products.size() + 1);
    for (const Product& product : m_products) {
        appendField(m_searchText, m_fieldStarts, product.name.toLower());
        appendField(m_searchText, m_fieldStarts, product.barcode.value_or(QString()));
    }
    m_fieldStarts.push_back(m_searchText.size());

    m_byBarcode.reserve(count);
    m_byId.reserve(count);
    // From the back, so that the first product of a repeated code or id is the one kept.
    for (std::size_t i = m_products.size(); i-- > 0;) {
        const Product& product = m_products[i];
        if (product.barcode)
            m_byBarcode.insert(*product.barcode, i);
        m_byId.insert(product.id, i);
    }
}

const Product* ProductCatalogue::findByBarcode(const QString& code) const {
    const auto found = m_byBarcode.constFind(code);
    return found == m_byBarcode.cend() ? nullptr : &m_products[*found];
}

const Product* ProductCatalogue::findById(const QString& id) const {
    const auto found = m_byId.constFind(id);
    return found == m_byId.cend() ? nullptr : &m_products[*found];
}

std::vector<const Product*> ProductCatalogue::filtered(const QString& query,
                                                       std::size_t limit) const {
    const std::string q = query.trimmed().toLower().toStdString();
    std::vector<const Product*> shown;
    if (q.empty()) {
        for (std::size_t i = 0; i < m_products.size() && shown.size() < limit; ++i)
            shown.push_back(&m_products[i]);
        return shown;
    }
    // Substrings of UTF-8 texts are substrings of their characters, so one search through all
    // names and barcodes finds the matches in list order.
    const std::string_view text(m_searchText);
    std::size_t from = 0;
    while (shown.size() < limit) {
        const std::size_t at = text.find(q, from);
        if (at == std::string_view::npos)
            break;
        const auto field = static_cast<std::size_t>(
            std::upper_bound(m_fieldStarts.cbegin(), m_fieldStarts.cend(), at) -
            m_fieldStarts.cbegin() - 1);
        // A match that runs past its field's end (a query holding a NUL) is no match.
        if (at + q.size() >= m_fieldStarts[field + 1]) {
            from = at + 1;
            continue;
        }
        const std::size_t product = field / 2;
        shown.push_back(&m_products[product]);
        from = m_fieldStarts[2 * (product + 1)];
    }
    return shown;
}

ProductCatalogue ProductCatalogue::fromAnswer(const QByteArray& body) {
    return ProductCatalogue(readProductsAnswer(body));
}

SharedCatalogue lessTaken(const SharedCatalogue& catalogue, const QHash<QString, double>& taken) {
    if (taken.isEmpty())
        return catalogue;
    std::vector<Product> products = catalogue->products();
    for (Product& product : products)
        if (!product.unlimitedStock)
            product.stockQty -= taken.value(product.id, 0);
    return shareCatalogue(ProductCatalogue(std::move(products)));
}

SharedCatalogue shareCatalogue(ProductCatalogue catalogue) {
    return SharedCatalogue(new ProductCatalogue(std::move(catalogue)), releaseOffThread);
}

} // namespace brisklane
