#pragma once

#include "db/fwd.h"

#include <functional>
#include <string>

namespace brisklane::server::catalogue {

/// The business's catalogue as a CSV file that imports back to the same catalogue
/// (importProducts), made a page of products at a time for Call::replyStream: a byte-order mark
/// and the header of kProductColumnNames first, then one row per product by id, category and
/// vendor by name, text cells written by appendCsvText.
std::function<bool(std::string& piece)> productSheetPieces(db::Database& db, std::string tenantId);

} // namespace brisklane::server::catalogue
