#pragma once

#include "core/json.h"
#include "db/fwd.h"

#include <optional>
#include <string>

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

/// The business's printers as PrinterConfig objects, the default one first, then by name.
Json listPrinters(soci::session& sql, const std::string& tenantId);

} // namespace brisklane::server::printers
