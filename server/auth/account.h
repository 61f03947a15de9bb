#pragma once

#include "auth/roles.h"
#include "core/json.h"

#include <chrono>
#include <string>

namespace brisklane::server::auth {

/// A staff account as the rest of the service sees it (never with its password hash).
struct Account {
    std::string id;
    std::string tenantId;
    std::string staffCode;
    std::string name;
    std::string email;
    Role role = Role::FrontDesk;
    bool active = true;
    /// Counts the account's deactivations: a token issued under an earlier count is dead.
    int tokenGeneration = 0;
};

/// The signed-in account of a request, with the token it came with.
struct Principal {
    Account account;
    std::string tokenId;
    std::chrono::system_clock::time_point tokenExpiresAt;
};

/// The "user" object of the sign-in answers: id, staffCode, name, role, email, tenantId.
Json userJson(const Account& account);

} // namespace brisklane::server::auth
