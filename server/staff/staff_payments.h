#pragma once

#include "activity/activity_log.h"
#include "auth/roles.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::staff {

/// The account's ledger, newest first, as {"payments": [{"id", "userId", "type", "amount",
/// "note", "recordedByName", "createdAt"}…], "balanceOwed"}: what the member owes, loans, debts
/// and advances less repayments (salary entries do not count). An unknown account is NotFound.
Json listStaffPayments(soci::session& sql, const std::string& tenantId,
                       const std::string& accountId);

/// Adds a ledger entry from {"userId", "type", "amount", "note"}: type SALARY, LOAN, DEBT,
/// ADVANCE or REPAYMENT; amount more than 0, kept to 2 decimals; note trimmed or null. Only for
/// an account that payrollMember lets the actor change. Gives the entry.
Json recordStaffPayment(db::Database& db, const activity::Actor& actor, auth::Role actorRole,
                        const Json& body);

} // namespace brisklane::server::staff
