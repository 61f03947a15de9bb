#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace brisklane::server::printers {

/// How long a network printer gets to take one job, connecting included.
inline constexpr std::chrono::milliseconds kNetworkPrinterTimeLimit{5000};

/// Sends the bytes to the raw print port of a printer at host:port and closes the connection;
/// connecting and sending share the one time limit. Throws std::runtime_error with the reason
/// ("Connection refused", "timed out", …) when the printer cannot take the job. Looking up a
/// host name is the system resolver's and is not counted in the limit.
void sendToNetworkPrinter(const std::string& host, int port, std::string_view bytes,
                          std::chrono::milliseconds limit);

} // namespace brisklane::server::printers
