#pragma once

#include <filesystem>
#include <string>

namespace brisklane::server::db {

/// The folder where the service keeps files of its own, such as its certificate: `dataDir`
/// (DATA_DIR) when set, else the folder of the SQLite file that `databaseUrl` names, else
/// /var/lib/brisklane, the packaged service's folder.
std::filesystem::path dataFolder(const std::string& dataDir, const std::string& databaseUrl);

} // namespace brisklane::server::db
