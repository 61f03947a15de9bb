/*
 * Reads the two analytics answers into plain records, building each outer record from the readers
 * of its parts: an overview reads two days, the product answer reads three lists. Nothing is
 * computed here; the figures and the order of the lists are the service's.
 */
#include "models/insight_figures.h"

#include "models/record_list.h"

namespace brisklane {

using namespace reading;

DayFigures DayFigures::fromJson(const Json& json) {
    // The money amounts keep only their value, while the count stays a SentNumber.
    return {
        .grossSales = sentNumber(json, "grossSales").value,
        .profit = sentNumber(json, "profit").value,
        .transactionCount = sentNumber(json, "transactionCount"),
    };
}

InsightsOverview InsightsOverview::fromJson(const Json& json) {
    // Both changes sit in one nested object; each may be none by itself, which keeps "nothing to
    // compare with" apart from a change of 0.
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

} // namespace brisklane
