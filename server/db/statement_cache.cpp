#include "db/statement_cache.h"

#include <mutex>
#include <shared_mutex>
#include <soci/soci.h>

namespace brisklane::server::db {

namespace {

// Far more than the statements of the service, with a text for each count of lines it batches.
constexpr std::size_t kMaxStatements = 512;

// Which session each cache belongs to. Sessions are opened and closed only when a pool starts
// and ends, so the lock is nearly always taken shared.
struct Registry {
    std::shared_mutex mutex;
    std::unordered_map<const soci::session*, StatementCache*> caches;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

StatementCache::StatementCache(soci::session& sql)
    : m_sql(sql) {
    auto& r = registry();
    const std::unique_lock lock(r.mutex);
    r.caches[&m_sql] = this;
}

StatementCache::~StatementCache() {
    auto& r = registry();
    const std::unique_lock lock(r.mutex);
    r.caches.erase(&m_sql);
}

StatementCache* StatementCache::of(soci::session& sql) {
    auto& r = registry();
    const std::shared_lock lock(r.mutex);
    const auto found = r.caches.find(&sql);
    return found == r.caches.end() ? nullptr : found->second;
}

soci::statement* StatementCache::statement(const std::string& text) {
    if (const auto found = m_statements.find(text); found != m_statements.end())
        return found->second.get();
    if (m_statements.size() >= kMaxStatements)
        return nullptr;
    auto prepared = std::make_unique<soci::statement>(m_sql);
    prepared->alloc();
    prepared->prepare(text);
    return m_statements.emplace(text, std::move(prepared)).first->second.get();
}

} // namespace brisklane::server::db
