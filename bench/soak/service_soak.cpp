// A shop's day against the real brisklane-server on a temporary SQLite database: several tills
// (8 by default), each on its own keep-alive connection, send about 20 requests a second of mixed
// traffic for [minutes] (30 by default): sales with their own Idempotency-Key and a retry of one
// of them, carts held and resumed, barcode look-ups, the catalogue, categories and settings,
// presence, the z-report, the sales list and the overview. Every answer must be the expected 2xx,
// and the service's own memory (RssAnon, beside VmRSS), sampled every 10 s, must grow by less
// than 5 MB after the warm-up.
//   soak_service [minutes] [tills]
// Exits 0 only when both hold and the service stops cleanly.

#include "bench_business.h"
#include "bench_catalogue.h"
#include "bench_service.h"
#include "db/database.h"
#include "memory_curve.h"
#include "support/temp_dir.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <soci/soci.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using brisklane::bench::MemoryCurve;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr int kProducts = 5000;
constexpr auto kRequestGap = 50ms; // 20 requests a second
// A till that falls this far behind its pace starts again from now instead of catching up.
constexpr auto kMostBehind = 1s;
constexpr std::size_t kErrorsShown = 20;

enum class Step {
    Sale,
    Retry,
    Hold,
    HeldList,
    Resume,
    Lookup,
    Browse,
    Settings,
    Presence,
    Report,
    count
};

constexpr std::array<const char*, static_cast<std::size_t>(Step::count)> kStepNames{
    "sale",    "sale retried", "hold",     "held list", "resume",
    "look-up", "browse",       "settings", "presence",  "report"};

// One second of a till: mostly selling and scanning, a cart parked and sold again, a glance at
// the reports.
constexpr std::array kSecond{Step::Sale,     Step::Lookup, Step::Presence, Step::Lookup,
                             Step::Sale,     Step::Hold,   Step::HeldList, Step::Lookup,
                             Step::Resume,   Step::Retry,  Step::Lookup,   Step::Sale,
                             Step::Settings, Step::Browse, Step::Lookup,   Step::Lookup,
                             Step::Report,   Step::Lookup, Step::Sale,     Step::Presence};

// What every till adds to.
struct Soak {
    std::atomic<bool> stop{false};
    std::array<std::atomic<long>, static_cast<std::size_t>(Step::count)> requests{};
    std::atomic<long> errors{0};
    std::mutex shownMutex;
    std::size_t shown = 0;

    void fail(int till, const std::string& what) {
        ++errors;
        const std::lock_guard lock(shownMutex);
        if (shown++ < kErrorsShown)
            std::fprintf(stderr, "till %d: %s\n", till, what.c_str());
    }
};

// The request of one step: what to send, with which token, and the status that must come back.
struct Request {
    std::string method;
    std::string path;
    std::string body;
    const std::string* token;
    std::string idempotencyKey;
    int expected = 200;
};

class Till {
public:
    Till(Soak& soak, int index, int port, std::string cashierToken, std::string managerToken)
        : m_soak(soak)
        , m_index(index)
        , m_client("127.0.0.1", port)
        , m_cashierToken(std::move(cashierToken))
        , m_managerToken(std::move(managerToken))
        , m_random(static_cast<unsigned>(index) + 1) {
        m_client.set_keep_alive(true);
        m_client.set_tcp_nodelay(true);
        m_client.set_read_timeout(30s);
    }

    void run() {
        auto due = Clock::now();
        for (long second = 0; !m_soak.stop; ++second)
            for (const Step step : kSecond) {
                if (m_soak.stop)
                    return;
                std::this_thread::sleep_until(due);
                send(step, request(step, second));
                due += kRequestGap;
                if (Clock::now() - due > kMostBehind)
                    due = Clock::now();
            }
    }

private:
    Request request(Step step, long second) {
        switch (step) {
        case Step::Sale: {
            Json sale = cartBody(randomCart(), m_sales % 2 ? "CARD" : "CASH");
            sale["amountTendered"] = 1'000'000;
            m_lastSale = sale.dump();
            m_lastKey = nextKey();
            return post("/api/sales", m_lastSale, m_lastKey, 201);
        }
        case Step::Retry:
            // The answer was lost on its way: the same cart again with the same key.
            return post("/api/sales", m_lastSale, m_lastKey, 200);
        case Step::Hold: {
            m_heldCart = randomCart();
            Json hold = cartBody(m_heldCart, "CARD");
            hold["label"] = "Till " + std::to_string(m_index);
            return post("/api/held-sales", hold.dump(), {}, 201);
        }
        case Step::HeldList:
            return get("/api/held-sales", m_cashierToken);
        case Step::Resume: {
            Json sale = cartBody(m_heldCart, "CARD");
            sale["heldSaleId"] = m_heldId;
            return post("/api/sales", sale.dump(), nextKey(), 201);
        }
        case Step::Lookup:
            return get("/api/products/barcode/" +
                           brisklane::bench::catalogueBarcode(randomProduct()),
                       m_cashierToken);
        case Step::Browse:
            // The whole catalogue, as the sell screen loads it, every tenth second; the tills
            // take turns, as they are not opened at the same moment.
            return get((second + m_index) % 10 ? "/api/categories" : "/api/products",
                       m_cashierToken);
        case Step::Settings:
            return get("/api/settings", m_cashierToken);
        case Step::Presence:
            return get("/api/auth/superadmin-presence", m_cashierToken);
        case Step::Report:
            return get(reportPath(second + m_index), m_managerToken);
        case Step::count:
            break;
        }
        throw std::logic_error("unknown step");
    }

