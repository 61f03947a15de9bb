#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::printers {

/// One receipt printer as stored: a USB printer is reached through the till's spooler by name,
/// a network one at host and port, a Bluetooth one at its address.
struct PrinterRow {
    std::string id;
    std::string name;
    std::string type; // "USB", "NETWORK" or "BLUETOOTH"
    std::optional<std::string> host;
    std::optional<int> port;
    std::optional<std::string> address;
    bool isDefault = false;
};

/// The PrinterConfig object of the wire.
Json printerJson(const PrinterRow& printer);

/// The business's printers, the default one first, then by name.
std::vector<PrinterRow> printerRows(soci::session& sql, const std::string& tenantId);

/// The business's printers as PrinterConfig objects, in the order of printerRows.
Json listPrinters(soci::session& sql, const std::string& tenantId);

/// The business's printer with this id; an unknown id is refused with NotFound.
PrinterRow readPrinter(soci::session& sql, const std::string& tenantId, const std::string& id);

/// The printer that receipts go to: the first printer of the list marked default, if any.
std::optional<PrinterRow> defaultPrinter(soci::session& sql, const std::string& tenantId);

/// Checks the body {"name", "type", "host", "port", "address", "isDefault"} and adds the printer;
/// a bad member is refused with BadInput naming it. A new default printer takes the flag from
/// every other one. Gives the new PrinterConfig object.
Json createPrinter(db::Database& db, const activity::Actor& actor, const Json& body);

/// Changes the members the body names (any of those createPrinter takes), checks the result with
/// the same rules and stores it; an unknown id is refused with NotFound. Gives the updated
/// PrinterConfig object.
Json updatePrinter(db::Database& db, const activity::Actor& actor, const std::string& id,
                   const Json& body);

/// Removes the business's printer; an unknown id is refused with NotFound.
void deletePrinter(db::Database& db, const activity::Actor& actor, const std::string& id);

} // namespace brisklane::server::printers
