#include "stock/stock_check.h"

#include "db/database.h"

#include <cmath>
#include <soci/soci.h>

namespace brisklane::server::stock {

namespace {

// Stock and movements are sums of quantities of a few decimals: any real difference is far
// above what adding them up in another order can make.
constexpr double kTolerance = 1e-6;

} // namespace

StockCheck verifyStock(soci::session& sql) {
    StockMismatch row;
    soci::statement st =
        (sql.prepare << "SELECT p.id, p.name, p.stock_qty, COALESCE(SUM(m.change_qty), 0) "
                        "FROM products p LEFT JOIN stock_movements m ON m.product_id = p.id "
                        "WHERE p.unlimited_stock = 0 GROUP BY p.id, p.name, p.stock_qty, "
                        "p.tenant_id ORDER BY p.tenant_id, p.name, p.id",
         soci::into(row.productId), soci::into(row.name), soci::into(row.stock),
         soci::into(row.movements));
    st.execute();
    StockCheck check;
    while (st.fetch()) {
        if (std::abs(row.stock - row.movements) > kTolerance) {
            check.mismatch = row;
            break;
        }
        ++check.checked;
    }
    return check;
}

StockCheck verifyStock(const std::string& url) {
    const auto sql = db::openSession(url);
    return verifyStock(*sql);
}

} // namespace brisklane::server::stock
