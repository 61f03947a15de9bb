#include "activity/activity_chain.h"
#include "db/data_folder.h"
#include "db/migrations.h"
#include "http/service.h"
#include "stock/stock_check.h"
#include "sync/sync_key_command.h"
#include "transport/certificate_file_fingerprint.h"
#include "transport/own_certificate.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Blocks of this size and more are mapped on their own (glibc's starting threshold).
constexpr int kOwnBlockBytes = 128 * 1024;

std::string envOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

int usage() {
    std::fprintf(stderr,
                 "usage: brisklane-server migrate deploy | serve | fingerprint | verify-log "
                 "| verify-stock | sync-key add BUSINESS_ID | sync-key list | sync-key remove "
                 "BUSINESS_ID\n");
    return 2;
}

// Owners compare this line with what a till shows before it trusts the service.
void printFingerprint(const std::string& certFile) {
    std::printf("Certificate fingerprint (SHA-256): %s\n",
                brisklane::server::transport::certificateFileFingerprint(certFile).c_str());
}

// The fingerprint of the certificate that `serve` presents: TLS_CERT_FILE, else its own.
int fingerprint() {
    using namespace brisklane::server;
    try {
        const std::string named = envOr("TLS_CERT_FILE", "");
        if (!named.empty()) {
            printFingerprint(named);
            return 0;
        }
        const auto folder = db::dataFolder(envOr("DATA_DIR", ""), envOr("DATABASE_URL", ""));
        const std::string own = transport::ownCertificateFiles(folder).certFile;
        std::error_code unreadable;
        if (!std::filesystem::exists(own, unreadable) && !unreadable) {
            std::fprintf(stderr,
                         "fingerprint: there is no certificate yet: `brisklane-server serve` "
                         "makes its own in %s when it first listens beyond this computer without "
                         "TLS_CERT_FILE.\n",
                         folder.c_str());
            return 1;
        }
        printFingerprint(own);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fingerprint: %s\n", e.what());
        return 1;
    }
}

int migrateDeploy() {
    const std::string url = envOr("DATABASE_URL", "");
    if (url.empty()) {
        std::fprintf(stderr, "migrate deploy: DATABASE_URL is not set.\n");
        return 1;
    }
    try {
        const int applied = brisklane::server::db::migrateDeploy(url);
        std::printf(applied ? "Applied %d migration(s).\n" : "The database is up to date.\n",
                    applied);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "migrate deploy: %s\n", e.what());
        return 1;
    }
}

// Walks the activity log's chain of seals: 0 when every entry matches, 1 at the first that does
// not (or when the log cannot be read).
int verifyLog() {
    using namespace brisklane::server;
    const std::string url = envOr("DATABASE_URL", "");
    if (url.empty()) {
        std::fprintf(stderr, "verify-log: DATABASE_URL is not set.\n");
        return 1;
    }
    try {
        const auto check = activity::verifyChain(url);
        if (check.broken) {
            const auto& e = *check.broken;
            std::printf(
                "The activity log does not match at entry %lld (id %s, %s by %s at %s): it, "
                "or the entry before it, was changed or removed. %lld entries before it "
                "matched.\n",
                e.seq, e.id.c_str(), e.action.c_str(), e.actorName.c_str(), e.createdAt.c_str(),
                check.checked);
            return 1;
        }
        std::printf("The activity log is intact: %lld entries checked.\n", check.checked);
        if (check.unsealed > 0)
            std::printf("%lld earlier entries were written before entries were sealed and were "
                        "not checked.\n",
                        check.unsealed);
        if (check.waiting > 0)
            std::printf("%lld newer entries are waiting for the service to seal them and were not "
                        "checked.\n",
                        check.waiting);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verify-log: %s\n", e.what());
        return 1;
    }
}

// Compares every counted product's stock with the sum of its movements: 0 when all match, 1 at
// the first that does not (or when the database cannot be read).
int verifyStock() {
    using namespace brisklane::server;
    const std::string url = envOr("DATABASE_URL", "");
    if (url.empty()) {
        std::fprintf(stderr, "verify-stock: DATABASE_URL is not set.\n");
        return 1;
    }
    try {
        const auto check = stock::verifyStock(url);
        if (check.mismatch) {
            const auto& m = *check.mismatch;
            std::printf("The stock of \"%s\" (id %s) is %g, but its movements add up to %g: its "
                        "stock, or one of its movements, was changed or removed. %lld products "
                        "before it matched.\n",
                        m.name.c_str(), m.productId.c_str(), m.stock, m.movements, check.checked);
            return 1;
        }
        std::printf("Stock matches its movements: %lld products checked.\n", check.checked);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verify-stock: %s\n", e.what());
        return 1;
    }
}

