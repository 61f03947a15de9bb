#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace brisklane::bench {

/// A relay between the service and PostgreSQL's Unix socket that counts round trips: each time a
/// connection sends again after the server answered, one more. A PostgreSQL URL with
/// host=<folder()> reaches the server through it.
class RoundTripProxy {
public:
    /// Relays to the socket of the cluster whose socket folder is `serverFolder` (port 5432).
    explicit RoundTripProxy(const std::string& serverFolder);
    ~RoundTripProxy();
    RoundTripProxy(const RoundTripProxy&) = delete;
    RoundTripProxy& operator=(const RoundTripProxy&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }
    long long roundTrips() const { return m_roundTrips; }

private:
    void accept();
    void relay(int client);

    std::filesystem::path m_target;
    std::filesystem::path m_folder;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_roundTrips{0};
    std::vector<std::thread> m_relays;
    std::thread m_acceptor;
};

} // namespace brisklane::bench
