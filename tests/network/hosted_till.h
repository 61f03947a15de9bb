#pragma once

#include "support/child_process.h"
#include "support/test_network.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brisklane::testing {

/// A till's core (till_core_client) on a host of the network, doing one job (URL, fingerprint,
/// job name and its arguments). Its preferences (the service it joined, the pinned certificate)
/// live in `folder`/till<host>, its data (the queue of sales, the answers loaded last) in
/// tillDataFolder(); its output goes to `folder`/till<host>-<job>.log.
std::unique_ptr<ChildProcess> startTill(const TestNetwork& network, int host,
                                        const std::filesystem::path& folder,
                                        const std::vector<std::string>& job);

/// Where the till on that host keeps outbox.db and what it loaded last.
std::filesystem::path tillDataFolder(const std::filesystem::path& folder, int host);

} // namespace brisklane::testing
