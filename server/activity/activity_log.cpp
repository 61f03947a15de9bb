#include "activity/activity_log.h"

#include "activity/activity_chain.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/text.h"
#include "db/prepared_statement.h"
#include "db/transaction.h"
#include "db/values.h"

#include <soci/soci.h>

namespace brisklane::server::activity {

namespace {

// "%text%" for LIKE, with the wildcards of the text itself escaped by '\'.
std::string containsPattern(std::string_view text) {
    std::string pattern = "%";
    for (const char c : asciiLower(text)) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

} // namespace

void appendActivity(soci::session& sql, const Actor& actor, const std::string& action,
                    const std::optional<std::string>& metadata) {
    // Each entry seals the one before it, so entries are appended one at a time: SQLite's writer
    // runs alone; PostgreSQL's writers take the log's turn, held until their transaction ends.
    db::serializeChecks(sql, "activity_log", "append");
    StoredEntry entry{newId(),          0,          actor.tenantId,
                      actor.accountId,  actor.name, action,
                      actor.terminalId, metadata,   isoNow()};
    const ChainHead head = chainHead(sql);
    entry.seq = head.nextSeq;
    const std::string hash = entryHash(head.lastHash, entry);
    db::NullableText accountId(entry.actorId);
    db::NullableText terminalId(entry.terminalId);
    db::NullableText meta(entry.metadata);
    db::PreparedStatement insert(
        sql, "INSERT INTO activity_log (id, seq, tenant_id, actor_id, actor_name, action, "
             "terminal_id, metadata, created_at, hash) VALUES (:id, :seq, :tenant, :actor, "
             ":name, :action, :terminal, :meta, :now, :hash)");
    insert, soci::use(entry.id), soci::use(entry.seq), soci::use(entry.tenantId),
        soci::use(accountId.value, accountId.indicator), soci::use(entry.actorName),
        soci::use(entry.action), soci::use(terminalId.value, terminalId.indicator),
        soci::use(meta.value, meta.indicator), soci::use(entry.createdAt), soci::use(hash);
    insert.execute();
}

Json listActivity(soci::session& sql, const std::string& tenantId, const ActivityFilter& filter) {
    const std::string actorPattern = containsPattern(filter.actorName);
    const std::string actionPattern = containsPattern(filter.action);
    std::string id, actorName, action, createdAt;
    db::NullableText terminalId, metadata;
    soci::statement st =
        (sql.prepare << "SELECT id, actor_name, action, terminal_id, metadata, created_at "
                        "FROM activity_log WHERE tenant_id = :tenant "
                        "AND LOWER(actor_name) LIKE :actor ESCAPE '\\' "
                        "AND LOWER(action) LIKE :action ESCAPE '\\' "
                        "ORDER BY seq DESC LIMIT :limit",
         soci::use(tenantId), soci::use(actorPattern), soci::use(actionPattern),
         soci::use(filter.limit), soci::into(id), soci::into(actorName), soci::into(action),
         db::into(terminalId), db::into(metadata), soci::into(createdAt));
    st.execute();
    Json logs = Json::array();
    while (st.fetch())
        logs.push_back(Json{{"id", id},
                            {"actorName", actorName},
                            {"action", action},
                            {"terminalId", terminalId.json()},
                            {"metadata", metadata.json()},
                            {"createdAt", createdAt}});
    return logs;
}

} // namespace brisklane::server::activity
