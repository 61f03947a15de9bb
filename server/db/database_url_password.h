#pragma once

#include <string>

namespace brisklane::server::db {

/// `text` (a message about connecting to the database at DATABASE_URL `url`) with the URL's
/// password masked wherever it appears, as written in the URL or decoded: libpq's messages about
/// a URL it cannot read repeat the URL, or the part that it could not decode.
std::string withoutPassword(std::string text, const std::string& url);

} // namespace brisklane::server::db
