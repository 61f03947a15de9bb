/*
 * Runs sign-in, the token check of each request and sign-out over the database and the in-memory
 * state. login passes the throttle, then the password check, then issues a token; authenticate
 * verifies that token, looks it up among the revoked ones and fetches its account through the
 * cache. logout records the revocation in the table as well as in memory, and the constructor
 * loads that table, so a sign-out outlives a restart. accountChanged and dataReplaced drop cached
 * accounts so that later requests read them again.
 */
#include "auth/auth_service.h"

#include "activity/activity_log.h"
#include "auth/account_rules.h"
#include "auth/account_store.h"
#include "auth/password_hash.h"
#include "core/clock.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"

#include <soci/soci.h>

namespace brisklane::server::auth {

namespace {

// The longest e-mail address there is; longer input is logged cut to this.
constexpr std::size_t kMaxEmailBytes = 254;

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

} // namespace

AuthService::AuthService(db::Database& db, TokenSigner signer)
    : m_db(db)
    , m_signer(std::move(signer))
    , m_revoked(*db.lease(), isoNow()) {}

SignIn AuthService::login(const std::string& rawEmail, const std::string& password,
                          const std::optional<std::string>& terminalId) {
    // The normalised address is both the lookup key and the throttle key, so other letter case or
    // blanks around it do not start a fresh failure count.
    const std::string email = normalisedEmail(rawEmail);
    const auto now = SignInThrottle::Clock::now();

    // 1. Find the account; the session goes back before the slow password check.
    std::optional<StoredAccount> stored;
    activity::Actor actor;
    {
        auto sql = m_db.lease();
        stored = findAccountByEmail(*sql, email);
        // For an unknown e-mail the log entry has no account id and carries the typed address in
        // place of a name.
        actor = stored ? activity::Actor{stored->account.tenantId, stored->account.id,
                                         stored->account.name, terminalId}
                       : activity::Actor{soleTenantId(*sql), std::nullopt,
                                         clipped(email, kMaxEmailBytes), terminalId};
    }

    // 2. An e-mail with too many recent failures is refused before any password check.
    if (m_throttle.isBlocked(email, now)) {
        logSignIn(m_db, actor, "LOGIN_BLOCKED", "Too many failed sign-in attempts");
        throw Refusal(RefusalKind::TooManyAttempts,
                      "Too many failed sign-in attempts. Try again in a few minutes.");
    }

    // 3. Check the password; an unknown e-mail costs the same time as a wrong password.
    bool passwordMatches = false;
    if (stored)
        passwordMatches = verifyPassword(stored->passwordHash, password);
    else
        spendVerifyTime(password);
    // Past this check stored is known to hold an account, since passwordMatches can turn true only
    // when it does.
    if (!passwordMatches) {
        // Failures count for unknown e-mails too, so they become blocked just as known ones do.
        m_throttle.recordFailure(email, now);
        logSignIn(m_db, actor, "LOGIN_FAILED", "Wrong email or password");
        throw Refusal(RefusalKind::NotSignedIn, "Invalid email or password.");
    }

    // 4. A deactivated account is told so only once its password is proven.
    if (!stored->account.active) {
        // The password was right, so no failure is recorded, but earlier failures are not cleared
        // either.
        logSignIn(m_db, actor, "LOGIN_FAILED", "Account is deactivated");
        throw Refusal(RefusalKind::Forbidden,
                      "This account has been deactivated. Ask an administrator.");
    }

    // 5. Issue the token and log the sign-in.
    m_throttle.clear(email);
    const auto issued = m_signer.issue(stored->account.id, stored->account.tenantId);
    // Only super admin tokens are tracked, as superAdminActive is the one question m_presence
    // answers.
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
    // The tenant in the token must still be the account's own; a token issued under another tenant
    // is refused.
    if (!account || account->tenantId != claims->tenantId)
        return std::nullopt;
    if (account->role == Role::SuperAdmin)
        m_presence.touch(account->tenantId, claims->tokenId, Presence::Clock::now());
    // The account is moved out here, so every other use of it has to come before this line.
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
