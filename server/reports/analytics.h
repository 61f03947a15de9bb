#pragma once

#include "db/fwd.h"
#include "sales/local_time.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::reports {

/// One local day's completed sales, net of the refunds of the day's returns.
struct DayFigures {
    double grossSales = 0; // totals − refunds
    double profit = 0; // line totals − cost price × quantity − discounts − profit refunded
    long long transactionCount = 0;
};

/// Today against yesterday (local days).
struct Overview {
    DayFigures today;
    DayFigures yesterday;
    std::optional<double> salesChange;  // percent; none when yesterday sold nothing
    std::optional<double> profitChange; // percent; none when yesterday's profit was 0
};

Overview overview(soci::session& sql, const std::string& tenantId);

/// The local days that end today and span `days` days: [today − days + 1, today].
struct Period {
    sales::LocalDay from;
    sales::LocalDay to;
    int days = 0;
};
Period periodEndingToday(int days);

struct ProductMovement {
    std::string productId;
    std::string name;
    double qtySold = 0;                    // in the period
    std::optional<std::string> lastSoldAt; // stored UTC time of its latest completed sale
};

struct StockLine {
    std::string productId;
    std::string name;
    double stockQty = 0;
    double lowStockThreshold = 0;
};

struct ProductInsights {
    std::vector<ProductMovement> topProducts; // the 10 most sold in the period
    std::vector<ProductMovement> lowDemand;   // the 10 least sold, never-sold ones included
    std::vector<StockLine> lowStock;          // at or below their threshold
};

ProductInsights productInsights(soci::session& sql, const std::string& tenantId,
                                const Period& period);

struct DailySales {
    sales::LocalDay day;
    double grossSales = 0;
};

/// Every day of the period, oldest first, days without sales included.
std::vector<DailySales> dailySales(soci::session& sql, const std::string& tenantId,
                                   const Period& period);

} // namespace brisklane::server::reports
