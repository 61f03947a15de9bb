#include "api/json.h"
#include "models/product.h"
#include "models/record_list.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int productCount = 50000;

/// A listProducts answer as the service sends it: every member present, no images.
std::string productsAnswer() {
    brisklane::Json products = brisklane::Json::array();
    for (int i = 0; i < productCount; ++i) {
        const std::string n = std::to_string(i);
        products.push_back({
            {"id", "prod-" + n},
            {"barcode", "615" + std::string(10 - n.size(), '0') + n},
            {"name", "Product number " + n},
            {"categoryId", "cat-" + std::to_string(i % 40)},
            {"category", {{"id", "cat-" + std::to_string(i % 40)}, {"name", "Category"}}},
            {"vendorId", i % 3 == 0 ? brisklane::Json() : brisklane::Json("vendor-1")},
            {"vendor", i % 3 == 0 ? brisklane::Json() : brisklane::Json{{"name", "Vendor"}}},
            {"costPrice", 1000 + i % 500},
            {"sellingPrice", 1250.5 + i % 700},
            {"marginType", "PERCENT"},
            {"marginValue", 25},
            {"stockQty", i % 90},
            {"lowStockThreshold", 5},
            {"unlimitedStock", false},
            {"expiryDate", nullptr},
            {"batchNumber", nullptr},
            {"prescriptionOnly", i % 10 == 0},
            {"imageUrl", nullptr},
            {"createdAt", "2026-01-01T10:00:00.000Z"},
        });
    }
    return brisklane::Json{{"products", products}}.dump();
}

/// Records from the answer object that ApiClient gives.
void decodeRecords(benchmark::State& state) {
    const brisklane::Json answer = brisklane::Json::parse(productsAnswer());
    for (auto _ : state) {
        const auto records = brisklane::recordsFrom<brisklane::Product>(answer, "products");
        benchmark::DoNotOptimize(records.constData());
    }
    state.SetItemsProcessed(state.iterations() * productCount);
}

/// The answer's text through to records: JSON parsing included.
void parseAndDecode(benchmark::State& state) {
    const std::string text = productsAnswer();
    for (auto _ : state) {
        const auto answer = brisklane::Json::parse(text);
        const auto records = brisklane::recordsFrom<brisklane::Product>(answer, "products");
        benchmark::DoNotOptimize(records.constData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(decodeRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(parseAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
