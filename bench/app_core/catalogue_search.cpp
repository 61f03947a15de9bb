#include "models/product_catalogue.h"
#include "models/product_reader.h"
#include "products_answer.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<brisklane::Product> products() {
    const std::string text = bench::productsAnswer();
    return brisklane::readProductsAnswer(
        QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

const brisklane::ProductCatalogue& catalogue() {
    static const brisklane::ProductCatalogue built(products());
    return built;
}

/// Indexing the records: lower-cased names and the barcode and id hashes.
void buildCatalogue(benchmark::State& state) {
    const std::vector<brisklane::Product> records = products();
    for (auto _ : state) {
        const brisklane::ProductCatalogue built(records);
        benchmark::DoNotOptimize(&built);
    }
}

/// Releasing a catalogue, which happens on whichever thread drops the last reference.
void dropCatalogue(benchmark::State& state) {
    const std::vector<brisklane::Product> records = products();
    for (auto _ : state) {
        state.PauseTiming();
        auto built = std::make_unique<brisklane::ProductCatalogue>(records);
        state.ResumeTiming();
        built.reset();
    }
}

/// A search that matches nothing visits every product.
void filterNoMatch(benchmark::State& state) {
    const brisklane::ProductCatalogue& products = catalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(products.filtered("caviar"));
}

/// A search late in the list: the 12 matches are the last products.
void filterLateMatch(benchmark::State& state) {
    const brisklane::ProductCatalogue& products = catalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(products.filtered("number 4999"));
}

/// A common word stops at the first 12.
void filterCommon(benchmark::State& state) {
    const brisklane::ProductCatalogue& products = catalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(products.filtered("product"));
}

void findByBarcode(benchmark::State& state) {
    const brisklane::ProductCatalogue& products = catalogue();
    const QString code = "6150000049999";
    for (auto _ : state)
        benchmark::DoNotOptimize(products.findByBarcode(code));
}

} // namespace

BENCHMARK(buildCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(dropCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(filterNoMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(filterLateMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(filterCommon)->Unit(benchmark::kMicrosecond);
BENCHMARK(findByBarcode)->Unit(benchmark::kNanosecond);
