#pragma once

#include "core/json.h"

#include <optional>
#include <string>

namespace brisklane::server::shifts {

/// Money put into the drawer ("IN": change brought in) or taken out ("OUT": a paid-out).
struct CashMovement {
    std::string type;   // one of wire::cashMovements
    double amount = 0;  // more than 0, in cents
    std::string reason; // trimmed, never empty
};

/// What the cashier counted in the drawer at the close.
struct ShiftCount {
    double countedCash = 0;
    std::optional<std::string> note; // trimmed; none when empty
};

/// Each reader checks every member it reads, refusing a missing or wrong one with BadInput
/// naming it. Amounts are kept to the cent.
double readOpeningFloat(const Json& body);
CashMovement readCashMovement(const Json& body);
ShiftCount readShiftCount(const Json& body);

} // namespace brisklane::server::shifts
