#pragma once

#include "support/child_process.h"
#include "support/test_network.h"

#include <filesystem>
#include <memory>
#include <string>

namespace brisklane::testing {

/// The shop's service on host 0 of a test network: brisklane-server, its database migrated
/// first, serving HTTPS on port 4100 of the host's address with a certificate it made itself
/// (kept in `folder`, beside its output). Killed with the object.
class HostedService {
public:
    /// On the database the URL names; without one, an SQLite file in `folder`.
    HostedService(const TestNetwork& network, const std::filesystem::path& folder,
                  std::string databaseUrl = {});

    const std::string& databaseUrl() const { return m_databaseUrl; }
    /// The fingerprint it prints at start, once it does; empty, with a failure, when it never
    /// does within 30 s.
    std::string fingerprint() const;
    std::string output() const { return m_process->output(); }

private:
    std::string m_databaseUrl;
    std::unique_ptr<ChildProcess> m_process;
};

} // namespace brisklane::testing
