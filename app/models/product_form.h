#pragma once

#include "models/product.h"

#include <QString>
#include <optional>

namespace brisklane {

/// Whether the open form adds a product or reviews an existing one.
enum class ProductFormMode { create, edit };

/// How a product's selling price follows its cost, as the service stores it; none means the
/// price is set by hand.
namespace MarginType {
inline const QString percent = QStringLiteral("PERCENT");
inline const QString flat = QStringLiteral("FLAT");
} // namespace MarginType

/// The product form as typed, apart from the three price inputs; texts are converted only when
/// the form is saved. A default-made form is the fresh "New product" form.
struct ProductForm {
    /// The product being reviewed; none for a new one.
    std::optional<QString> productId = {};
    QString barcode = {};
    QString name = {};
    std::optional<QString> categoryId = {};
    std::optional<QString> vendorId = {};
    std::optional<QString> marginType = {};
    QString stockQty = {};
    QString lowStockThreshold = QStringLiteral("5");
    bool unlimitedStock = false;
    QString expiryDate = {};
    QString batchNumber = {};
    bool prescriptionOnly = false;
    /// The photo as a data URL.
    std::optional<QString> imageUrl = {};

    /// The form of an existing product: numbers as shortest decimal texts, the expiry as its
    /// first ten characters (the YYYY-MM-DD part), missing texts as empty ones.
    static ProductForm fromProduct(const Product& product);
};

/// The three price inputs of a form: opening it loads them, and the price suggestion writes the
/// selling price.
struct PriceInputs {
    QString cost = {};
    QString margin = {};
    QString selling = {};

    /// Loaded from a product: its cost, margin (empty when it has none) and selling price as
    /// shortest decimal texts.
    static PriceInputs of(const Product& product);
};

} // namespace brisklane
