// Drawing the insights report as a PDF: the first document, which finds and loads the fonts, and
// every one after it, as a manager exporting the report again gets it.
#include "pdf/insights_pdf.h"

#include "support/sample_insights_report.h"

#include <benchmark/benchmark.h>

namespace {

void insightsReport(benchmark::State& state) {
    const auto report = brisklane::testing::sampleReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(brisklane::server::pdf::renderInsightsPdf(report));
}
// Registered first and run once: the fonts are found once per process.
BENCHMARK(insightsReport)->Name("firstReport")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(insightsReport)->Name("nextReports")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
