#pragma once

#include "activity/activity_log.h"
#include "auth/roles.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::staff {

/// The HR record of the business's account {"phone", "address", "employmentDate", "salary",
/// "salaryFrequency", "guarantorName", "guarantorPhone", "guarantorAddress",
/// "guarantorRelationship"}, or null while none was saved; an unknown account is NotFound.
Json getStaffProfile(soci::session& sql, const std::string& tenantId, const std::string& accountId);

/// Replaces the account's HR record with the body's: each text trimmed, absent, null or empty
/// stored as null; "salary" a number of at least 0 kept to 2 decimals, or null;
/// "salaryFrequency" MONTHLY, WEEKLY, DAILY or null; "employmentDate" an ISO 8601 date or
/// date-time text, or null. Only for an account that payrollMember lets the actor change.
/// Gives the saved record.
Json updateStaffProfile(db::Database& db, const activity::Actor& actor, auth::Role actorRole,
                        const std::string& accountId, const Json& body);

} // namespace brisklane::server::staff
