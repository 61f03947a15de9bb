#pragma once

#include "db/fwd.h"

#include <optional>
#include <string>

namespace brisklane::server::shifts {

/// Makes the writers that read or change one till's shift (a sale, a return, an open, a cash
/// movement, a close) run one at a time until their transactions end, so that a till never
/// opens two shifts and no sale lands in a shift after its close counted it.
void serializeTill(soci::session& sql, const std::string& tenantId, const std::string& terminalId);
/// The name of that turn, for a statement that takes it among other work (kSerializeChecksLock).
std::string tillTurnName(const std::string& tenantId, const std::string& terminalId);

/// The id of the shift open on the till now, if any.
std::optional<std::string> shiftOpenOn(soci::session& sql, const std::string& tenantId,
                                       const std::string& terminalId);

/// The id of the shift that was open on the till at `at` (a stored UTC time), if any.
std::optional<std::string> shiftOpenAt(soci::session& sql, const std::string& tenantId,
                                       const std::string& terminalId, const std::string& at);

} // namespace brisklane::server::shifts
