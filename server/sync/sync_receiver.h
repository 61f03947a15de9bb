#pragma once

#include "db/fwd.h"
#include "sync/snapshot_store.h"
#include "sync/sync_config.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisklane::server::sync {

/// Takes the copies that tills send, each guarded by its business's own sync key (sync_keys)
/// rather than by a staff sign-in. It receives while any business has a key, so a key made
/// while the service runs counts at once.
class SyncReceiver {
public:
    /// Keeps copies in the config's folder or, without one, in "cloud-copies" beside an SQLite
    /// database. Throws when businesses have keys but a PostgreSQL service was given no folder.
    SyncReceiver(db::Database& db, const SyncReceiverConfig& config);

    /// Whether the Authorization header carries the sync key of the business that businessId
    /// (the X-Business-Id header's value) names. Never without a folder for the copies.
    bool holdsKey(const std::string& authorization, const std::string& businessId) const;

    /// The checks an upload passes before its body is read, in this order: NotFound while no
    /// business has a key, BadInput for a business id that is not one, NotSignedIn unless the
    /// Authorization header carries that business's key.
    void admit(const std::string& authorization, const std::string& businessId) const;

    /// Keeps the copy once admit() lets it in.
    void receive(const std::string& authorization, const std::string& businessId,
                 std::string_view bytes);

private:
    db::Database& m_db;
    std::optional<SnapshotStore> m_store;
};

} // namespace brisklane::server::sync
