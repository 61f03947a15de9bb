#pragma once

#include <filesystem>
#include <string>

namespace brisklane::server::backup {

/// Makes the SQLite file at `file` ready to take the place of a live database, or refuses it
/// (BadInput, with a sentence saying why) before anything else is touched. It must be a whole
/// database that passes SQLite's integrity check, made by this system (its migration table), no
/// newer than this binary, with exactly one business. It is then migrated to the current schema,
/// must have exactly the tables of a current database, and is given the page size `pageSize`.
/// Gives the id of its business.
std::string prepareBackup(const std::filesystem::path& file, int pageSize);

} // namespace brisklane::server::backup
