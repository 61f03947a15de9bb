/*
 * Builds a large products answer as JSON text for the benchmarks. The values derive from the
 * record's index, so each call gives the same text and a benchmark can search for a known product.
 */
#include "products_answer.h"

#include "api/json.h"

namespace bench {

std::string productsAnswer() {
    brisklane::Json products = brisklane::Json::array();
    for (int i = 0; i < productCount; ++i) {
        // Zeros pad the index to ten digits: 49999 gives barcode 6150000049999. An index longer
        // than ten digits would make the padding length wrap around.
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

} // namespace bench
