#include "auth/account_store.h"

#include "auth/staff_code.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/transaction.h"

#include <soci/soci.h>

namespace brisklane::server::auth {

namespace {

Account fromColumns(std::string id, std::string tenantId, std::string staffCode, std::string name,
                    std::string email, const std::string& role, int active) {
    return {std::move(id),   std::move(tenantId), std::move(staffCode),
            std::move(name), std::move(email),    roleFromName(role).value_or(Role::FrontDesk),
            active != 0};
}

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

std::optional<StoredAccount> findAccountByEmail(soci::session& sql, const std::string& email) {
    std::string id, tenantId, staffCode, name, role, hash;
    int active = 0;
    sql << "SELECT id, tenant_id, staff_code, name, role, active, password_hash FROM accounts "
           "WHERE email = :email",
        soci::use(email), soci::into(id), soci::into(tenantId), soci::into(staffCode),
        soci::into(name), soci::into(role), soci::into(active), soci::into(hash);
    if (!sql.got_data())
        return std::nullopt;
    return StoredAccount{fromColumns(id, tenantId, staffCode, name, email, role, active), hash};
}

std::optional<Account> findActiveAccount(soci::session& sql, const std::string& accountId) {
    std::string tenantId, staffCode, name, email, role;
    int active = 0;
    sql << "SELECT tenant_id, staff_code, name, email, role, active FROM accounts WHERE id = :id",
        soci::use(accountId), soci::into(tenantId), soci::into(staffCode), soci::into(name),
        soci::into(email), soci::into(role), soci::into(active);
    if (!sql.got_data() || active == 0)
        return std::nullopt;
    return fromColumns(accountId, tenantId, staffCode, name, email, role, active);
}

Account createAccount(soci::session& sql, const NewAccount& fresh) {
    db::serializeChecks(sql, "account-email", fresh.email);
    if (exists(sql, "SELECT COUNT(*) FROM accounts WHERE email = :email", fresh.email))
        throw Refusal(RefusalKind::Conflict, "An account with this email already exists.");
    std::string code;
    do
        code = newStaffCode();
    while (exists(sql, "SELECT COUNT(*) FROM accounts WHERE staff_code = :code", code));

    Account account{newId(), fresh.tenantId, code, fresh.name, fresh.email, fresh.role, true};
    const std::string role(roleName(account.role));
    const std::string now = isoNow();
    sql << "INSERT INTO accounts (id, tenant_id, staff_code, name, email, role, password_hash, "
           "active, created_at) VALUES (:id, :tenant, :code, :name, :email, :role, :hash, 1, :now)",
        soci::use(account.id), soci::use(account.tenantId), soci::use(account.staffCode),
        soci::use(account.name), soci::use(account.email), soci::use(role),
        soci::use(fresh.passwordHash), soci::use(now);
    return account;
}

} // namespace brisklane::server::auth
