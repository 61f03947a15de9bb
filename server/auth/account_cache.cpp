/*
 * Keeps accounts in memory behind a shared mutex, with a counter that guards the gap between a
 * database read and store(). The caller takes generation() first, reads, then passes that mark to
 * store().
 */
#include "auth/account_cache.h"

#include <mutex>

namespace brisklane::server::auth {

std::optional<Account> AccountCache::find(const std::string& accountId) const {
    const std::shared_lock lock(m_mutex);
    const auto it = m_accounts.find(accountId);
    if (it == m_accounts.end())
        return std::nullopt;
    return it->second;
}

AccountCache::Generation AccountCache::generation() const {
    const std::shared_lock lock(m_mutex);
    return m_generation;
}

void AccountCache::store(const Account& account, Generation readSince) {
    const std::unique_lock lock(m_mutex);
    // If the mark was 4 and a forget() has since raised the counter to 5, the account is not kept.
    if (readSince == m_generation)
        m_accounts.insert_or_assign(account.id, account);
}

void AccountCache::forget(const std::string& accountId) {
    const std::unique_lock lock(m_mutex);
    // Raised even when the account is not cached, because a read of it may be under way.
    ++m_generation;
    m_accounts.erase(accountId);
}

void AccountCache::forgetAll() {
    const std::unique_lock lock(m_mutex);
    ++m_generation;
    m_accounts.clear();
}

} // namespace brisklane::server::auth
