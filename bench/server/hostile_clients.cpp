// The real brisklane-server against clients that never signed in, each case beside its floor
// in the same run, with the service's peak resident memory during each:
// 1. bodies built to be slow to read: the service's CPU time per MB for 100,000-key bodies, and
//    /health's latency while 130 bodies of 50,000 keys arrive at once;
// 2. memory bombs: gzip bodies that inflate to 2 GB, and chunked bodies of any case that would
//    run to 1.2 GB;
// 3. idle and dripping connections: a normal client's request latency with 2,000 idle
//    connections and 500 that send one header line every 2 s, beside the same with none;
// 4. sign-ins: 128 at once, right and wrong passwords.
//   build/<dir>/bench/server/bench_server_hostile_clients [idle] [dripping] [seconds]

#include "bench_business.h"
#include "bench_service.h"
#include "resident_memory.h"
#include "support/gzip_text.h"
#include "support/raw_connection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <httplib.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using brisklane::testing::RawConnection;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

// The service's CPU time so far (user and system), from /proc/<pid>/stat.
double cpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            user = std::stol(field);
        if (i == 15) {
            system = std::stol(field);
            break;
        }
    }
    return 1000.0 * static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Samples the service's resident memory every 10 ms while a case runs; gives the highest.
class PeakMemory {
public:
    explicit PeakMemory(pid_t pid)
        : m_sampler([this, pid] {
            while (!m_done) {
                m_peak = std::max(m_peak.load(), brisklane::bench::residentMemory(pid).total);
                std::this_thread::sleep_for(10ms);
            }
        }) {}
    ~PeakMemory() { stop(); }
    double stopMb() {
        stop();
        return static_cast<double>(m_peak) / 1024.0;
    }

private:
    void stop() {
        m_done = true;
        if (m_sampler.joinable())
            m_sampler.join();
    }
    std::atomic<bool> m_done{false};
    std::atomic<long> m_peak{0};
    std::thread m_sampler;
};

std::string objectWithKeys(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
}

std::string post(const std::string& path, const std::string& headers, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: till\r\nConnection: close\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Fresh-connection /health requests, as a till that just woke up makes them; milliseconds each.
std::vector<double> healthLatencies(int port, Clock::duration during) {
    std::vector<double> latencies;
    const auto end = Clock::now() + during;
    while (Clock::now() < end) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30);
        const auto t0 = Clock::now();
        const auto answer = client.Get("/health");
        latencies.push_back(answer && answer->status == 200 ? ms(Clock::now() - t0) : 30'000.0);
        std::this_thread::sleep_for(20ms);
    }
    return latencies;
}

void printLatencies(const char* what, const std::vector<double>& latencies) {
    std::printf("  %-44s p50 %7.2f ms  p99 %7.2f ms  max %8.2f ms  (%zu requests)\n", what,
                percentile(latencies, 0.5), percentile(latencies, 0.99),
                latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end()),
                latencies.size());
}

// Each loopback address from 127.0.0.<first> on counts as another client: the service takes
// at most 256 connections from one.
std::string clientAddress(int first, int i) {
    return "127.0.0." + std::to_string(first + i / 200);
}

