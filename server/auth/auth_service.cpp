#include "auth/auth_service.h"

#include "activity/activity_log.h"
#include "auth/account_rules.h"
#include "auth/account_store.h"
#include "auth/password_hash.h"
#include "core/clock.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"

#include <soci/soci.h>

namespace brisklane::server::auth {

namespace {

// The actor of a sign-in attempt for an e-mail that no account has. What was typed is never
// logged: it may be a password typed into the wrong field, and supervisors read the log.
constexpr const char* kUnknownAccountName = "Unknown account";

// A sign-in attempt for an unknown e-mail is logged against the install's business, if any.
std::string soleTenantId(soci::session& sql) {
    // With several tenants the one created first is taken; with none the result is empty and
    // logSignIn writes nothing.
    std::string id;
    sql << "SELECT id FROM tenants ORDER BY created_at LIMIT 1", soci::into(id);
    return sql.got_data() ? id : std::string();
}

// Uses a transaction of its own, committed before login throws, so refused attempts stay in the
// log.
void logSignIn(db::Database& db, const activity::Actor& actor, const std::string& action,
               const std::optional<std::string>& metadata) {
    if (actor.tenantId.empty())
        return;
    db::WriteTransaction tx(db);
    activity::appendActivity(*tx, actor, action, metadata);
    tx.commit();
}

// "Try again in 30 seconds." or "in 2 minutes.": the wait rounded up, as a person reads it.
Refusal tooManyAttempts(SignInThrottle::Clock::duration wait) {
    using namespace std::chrono;
    const auto retryAfter = ceil<seconds>(wait);
    const auto count = retryAfter < 1min ? retryAfter.count() : ceil<minutes>(retryAfter).count();
    const std::string unit = retryAfter < 1min ? " second" : " minute";
    return Refusal(RefusalKind::TooManyAttempts,
                   "Too many failed sign-in attempts. Try again in " + std::to_string(count) +
                       unit + (count == 1 ? "." : "s."),
                   retryAfter);
}

} // namespace

AuthService::AuthService(db::Database& db, TokenSigner signer)
    : m_db(db)
    , m_signer(std::move(signer))
    , m_revoked(*db.lease(), isoNow()) {}

SignIn AuthService::login(const std::string& rawEmail, const std::string& password,
                          const std::string& clientAddress,
                          const std::optional<std::string>& terminalId) {
    const std::string email = normalisedEmail(rawEmail);
    const auto now = SignInThrottle::Clock::now();

    // 1. Find the account; the session goes back before the slow password check.
    std::optional<StoredAccount> stored;
    activity::Actor actor;
    {
        auto sql = m_db.lease();
        stored = findAccountByEmail(*sql, email);
        actor = stored ? activity::Actor{stored->account.tenantId, stored->account.id,
                                         stored->account.name, terminalId}
                       : activity::Actor{soleTenantId(*sql), std::nullopt, kUnknownAccountName,
                                         terminalId};
    }

    // 2. This e-mail from this address waits out its recent failures before any password check;
    //    the attempt counts as failed until it succeeds.
    if (const auto wait = m_throttle.admit(email, clientAddress, now);
        wait > SignInThrottle::Clock::duration::zero()) {
        logSignIn(m_db, actor, "LOGIN_BLOCKED", "Too many failed sign-in attempts");
        throw tooManyAttempts(wait);
    }

    // 3. Check the password; an unknown e-mail costs the same time as a wrong password.
    bool passwordMatches = false;
    if (stored)
        passwordMatches = verifyPassword(stored->passwordHash, password);
    else
        spendVerifyTime(password);
    if (!passwordMatches) {
        logSignIn(m_db, actor, "LOGIN_FAILED", "Wrong email or password");
        throw Refusal(RefusalKind::NotSignedIn, "Invalid email or password.");
    }

    // 4. A deactivated account is told so only once its password is proven.
    if (!stored->account.active) {
        logSignIn(m_db, actor, "LOGIN_FAILED", "Account is deactivated");
        throw Refusal(RefusalKind::Forbidden,
                      "This account has been deactivated. Ask an administrator.");
    }

    // 5. Issue the token under the generation read in step 1, so that a deactivation meanwhile
    //    ends it too, and log the sign-in.
    m_throttle.succeeded(email, clientAddress);
    const auto issued = m_signer.issue(stored->account.id, stored->account.tenantId,
                                       stored->account.tokenGeneration);
    if (stored->account.role == Role::SuperAdmin)
        m_presence.touch(stored->account.tenantId, issued.claims.tokenId, now);
    logSignIn(m_db, actor, "LOGIN", std::nullopt);
    return {issued.token, stored->account};
}

std::optional<Principal> AuthService::authenticate(const std::string& token) {
    const auto claims = m_signer.verify(token);
    if (!claims || m_revoked.contains(claims->tokenId))
        return std::nullopt;
    auto account = activeAccount(claims->accountId);
    if (!account || account->tenantId != claims->tenantId ||
        account->tokenGeneration != claims->tokenGeneration)
        return std::nullopt;
    if (account->role == Role::SuperAdmin)
        m_presence.touch(account->tenantId, claims->tokenId, Presence::Clock::now());
    return Principal{std::move(*account), claims->tokenId, claims->expiresAt};
}

void AuthService::logout(const Principal& principal, const std::optional<std::string>& terminalId) {
    const auto& account = principal.account;
    // Written by isoTime so that it can be compared as text with isoNow, both in the DELETE and in
    // m_revoked.
    const std::string expiresAt = isoTime(principal.tokenExpiresAt);
    const std::string now = isoNow();
    {
        db::WriteTransaction tx(m_db);
        soci::session* sql = &*tx;
        *sql << "INSERT INTO revoked_tokens (token_id, account_id, expires_at) "
                "VALUES (:token, :account, :expires) ON CONFLICT (token_id) DO NOTHING",
            soci::use(principal.tokenId), soci::use(account.id), soci::use(expiresAt);
        // Tokens past their expiry are refused anyway; their revocations need not be kept.
        *sql << "DELETE FROM revoked_tokens WHERE expires_at < :now", soci::use(now);
        activity::appendActivity(*sql, {account.tenantId, account.id, account.name, terminalId},
                                 "LOGOUT", std::nullopt);
        tx.commit();
    }
    // Memory follows the commit: if the transaction throws, the token is not treated as revoked
    // here while the table lacks it.
    m_revoked.add(principal.tokenId, expiresAt, now);
    m_presence.forget(principal.tokenId);
}

void AuthService::accountChanged(const std::string& accountId) {
    m_accounts.forget(accountId);
}

void AuthService::dataReplaced() {
    m_accounts.forgetAll();
}

std::optional<Account> AuthService::activeAccount(const std::string& accountId) {
    if (auto cached = m_accounts.find(accountId))
        return cached;
    // The mark must be taken before the read. Taken afterwards, it would miss a change made during
    // the read, and the old account would be cached.
    const auto readSince = m_accounts.generation();
    std::optional<Account> account;
    {
        auto sql = m_db.lease();
        account = findActiveAccount(*sql, accountId);
    }
    // Missing or deactivated accounts are not cached, so each request with such a token queries
    // the database again.
    if (account)
        m_accounts.store(*account, readSince);
    return account;
}

bool AuthService::superAdminActive(const std::string& tenantId) {
    return m_presence.anyActive(tenantId, Presence::Clock::now());
}

} // namespace brisklane::server::auth
