#pragma once

#include "auth/account.h"
#include "auth/presence.h"
#include "auth/sign_in_throttle.h"
#include "auth/token_signer.h"
#include "db/fwd.h"

#include <optional>
#include <string>

namespace brisklane::server::auth {

struct SignIn {
    std::string token;
    Account account;
};

/// Sign-in, sign-out and the per-request token check.
class AuthService {
public:
    AuthService(db::Database& db, TokenSigner signer);

    /// Refuses with NotSignedIn "Invalid email or password." for an unknown e-mail or a wrong
    /// password alike (same time spent), TooManyAttempts while the e-mail is blocked, and
    /// Forbidden for a deactivated account.
    SignIn login(const std::string& email, const std::string& password,
                 const std::optional<std::string>& terminalId);
    /// The principal of a bearer token: signature, algorithm and expiry checked, not revoked,
    /// account still active. Cheap: one indexed query, no password work, no write.
    std::optional<Principal> authenticate(const std::string& token);
    void logout(const Principal& principal, const std::optional<std::string>& terminalId);
    bool superAdminActive(const std::string& tenantId);

private:
    db::Database& m_db;
    TokenSigner m_signer;
    SignInThrottle m_throttle;
    Presence m_presence;
};

} // namespace brisklane::server::auth
