#pragma once

#include "auth/account.h"
#include "auth/account_cache.h"
#include "auth/presence.h"
#include "auth/revoked_tokens.h"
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

/// Sign-in, sign-out and the per-request token check. The signed-in accounts and the revoked
/// tokens are kept in memory, so that checking a request reads nothing from the database. That
/// is right only while one service process serves the database: another's writes go unseen.
class AuthService {
public:
    AuthService(db::Database& db, TokenSigner signer);

    /// Refuses with NotSignedIn "Invalid email or password." for an unknown e-mail or a wrong
    /// password alike (same time spent), TooManyAttempts (saying how long to wait) while this
    /// e-mail from this client address waits out its failures, and Forbidden for a deactivated
    /// account.
    SignIn login(const std::string& email, const std::string& password,
                 const std::string& clientAddress, const std::optional<std::string>& terminalId);
    /// The principal of a bearer token: signature, algorithm and expiry checked, not revoked,
    /// account still active and not deactivated since the token was issued. Cheap: no password
    /// work, no write, and no database read once the account was seen (one indexed query before).
    std::optional<Principal> authenticate(const std::string& token);
    void logout(const Principal& principal, const std::optional<std::string>& terminalId);
    /// Every write that changes an account (deactivation, deletion, role, name) calls this once
    /// it has committed, so that the account's next request reads the change.
    void accountChanged(const std::string& accountId);
    /// Called once all data was replaced (an import): every account is read afresh.
    void dataReplaced();
    bool superAdminActive(const std::string& tenantId);

private:
    std::optional<Account> activeAccount(const std::string& accountId);

    db::Database& m_db;
    TokenSigner m_signer;
    SignInThrottle m_throttle;
    Presence m_presence;
    AccountCache m_accounts;
    RevokedTokens m_revoked;
};

} // namespace brisklane::server::auth
