/*
 * Keeps a count of open connections in all and per address, and ties each one to a Place, whose
 * destructor takes it back through leave. One mutex guards the total and the map, and a Place must
 * not outlive the counts it refers to.
 */
#include "transport/connection_counts.h"

namespace brisklane::server::transport {

ConnectionCounts::ConnectionCounts(std::size_t total, std::size_t perAddress)
    : m_total(total)
    , m_perAddress(perAddress) {}

ConnectionCounts::Place::Place(ConnectionCounts& counts, std::string address)
    : m_counts(counts)
    , m_address(std::move(address)) {}

ConnectionCounts::Place::~Place() {
    m_counts.leave(m_address);
}

std::unique_ptr<ConnectionCounts::Place> ConnectionCounts::admit(const std::string& address) {
    {
        const std::lock_guard lock(m_mutex);
        std::size_t& fromAddress = m_byAddress[address];
        if (m_open >= m_total || fromAddress >= m_perAddress) {
            // The lookup above inserts a zero for an address not yet known; a refusal drops it
            // again, so the map keeps entries only for addresses with a connection open.
            if (fromAddress == 0)
                m_byAddress.erase(address);
            return nullptr;
        }
        ++m_open;
        ++fromAddress;
    }
    return std::make_unique<Place>(*this, address);
}

std::size_t ConnectionCounts::open() const {
    const std::lock_guard lock(m_mutex);
    return m_open;
}

void ConnectionCounts::leave(const std::string& address) {
    const std::lock_guard lock(m_mutex);
    --m_open;
    const auto it = m_byAddress.find(address);
    if (it != m_byAddress.end() && --it->second == 0)
        m_byAddress.erase(it);
}

} // namespace brisklane::server::transport
