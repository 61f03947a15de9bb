/*
 * Compares ways of turning the same products answer into records: from an already parsed JSON
 * object, from text through the JSON parser, and from text through readProductsAnswer. Each
 * benchmark prepares its input before the timed loop, so generating the answer is not measured.
 */
#include "api/json.h"
#include "models/product.h"
#include "models/product_reader.h"
#include "models/record_list.h"
#include "products_answer.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <string>

namespace {

/// Records from the answer object that ApiClient gives.
void decodeRecords(benchmark::State& state) {
    const brisklane::Json answer = brisklane::Json::parse(bench::productsAnswer());
    for (auto _ : state) {
        const auto records = brisklane::recordsFrom<brisklane::Product>(answer, "products");
        benchmark::DoNotOptimize(records.constData());
    }
    // Reports products per second, while the two benchmarks below report bytes per second.
    state.SetItemsProcessed(state.iterations() * bench::productCount);
}

/// The answer's text through to records: JSON parsing included.
void parseAndDecode(benchmark::State& state) {
    const std::string text = bench::productsAnswer();
    for (auto _ : state) {
        // The object and its records live inside the loop body, so releasing them is timed as
        // well.
        const auto answer = brisklane::Json::parse(text);
        const auto records = brisklane::recordsFrom<brisklane::Product>(answer, "products");
        benchmark::DoNotOptimize(records.constData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

/// The same text through the fast reader.
void fastReader(benchmark::State& state) {
    const std::string text = bench::productsAnswer();
    // QByteArray copies the text here, outside the timing.
    const QByteArray body(text.data(), static_cast<qsizetype>(text.size()));
    for (auto _ : state) {
        const auto products = brisklane::readProductsAnswer(body);
        benchmark::DoNotOptimize(products.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(decodeRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(parseAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(fastReader)->Unit(benchmark::kMillisecond);
