// The crash campaign: tills sell through the real service while it is killed with SIGKILL at
// random moments and started again. Each till sends every sale with its own Idempotency-Key and
// sends it again, with the same key, until it gets an answer, as the till does. Afterwards the
// database must hold every sale a till has a receipt for exactly once, no sale that no till
// asked for, stock that matches the sales that stand, an intact file and an unbroken activity
// log.
//   crash_campaign [--sales N] [--kills N] [--tills N] [--kill-every-ms N]
//                  [--engine sqlite|postgresql]
// The engine defaults to the test run's (BRISKLANE_TEST_ENGINE); PostgreSQL uses the cluster in
// BRISKLANE_TEST_POSTGRES_HOST. Exits 0 only when every check holds.

#include "campaign_checks.h"
#include "db/database.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <soci/soci.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using brisklane::faults::AskedSale;
using brisklane::faults::TillRecords;
using brisklane::testing::ServerProcess;
using Json = nlohmann::json;
using namespace std::chrono_literals;

constexpr double startStock = 1'000'000;
constexpr int productCount = 12;
constexpr const char* password = "campaign-pass";
const std::string jwtSecret(64, 'c');

struct Options {
    long sales = 1000;
    int kills = 0;
    int tills = 8;
    int killEveryMs = 2000;
    bool postgresql = brisklane::testing::testsUsePostgresql();
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--sales")
            options.sales = std::stol(value);
        else if (name == "--kills")
            options.kills = std::stoi(value);
        else if (name == "--tills")
            options.tills = std::stoi(value);
        else if (name == "--kill-every-ms")
            options.killEveryMs = std::stoi(value);
        else if (name == "--engine")
            options.postgresql = value == "postgresql";
        else
            throw std::invalid_argument("unknown option " + std::string(name));
    }
    return options;
}

// The service under fire: started on the same database and port each time, each run writing
// its own log.
class Service {
public:
    Service(std::string url, int port)
        : m_url(std::move(url))
        , m_port(port) {}

    void start() {
        m_process = std::make_unique<ServerProcess>(
            std::vector<std::string>{"serve"},
            std::vector<std::string>{"DATABASE_URL=" + m_url, "JWT_SECRET=" + jwtSecret,
                                     "PORT=" + std::to_string(m_port)},
            m_logs / ("run-" + std::to_string(m_runs++) + ".log"));
        httplib::Client probe("127.0.0.1", m_port);
        probe.set_connection_timeout(1s);
        while (!probe.Get("/health"))
            std::this_thread::sleep_for(5ms);
    }

    void killHard() {
        kill(m_process->pid(), SIGKILL);
        m_process->wait();
    }

    // A clean stop, which must succeed: the service survived every kill before it.
    bool stop() {
        kill(m_process->pid(), SIGTERM);
        return m_process->wait() == 0;
    }

private:
    std::string m_url;
    int m_port;
    brisklane::testing::TempDir m_logs;
    int m_runs = 0;
    std::unique_ptr<ServerProcess> m_process;
};

// What the tills and the killer share.
struct Campaign {
    Options options;
    int port = 0;
    std::atomic<long> recorded{0};
    std::atomic<int> kills{0};
    std::atomic<long> retries{0};
    std::atomic<long> serverErrors{0};
    std::atomic<long> refusals{0};
    std::atomic<int> signedIn{0};

    bool enough() const { return recorded >= options.sales && kills >= options.kills; }
};

// Sends the request until an answer comes back; an answer of the service's own failure (5xx) is
// counted and sent again, as a till would after showing it.
httplib::Result sendUntilAnswered(Campaign& campaign, httplib::Client& client,
                                  const std::string& path, const httplib::Headers& headers,
                                  const std::string& body) {
    for (;;) {
        httplib::Result result = client.Post(path, headers, body, "application/json");
        if (result && result->status < 500)
            return result;
        if (result)
            ++campaign.serverErrors;
        ++campaign.retries;
        std::this_thread::sleep_for(20ms);
    }
}

