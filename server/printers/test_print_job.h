#pragma once

#include "activity/activity_log.h"
#include "db/fwd.h"

#include <chrono>
#include <string>

namespace brisklane::server::printers {

/// Prints a short test receipt on the business's network printer, naming the printer and the
/// time; like every job it ends with the cut and the drawer kick. Logs PRINTER_TEST. An unknown
/// id is refused with NotFound, a USB or Bluetooth printer with BadInput, a printer that does
/// not take the job within the limit with Unreachable.
void testPrinter(db::Database& db, const activity::Actor& actor, const std::string& id,
                 std::chrono::milliseconds limit);

} // namespace brisklane::server::printers
