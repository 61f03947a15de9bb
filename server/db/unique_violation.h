#pragma once

namespace soci {
class soci_error;
}

namespace brisklane::server::db {

/// Whether PostgreSQL refused a write for a UNIQUE constraint: another transaction committed the
/// same key after this one had checked it was free. (SQLite has one writer, so its checks hold
/// until the commit.)
bool isUniqueViolation(const soci::soci_error& error);

} // namespace brisklane::server::db
