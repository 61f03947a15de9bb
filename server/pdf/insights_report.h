#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::pdf {

/// One day's totals in the overview.
struct PeriodFigures {
    double grossSales = 0;
    double profit = 0;
    long long transactionCount = 0;
};

/// A product in the top-selling or slow-moving list.
struct ProductMovement {
    std::string name;
    double qtySold = 0;
    std::optional<std::string> lastSoldAt; // local "YYYY-MM-DD HH:MM"; none when never sold
};

/// A product running low.
struct StockLine {
    std::string name;
    double stockQty = 0;
};

/// The sales of one local day.
struct DailySales {
    std::string day; // "YYYY-MM-DD"
    double grossSales = 0;
};

/// Everything the insights report shows, already computed.
struct InsightsReport {
    std::string businessName;
    std::optional<std::string> logo; // picture file bytes as uploaded; drawn only when readable
    std::string currencySymbol;
    std::string periodFrom, periodTo; // "YYYY-MM-DD" local days, inclusive
    int days = 30;
    std::string generatedAt; // local "YYYY-MM-DD HH:MM"
    PeriodFigures today, yesterday;
    std::optional<double> salesChangePercent, profitChangePercent; // none when yesterday was 0
    std::vector<DailySales> daily; // one per day of the period, oldest first, zero days included
    std::vector<ProductMovement> topProducts, slowMovers;
    std::vector<StockLine> lowStock;
};

} // namespace brisklane::server::pdf
