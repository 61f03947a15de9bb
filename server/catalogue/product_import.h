#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string_view>

namespace brisklane::server::catalogue {

enum class ImportMode { Preview, Apply };
/// What a row whose barcode is already a product's does to it.
enum class ExistingProducts { Update, Skip };

/// Checks a catalogue file (readImportSheet) against the catalogue: a row whose barcode is a
/// product's updates the columns the file has (Update) or leaves it alone (Skip), a barcode on
/// two rows is an error, any other row is a new product. Gives {"rows", "create", "update",
/// "skip", "errors": [{"line", "column", "error"}]}. A preview writes nothing. An apply writes
/// every row in one transaction, with the categories and vendors the file names that do not
/// exist yet, an IMPORT movement for each stock it changes and PRODUCT_IMPORT with the counts;
/// a file with any error is refused with BadInput carrying the same answer, and writes nothing.
Json importProducts(db::Database& db, const activity::Actor& actor, std::string_view csv,
                    ImportMode mode, ExistingProducts existing);

} // namespace brisklane::server::catalogue
