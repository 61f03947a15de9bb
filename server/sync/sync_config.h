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

/// A service that receives those copies (SYNC_KEY) and keeps each business's latest one in
/// `storeDir`. No key, no receiving.
struct SyncReceiverConfig {
    std::string key = {};
    std::string storeDir = {};
};

} // namespace brisklane::server::sync
