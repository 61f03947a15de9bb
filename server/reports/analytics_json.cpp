/*
 * Turns the analytics structs into JSON objects for the till. Quantities, thresholds and
 * percentages pass through plainNumber, while the money in figuresJson is written as the double it
 * is; an empty optional becomes null, so its key is present either way.
 */
#include "reports/analytics_json.h"

#include <cmath>

namespace brisklane::server::reports {

namespace {

Json figuresJson(const DayFigures& f) {
    return {{"grossSales", f.grossSales},
            {"profit", f.profit},
            {"transactionCount", f.transactionCount}};
}

// 50 rather than 50.0: the till shows these numbers as they are written.
Json plainNumber(double value) {
    // The size limit keeps the cast within what long long can hold and a double can represent
    // exactly; beyond it, or for infinity and NaN, the value stays a double. So 12.0 becomes 12,
    // and 12.5 stays as it is.
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return static_cast<long long>(value);
    return value;
}

// Null means there was nothing to compare with, which differs from 0, no change.
Json percentJson(const std::optional<double>& percent) {
    return percent ? plainNumber(*percent) : Json(nullptr);
}

Json movementsJson(const std::vector<ProductMovement>& rows) {
    // Starts as an array because a default Json is null, and a list without rows would then be
    // written as null instead of [].
    Json out = Json::array();
    for (const auto& row : rows)
        out.push_back({{"productId", row.productId},
                       {"name", row.name},
                       {"qtySold", plainNumber(row.qtySold)},
                       {"lastSoldAt", row.lastSoldAt ? Json(*row.lastSoldAt) : Json(nullptr)}});
    return out;
}

} // namespace

Json overviewJson(const Overview& overview) {
    return {{"today", figuresJson(overview.today)},
            {"yesterday", figuresJson(overview.yesterday)},
            {"percentChange",
             {{"sales", percentJson(overview.salesChange)},
              {"profit", percentJson(overview.profitChange)}}}};
}

// `days` is written as given and not checked against the lists, so it must be the length of the
// period they were computed for.
Json productInsightsJson(const ProductInsights& insights, int days) {
    Json lowStock = Json::array();
    for (const auto& row : insights.lowStock)
        lowStock.push_back({{"productId", row.productId},
                            {"name", row.name},
                            {"stockQty", plainNumber(row.stockQty)},
                            {"lowStockThreshold", plainNumber(row.lowStockThreshold)}});
    return {{"days", days},
            {"topProducts", movementsJson(insights.topProducts)},
            {"lowDemand", movementsJson(insights.lowDemand)},
            {"lowStock", lowStock}};
}

} // namespace brisklane::server::reports
