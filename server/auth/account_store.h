#pragma once

#include "auth/account.h"
#include "db/fwd.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::auth {

struct StoredAccount {
    Account account;
    std::string passwordHash;
};

struct NewAccount {
    std::string tenantId;
    std::string name;
    std::string email; // already trimmed and lower-cased
    Role role;
    std::string passwordHash;
};

bool anyAccountExists(soci::session& sql);
std::optional<StoredAccount> findAccountByEmail(soci::session& sql, const std::string& email);
/// The account with this id, active or not.
std::optional<Account> findAccount(soci::session& sql, const std::string& accountId);
/// The account with this id, only while it is active.
std::optional<Account> findActiveAccount(soci::session& sql, const std::string& accountId);
/// When the account was last deactivated, as a stored UTC time; none when it never was, or was
/// before that time was kept.
std::optional<std::string> lastDeactivatedAt(soci::session& sql, const std::string& accountId);
/// The business's account with this staff code, active or not.
std::optional<Account> findAccountByStaffCode(soci::session& sql, const std::string& tenantId,
                                              const std::string& staffCode);
/// The business's accounts by name regardless of case.
std::vector<Account> listAccounts(soci::session& sql, const std::string& tenantId);
/// Inserts the account with a fresh unique staff code; call inside a write transaction.
/// An e-mail already in use is refused with Conflict.
Account createAccount(soci::session& sql, const NewAccount& fresh);

} // namespace brisklane::server::auth