// A switch in the environment: unset, 0 or 1.
bool parseSwitch(const char* name) {
    const std::string value = envOr(name, "0");
    if (value != "0" && value != "1")
        throw std::runtime_error(std::string(name) + " must be 1 or 0, got \"" + value + "\".");
    return value == "1";
}

int parsePort(const std::string& text) {
    try {
        std::size_t used = 0;
        const int port = std::stoi(text, &used);
        if (used == text.size() && port > 0 && port < 65536)
            return port;
    } catch (const std::exception&) {
    }
    throw std::runtime_error("PORT must be a number from 1 to 65535, got \"" + text + "\".");
}

int serve() {
    using namespace brisklane::server;
    // SIGTERM and SIGINT are taken by one waiting thread (every thread inherits this mask), which
    // stops the service: in-flight requests finish, then the database closes.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // glibc gives threads up to eight malloc arenas a core, and each arena keeps the high-water
    // mark of the large answers built in it, so with many request threads the heap grows each
    // time a large answer reaches another arena. One arena a core keeps that growth small; the
    // request threads mostly wait on their connections, so they seldom contend for one.
    mallopt(M_ARENA_MAX, static_cast<int>(std::max(2u, std::thread::hardware_concurrency())));
    // glibc also raises its threshold for mapping a block of its own to the largest block freed
    // so far, so after the first large report every answer of up to that size is carved from the
    // arenas, where the gaps between them stay with the process. A fixed threshold keeps large
    // answers in blocks of their own, handed back to the system when they are freed.
    mallopt(M_MMAP_THRESHOLD, kOwnBlockBytes);

    try {
        ServiceConfig config;
        config.host = envOr("HOST", "127.0.0.1");
        config.port = parsePort(envOr("PORT", "4100"));
        config.databaseUrl = envOr("DATABASE_URL", "");
        config.jwtSecret = envOr("JWT_SECRET", "");
        config.tls = {envOr("TLS_CERT_FILE", ""), envOr("TLS_KEY_FILE", "")};
        config.dataDir = envOr("DATA_DIR", "");
        config.allowPlainHttp = parseSwitch("ALLOW_PLAIN_HTTP");
        config.cloudSync.apiUrl = envOr("CLOUD_API_URL", "");
        config.cloudSync.key = envOr("CLOUD_SYNC_KEY", "");
        config.cloudSync.caFile = envOr("CLOUD_CA_FILE", "");
        config.syncReceiver = {envOr("SYNC_STORE_DIR", "")};
        // SYNC_KEY, one key for every business, would let any till replace another business's
        // copy: it is not accepted, and the owner is told what to use instead.
        if (!envOr("SYNC_KEY", "").empty())
            std::fprintf(stderr, "SYNC_KEY is no longer used and copies sent with it are refused: "
                                 "give each business a key of its own with `brisklane-server "
                                 "sync-key add BUSINESS_ID`.\n");
        if (config.databaseUrl.empty())
            throw std::runtime_error("DATABASE_URL is not set.");

        Service service(config);
        const int port = service.bind();
        const std::string& certFile = service.tls().certFile;
        std::printf("brisklane-server listening on %s://%s:%d\n",
                    certFile.empty() ? "http" : "https", config.host.c_str(), port);
        if (!certFile.empty())
            printFingerprint(certFile);
        std::fflush(stdout);

        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            service.stop();
        });
        service.run();
        // Wakes the waiter when the service stopped by itself.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        std::printf("brisklane-server stopped\n");
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brisklane-server cannot start: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Logs go to pipes the till reads; once it exits, writes must fail quietly, not kill us.
    std::signal(SIGPIPE, SIG_IGN);
    // The database holds password hashes and every sale: files we create are the owner's only.
    ::umask(077);
    if (argc == 3 && std::string_view(argv[1]) == "migrate" &&
        std::string_view(argv[2]) == "deploy")
        return migrateDeploy();
    if (argc == 2 && std::string_view(argv[1]) == "serve")
        return serve();
    if (argc == 2 && std::string_view(argv[1]) == "fingerprint")
        return fingerprint();
    if (argc == 2 && std::string_view(argv[1]) == "verify-log")
        return verifyLog();
    if (argc == 2 && std::string_view(argv[1]) == "verify-stock")
        return verifyStock();
    if (argc >= 2 && std::string_view(argv[1]) == "sync-key")
        return brisklane::server::sync::runSyncKeyCommand(
            envOr("DATABASE_URL", ""), std::vector<std::string>(argv + 2, argv + argc));
    return usage();
}
