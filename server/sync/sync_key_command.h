#pragma once

#include <string>
#include <vector>

namespace brisklane::server::sync {

/// `brisklane-server sync-key add BUSINESS_ID | list | remove BUSINESS_ID` on the database at
/// databaseUrl (DATABASE_URL): makes, lists or removes the keys that tills send cloud copies
/// with. `add` prints the new key alone on standard output, once. Gives the exit code.
int runSyncKeyCommand(const std::string& databaseUrl, const std::vector<std::string>& args);

} // namespace brisklane::server::sync
