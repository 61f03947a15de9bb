#pragma once

#include "core/json.h"
#include "db/fwd.h"
#include "sales/local_time.h"
#include "sales/sales.h"
#include "shifts/shift_body.h"

#include <optional>
#include <string>

namespace brisklane::server::shifts {

/// Who handles a shift: the account on its till, and whether it may handle any shift of the
/// business (a manager) or only the ones it opened. A manager also sees an open shift's running
/// expected cash, which the cashier counting the drawer does not.
struct ShiftCaller {
    sales::Cashier cashier;
    bool manager = false;
};

/// Opens a shift for the caller on its till with the float in the drawer and logs SHIFT_OPEN;
/// gives the shift. A till that sends no id is BadInput; one with a shift open already Conflict.
Json openShift(db::Database& db, const ShiftCaller& caller, double openingFloat);

/// The shift open on the caller's till, or null.
Json currentShift(soci::session& sql, const ShiftCaller& caller);

/// Records cash put into an open shift's drawer or taken out of it and logs SHIFT_CASH_IN or
/// SHIFT_CASH_OUT; gives the shift. An unknown shift is NotFound, another cashier's Forbidden
/// (for all but managers), a closed one Conflict.
Json moveCash(db::Database& db, const ShiftCaller& caller, const std::string& shiftId,
              const CashMovement& movement);

/// Closes an open shift with the cash counted in its drawer and logs SHIFT_CLOSE; gives the
/// closed shift with its figures, which it keeps as they stand now. Refused as moveCash is.
Json closeShift(db::Database& db, const ShiftCaller& caller, const std::string& shiftId,
                const ShiftCount& count);

/// {"shifts": [...]}: the business's shifts opened from the start of `from` to the end of `to`
/// (local days, either open), newest first, open ones with their running expected cash; without
/// any day only the newest ones.
Json listShifts(soci::session& sql, const std::string& tenantId,
                const std::optional<sales::LocalDay>& from,
                const std::optional<sales::LocalDay>& to);

} // namespace brisklane::server::shifts
