#include "activity/activity_log.h"

#include "core/clock.h"
#include "core/random.h"
#include "core/text.h"
#include "db/engine.h"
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
    const std::string id = newId();
    const std::string now = isoNow();
    db::NullableText accountId(actor.accountId);
    db::NullableText terminalId(actor.terminalId);
    db::NullableText meta(metadata);
    // seq orders entries made within the same millisecond. SQLite's writers run one at a time,
    // so the next number is read off the table; PostgreSQL's run side by side and draw it from a
    // sequence. The UNIQUE constraint guards both.
    const std::string nextSeq = db::engineOf(sql) == db::Engine::Postgresql
                                    ? "nextval('activity_log_seq')"
                                    : "(SELECT COALESCE(MAX(seq), 0) + 1 FROM activity_log)";
    sql << "INSERT INTO activity_log (id, seq, tenant_id, actor_id, actor_name, action, "
           "terminal_id, metadata, created_at) VALUES (:id, " +
               nextSeq + ", :tenant, :actor, :name, :action, :terminal, :meta, :now)",
        soci::use(id), soci::use(actor.tenantId), soci::use(accountId.value, accountId.indicator),
        soci::use(actor.name), soci::use(action), soci::use(terminalId.value, terminalId.indicator),
        soci::use(meta.value, meta.indicator), soci::use(now);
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
