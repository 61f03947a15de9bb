#pragma once

#include "models/product.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace brisklane {

/// The sell screen's products in the service's order, indexed so that a scan and a search stay
/// within one frame at 50,000 products: barcodes in a hash, names kept lower-cased in one text.
/// Immutable once built; shared between the worker that builds it and the screen.
class ProductCatalogue {
public:
    ProductCatalogue() = default;
    explicit ProductCatalogue(std::vector<Product> products);

    const std::vector<Product>& products() const { return m_products; }
    std::size_t size() const { return m_products.size(); }
    bool isEmpty() const { return m_products.empty(); }

    /// The first product in list order whose barcode equals the code exactly, or null.
    const Product* findByBarcode(const QString& code) const;
    /// The first product with this id, or null.
    const Product* findById(const QString& id) const;

    /// At most `limit` products in list order: with the trimmed, lower-cased query empty, the
    /// first ones; otherwise those whose lower-cased name contains it or whose barcode (not
    /// lower-cased) contains it.
    std::vector<const Product*> filtered(const QString& query, std::size_t limit = 12) const;

    /// Reads a listProducts answer ({"products": [...]}) by the record-reading rules; throws
    /// RecordTypeError for a member that breaks its rule, like Product::fromJson.
    static ProductCatalogue fromAnswer(const QByteArray& body);

private:
    std::vector<Product> m_products;
    /// Per product, its lower-cased name then its barcode, each in UTF-8 and ended by a NUL:
    /// one text that a search runs through in a single pass.
    std::string m_searchText;
    /// Where each name and barcode starts in the search text, and its end.
    std::vector<std::size_t> m_fieldStarts;
    QHash<QString, std::size_t> m_byBarcode;
    QHash<QString, std::size_t> m_byId;
};

using SharedCatalogue = std::shared_ptr<const ProductCatalogue>;

/// The catalogue to share. It is freed on a worker thread once its last holder lets go: freeing
/// 50,000 products takes longer than a frame, and the UI thread often drops the last reference
/// (an older catalogue replaced on screen, or the worker's result released there).
SharedCatalogue shareCatalogue(ProductCatalogue catalogue);

/// The catalogue with each product's stock less what `taken` holds of it (by product id), as the
/// sell screen shows it while sales wait on the till; products of unlimited stock keep theirs.
/// The same catalogue when nothing is taken.
SharedCatalogue lessTaken(const SharedCatalogue& catalogue, const QHash<QString, double>& taken);

} // namespace brisklane
