#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::transport {

/// Something that all clients together, and each client address, may hold only so much of at
/// once: connections, or the memory of bodies being read. A few clients holding much, or holding
/// it long, can then neither exhaust the service nor keep everyone else out.
class AddressShares {
public:
    AddressShares(std::size_t total, std::size_t perAddress);

    /// An amount held by one address, given back when the share goes.
    class Share {
    public:
        Share(AddressShares& shares, std::string address, std::size_t amount);
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

    private:
        AddressShares& m_shares;
        std::string m_address;
        std::size_t m_amount;
    };

    /// A share of that amount for the address; none when either limit has no room now.
    std::unique_ptr<Share> take(const std::string& address, std::size_t amount);

private:
    void giveBack(const std::string& address, std::size_t amount);

    std::size_t m_total;
    std::size_t m_perAddress;
    std::mutex m_mutex;
    std::size_t m_held = 0;
    std::unordered_map<std::string, std::size_t> m_heldBy;
};

} // namespace brisklane::server::transport