    static Request get(std::string path, const std::string& token) {
        return {"GET", std::move(path), {}, &token, {}, 200};
    }

    Request post(std::string path, std::string body, std::string key, int expected) const {
        return {"POST",          std::move(path), std::move(body),
                &m_cashierToken, std::move(key),  expected};
    }

    static Json cartBody(Json items, const char* paymentMethod) {
        return {{"items", std::move(items)},
                {"discountAmount", 0},
                {"consumptionCharge", 0},
                {"paymentMethod", paymentMethod}};
    }

    static const char* reportPath(long second) {
        switch (second % 4) {
        case 0:
            return "/api/sales"; // the newest 1,000
        case 2:
            return "/api/analytics/overview";
        default:
            return "/api/sales/z-report";
        }
    }

    void send(Step step, const Request& request) {
        ++m_soak.requests[static_cast<std::size_t>(step)];
        httplib::Headers headers{{"Authorization", "Bearer " + *request.token},
                                 {"x-terminal-id", "till-" + std::to_string(100000 + m_index)}};
        if (!request.idempotencyKey.empty())
            headers.emplace("Idempotency-Key", request.idempotencyKey);
        const auto answer =
            request.method == "GET"
                ? m_client.Get(request.path, headers)
                : m_client.Post(request.path, headers, request.body, "application/json");
        if (!answer) {
            m_soak.fail(m_index, request.method + " " + request.path + ": " +
                                     httplib::to_string(answer.error()));
            return;
        }
        if (answer->status != request.expected) {
            m_soak.fail(m_index, request.method + " " + request.path + ": " +
                                     std::to_string(answer->status) + " " +
                                     answer->body.substr(0, 200));
            return;
        }
        if (step == Step::Hold)
            m_heldId = Json::parse(answer->body).at("heldSale").at("id");
    }

    std::string nextKey() {
        return "till" + std::to_string(m_index) + "-" + std::to_string(m_sales++);
    }

    int randomProduct() { return static_cast<int>(m_random() % kProducts); }

    // One to three lines of different products, one to three of each.
    Json randomCart() {
        Json items = Json::array();
        const int first = randomProduct();
        for (int line = 0, lines = 1 + static_cast<int>(m_random() % 3); line < lines; ++line)
            items.push_back({{"productId", brisklane::bench::catalogueProductId(
                                               (first + line * 97) % kProducts)},
                             {"quantity", 1 + static_cast<int>(m_random() % 3)}});
        return items;
    }

    Soak& m_soak;
    int m_index;
    httplib::Client m_client;
    std::string m_cashierToken;
    std::string m_managerToken;
    std::mt19937 m_random;
    long m_sales = 0;
    std::string m_lastSale;
    std::string m_lastKey;
    Json m_heldCart;
    std::string m_heldId;
};

// The service's own account of what failed, so that an error above can be traced to its cause.
void printServiceFailures(const std::filesystem::path& log) {
    constexpr int kMostShown = 20;
    std::ifstream in(log);
    int shown = 0;
    for (std::string line; shown < kMostShown && std::getline(in, line);) {
        if (line.find(" failed") != std::string::npos) {
            std::printf("service: %s\n", line.c_str());
            ++shown;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const auto duration = brisklane::bench::soakDuration(argc, argv, 30);
    const int tills = argc > 2 ? std::stoi(argv[2]) : 8;

    const brisklane::testing::TempDir logs;
    brisklane::bench::BenchService service(logs / "server.log");
    httplib::Client client("127.0.0.1", service.port());
    const std::string managerToken = brisklane::bench::setUpAndSignIn(client);
    brisklane::bench::insertCatalogue(service.databaseUrl(), kProducts);
    // A day's sales must not run the shelves empty.
    *brisklane::server::db::openSession(service.databaseUrl())
        << "UPDATE products SET stock_qty = 1000000000";
    brisklane::bench::addCashiers(service.databaseUrl(), tills);

    Soak soak;
    std::vector<std::unique_ptr<Till>> tillsOpen;
    for (int i = 0; i < tills; ++i)
        tillsOpen.push_back(std::make_unique<Till>(
            soak, i, service.port(),
            brisklane::bench::signIn(client, brisklane::bench::cashierEmail(i)), managerToken));
    std::printf("%d tills, %d products, %lld s, about %d requests a second each\n", tills,
                kProducts, static_cast<long long>(duration.count()),
                static_cast<int>(1s / kRequestGap));

    MemoryCurve curve("brisklane-server", service.pid(), duration);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (const auto& till : tillsOpen)
        threads.emplace_back([&till] { till->run(); });
    for (auto at = 0s; at <= duration; at += MemoryCurve::period) {
        std::this_thread::sleep_until(start + at);
        curve.sample(at);
    }
    soak.stop = true;
    for (auto& thread : threads)
        thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const bool stoppedCleanly = service.stop();

    long requests = 0;
    std::printf("requests by kind:");
    for (std::size_t i = 0; i < soak.requests.size(); ++i) {
        requests += soak.requests[i];
        std::printf(" %s %ld%s", kStepNames[i], soak.requests[i].load(),
                    i + 1 < soak.requests.size() ? "," : "\n");
    }
    std::printf("%ld requests in %.0f s (%.1f a second per till), %ld errors; clean stop %s\n",
                requests, elapsed, requests / elapsed / tills, soak.errors.load(),
                stoppedCleanly ? "yes" : "NO");
    if (soak.errors > 0)
        printServiceFailures(logs / "server.log");
    const bool flat = curve.report();
    return soak.errors == 0 && flat && stoppedCleanly ? 0 : 1;
}
