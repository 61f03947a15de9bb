#pragma once

#include "server_process.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

namespace brisklane::bench {

/// The built brisklane-server serving a fresh, migrated SQLite database in a temporary folder on
/// a free port, its output written to `log`. Killed with the object unless stopped before.
class BenchService {
public:
    explicit BenchService(const std::filesystem::path& log = "/dev/null");

    int port() const { return m_port; }
    const std::string& databaseUrl() const { return m_databaseUrl; }
    pid_t pid() const { return m_process->pid(); }

    /// Asks it to stop (SIGTERM) and waits; true when it exits cleanly.
    bool stop();

private:
    testing::TempDir m_dir;
    std::string m_databaseUrl;
    int m_port = 0;
    std::unique_ptr<testing::ServerProcess> m_process;
};

} // namespace brisklane::bench
