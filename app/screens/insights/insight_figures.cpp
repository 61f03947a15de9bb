/*
 * Reads the analytics answers into plain structs and words the change and last-sold values for the
 * widgets. The two answer types build their parts through the fromJson() of the smaller structs.
 */
#include "screens/insights/insight_figures.h"

#include "models/record_list.h"

namespace brisklane {

using namespace reading;

// The amounts keep just the number, because they are formatted as money later; the count stays a
// SentNumber so that its text can be shown.
DayFigures DayFigures::fromJson(const Json& json) {
    return {
        .grossSales = sentNumber(json, "grossSales").value,
        .profit = sentNumber(json, "profit").value,
        .transactionCount = sentNumber(json, "transactionCount"),
    };
}

InsightsOverview InsightsOverview::fromJson(const Json& json) {
    const Json& change = member(json, "percentChange");
    return {
        .today = DayFigures::fromJson(member(json, "today")),
        .yesterday = DayFigures::fromJson(member(json, "yesterday")),
        .salesChange = sentNumberOrNone(change, "sales"),
        .profitChange = sentNumberOrNone(change, "profit"),
    };
}

ProductSales ProductSales::fromJson(const Json& json) {
    requireObject(json);
    return {
        .name = text(json, "name"),
        .qtySold = sentNumber(json, "qtySold"),
        .lastSoldAt = momentOrNone(json, "lastSoldAt"),
    };
}

LowStockLine LowStockLine::fromJson(const Json& json) {
    requireObject(json);
    return {.name = text(json, "name"), .stockQty = sentNumber(json, "stockQty")};
}

ProductInsights ProductInsights::fromJson(const Json& json) {
    return {
        .topProducts = recordsFrom<ProductSales>(json, "topProducts"),
        .lowDemand = recordsFrom<ProductSales>(json, "lowDemand"),
        .lowStock = recordsFrom<LowStockLine>(json, "lowStock"),
    };
}

// The value decides the sign and tone, the text supplies the digits: 0 with the text "0" becomes
// "+0%" in the success tone, and -3 with "-3" becomes "-3%" in danger.
ChangeBadge changeBadge(const SentNumber& percent) {
    if (percent.value >= 0)
        return {QStringLiteral("+") + percent.text + QStringLiteral("%"), BadgeTone::success};
    return {percent.text + QStringLiteral("%"), BadgeTone::danger};
}

// The local conversion can move the day: 23:30 UTC reads as 01:30 of the next day at UTC+2.
QString lastSoldText(const std::optional<QDateTime>& lastSoldAt) {
    if (!lastSoldAt)
        return QStringLiteral("never sold");
    return QStringLiteral("last sold ") +
           lastSoldAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace brisklane
