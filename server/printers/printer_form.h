#pragma once

#include "core/json.h"
#include "printers/printers.h"

namespace brisklane::server::printers {

/// The printer with the members that the body names ("name", "type", "host", "port",
/// "address", "isDefault") changed, checked and tidied as it is stored: names and addresses
/// trimmed, a network printer with a host and a port 1-65535 and no address, any other printer
/// with an address (or none) and no host or port. Every refusal is BadInput naming the member.
PrinterRow mergedPrinter(PrinterRow printer, const Json& body);

} // namespace brisklane::server::printers
