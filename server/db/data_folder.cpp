/*
 * Picks the service's folder from its settings, the first match winning; it only works out a path
 * and does not create the folder.
 */
#include "db/data_folder.h"

#include "db/database.h"
#include "db/engine.h"

namespace brisklane::server::db {

std::filesystem::path dataFolder(const std::string& dataDir, const std::string& databaseUrl) {
    if (!dataDir.empty())
        return dataDir;
    if (!databaseUrl.empty() && engineOfUrl(databaseUrl) == Engine::Sqlite)
        return sqlitePathFromUrl(databaseUrl).parent_path();
    return "/var/lib/brisklane";
}

} // namespace brisklane::server::db
