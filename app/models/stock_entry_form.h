#pragma once

#include "api/json_fwd.h"
#include "models/product.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// What a stock entry books: goods received from a supplier, or the stock found on the shelves.
enum class StockEntryKind { delivery, count };

/// One product of a stock entry, as typed.
struct StockEntryLine {
    QString productId;
    QString name;
    /// The product's stock and cost price when it was added.
    double stock = 0;
    double costPrice = 0;
    /// A delivery's quantity received, or a count's counted quantity (blank: not counted yet).
    QString quantity;
    /// A delivery's cost price, prefilled with the product's own.
    QString cost;

    /// A fresh line of the product: a delivery of one at its own cost price, or nothing counted.
    static StockEntryLine of(const Product& product, StockEntryKind kind);
};

/// A delivery or stock count being entered: its lines in the order added, a delivery's vendor,
/// and the note. Texts are read only when it is saved.
struct StockEntryForm {
    StockEntryKind kind = StockEntryKind::delivery;
    QList<StockEntryLine> lines = {};
    std::optional<QString> vendorId = {};
    QString note = {};

    /// The line of the product, or -1.
    qsizetype lineOf(const QString& productId) const;
    /// A count's lines left without a counted figure, which are not sent.
    qsizetype uncounted() const;

    /// Why it cannot be sent (no product, a quantity or cost that is no number in range, a count
    /// with nothing counted), or none.
    std::optional<QString> validationError() const;

    /// The receiveDelivery or recordStockCount body. A delivery's cost price goes only when it
    /// was changed (null keeps the product's own); a count's lines without a figure stay out.
    Json body() const;
};

/// A count line's counted figure less the stock it had; none until a number is typed.
std::optional<double> countDifference(const StockEntryLine& line);

} // namespace brisklane