std::string signIn(Campaign& campaign, httplib::Client& client, const std::string& email) {
    const Json credentials{{"email", email}, {"password", password}};
    const auto answer =
        sendUntilAnswered(campaign, client, "/api/auth/login", {}, credentials.dump());
    if (answer->status != 200)
        throw std::runtime_error("cannot sign in " + email + ": " + answer->body);
    return Json::parse(answer->body).at("token");
}

httplib::Client connect(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(1s);
    client.set_read_timeout(10s);
    return client;
}

// One till: carts of one to three products, each sold with its own key; the first till's
// owner voids every seventh of its sales, also until answered.
void runTill(Campaign& campaign, int index, TillRecords& records) {
    httplib::Client client = connect(campaign.port);
    const std::string token = signIn(campaign, client, "till" + std::to_string(index) + "@x.test");
    const std::string ownerToken = index == 0 ? signIn(campaign, client, "owner@x.test") : "";
    // Signing in checks a password, slow on purpose: the service is killed only once every till
    // has its token, which outlives the service's restarts.
    ++campaign.signedIn;
    while (campaign.signedIn < campaign.options.tills)
        std::this_thread::sleep_for(5ms);
    std::mt19937 random(static_cast<unsigned>(index) + 1);
    for (long n = 0; !campaign.enough(); ++n) {
        AskedSale sale{"till" + std::to_string(index) + "-" + std::to_string(n), {}};
        Json items = Json::array();
        for (int line = 0, lines = 1 + static_cast<int>(random() % 3); line < lines; ++line) {
            const std::string product = "campaign-" + std::to_string(random() % productCount);
            if (sale.quantities.contains(product))
                continue;
            const int quantity = 1 + static_cast<int>(random() % 3);
            sale.quantities[product] = quantity;
            items.push_back({{"productId", product}, {"quantity", quantity}});
        }
        records.asked.push_back(sale);
        const Json body{{"items", items},
                        {"discountAmount", 0},
                        {"consumptionCharge", 0},
                        {"paymentMethod", "CASH"},
                        {"amountTendered", 1'000'000}};
        const httplib::Headers headers{{"Authorization", "Bearer " + token},
                                       {"x-terminal-id", "campaign-till-" + std::to_string(index)},
                                       {"Idempotency-Key", sale.key}};
        const auto answer = sendUntilAnswered(campaign, client, "/api/sales", headers, body.dump());
        if (answer->status != 200 && answer->status != 201) {
            ++campaign.refusals;
            std::fprintf(stderr, "sale %s refused: %d %s\n", sale.key.c_str(), answer->status,
                         answer->body.c_str());
            continue;
        }
        const std::string id = Json::parse(answer->body).at("receipt").at("id");
        records.receiptIds.push_back(id);
        ++campaign.recorded;
        if (ownerToken.empty() || n % 7 != 6)
            continue;
        const auto voided = sendUntilAnswered(campaign, client, "/api/sales/" + id + "/void",
                                              {{"Authorization", "Bearer " + ownerToken}}, "{}");
        // A void sent again after its first answer was lost finds the sale already voided.
        if (voided->status == 200 || voided->status == 409)
            records.voidedIds.push_back(id);
        else
            ++campaign.refusals;
    }
}

void runKiller(Campaign& campaign, Service& service) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pause(campaign.options.killEveryMs / 2,
                                             campaign.options.killEveryMs * 3 / 2);
    while (campaign.signedIn < campaign.options.tills)
        std::this_thread::sleep_for(5ms);
    while (!campaign.enough()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        service.killHard();
        ++campaign.kills;
        service.start();
    }
}

