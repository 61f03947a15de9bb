/*
 * Reads one entry of a product's stock history from JSON and gives the words for its kind. The
 * kind is stored as sent and translated only for display, so a kind the till does not know is
 * still read and shown.
 */
#include "models/stock_movement.h"

#include "common/wire_texts.h"
#include "models/record_reading.h"

#include <array>
#include <utility>

namespace brisklane {

using namespace reading;

StockMovement StockMovement::fromJson(const Json& json) {
    requireObject(json);
    // A movement cannot do without its time, so a missing one fails, while missing amounts become
    // 0.
    const auto created = momentOrNone(json, "createdAt");
    if (!created)
        fail("createdAt", rule::required);
    return StockMovement{
        .kind = text(json, "kind"),
        .change = realOr(json, "change", 0),
        .stockAfter = realOr(json, "stockAfter", 0),
        .note = shownTextOrNone(json, "note"),
        .actorName = textOr(json, "actorName", QString()),
        .createdAt = *created,
    };
}

QString stockMovementKindLabel(const QString& kind) {
    namespace kinds = wire::stockMovements;
    // The array size is fixed at 7: raise it when adding a kind, or the longer list will not
    // compile.
    static const std::array<std::pair<const char*, const char*>, 7> labels{{
        {kinds::sale, "Sale"},
        {kinds::voided, "Void"},
        {kinds::returned, "Return"},
        {kinds::delivery, "Delivery"},
        {kinds::count, "Stock count"},
        {kinds::imported, "Import"},
        {kinds::edited, "Edit"},
    }};
    for (const auto& [wireKind, label] : labels)
        if (kind == QLatin1String(wireKind))
            return QString::fromLatin1(label);
    return kind;
}

} // namespace brisklane
