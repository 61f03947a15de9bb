/*
 * Takes in uploaded copies: receive has admit check the key sent with the copy, then passes the
 * bytes to the snapshot store. Where the copies go is settled once, in the constructor.
 */
#include "sync/sync_receiver.h"

#include "core/refusal.h"
#include "db/database.h"
#include "sync/business_id.h"
#include "sync/sync_keys.h"

#include <stdexcept>

namespace brisklane::server::sync {

namespace {

// A configured folder wins; otherwise a database at /data/shop.db gives /data/cloud-copies. None
// means copies cannot be received.
std::optional<SnapshotStore> storeOf(const db::Database& db, const SyncReceiverConfig& config) {
    if (!config.storeDir.empty())
        return SnapshotStore(config.storeDir);
    if (db.sqliteFile())
        return SnapshotStore(db.sqliteFile()->parent_path() / "cloud-copies");
    return std::nullopt;
}

} // namespace

SyncReceiver::SyncReceiver(db::Database& db, const SyncReceiverConfig& config)
    : m_db(db)
    , m_store(storeOf(db, config)) {
    // Stops the start-up, as businesses with keys would otherwise have every upload turned away.
    if (!m_store && anySyncKey(*m_db.lease()))
        throw std::runtime_error("SYNC_STORE_DIR must name the folder that keeps the cloud copies "
                                 "of the businesses with a sync key.");
}

bool SyncReceiver::holdsKey(const std::string& authorization, const std::string& businessId) const {
    constexpr std::string_view bearer = "Bearer ";
    // A malformed header or id gives false here, without a query and without throwing.
    if (!m_store || !authorization.starts_with(bearer) || !isBusinessId(businessId))
        return false;
    return isSyncKeyOf(*m_db.lease(), businessId,
                       std::string_view(authorization).substr(bearer.size()));
}

void SyncReceiver::admit(const std::string& authorization, const std::string& businessId) const {
    // The order decides the answer: NotFound when nothing is received here, BadInput for a
    // malformed id, NotSignedIn for a wrong key.
    if (!m_store || !anySyncKey(*m_db.lease()))
        throw Refusal(RefusalKind::NotFound, "This service does not receive cloud copies.");
    requireBusinessId(businessId);
    if (!holdsKey(authorization, businessId))
        throw Refusal(RefusalKind::NotSignedIn, "The sync key is not valid.");
}

void SyncReceiver::receive(const std::string& authorization, const std::string& businessId,
                           std::string_view bytes) {
    // Throws unless a store exists, so m_store can be used on the next line.
    admit(authorization, businessId);
    m_store->keep(businessId, bytes);
}

} // namespace brisklane::server::sync