// A business with an owner, one front-desk account per till with the same password, and
// products whose stock is counted.
void prepareBusiness(const std::string& url, int port, int tills) {
    httplib::Client client("127.0.0.1", port);
    const Json setup{{"businessName", "Campaign"},
                     {"businessProfile", "RETAIL"},
                     {"ownerName", "Owner"},
                     {"ownerEmail", "owner@x.test"},
                     {"ownerPassword", password}};
    const auto answer = client.Post("/api/setup", setup.dump(), "application/json");
    if (!answer || answer->status != 201)
        throw std::runtime_error("first-run setup failed");
    const auto sql = brisklane::server::db::openSession(url);
    for (int i = 0; i < productCount; ++i) {
        const std::string id = "campaign-" + std::to_string(i);
        const double price = 100 + 25 * i;
        *sql << "INSERT INTO products (id, tenant_id, name, cost_price, selling_price, stock_qty, "
                "unlimited_stock, created_at, updated_at) VALUES (:id, (SELECT id FROM tenants), "
                ":id, 1, :price, :stock, 0, '2026-01-01T00:00:00.000Z', "
                "'2026-01-01T00:00:00.000Z')",
            soci::use(id, "id"), soci::use(price, "price"), soci::use(startStock, "stock");
    }
    for (int i = 0; i < tills; ++i) {
        const std::string n = std::to_string(i), id = "campaign-till-" + n, code = "CAMP" + n,
                          email = "till" + n + "@x.test";
        *sql << "INSERT INTO accounts (id, tenant_id, staff_code, name, email, role, "
                "password_hash, active, created_at) SELECT :id, tenant_id, :code, :id, :email, "
                "'FRONT_DESK', password_hash, 1, created_at FROM accounts WHERE email = "
                "'owner@x.test'",
            soci::use(id, "id"), soci::use(code, "code"), soci::use(email, "email");
    }
}

} // namespace

int main(int argc, char** argv) {
    Campaign campaign{.options = readOptions(argc, argv)};
    const Options& options = campaign.options;
    const brisklane::testing::TestDatabase database(options.postgresql);
    if (ServerProcess({"migrate", "deploy"}, {"DATABASE_URL=" + database.url()}, "/dev/null")
            .wait() != 0)
        throw std::runtime_error("migrate deploy failed");
    campaign.port = brisklane::testing::freePort();
    Service service(database.url(), campaign.port);
    service.start();
    prepareBusiness(database.url(), campaign.port, options.tills);

    std::vector<TillRecords> records(options.tills);
    std::vector<std::thread> tills;
    for (int i = 0; i < options.tills; ++i)
        tills.emplace_back([&, i] { runTill(campaign, i, records[i]); });
    std::thread killer([&] { runKiller(campaign, service); });
    killer.join();
    for (auto& till : tills)
        till.join();
    const bool stoppedCleanly = service.stop();
    const bool logVerified =
        ServerProcess({"verify-log"}, {"DATABASE_URL=" + database.url()}, "/dev/null").wait() == 0;

    TillRecords all;
    for (const TillRecords& till : records) {
        all.asked.insert(all.asked.end(), till.asked.begin(), till.asked.end());
        all.receiptIds.insert(all.receiptIds.end(), till.receiptIds.begin(), till.receiptIds.end());
        all.voidedIds.insert(all.voidedIds.end(), till.voidedIds.begin(), till.voidedIds.end());
    }
    const auto result = brisklane::faults::checkDatabase(database.url(), all, startStock);
    std::printf("%s, %d tills: %zu sales recorded (%zu voided), %ld in the database; %d kills, "
                "%ld retries (%ld answered 5xx), %ld refused; duplicates %ld, lost %ld, unasked "
                "%ld, wrong status %ld, stock mismatches %ld; integrity %s; activity log %s; "
                "clean stop %s\n",
                options.postgresql ? "PostgreSQL" : "SQLite", options.tills, all.receiptIds.size(),
                all.voidedIds.size(), result.salesInDatabase, campaign.kills.load(),
                campaign.retries.load(), campaign.serverErrors.load(), campaign.refusals.load(),
                result.duplicates, result.lost, result.unasked, result.wrongStatus,
                result.stockMismatches,
                result.integrity.empty() ? "not checked (PostgreSQL)" : result.integrity.c_str(),
                logVerified ? "verified" : "BROKEN", stoppedCleanly ? "yes" : "NO");
    const bool clean = result.clean() && logVerified && stoppedCleanly && campaign.refusals == 0 &&
                       campaign.serverErrors == 0;
    return clean ? 0 : 1;
}
