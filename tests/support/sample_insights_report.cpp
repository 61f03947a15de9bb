/*
 * Builds report data from constants and loop counters alone, with no clock or random source, so
 * equal arguments give equal reports.
 */
#include "support/sample_insights_report.h"

#include <cstdio>

namespace brisklane::testing {

using namespace server::pdf;

std::vector<ProductMovement> products(int count, const std::string& prefix) {
    std::vector<ProductMovement> list;
    // For i = 3 the figure is 397 and the date is empty; figures fall as i grows.
    for (int i = 1; i <= count; ++i)
        list.push_back(
            {prefix + " " + std::to_string(i), 400.0 - i,
             i % 3 == 0 ? std::nullopt : std::optional<std::string>("2026-12-14 17:05")});
    return list;
}

InsightsReport sampleReport() {
    InsightsReport report;
    report.businessName = "Mama Put Provisions";
    report.currencySymbol = "₦";
    report.periodFrom = "2026-11-16";
    report.periodTo = "2026-12-15";
    report.generatedAt = "2026-12-15 14:30";
    report.today = {1234567.5, -12, 1234};
    report.yesterday = {1097393, 20, 987};
    report.salesChangePercent = 12.5;
    // Follows from the second figures of the two days: (-12 - 20) / 20 is -160 %.
    report.profitChangePercent = -160;
    // Days 31 to 45 become 1 to 15 December, so the thirty entries span periodFrom to periodTo.
    for (int day = 16; day <= 45; ++day) {
        const int month = day <= 30 ? 11 : 12;
        const int date = day <= 30 ? day : day - 30;
        char text[16];
        std::snprintf(text, sizeof text, "2026-%02d-%02d", month, date);
        // Day 16 gives 25000 * 2 = 50000; days 21, 28, 35 and 42 give zero.
        report.daily.push_back({text, day % 7 == 0 ? 0.0 : 25000.0 * (day % 5 + 1)});
    }
    report.topProducts = products(5, "Peak Milk");
    report.slowMovers = products(3, "Tin Tomatoes");
    report.lowStock = {{"Golden Penny Semovita 1kg", 2}, {"Indomie Chicken", 0}};
    return report;
}

} // namespace brisklane::testing
