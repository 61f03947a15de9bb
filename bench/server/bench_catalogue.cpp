/*
 * Fills the database of a business that is already set up, since each row carries the tenant id
 * read at the start. Categories and vendors go in first, then the products that point to them by
 * number, all in one transaction.
 */
#include "bench_catalogue.h"

#include "db/database.h"

#include <soci/soci.h>

namespace brisklane::bench {

namespace {

constexpr int kCategories = 40;
constexpr int kVendors = 15;

// A prefix and a number; appended rather than added, which GCC 12 takes for an overlapping copy.
std::string numbered(const char* prefix, long n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

} // namespace

std::string catalogueProductId(int i) {
    return numbered("p", i);
}

std::string catalogueBarcode(int i) {
    // The sum needs long long, as it exceeds 32 bits; product 7 gets "4006381000007".
    return std::to_string(4006381000000LL + i);
}

void insertCatalogue(const std::string& databaseUrl, int products) {
    const auto sql = server::db::openSession(databaseUrl);
    std::string tenantId;
    *sql << "SELECT id FROM tenants", soci::into(tenantId);
    const std::string now = "2026-01-01T00:00:00.000Z";
    // If an insert throws, the destructor rolls everything back, so no partial catalogue remains.
    soci::transaction tx(*sql);
    for (int i = 0; i < kCategories; ++i) {
        const std::string id = numbered("c", i), name = numbered("Category ", i);
        *sql << "INSERT INTO categories (id, tenant_id, name, name_key, created_at) "
                "VALUES (:id, :t, :n, :k, :now)",
            soci::use(id), soci::use(tenantId), soci::use(name), soci::use(id), soci::use(now);
    }
    for (int i = 0; i < kVendors; ++i) {
        const std::string id = numbered("v", i), name = numbered("Vendor ", i);
        *sql << "INSERT INTO vendors (id, tenant_id, name, created_at) VALUES (:id, :t, :n, :now)",
            soci::use(id), soci::use(tenantId), soci::use(name), soci::use(now);
    }
    // The prepared statement is bound to these variables by reference: each pass of the loop
    // assigns new values and executes it again, without preparing it anew.
    std::string id, barcode, name, category, vendor;
    double cost = 0, price = 0, stock = 0;
    soci::statement insert =
        (sql->prepare << "INSERT INTO products (id, tenant_id, barcode, name, category_id, "
                         "vendor_id, cost_price, selling_price, stock_qty, low_stock_threshold, "
                         "created_at, updated_at) "
                         "VALUES (:id, :t, :b, :n, :c, :v, :cost, :price, :stock, 5, :now, :now2)",
         soci::use(id), soci::use(tenantId), soci::use(barcode), soci::use(name),
         soci::use(category), soci::use(vendor), soci::use(cost), soci::use(price),
         soci::use(stock), soci::use(now), soci::use(now));
    for (int i = 0; i < products; ++i) {
        id = catalogueProductId(i);
        barcode = catalogueBarcode(i);
        // With 1,000 products, i = 1 gives number 919 and i = 2 gives 838. The long factor avoids
        // int overflow at large i where long has 64 bits.
        name = numbered("Product ", (i * 7919L) % products) + " 500g pack";
        category = numbered("c", i % kCategories);
        vendor = numbered("v", i % kVendors);
        // For i = 950: cost 150, price 187.5, stock 50, category c30, vendor v5.
        cost = 100 + i % 900;
        price = cost * 1.25;
        stock = i % 60;
        insert.execute(true);
    }
    tx.commit();
}

} // namespace brisklane::bench
