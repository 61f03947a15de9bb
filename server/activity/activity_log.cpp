/*
 * Writes activity entries and reads a tenant's entries back. An append takes the chain head, turns
 * the texts into rows, builds one INSERT for them and binds the values in the same order as its
 * placeholders. Whether the rows carry a hash decides both the SQL text and the number of bound
 * values, so entriesInsert() and bindEntries() must change together. The head is read and used in
 * two separate statements, so both belong in the caller's transaction.
 */
#include "activity/activity_log.h"

#include "activity/activity_chain.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/text.h"
#include "db/placeholders.h"
#include "db/prepared_statement.h"
#include "db/values.h"

#include <soci/soci.h>

namespace brisklane::server::activity {

namespace {

// "%text%" for LIKE, with the wildcards of the text itself escaped by '\'.
std::string containsPattern(std::string_view text) {
    // Lower case matches the LOWER() in listActivity(). "50%_A" becomes "%50\%\_a%", and an empty
    // text becomes "%%", which matches any name or action.
    std::string pattern = "%";
    for (const char c : asciiLower(text)) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

} // namespace

std::vector<SealedEntry> sealEntries(const ChainHead& head, const Actor& actor,
                                     const std::vector<EntryText>& texts) {
    std::vector<SealedEntry> sealed;
    sealed.reserve(texts.size());
    // One timestamp serves the whole batch, so only seq tells its entries' order.
    const std::string now = isoNow();
    std::string previous = head.lastHash;
    for (const auto& text : texts) {
        // The number of entries built so far is the offset: with nextSeq 41, three texts get 41,
        // 42 and 43. When sealing is left for later these numbers are not sent, as the INSERT asks
        // the database for seq.
        StoredEntry entry{newId(),
                          head.nextSeq + static_cast<long long>(sealed.size()),
                          actor.tenantId,
                          actor.accountId,
                          actor.name,
                          text.action,
                          actor.terminalId,
                          text.metadata,
                          now};
        std::optional<std::string> hash;
        if (!head.sealedLater) {
            // The hash covers the fields as they will be stored, so it is computed once they are
            // all set; a field changed afterwards would make verifyChain() report the entry as
            // broken.
            hash = entryHash(previous, entry);
            previous = *hash;
        }
        // Built while entry still holds its values, since the push below moves them away.
        db::NullableText actorId(entry.actorId), terminalId(entry.terminalId),
            metadata(entry.metadata);
        sealed.push_back({std::move(entry), std::move(hash), std::move(actorId),
                          std::move(terminalId), std::move(metadata)});
    }
    return sealed;
}

std::string entriesInsert(const std::vector<SealedEntry>& entries, const std::string& prefix) {
    // seq and hash stand last so that both forms share the first eight columns. Three entries need
    // 24 placeholders when sealed later and 30 otherwise.
    const std::string columns = "INSERT INTO activity_log (id, tenant_id, actor_id, actor_name, "
                                "action, terminal_id, metadata, created_at, seq, hash) VALUES ";
    // The entries of one statement are sealed all together or not at all.
    if (!entries.empty() && !entries.front().hash)
        return columns + db::valuesRows(entries.size(), 8, prefix, "activity_log_next_seq(), NULL");
    return columns + db::valuesRows(entries.size(), 10, prefix);
}

// soci::use keeps references to the strings and indicators, so the vector must stay alive and
// unchanged until the statement has run. The order here follows the column list in
// entriesInsert().
void bindEntries(db::PreparedStatement& st, std::vector<SealedEntry>& entries) {
    for (auto& e : entries) {
        st, soci::use(e.entry.id), soci::use(e.entry.tenantId),
            soci::use(e.actorId.value, e.actorId.indicator), soci::use(e.entry.actorName),
            soci::use(e.entry.action), soci::use(e.terminalId.value, e.terminalId.indicator),
            soci::use(e.metadata.value, e.metadata.indicator), soci::use(e.entry.createdAt);
        // Without a hash the row has just eight placeholders, and binding seq as well would shift
        // the values of the rows after it.
        if (e.hash)
            st, soci::use(e.entry.seq), soci::use(*e.hash);
    }
}

void appendActivity(soci::session& sql, const Actor& actor, const std::string& action,
                    const std::optional<std::string>& metadata) {
    appendActivities(sql, actor, {{action, metadata}});
}

void appendActivities(soci::session& sql, const Actor& actor, const std::vector<EntryText>& texts) {
    auto entries = sealEntries(chainHead(sql), actor, texts);
    db::PreparedStatement insert(sql, entriesInsert(entries, "a"));
    bindEntries(insert, entries);
    insert.execute();
}

Json listActivity(soci::session& sql, const std::string& tenantId, const ActivityFilter& filter) {
    const std::string actorPattern = containsPattern(filter.actorName);
    const std::string actionPattern = containsPattern(filter.action);
    std::string id, actorName, action, createdAt;
    db::NullableText terminalId, metadata;
    // The doubled backslash is a single one in the SQL, the same character containsPattern() puts
    // before wildcards. Sorting before the limit keeps the newest entries when more match.
    soci::statement st =
        (sql.prepare << "SELECT id, actor_name, action, terminal_id, metadata, created_at "
                        "FROM activity_log WHERE tenant_id = :tenant "
                        "AND LOWER(actor_name) LIKE :actor ESCAPE '\\' "
                        "AND LOWER(action) LIKE :action ESCAPE '\\' "
                        "ORDER BY seq DESC LIMIT :limit",
         soci::use(tenantId), soci::use(actorPattern), soci::use(actionPattern),
         soci::use(filter.limit), soci::into(id), soci::into(actorName), soci::into(action),
         db::into(terminalId), db::into(metadata), soci::into(createdAt));
    // This call brings no row yet; the first fetch() does. Each fetch overwrites the same
    // variables, so their values go into the JSON before the next one.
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
