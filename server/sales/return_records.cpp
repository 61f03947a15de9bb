/*
 * Gathers, with one query, the returns of the sales made in a period, keyed by sale id. The period
 * is that of the sale, not of the return, so a return made after `end` still counts for its sale.
 * A sale without returns has no entry.
 */
#include "common/sale_amounts.h"
#include "sales/sale_returns.h"

#include <soci/soci.h>

namespace brisklane::server::sales {

std::unordered_map<std::string, ReturnsOfSale> returnsOfSalesIn(soci::session& sql,
                                                                const std::string& tenantId,
                                                                const std::string& start,
                                                                const std::string& end) {
    std::string saleId, record;
    double refund = 0;
    soci::statement st =
        (sql.prepare << "SELECT r.sale_id, r.record, r.refund_total FROM sale_returns r "
                        "JOIN sales s ON s.id = r.sale_id WHERE s.tenant_id = :t "
                        "AND s.created_at >= :start AND s.created_at < :end "
                        "ORDER BY r.created_at, r.id",
         soci::use(tenantId), soci::use(start), soci::use(end), soci::into(saleId),
         soci::into(record), soci::into(refund));
    // This fetches no row yet; each fetch() below overwrites the three bound variables.
    st.execute();
    std::unordered_map<std::string, ReturnsOfSale> returns;
    while (st.fetch()) {
        auto& ofSale = returns[saleId];
        ofSale.returns.push_back(Json::parse(record));
        // Rounding after each addition keeps binary errors, such as 0.1 + 0.2 giving
        // 0.30000000000000004, from building up.
        ofSale.refundedTotal = round2(ofSale.refundedTotal + refund);
    }
    return returns;
}

} // namespace brisklane::server::sales
