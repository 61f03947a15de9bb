// Drawing the insights report as a PDF: the first document, which finds and loads the fonts, and
// every one after it, as a manager exporting the report again gets it.
#include "pdf/insights_pdf.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace brisklane::server::pdf;

std::vector<ProductMovement> products(const std::string& prefix) {
    std::vector<ProductMovement> list;
    for (int i = 1; i <= 10; ++i)
        list.push_back({prefix + " " + std::to_string(i), 400.0 - i, "2026-12-14 17:05"});
    return list;
}

// A month of a busy shop: a figure for every day, full product lists.
InsightsReport monthReport() {
    InsightsReport report;
    report.businessName = "Mama Put Provisions";
    report.currencySymbol = "₦";
    report.periodFrom = "2026-12-01";
    report.periodTo = "2026-12-30";
    report.generatedAt = "2026-12-30 14:30";
    report.today = {1234567.5, 230000, 1234};
    report.yesterday = {1097393, 210000, 987};
    report.salesChangePercent = 12.5;
    report.profitChangePercent = 9.5;
    for (int day = 1; day <= 30; ++day)
        report.daily.push_back({"2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day),
                                25000.0 * (day % 5 + 1)});
    report.topProducts = products("Peak Milk");
    report.slowMovers = products("Tin Tomatoes");
    report.lowStock = {{"Golden Penny Semovita 1kg", 2}, {"Indomie Chicken", 0}};
    return report;
}

void firstReport(benchmark::State& state) {
    const InsightsReport report = monthReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderInsightsPdf(report));
}
// One iteration only: the fonts are found once per process.
BENCHMARK(firstReport)->Iterations(1)->Unit(benchmark::kMillisecond);

void nextReports(benchmark::State& state) {
    const InsightsReport report = monthReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderInsightsPdf(report));
}
BENCHMARK(nextReports)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
