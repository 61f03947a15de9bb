/*
 * Takes the turn that makes a till's writers wait for each other, and finds the shift open on a
 * till now or at a given time. The turn's name joins tenant and till id, so it stands for one till
 * of one business.
 */
#include "shifts/till_shift.h"

#include "db/prepared_statement.h"
#include "db/transaction.h"

#include <soci/soci.h>

namespace brisklane::server::shifts {

void serializeTill(soci::session& sql, const std::string& tenantId, const std::string& terminalId) {
    db::serializeChecks(sql, "till-shift", tenantId + "/" + terminalId);
}

// Must use the same two parts as serializeTill; if they differed, writers using one would not wait
// for those using the other.
std::string tillTurnName(const std::string& tenantId, const std::string& terminalId) {
    return db::checksName("till-shift", tenantId + "/" + terminalId);
}

std::optional<std::string> shiftOpenOn(soci::session& sql, const std::string& tenantId,
                                       const std::string& terminalId) {
    std::string id;
    db::PreparedStatement st(sql, "SELECT id FROM shifts WHERE tenant_id = :t AND "
                                  "terminal_id = :d AND closed_at IS NULL");
    st, soci::use(tenantId), soci::use(terminalId), soci::into(id);
    return st.execute() ? std::optional<std::string>(id) : std::nullopt;
}

// A shift covers its opening time but not its closing time: one open from 09:00 to 17:00 matches
// 09:00 and not 17:00. The latest opened match wins.
std::optional<std::string> shiftOpenAt(soci::session& sql, const std::string& tenantId,
                                       const std::string& terminalId, const std::string& at) {
    std::string id;
    // Stored times of one form compare as texts.
    sql << "SELECT id FROM shifts WHERE tenant_id = :t AND terminal_id = :d AND opened_at <= :at "
           "AND (closed_at IS NULL OR closed_at > :at2) ORDER BY opened_at DESC LIMIT 1",
        soci::use(tenantId), soci::use(terminalId), soci::use(at), soci::use(at), soci::into(id);
    return sql.got_data() ? std::optional<std::string>(id) : std::nullopt;
}

} // namespace brisklane::server::shifts
