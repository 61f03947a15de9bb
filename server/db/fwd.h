#pragma once

// Forward declarations for headers that only pass a session or the database along.

namespace soci {
class session;
}

namespace brisklane::server::db {
class Database;
}
