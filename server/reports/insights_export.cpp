/*
 * Collects one business's identity, day figures, daily totals and product lists, copies them into
 * the pdf structs and passes the filled report to the renderer. The daily totals and product lists
 * share one Period, while overview works out today for itself. Stored UTC times become local ones
 * on the way, so the report shows local times throughout.
 */
#include "reports/insights_export.h"

#include "core/data_url.h"
#include "pdf/insights_pdf.h"
#include "reports/analytics.h"
#include "settings/business_identity.h"

#include <ctime>
#include <soci/soci.h>

namespace brisklane::server::reports {

namespace {

pdf::PeriodFigures figures(const DayFigures& day) {
    return {day.grossSales, day.profit, day.transactionCount};
}

// Keeps the order of the rows, which carries the ranking. A product never sold keeps an empty last
// sale instead of a made-up time.
std::vector<pdf::ProductMovement> pdfMovements(const std::vector<ProductMovement>& rows) {
    std::vector<pdf::ProductMovement> out;
    for (const auto& row : rows)
        out.push_back({row.name, row.qtySold,
                       row.lastSoldAt ? std::optional(sales::localMinuteFromUtc(*row.lastSoldAt))
                                      : std::nullopt});
    return out;
}

std::string localNowToTheMinute() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this caller-owned struct, where localtime would use a static one shared
    // between threads.
    std::tm local{};
    localtime_r(&now, &local);
    char text[24];
    // strftime returns the number of characters written, which becomes the string's length: 16 for
    // "2026-03-05 14:07", well within the 24 of the buffer.
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local)};
}

} // namespace

std::string insightsPdf(soci::session& sql, const std::string& tenantId, int days) {
    // 1. The business and what the report covers.
    const settings::BusinessIdentity business = settings::readBusinessIdentity(sql, tenantId);
    // Computed once, so that the daily totals and the product lists cover the same days even if
    // midnight passes between the queries.
    const Period period = periodEndingToday(days);
    pdf::InsightsReport report;
    report.businessName = business.name;
    // The logo is optional twice over: with no URL, or with one that parseDataUrl cannot read,
    // report.logo is left unset and the report is still made.
    if (auto logo = business.logoUrl ? parseDataUrl(*business.logoUrl) : std::nullopt)
        report.logo = std::move(logo->bytes);
    report.currencySymbol = business.currencySymbol;
    report.periodFrom = sales::dayText(period.from);
    report.periodTo = sales::dayText(period.to);
    report.days = days;
    report.generatedAt = localNowToTheMinute();

    // 2. The figures, as the insights screen shows them.
    const Overview o = overview(sql, tenantId);
    report.today = figures(o.today);
    report.yesterday = figures(o.yesterday);
    report.salesChangePercent = o.salesChange;
    report.profitChangePercent = o.profitChange;
    // dailySales includes days without sales, so the report gets one entry for each day of the
    // period.
    for (const auto& day : dailySales(sql, tenantId, period))
        report.daily.push_back({sales::dayText(day.day), day.grossSales});
    const ProductInsights products = productInsights(sql, tenantId, period);
    report.topProducts = pdfMovements(products.topProducts);
    report.slowMovers = pdfMovements(products.lowDemand);
    for (const auto& line : products.lowStock)
        report.lowStock.push_back({line.name, line.stockQty});

    // 3. Drawn.
    return pdf::renderInsightsPdf(report);
}

std::string insightsPdfFileName() {
    return "sales-insights-" + sales::dayText(sales::localToday()) + ".pdf";
}

} // namespace brisklane::server::reports
