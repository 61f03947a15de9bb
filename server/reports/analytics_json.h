#pragma once

#include "core/json.h"
#include "reports/analytics.h"

namespace brisklane::server::reports {

/// {"today": {"grossSales", "profit", "transactionCount"}, "yesterday": {…},
///  "percentChange": {"sales", "profit"}}; a whole percentage is written without decimals.
Json overviewJson(const Overview& overview);

/// {"days", "topProducts", "lowDemand", "lowStock"}.
Json productInsightsJson(const ProductInsights& insights, int days);

} // namespace brisklane::server::reports
