#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::transport {

/// The connections open, in all and from each client address, each within its cap.
class ConnectionCounts {
public:
    ConnectionCounts(std::size_t total, std::size_t perAddress);

    /// One connection counted, until it goes.
    class Place {
    public:
        Place(ConnectionCounts& counts, std::string address);
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        ConnectionCounts& m_counts;
        std::string m_address;
    };

    /// A place for a new connection from the address; none when a cap is reached.
    std::unique_ptr<Place> admit(const std::string& address);
    std::size_t open() const;

private:
    void leave(const std::string& address);

    std::size_t m_total;
    std::size_t m_perAddress;
    mutable std::mutex m_mutex;
    std::size_t m_open = 0;
    std::unordered_map<std::string, std::size_t> m_byAddress;
};

} // namespace brisklane::server::transport
