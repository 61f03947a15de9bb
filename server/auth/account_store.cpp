/*
 * Reads accounts through SOCI on a session the caller supplies, and inserts new ones. Each account
 * lookup fills an AccountRow and turns it into an Account; when no row matches, it gives an empty
 * optional instead of throwing. Only findAccountByEmail hands out the password hash, for the
 * sign-in check. createAccount runs its uniqueness checks and its insert on the same session and
 * leaves the commit to its caller.
 */
#include "auth/account_store.h"

#include "auth/staff_code.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/transaction.h"
#include "db/values.h"

#include <soci/soci.h>

namespace brisklane::server::auth {

namespace {

// The columns an AccountRow reads, in its order.
constexpr const char* kAccountColumns = "SELECT id, tenant_id, staff_code, name, email, role, "
                                        "active, token_generation FROM accounts ";

// Holds role as its text and active as an integer until account() converts them. SOCI fills into()
// targets by position, so a column added here has to enter every SELECT and into() list at the
// same place.
struct AccountRow {
    std::string id, tenantId, staffCode, name, email, role;
    int active = 0;
    int tokenGeneration = 0;

    // A role text that roleFromName does not know reads as FrontDesk instead of failing the
    // lookup.
    Account account() const {
        return {id,          tenantId,       staffCode,
                name,        email,          roleFromName(role).value_or(Role::FrontDesk),
                active != 0, tokenGeneration};
    }
};

bool exists(soci::session& sql, const char* query, const std::string& value) {
    int count = 0;
    sql << query, soci::use(value), soci::into(count);
    return count > 0;
}

} // namespace

bool anyAccountExists(soci::session& sql) {
    int count = 0;
    sql << "SELECT COUNT(*) FROM accounts", soci::into(count);
    return count > 0;
}

// Compares the text as given, so the caller passes the address through normalisedEmail first.
// Deactivated accounts are returned too: login checks their password before it tells them so.
std::optional<StoredAccount> findAccountByEmail(soci::session& sql, const std::string& email) {
    AccountRow r;
    std::string hash;
    sql << "SELECT id, tenant_id, staff_code, name, email, role, active, token_generation, "
           "password_hash FROM accounts WHERE email = :email",
        soci::use(email), soci::into(r.id), soci::into(r.tenantId), soci::into(r.staffCode),
        soci::into(r.name), soci::into(r.email), soci::into(r.role), soci::into(r.active),
        soci::into(r.tokenGeneration), soci::into(hash);
    if (!sql.got_data())
        return std::nullopt;
    return StoredAccount{r.account(), hash};
}

std::optional<Account> findAccount(soci::session& sql, const std::string& accountId) {
    AccountRow r;
    sql << std::string(kAccountColumns) + "WHERE id = :id", soci::use(accountId), soci::into(r.id),
        soci::into(r.tenantId), soci::into(r.staffCode), soci::into(r.name), soci::into(r.email),
        soci::into(r.role), soci::into(r.active), soci::into(r.tokenGeneration);
    if (!sql.got_data())
        return std::nullopt;
    return r.account();
}

std::optional<Account> findActiveAccount(soci::session& sql, const std::string& accountId) {
    auto account = findAccount(sql, accountId);
    if (!account || !account->active)
        return std::nullopt;
    return account;
}

std::optional<std::string> lastDeactivatedAt(soci::session& sql, const std::string& accountId) {
    db::NullableText at;
    // The column may be NULL, and SOCI throws when a NULL is fetched into a plain string without
    // an indicator.
    sql << "SELECT deactivated_at FROM accounts WHERE id = :id", soci::use(accountId), db::into(at);
    return at.optional();
}

std::optional<Account> findAccountByStaffCode(soci::session& sql, const std::string& tenantId,
                                              const std::string& staffCode) {
    AccountRow r;
    sql << std::string(kAccountColumns) + "WHERE staff_code = :code AND tenant_id = :t",
        soci::use(staffCode), soci::use(tenantId), soci::into(r.id), soci::into(r.tenantId),
        soci::into(r.staffCode), soci::into(r.name), soci::into(r.email), soci::into(r.role),
        soci::into(r.active), soci::into(r.tokenGeneration);
    if (!sql.got_data())
        return std::nullopt;
    return r.account();
}

std::vector<Account> listAccounts(soci::session& sql, const std::string& tenantId) {
    AccountRow r;
    soci::statement st = (sql.prepare << std::string(kAccountColumns) +
                                             "WHERE tenant_id = :t ORDER BY LOWER(name), name, id",
                          soci::use(tenantId), soci::into(r.id), soci::into(r.tenantId),
                          soci::into(r.staffCode), soci::into(r.name), soci::into(r.email),
                          soci::into(r.role), soci::into(r.active), soci::into(r.tokenGeneration));
    // Without an argument execute() fetches no row yet, so the loop sees the first one too. Each
    // fetch() overwrites r, so its row is copied out before the next.
    st.execute();
    std::vector<Account> accounts;
    while (st.fetch())
        accounts.push_back(r.account());
    return accounts;
}

Account createAccount(soci::session& sql, const NewAccount& fresh) {
    db::serializeChecks(sql, "account-email", fresh.email);
    if (exists(sql, "SELECT COUNT(*) FROM accounts WHERE email = :email", fresh.email))
        throw Refusal(RefusalKind::Conflict, "An account with this email already exists.");
    std::string code;
    // Looks for the code in all businesses, not only this one, and draws again until it is free.
    do
        code = newStaffCode();
    while (exists(sql, "SELECT COUNT(*) FROM accounts WHERE staff_code = :code", code));

    Account account{newId(), fresh.tenantId, code, fresh.name, fresh.email, fresh.role, true};
    // soci::use binds a std::string by reference, so the string_view from roleName is first copied
    // into a named string.
    const std::string role(roleName(account.role));
    const std::string now = isoNow();
    // token_generation is not listed, so the table supplies it, while the returned account carries
    // the member default 0.
    sql << "INSERT INTO accounts (id, tenant_id, staff_code, name, email, role, password_hash, "
           "active, created_at) VALUES (:id, :tenant, :code, :name, :email, :role, :hash, 1, :now)",
        soci::use(account.id), soci::use(account.tenantId), soci::use(account.staffCode),
        soci::use(account.name), soci::use(account.email), soci::use(role),
        soci::use(fresh.passwordHash), soci::use(now);
    return account;
}

} // namespace brisklane::server::auth
