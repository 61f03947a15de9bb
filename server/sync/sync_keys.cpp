/*
 * Stores and checks the keys that let businesses upload copies, holding only a SHA-256 of each as
 * hex text. addSyncKey makes a key and hands it to keepSyncKey, which validates, refuses a second
 * key and inserts the hash in one transaction. isSyncKeyOf goes the other way, decoding the stored
 * hex and comparing it with the hash of the key presented.
 */
#include "sync/sync_keys.h"

#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/transaction.h"
#include "sync/business_id.h"

#include <array>
#include <soci/soci.h>
#include <sodium.h>

namespace brisklane::server::sync {

namespace {

using Digest = std::array<unsigned char, crypto_hash_sha256_BYTES>;

// A key is 256 random bits: nobody can guess it back from its SHA-256, so it needs no slow
// password hash, and checking it on every upload costs next to nothing.
Digest digestOf(std::string_view key) {
    // libsodium has to be initialised before its functions are used.
    ensureSodium();
    Digest digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(key.data()),
                       key.size());
    return digest;
}

std::string hexOf(const Digest& digest) {
    // 32 bytes become 64 hex digits, and the one extra place holds the terminating zero at which
    // the returned string ends.
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return hex.data();
}

constexpr std::size_t kShortestKey = 32;

void requireKeyableId(const std::string& businessId) {
    if (!isBusinessId(businessId))
        throw badInput("A business id is 1 to 64 letters, digits and '-' (a UUID).");
}

void requireKeyable(const std::string& businessId, std::string_view key) {
    requireKeyableId(businessId);
    if (key.size() < kShortestKey)
        throw badInput("A sync key must be at least 32 characters.");
}

} // namespace

std::string addSyncKey(soci::session& sql, const std::string& businessId) {
    const std::string key = randomKey();
    // If this throws, the new key is dropped and never reaches the caller, so a key returned is
    // one whose hash was committed.
    keepSyncKey(sql, businessId, key);
    return key;
}

void keepSyncKey(soci::session& sql, const std::string& businessId, std::string_view key) {
    requireKeyable(businessId, key);
    db::WriteTransaction tx(sql);
    // Has to stand before the count: two calls for one business that both counted 0 would both go
    // on to insert.
    db::serializeChecks(sql, "sync_key", businessId);
    int count = 0;
    sql << "SELECT COUNT(*) FROM sync_keys WHERE business_id = :id", soci::use(businessId),
        soci::into(count);
    if (count > 0)
        throw Refusal(RefusalKind::Conflict, "Business " + businessId +
                                                 " has a sync key already; remove it first to "
                                                 "make a new one.");
    const std::string hash = hexOf(digestOf(key));
    const std::string now = isoNow();
    sql << "INSERT INTO sync_keys (business_id, key_hash, created_at) VALUES (:id, :hash, :at)",
        soci::use(businessId), soci::use(hash), soci::use(now);
    tx.commit();
}

bool removeSyncKey(soci::session& sql, const std::string& businessId) {
    requireKeyableId(businessId);
    db::WriteTransaction tx(sql);
    soci::statement st =
        (sql.prepare << "DELETE FROM sync_keys WHERE business_id = :id", soci::use(businessId));
    st.execute(true);
    // The number of deleted rows tells whether there was a key; deleting none is not an error to
    // the database.
    const bool removed = st.get_affected_rows() > 0;
    tx.commit();
    return removed;
}

std::vector<SyncKeyEntry> syncKeys(soci::session& sql) {
    // Each fetch overwrites this one entry, and push_back copies it before the next.
    SyncKeyEntry entry;
    soci::statement st = (sql.prepare << "SELECT business_id, created_at FROM sync_keys ORDER BY "
                                         "business_id",
                          soci::into(entry.businessId), soci::into(entry.createdAt));
    // Run without exchanging data, so that the loop's first fetch brings the first row.
    st.execute();
    std::vector<SyncKeyEntry> entries;
    while (st.fetch())
        entries.push_back(entry);
    return entries;
}

bool anySyncKey(soci::session& sql) {
    int count = 0;
    sql << "SELECT COUNT(*) FROM sync_keys", soci::into(count);
    return count > 0;
}

bool isSyncKeyOf(soci::session& sql, const std::string& businessId, std::string_view key) {
    std::string storedHex;
    sql << "SELECT key_hash FROM sync_keys WHERE business_id = :id", soci::use(businessId),
        soci::into(storedHex);
    Digest stored{};
    std::size_t length = 0;
    // No row, text that is not hex, or the wrong length all count as no match. A text of 62 digits
    // would decode to 31 bytes, and the comparison below reads 32 from each side.
    if (!sql.got_data() ||
        sodium_hex2bin(stored.data(), stored.size(), storedHex.data(), storedHex.size(), nullptr,
                       &length, nullptr) != 0 ||
        length != stored.size())
        return false;
    // crypto_verify_32 gives 0 when the two are equal, and its time does not depend on where they
    // differ.
    return crypto_verify_32(stored.data(), digestOf(key).data()) == 0;
}

} // namespace brisklane::server::sync
