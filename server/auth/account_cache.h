#pragma once

#include "auth/account.h"

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::auth {

/// The active accounts that signed-in requests came from, by id, so that a request does not read
/// its account from the database again. Holds what one service process wrote itself: a change
/// made by another process is seen only once forget() is called for it.
class AccountCache {
public:
    /// A mark taken before reading an account from the database, for store().
    using Generation = std::uint64_t;

    std::optional<Account> find(const std::string& accountId) const;
    Generation generation() const;
    /// Keeps an account read since `readSince`, unless an account was forgotten meanwhile: that
    /// read may predate the change, and keeping it would undo the change.
    void store(const Account& account, Generation readSince);
    void forget(const std::string& accountId);
    /// Forgets every account: all of them were replaced at once, as by an import.
    void forgetAll();

private:
    mutable std::shared_mutex m_mutex;
    Generation m_generation = 0;
    std::unordered_map<std::string, Account> m_accounts;
};

} // namespace brisklane::server::auth
