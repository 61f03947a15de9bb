#include "activity/activity_chain.h"

#include "db/database.h"
#include "db/engine.h"
#include "db/prepared_statement.h"
#include "db/values.h"

#include <array>
#include <soci/soci.h>
#include <sodium.h>
#include <utility>

namespace brisklane::server::activity {

namespace {

// "ab" then "c" becomes "2:ab1:c", while "a" then "bc" becomes "1:a2:bc", so text cannot slide
// between neighbouring fields.
void appendField(std::string& text, const std::string& field) {
    text += std::to_string(field.size());
    text += ':';
    text += field;
}

// A missing field is told apart from an empty one.
void appendField(std::string& text, const std::optional<std::string>& field) {
    // Missing gives "-" and empty gives "0:"; a length starts with a digit, so the two never meet.
    if (field)
        appendField(text, *field);
    else
        text += '-';
}

} // namespace

std::string entryHash(const std::string& previousHash, const StoredEntry& entry) {
    std::string text;
    // The order and format of these fields are part of every stored seal: changing either makes
    // verifyChain report existing entries as broken.
    appendField(text, previousHash);
    appendField(text, entry.id);
    appendField(text, std::to_string(entry.seq));
    appendField(text, entry.tenantId);
    appendField(text, entry.actorId);
    appendField(text, entry.actorName);
    appendField(text, entry.action);
    appendField(text, entry.terminalId);
    appendField(text, entry.metadata);
    appendField(text, entry.createdAt);
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    // Two hex digits for each byte, plus the terminating zero that sodium_bin2hex writes.
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return hex.data();
}

ChainHead chainHead(soci::session& sql) {
    if (db::engineOf(sql) == db::Engine::Postgresql)
        return {.nextSeq = 0, .lastHash = {}, .sealedLater = true};
    ChainHead head;
    db::NullableText hash;
    // seq orders entries made within the same millisecond; the UNIQUE constraint guards it.
    db::PreparedStatement st(sql, "SELECT COALESCE(MAX(seq), 0) + 1, (SELECT hash FROM "
                                  "activity_log ORDER BY seq DESC LIMIT 1) FROM activity_log");
    st, soci::into(head.nextSeq), db::into(hash);
    st.execute();
    head.lastHash = hash.isNull() ? std::string() : hash.value;
    return head;
}

ChainCheck verifyChain(soci::session& sql) {
    StoredEntry entry;
    db::NullableText actorId, terminalId, metadata, hash;
    soci::statement st =
        (sql.prepare << "SELECT id, seq, tenant_id, actor_id, actor_name, action, terminal_id, "
                        "metadata, created_at, hash FROM activity_log ORDER BY seq",
         soci::into(entry.id), soci::into(entry.seq), soci::into(entry.tenantId), db::into(actorId),
         soci::into(entry.actorName), soci::into(entry.action), db::into(terminalId),
         db::into(metadata), soci::into(entry.createdAt), db::into(hash));
    st.execute();
    ChainCheck check;
    std::string previous;
    // The unsealed entries since the last sealed one, and the first of them.
    long long unsealedRun = 0;
    std::optional<StoredEntry> firstUnsealed;
    while (st.fetch()) {
        entry.actorId = actorId.optional();
        entry.terminalId = terminalId.optional();
        entry.metadata = metadata.optional();
        if (hash.isNull()) {
            if (unsealedRun++ == 0)
                firstUnsealed = entry;
            continue;
        }
        // Entries from before the log was sealed carry no seal; one among sealed entries has
        // lost it.
        if (unsealedRun > 0 && check.checked > 0) {
            check.broken = firstUnsealed;
            return check;
        }
        check.unsealed += std::exchange(unsealedRun, 0);
        if (hash.value != entryHash(previous, entry)) {
            check.broken = entry;
            return check;
        }
        previous = hash.value;
        ++check.checked;
    }
    // PostgreSQL seals entries after their commit, so the newest may still wait for their seals;
    // SQLite's are sealed as they are written.
    if (unsealedRun > 0 && db::engineOf(sql) == db::Engine::Postgresql)
        check.waiting = unsealedRun;
    else if (unsealedRun > 0 && check.checked > 0)
        check.broken = firstUnsealed;
    else
        check.unsealed += unsealedRun;
    return check;
}

ChainCheck verifyChain(const std::string& url) {
    const auto sql = db::openSession(url);
    return verifyChain(*sql);
}

} // namespace brisklane::server::activity
