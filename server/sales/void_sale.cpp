#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"
#include "sales/activity_text.h"
#include "sales/sale_returns.h"
#include "sales/sales.h"
#include "stock/stock_movements.h"

#include <soci/soci.h>
#include <tuple>
#include <vector>

namespace brisklane::server::sales {

void voidSale(db::Database& db, const activity::Actor& actor, const std::string& id) {
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    std::string method;
    double total = 0;
    *sql << "SELECT total, payment_method FROM sales WHERE id = :id AND tenant_id = :t",
        soci::use(id), soci::use(actor.tenantId), soci::into(total), soci::into(method);
    if (!sql->got_data())
        throw Refusal(RefusalKind::NotFound, "That sale does not exist.");
    // A sale's refunds must stay within what it took: a return and a void never overlap.
    serializeSaleReturns(*sql, id);
    int returns = 0;
    *sql << "SELECT COUNT(*) FROM sale_returns WHERE sale_id = :id", soci::use(id),
        soci::into(returns);
    if (returns > 0)
        throw Refusal(RefusalKind::Conflict,
                      "This sale has returns; return the rest instead of voiding it.");
    // Voided by this statement or not at all: two desks voiding at once restore stock once.
    const std::string now = isoNow();
    soci::statement markVoided =
        (sql->prepare << "UPDATE sales SET status = 'VOIDED', voided_at = :now WHERE id = :id "
                         "AND status <> 'VOIDED'",
         soci::use(now), soci::use(id));
    markVoided.execute(true);
    if (markVoided.get_affected_rows() != 1)
        throw Refusal(RefusalKind::Conflict, "This sale is already voided.");

    // Every counted product gets back what the sale's lines took, one atomic update per product
    // in product order, the order sales take stock in.
    std::vector<std::pair<std::string, double>> returned;
    std::string productId;
    double quantity = 0;
    soci::statement lines =
        (sql->prepare << "SELECT product_id, SUM(quantity) FROM sale_items WHERE sale_id = :s "
                         "GROUP BY product_id ORDER BY product_id",
         soci::use(id), soci::into(productId), soci::into(quantity));
    lines.execute();
    while (lines.fetch())
        returned.emplace_back(productId, quantity);
    soci::statement giveBack =
        (sql->prepare << "UPDATE products SET stock_qty = stock_qty + :q WHERE id = :id "
                         "AND tenant_id = :t AND unlimited_stock = 0",
         soci::use(quantity), soci::use(productId), soci::use(actor.tenantId));
    std::vector<stock::StockChange> changes;
    for (const auto& line : returned) {
        std::tie(productId, quantity) = line;
        giveBack.execute(true);
        if (giveBack.get_affected_rows() == 1)
            changes.push_back({productId, quantity});
    }
    stock::recordMovements(*sql, {wire::stockMovements::voided, id, actor, now, std::nullopt},
                           changes);
    activity::appendActivity(*sql, actor, "SALE_VOID", saleActivityText(total, method));
    tx.commit();
}

} // namespace brisklane::server::sales
