#pragma once

#include "activity/activity_log.h"
#include "db/fwd.h"

#include <string>
#include <string_view>

namespace brisklane::server::backup {

/// A consistent copy of the whole database as the bytes of one SQLite file, taken while sales go
/// on; logged as DATABASE_EXPORT. Refused (Conflict) on PostgreSQL.
std::string exportDatabase(db::Database& db, const activity::Actor& actor);

struct ImportOutcome {
    std::string businessId;
    std::string safetyCopy; // the file name the previous data was kept under
};

/// Replaces all data with that of a backup file's bytes, once prepareBackup accepted them in a
/// staging copy: the live database is first copied aside as "<file>.before-import-<UTC time>".
/// Sign-outs recorded here still hold afterwards. Logged as DATABASE_IMPORT in the imported log.
/// Refused (Conflict) on PostgreSQL.
ImportOutcome importDatabase(db::Database& db, const activity::Actor& actor,
                             std::string_view bytes);

} // namespace brisklane::server::backup
