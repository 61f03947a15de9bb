/*
 * Migrates a new database in one process, serves it from a second and returns from the constructor
 * only once that one answers, so callers can send requests at once.
 */
#include "bench_service.h"

#include "bench_business.h"
#include "support/free_port.h"

#include <csignal>
#include <httplib.h>
#include <stdexcept>

namespace brisklane::bench {

BenchService::BenchService(const std::filesystem::path& log)
    : m_databaseUrl("file:" + (m_dir / "brisklane.db").string())
    , m_port(testing::freePort()) {
    const std::string dbEnv = "DATABASE_URL=" + m_databaseUrl;
    // Must succeed before serve starts on the same database; a non-zero exit code throws.
    if (testing::ServerProcess({"migrate", "deploy"}, {dbEnv}, "/dev/null").wait() != 0)
        throw std::runtime_error("migrate deploy failed");
    m_process = std::make_unique<testing::ServerProcess>(
        std::vector<std::string>{"serve"},
        std::vector<std::string>{dbEnv, "JWT_SECRET=" + std::string(64, 'b'),
                                 "PORT=" + std::to_string(m_port)},
        log);
    httplib::Client client("127.0.0.1", m_port);
    waitUntilServing(client);
}

bool BenchService::stop() {
    kill(m_process->pid(), SIGTERM);
    return m_process->wait() == 0;
}

} // namespace brisklane::bench
