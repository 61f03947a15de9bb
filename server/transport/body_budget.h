#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::transport {

/// The memory that bodies from callers who have not shown who they are may hold at once, in all
/// and from any one address, so that a few clients sending large bodies slowly can neither
/// exhaust the service's memory nor keep everyone else's large bodies out.
class BodyBudget {
public:
    BodyBudget(std::size_t total, std::size_t perAddress);

    /// Bytes taken for one body, given back when it goes.
    class Share {
    public:
        Share(BodyBudget& budget, std::string address, std::size_t bytes);
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

    private:
        BodyBudget& m_budget;
        std::string m_address;
        std::size_t m_bytes;
    };

    /// A share for a body of that many bytes from the address; none when there is no room now.
    std::unique_ptr<Share> take(const std::string& address, std::size_t bytes);

private:
    void giveBack(const std::string& address, std::size_t bytes);

    std::size_t m_total;
    std::size_t m_perAddress;
    std::mutex m_mutex;
    std::size_t m_taken = 0;
    std::unordered_map<std::string, std::size_t> m_takenBy;
};

} // namespace brisklane::server::transport
