#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::auth {

/// When each super admin token was last used, in memory: presence must not cost a database
/// write per request, and after a restart nobody has been active yet anyway.
class Presence {
public:
    using Clock = std::chrono::steady_clock;

    explicit Presence(Clock::duration window = std::chrono::minutes(5));

    void touch(const std::string& tenantId, const std::string& tokenId, Clock::time_point now);
    void forget(const std::string& tokenId);
    bool anyActive(const std::string& tenantId, Clock::time_point now);

private:
    struct Use {
        std::string tenantId;
        Clock::time_point at;
    };
    Clock::duration m_window;
    std::mutex m_mutex;
    std::unordered_map<std::string, Use> m_lastUse; // by token id
};

} // namespace brisklane::server::auth
