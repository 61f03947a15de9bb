#pragma once

#include "sync/snapshot_store.h"
#include "sync/sync_config.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisklane::server::sync {

/// Takes the copies that tills send, guarded by the sync key rather than by a staff sign-in.
class SyncReceiver {
public:
    /// Off without a key; a key shorter than 32 characters is refused.
    explicit SyncReceiver(const SyncReceiverConfig& config);

    /// Whether the Authorization header carries the sync key (never while off).
    bool holdsKey(const std::string& authorization) const;

    /// Checks the bearer key (NotSignedIn when wrong), then keeps the copy. NotFound while off.
    void receive(const std::string& authorization, const std::string& businessId,
                 std::string_view bytes);

private:
    std::string m_key;
    std::optional<SnapshotStore> m_store;
};

} // namespace brisklane::server::sync
