#pragma once

#include "core/json.h"
#include "db/fwd.h"

#include <optional>
#include <string>

namespace brisklane::server::setup {

/// The business and its super admin, as the first-run setup asks for them.
struct SetupRequest {
    std::string businessName;
    std::string businessProfile;
    std::string ownerName;
    std::string ownerEmail;
    std::string ownerPassword;
};

/// Reads and checks a setup body; refuses with a sentence naming what is wrong.
SetupRequest parseSetupRequest(const Json& body);

/// True while no account exists.
bool needsSetup(soci::session& sql);

/// Creates the business, its settings and its SUPER_ADMIN account at once. Refused with
/// Conflict when any account exists already (checked inside the same transaction).
void runSetup(db::Database& db, const SetupRequest& request,
              const std::optional<std::string>& terminalId);

} // namespace brisklane::server::setup
