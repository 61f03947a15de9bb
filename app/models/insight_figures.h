#pragma once

#include "api/json_fwd.h"
#include "models/sent_number.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One day of the overview.
struct DayFigures {
    double grossSales = 0;
    double profit = 0;
    SentNumber transactionCount;

    static DayFigures fromJson(const Json& json);
};

/// The answer of analyticsOverview: today against yesterday, with the change in percent (none
/// when there is nothing to compare with).
struct InsightsOverview {
    DayFigures today;
    DayFigures yesterday;
    std::optional<SentNumber> salesChange;
    std::optional<SentNumber> profitChange;

    static InsightsOverview fromJson(const Json& json);
};

/// A product of the best- or slow-selling list; `lastSoldAt` is none when it never sold.
struct ProductSales {
    QString name;
    SentNumber qtySold;
    std::optional<QDateTime> lastSoldAt;

    static ProductSales fromJson(const Json& json);
};

/// A product that runs low.
struct LowStockLine {
    QString name;
    SentNumber stockQty;

    static LowStockLine fromJson(const Json& json);
};

/// The answer of analyticsProducts, each list in the service's order.
struct ProductInsights {
    QList<ProductSales> topProducts;
    QList<ProductSales> lowDemand;
    QList<LowStockLine> lowStock;

    static ProductInsights fromJson(const Json& json);
};

} // namespace brisklane
