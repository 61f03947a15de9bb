#pragma once

// Helpers for the sales and held-sales tests: products and discount rules made straight in the
// database, stock and row counts read back, and a sale body builder.

#include "service_fixture.h"

#include <cstdlib>
#include <ctime>

namespace brisklane::testing {

/// The service's local time in these tests: one hour east of UTC, no daylight saving, so a
/// local day and a UTC day differ.
class WestAfricaTime : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("TZ", "WAT-1", 1);
        tzset();
    }
};

struct ProductSpec {
    std::string name;
    double sellingPrice = 0;
    double stockQty = 100;
    bool unlimitedStock = false;
    bool prescriptionOnly = false;
    double costPrice = 0;
};

/// Adds a product to the business; its id is "p-" + its name.
inline std::string addProduct(const TestServer& server, const ProductSpec& p) {
    const auto sql = server::db::openSession(server.databaseUrl());
    const std::string id = "p-" + p.name;
    const int unlimited = p.unlimitedStock ? 1 : 0, rx = p.prescriptionOnly ? 1 : 0;
    *sql << "INSERT INTO products (id, tenant_id, name, cost_price, selling_price, stock_qty, "
            "unlimited_stock, prescription_only, created_at, updated_at) VALUES (:id, "
            "(SELECT id FROM tenants), :name, :cost, :price, :stock, :unlimited, :rx, "
            "'2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
        soci::use(id), soci::use(p.name), soci::use(p.costPrice), soci::use(p.sellingPrice),
        soci::use(p.stockQty), soci::use(unlimited), soci::use(rx);
    return id;
}

/// Adds a discount rule (type "PERCENT" or "FLAT").
inline void addRule(const TestServer& server, const std::string& name, double minAmount,
                    const std::string& type, double value, bool active = true) {
    const auto sql = server::db::openSession(server.databaseUrl());
    const std::string id = "r-" + name;
    const int on = active ? 1 : 0;
    *sql << "INSERT INTO discount_rules (id, tenant_id, name, min_amount, discount_type, "
            "discount_value, active, created_at) VALUES (:id, (SELECT id FROM tenants), :name, "
            ":min, :type, :value, :active, '2026-01-01T00:00:00.000Z')",
        soci::use(id), soci::use(name), soci::use(minAmount), soci::use(type), soci::use(value),
        soci::use(on);
}

inline double stockOf(const TestServer& server, const std::string& productId) {
    const auto sql = server::db::openSession(server.databaseUrl());
    double stock = 0;
    *sql << "SELECT stock_qty FROM products WHERE id = :id", soci::use(productId),
        soci::into(stock);
    return stock;
}

/// A single-number query, e.g. a COUNT(*).
inline int countOf(const TestServer& server, const std::string& query) {
    const auto sql = server::db::openSession(server.databaseUrl());
    int n = 0;
    *sql << query, soci::into(n);
    return n;
}

/// {"items": [{"productId", "quantity"}...], "discountAmount": 0, "consumptionCharge": 0,
/// "paymentMethod": method}.
inline Json cartBody(const std::vector<std::pair<std::string, int>>& lines,
                     const std::string& method = "CARD") {
    Json items = Json::array();
    for (const auto& [id, quantity] : lines)
        items.push_back({{"productId", id}, {"quantity", quantity}});
    return Json{{"items", items},
                {"discountAmount", 0},
                {"consumptionCharge", 0},
                {"paymentMethod", method}};
}

} // namespace brisklane::testing
