/*
 * Counts how much is held in all and by each address, with both counts under one mutex. take()
 * raises them together and hands out a Share, whose destructor has giveBack() lower them by the
 * same amount, so the AddressShares must outlive its shares.
 */
#include "transport/address_shares.h"

namespace brisklane::server::transport {

AddressShares::AddressShares(std::size_t total, std::size_t perAddress)
    : m_total(total)
    , m_perAddress(perAddress) {}

AddressShares::Share::Share(AddressShares& shares, std::string address, std::size_t amount)
    : m_shares(shares)
    , m_address(std::move(address))
    , m_amount(amount) {}

AddressShares::Share::~Share() {
    m_shares.giveBack(m_address, m_amount);
}

std::unique_ptr<AddressShares::Share> AddressShares::take(const std::string& address,
                                                          std::size_t amount) {
    {
        const std::lock_guard lock(m_mutex);
        std::size_t& byAddress = m_heldBy[address];
        if (m_held + amount > m_total || byAddress + amount > m_perAddress) {
            // The lookup above made a zero entry if the address held nothing; dropping it keeps
            // refused addresses from piling up in the map.
            if (byAddress == 0)
                m_heldBy.erase(address);
            return nullptr;
        }
        m_held += amount;
        byAddress += amount;
    }
    return std::make_unique<Share>(*this, address, amount);
}

void AddressShares::giveBack(const std::string& address, std::size_t amount) {
    const std::lock_guard lock(m_mutex);
    m_held -= amount;
    const auto it = m_heldBy.find(address);
    if (it != m_heldBy.end() && (it->second -= amount) == 0)
        m_heldBy.erase(it);
}

} // namespace brisklane::server::transport
