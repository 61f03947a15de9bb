/*
 * Seals committed entries in two phases spread over calls of step(). One call takes a bound, a
 * last seq with a transaction horizon; a later call finds that the transactions before the horizon
 * have ended, hashes the rows up to that seq and stores the hashes. m_bound carries the unfinished
 * bound from call to call, and m_sealedTo tells the database where the next one starts. Sealing
 * before the horizon has passed could skip a lower seq that commits late.
 */
#include "activity/chain_sealer.h"

#include "activity/activity_chain.h"
#include "db/placeholders.h"
#include "db/prepared_statement.h"
#include "db/values.h"

#include <soci/soci.h>
#include <vector>

namespace brisklane::server::activity {

namespace {

// Each sealed row binds two parameters, its seq and its hash, so a full batch still fits in one
// UPDATE.
constexpr long long kEntriesPerStatement = db::kParametersPerStatement / 2;

// The snapshot's xmin is the oldest transaction id still running, so all ids below it have ended.
// With horizon 120, an xmin of 118 gives false and 120 gives true.
bool transactionsEnded(soci::session& sql, const std::string& horizon) {
    int ended = 0;
    db::PreparedStatement st(sql, "SELECT CASE WHEN pg_snapshot_xmin(pg_current_snapshot()) >= "
                                  "CAST(:h AS xid8) THEN 1 ELSE 0 END");
    st, soci::use(horizon), soci::into(ended);
    st.execute();
    return ended != 0;
}

struct Sealed {
    long long count = 0;
    bool complete = true; // false when more entries up to the bound remain
};

// Reads the newest seal and the committed entries after it, up to `lastSeq`, and seals them in
// one statement, which never touches an entry another sealer has sealed already.
Sealed sealUpTo(soci::session& sql, long long lastSeq) {
    StoredEntry entry;
    db::NullableText actorId, terminalId, metadata, head;
    // The head's hash comes back on each row, null when nothing is sealed yet; the COALESCE then
    // starts from the lowest seq.
    db::PreparedStatement read(
        sql, "WITH head AS (SELECT seq, hash FROM activity_log WHERE hash IS NOT NULL ORDER BY "
             "seq DESC LIMIT 1) SELECT a.id, a.seq, a.tenant_id, a.actor_id, a.actor_name, "
             "a.action, a.terminal_id, a.metadata, a.created_at, (SELECT hash FROM head) FROM "
             "activity_log a WHERE a.seq > COALESCE((SELECT seq FROM head), 0) AND a.seq <= :last "
             "ORDER BY a.seq LIMIT :n");
    read, soci::use(lastSeq), soci::use(kEntriesPerStatement), soci::into(entry.id),
        soci::into(entry.seq), soci::into(entry.tenantId), db::into(actorId),
        soci::into(entry.actorName), soci::into(entry.action), db::into(terminalId),
        db::into(metadata), soci::into(entry.createdAt), db::into(head);
    std::vector<long long> seqs;
    std::vector<std::string> hashes;
    // Here execute() already brings the first row, so the loop handles it before calling fetch().
    for (bool found = read.execute(); found; found = read.fetch()) {
        entry.actorId = actorId.optional();
        entry.terminalId = terminalId.optional();
        entry.metadata = metadata.optional();
        // The first row continues from the stored seal, later ones from the hash just computed:
        // after a head at 7, row 8 is hashed over 7's seal and row 9 over 8's.
        const std::string& previous =
            hashes.empty() ? (head.isNull() ? std::string() : head.value) : hashes.back();
        hashes.push_back(entryHash(previous, entry));
        seqs.push_back(entry.seq);
    }
    const auto count = static_cast<long long>(seqs.size());
    if (seqs.empty())
        return {};
    db::PreparedStatement seal(sql, "UPDATE activity_log a SET hash = v.h FROM (VALUES " +
                                        db::valuesRows(seqs.size(), 2, "s") +
                                        ") AS v(seq, h) WHERE a.seq = CAST(v.seq AS BIGINT) AND "
                                        "a.hash IS NULL");
    for (std::size_t i = 0; i < seqs.size(); ++i)
        seal, soci::use(seqs[i]), soci::use(hashes[i]);
    seal.execute();
    // A full batch counts as incomplete even if it took the last row. The next call then finds no
    // rows and returns the defaults, zero and complete, which releases the bound.
    return {count, count < kEntriesPerStatement};
}

} // namespace

long long ChainSealer::step(soci::session& sql) {
    Sealed sealed;
    if (m_bound) {
        if (!transactionsEnded(sql, m_bound->horizon))
            return 0;
        sealed = sealUpTo(sql, m_bound->lastSeq);
        // The bound stays in place, so the next step goes on with the rest of the same range.
        if (!sealed.complete)
            return sealed.count;
        m_sealedTo = m_bound->lastSeq;
        m_bound.reset();
    }
    Bound next;
    db::NullableText horizon;
    db::PreparedStatement st(sql, "SELECT last_seq, horizon FROM activity_log_seal_bound(:sealed)");
    st, soci::use(m_sealedTo), soci::into(next.lastSeq), db::into(horizon);
    st.execute();
    // A null horizon leaves m_bound empty, so waiting() turns false and the next step asks again.
    if (!horizon.isNull()) {
        next.horizon = horizon.value;
        m_bound = next;
    }
    return sealed.count;
}

} // namespace brisklane::server::activity
