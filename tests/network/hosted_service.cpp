/*
 * Migrates the database to completion, then starts the server inside host 0's network namespace
 * and leaves it running. The constructor does not wait for the server to come up, so fingerprint()
 * polls its output until the line appears.
 */
#include "hosted_service.h"

#include "server_process.h"

#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <thread>

namespace brisklane::testing {

using namespace std::chrono_literals;

HostedService::HostedService(const TestNetwork& network, const std::filesystem::path& folder,
                             std::string databaseUrl)
    : m_databaseUrl(databaseUrl.empty() ? "file:" + (folder / "brisklane.db").string()
                                        : std::move(databaseUrl)) {
    std::filesystem::create_directories(folder);
    // A failed migration is recorded without stopping: gtest's ASSERT_ macros return, which a
    // constructor does not allow, so the server is started regardless.
    EXPECT_EQ(ServerProcess({"migrate", "deploy"}, {"DATABASE_URL=" + m_databaseUrl},
                            folder / "migrate.log")
                  .wait(),
              0);
    m_process = std::make_unique<ChildProcess>(
        "ip",
        std::vector<std::string>{"netns", "exec", network.name(0), BRISKLANE_SERVER_BINARY,
                                 "serve"},
        std::vector<std::string>{"HOST=" + network.address(0), "PORT=4100",
                                 "DATABASE_URL=" + m_databaseUrl, "DATA_DIR=" + folder.string(),
                                 "JWT_SECRET=" + std::string(48, 'j')},
        folder / "service.log");
}

std::string HostedService::fingerprint() const {
    const std::regex line("fingerprint \\(SHA-256\\): ([0-9A-F ]+)");
    for (int i = 0; i < 300; ++i) {
        std::smatch found;
        // The copy must outlive the match, because smatch holds iterators into the string it
        // searched.
        const std::string text = output();
        if (std::regex_search(text, found, line))
            return found[1];
        std::this_thread::sleep_for(100ms);
    }
    ADD_FAILURE() << "no fingerprint in: " << output();
    return {};
}

} // namespace brisklane::testing