void slowBodies(const brisklane::bench::BenchService& service) {
    std::printf("1. bodies built to be slow to read\n");
    const std::string body = objectWithKeys(100'000);
    const double before = cpuMs(service.pid());
    constexpr int kRounds = 20;
    for (int i = 0; i < kRounds; ++i) {
        RawConnection connection(service.port());
        connection.send(post("/api/auth/login", "", body));
        connection.receiveAnswer(60s);
    }
    const double cpuPerMb =
        (cpuMs(service.pid()) - before) / (kRounds * static_cast<double>(body.size()) / 1e6);
    std::printf("  100,000-key body (%.2f MB): %.1f ms of service CPU per MB (goal: under 50)\n",
                static_cast<double>(body.size()) / 1e6, cpuPerMb);

    printLatencies("/health, nothing else (floor)", healthLatencies(service.port(), 3s));
    PeakMemory peak(service.pid());
    const std::string flood = post("/api/auth/login", "", objectWithKeys(50'000));
    std::atomic<bool> done{false};
    std::vector<std::thread> senders;
    for (int i = 0; i < 130; ++i)
        senders.emplace_back([&, i] {
            while (!done) {
                RawConnection connection(service.port(), clientAddress(10, i));
                connection.send(flood);
                connection.receiveAnswer(60s);
            }
        });
    printLatencies("/health, 130 bodies of 50,000 keys arriving",
                   healthLatencies(service.port(), 5s));
    done = true;
    for (auto& sender : senders)
        sender.join();
    std::printf("  peak resident memory: %.1f MB\n", peak.stopMb());
}

void memoryBombs(const brisklane::bench::BenchService& service) {
    std::printf("2. memory bombs\n");
    PeakMemory peak(service.pid());
    std::string zeros(64u << 20, '\0');
    std::string piece = brisklane::testing::gzipped(zeros);
    std::string bomb;
    for (int i = 0; i < 32; ++i)
        bomb += piece; // 32 gzip members: 2 GB once inflated
    std::printf("  gzip bomb: %.1f MB sent, 2048 MB inflated\n",
                static_cast<double>(bomb.size()) / 1e6);
    std::vector<std::thread> senders;
    std::atomic<int> refused{0};
    // A 413, or a 503 while the address's share of body memory is taken.
    const auto isRefusal = [](const std::string& answer) {
        return answer.starts_with("HTTP/1.1 4") || answer.starts_with("HTTP/1.1 5");
    };
    for (int i = 0; i < 16; ++i)
        senders.emplace_back([&, i] {
            RawConnection connection(service.port(), "127.0.0." + std::to_string(20 + i % 4));
            connection.send(post("/api/auth/login", "Content-Encoding: gzip\r\n", bomb));
            if (isRefusal(connection.receiveAnswer(60s)))
                ++refused;
        });
    for (const char* encoding : {"Chunked", "chunked"})
        for (const auto& [method, path] :
             std::vector<std::pair<std::string, std::string>>{{"PUT", "/api/settings"},
                                                              {"POST", "/api/backup/import"},
                                                              {"POST", "/api/sync/upload"}})
            senders.emplace_back([&, encoding, method = method, path = path] {
                RawConnection connection(service.port(), "127.0.0.30");
                connection.send(method + " " + path + " HTTP/1.1\r\nHost: till\r\n" +
                                "Transfer-Encoding: " + encoding + "\r\n\r\n");
                const std::string chunk = "100000\r\n" + std::string(0x100000, 'x') + "\r\n";
                for (int mb = 0; mb < 1200 && connection.send(chunk); ++mb) {
                }
                if (isRefusal(connection.receiveAnswer(10s)))
                    ++refused;
            });
    for (auto& sender : senders)
        sender.join();
    std::printf("  %d of %zu refused; peak resident memory: %.1f MB\n", refused.load(),
                senders.size(), peak.stopMb());
}

void heldConnections(const brisklane::bench::BenchService& service, int idle, int dripping,
                     int seconds) {
    std::printf("3. idle and dripping connections\n");
    printLatencies("/health, nothing else (floor)", healthLatencies(service.port(), 3s));
    PeakMemory peak(service.pid());
    std::vector<std::unique_ptr<RawConnection>> idlers;
    for (int i = 0; i < idle; ++i)
        idlers.push_back(std::make_unique<RawConnection>(service.port(), clientAddress(40, i)));
    std::atomic<bool> done{false};
    std::vector<std::thread> drippers;
    for (int i = 0; i < dripping; ++i)
        drippers.emplace_back([&, i] {
            while (!done) {
                RawConnection connection(service.port(), clientAddress(100, i));
                if (!connection.send("GET /health HTTP/1.1\r\nHost: till\r\n"))
                    continue;
                for (int line = 0;
                     !done && connection.send("X-Drip: " + std::to_string(line) + "\r\n"); ++line)
                    for (int tick = 0; tick < 20 && !done; ++tick)
                        std::this_thread::sleep_for(100ms);
            }
        });
    std::this_thread::sleep_for(2s);
    long open = 0;
    for (const auto& connection : idlers)
        open += connection->isOpen();
    char what[96];
    std::snprintf(what, sizeof what, "/health, %ld idle and %d dripping open", open, dripping);
    printLatencies(what, healthLatencies(service.port(), std::chrono::seconds(seconds)));
    std::printf("  goal: answered within 200 ms; peak resident memory: %.1f MB\n", peak.stopMb());
    done = true;
    for (auto& dripper : drippers)
        dripper.join();
}

void signIns(const brisklane::bench::BenchService& service) {
    std::printf("4. sign-ins, 128 at once\n");
    PeakMemory peak(service.pid());
    std::vector<std::thread> tills;
    std::atomic<int> answered{0};
    const auto started = Clock::now();
    // Each from an address of its own, so that none waits on the throttle: 128 password checks.
    for (int i = 0; i < 128; ++i)
        tills.emplace_back([&, i] {
            RawConnection connection(service.port(), "127.0.1." + std::to_string(i + 1));
            const std::string body = std::string(R"({"email":")") + brisklane::bench::ownerEmail +
                                     R"(","password":")" +
                                     (i % 2 ? brisklane::bench::ownerPassword : "wrong") + "\"}";
            connection.send(post("/api/auth/login", "Content-Type: application/json\r\n", body));
            const std::string answer = connection.receiveAnswer(120s);
            if (answer.starts_with("HTTP/1.1 200") || answer.starts_with("HTTP/1.1 401"))
                ++answered;
        });
    for (auto& till : tills)
        till.join();
    std::printf("  %d answered in %.1f s; peak resident memory: %.1f MB (goal: under 600)\n",
                answered.load(), ms(Clock::now() - started) / 1000, peak.stopMb());
}

} // namespace

int main(int argc, char** argv) {
    const int idle = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int dripping = argc > 2 ? std::atoi(argv[2]) : 500;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 20;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    const brisklane::bench::BenchService service;
    httplib::Client client("127.0.0.1", service.port());
    brisklane::bench::setUpAndSignIn(client);
    std::printf("service idle: %.1f MB resident, %u cores\n",
                static_cast<double>(brisklane::bench::residentMemory(service.pid()).total) / 1024,
                std::thread::hardware_concurrency());
    slowBodies(service);
    memoryBombs(service);
    heldConnections(service, idle, dripping, seconds);
    signIns(service);
    return 0;
}
