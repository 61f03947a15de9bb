#include "core/clock.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"
#include "sales/activity_text.h"
#include "sales/sales.h"

#include <soci/soci.h>

namespace brisklane::server::sales {

void voidSale(db::Database& db, const activity::Actor& actor, const std::string& id) {
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    std::string status, method;
    double total = 0;
    *sql << "SELECT status, total, payment_method FROM sales WHERE id = :id AND tenant_id = :t",
        soci::use(id), soci::use(actor.tenantId), soci::into(status), soci::into(total),
        soci::into(method);
    if (!sql->got_data())
        throw Refusal(RefusalKind::NotFound, "That sale does not exist.");
    if (status == "VOIDED")
        throw Refusal(RefusalKind::Conflict, "This sale is already voided.");

    // Every counted product gets back what the sale's lines took, in one atomic update.
    *sql << "UPDATE products SET stock_qty = stock_qty + (SELECT SUM(i.quantity) FROM sale_items i "
            "WHERE i.sale_id = :s AND i.product_id = products.id) WHERE tenant_id = :t "
            "AND unlimited_stock = 0 AND id IN (SELECT product_id FROM sale_items WHERE "
            "sale_id = :s2)",
        soci::use(id), soci::use(actor.tenantId), soci::use(id);
    const std::string now = isoNow();
    *sql << "UPDATE sales SET status = 'VOIDED', voided_at = :now WHERE id = :id", soci::use(now),
        soci::use(id);
    activity::appendActivity(*sql, actor, "SALE_VOID", saleActivityText(total, method));
    tx.commit();
}

} // namespace brisklane::server::sales
