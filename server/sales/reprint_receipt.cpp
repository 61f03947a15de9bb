/*
 * Gives the stored receipt of a sale again, marked as a copy, and logs the reprint. The mark is
 * set only on the returned object; the stored receipt stays as it was.
 */
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"
#include "sales/activity_text.h"
#include "sales/sales.h"

#include <soci/soci.h>

namespace brisklane::server::sales {

Json reprintReceipt(db::Database& db, const activity::Actor& actor, const std::string& id) {
    db::WriteTransaction tx(db);
    std::string stored, method;
    double total = 0;
    *tx << "SELECT receipt, total, payment_method FROM sales WHERE id = :id AND tenant_id = :t",
        soci::use(id), soci::use(actor.tenantId), soci::into(stored), soci::into(total),
        soci::into(method);
    // A sale of another business is answered like an unknown id.
    if (!tx->got_data())
        throw Refusal(RefusalKind::NotFound, "That sale does not exist.");
    Json receipt = Json::parse(stored);
    receipt["copy"] = true;
    activity::appendActivity(*tx, actor, "SALE_REPRINT", reprintActivityText(id, total, method));
    // The copy is handed out only once its log entry is committed.
    tx.commit();
    return receipt;
}

} // namespace brisklane::server::sales
