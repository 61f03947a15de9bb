#pragma once

#include <chrono>
#include <string>

namespace brisklane::server::sync {

/// Where a till's service sends copies of its data: the cloud dashboard's base address
/// (CLOUD_API_URL) and the key it is given there (CLOUD_SYNC_KEY). No address, no sync.
struct CloudSyncConfig {
    std::string apiUrl;
    std::string key;
    std::string caFile;                  // extra CA certificates for an https:// address
    std::chrono::seconds retryDelay{60}; // after a failed copy
};

/// Where a service that receives those copies keeps each business's latest one
/// (SYNC_STORE_DIR); empty keeps them beside an SQLite database. It receives from the businesses
/// given a key with `sync-key add`.
struct SyncReceiverConfig {
    std::string storeDir = {};
};

} // namespace brisklane::server::sync
