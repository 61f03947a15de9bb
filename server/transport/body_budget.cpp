/*
 * Keeps the count of body bytes taken, in all and by each address, under one mutex. A successful
 * take() raises both counts and its Share lowers them again on destruction, so the budget must
 * outlive the shares it gives out.
 */
#include "transport/body_budget.h"

namespace brisklane::server::transport {

BodyBudget::BodyBudget(std::size_t total, std::size_t perAddress)
    : m_total(total)
    , m_perAddress(perAddress) {}

BodyBudget::Share::Share(BodyBudget& budget, std::string address, std::size_t bytes)
    : m_budget(budget)
    , m_address(std::move(address))
    , m_bytes(bytes) {}

BodyBudget::Share::~Share() {
    m_budget.giveBack(m_address, m_bytes);
}

std::unique_ptr<BodyBudget::Share> BodyBudget::take(const std::string& address, std::size_t bytes) {
    {
        const std::lock_guard lock(m_mutex);
        std::size_t& byAddress = m_takenBy[address];
        // A share may fill a limit exactly: with 60 of an address's 100 bytes taken, 40 more fit
        // and 41 are refused.
        if (m_taken + bytes > m_total || byAddress + bytes > m_perAddress) {
            if (byAddress == 0)
                m_takenBy.erase(address);
            return nullptr;
        }
        m_taken += bytes;
        byAddress += bytes;
    }
    return std::make_unique<Share>(*this, address, bytes);
}

void BodyBudget::giveBack(const std::string& address, std::size_t bytes) {
    const std::lock_guard lock(m_mutex);
    m_taken -= bytes;
    const auto it = m_takenBy.find(address);
    if (it != m_takenBy.end() && (it->second -= bytes) == 0)
        m_takenBy.erase(it);
}

} // namespace brisklane::server::transport
