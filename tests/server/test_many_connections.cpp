// Many tills at once: every keep-alive connection is answered while all the others stay open,
// by request threads that stay few while the tills are few.

#include "service_fixture.h"
#include "transport/request_threads.h"

#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <latch>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace brisklane::testing;

TEST(ManyConnections, EveryConnectionIsAnsweredWhileTheOthersStayOpen) {
    constexpr int kConnections = 64; // four times the request threads the service once had
    TestServer server;
    Api owner(server);
    const std::string token = setUpAndSignIn(owner);

    std::barrier allAnswered(kConnections);
    std::vector<std::array<int, 2>> statuses(kConnections);
    std::vector<std::thread> tills;
    for (int i = 0; i < kConnections; ++i)
        tills.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_keep_alive(true);
            // Below the 5 s that the service keeps an idle connection open: an answer that has
            // to wait until another till's idle connection is dropped does not come in time.
            client.set_read_timeout(4);
            const httplib::Headers headers{{"Authorization", "Bearer " + token}};
            const auto first = client.Get("/api/settings", headers);
            statuses[i][0] = first ? first->status : 0;
            // Every connection stays open, idle, until all have their answer; then each asks
            // again on the same connection.
            allAnswered.arrive_and_wait();
            const auto second = client.Get("/api/auth/me", headers);
            statuses[i][1] = second ? second->status : 0;
        });
    for (auto& till : tills)
        till.join();

    for (int i = 0; i < kConnections; ++i) {
        EXPECT_EQ(statuses[i][0], 200) << "connection " << i;
        EXPECT_EQ(statuses[i][1], 200) << "connection " << i;
    }
}

TEST(RequestThreads, TheThreadsThatServedLastServeTheNextConnections) {
    // Rounds of four connections at once, with a pause between them as between a till's
    // requests: the threads of one round serve the next, and the pool's others never run.
    constexpr int kRounds = 50, kTills = 4;
    brisklane::server::transport::RequestThreads threads(32);
    std::mutex mutex;
    std::set<std::thread::id> used;
    for (int round = 0; round < kRounds; ++round) {
        std::latch served(kTills);
        for (int till = 0; till < kTills; ++till)
            threads.enqueue([&] {
                {
                    const std::lock_guard lock(mutex);
                    used.insert(std::this_thread::get_id());
                }
                served.count_down();
            });
        served.wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    threads.shutdown();
    // A thread slow to go idle again lets another take its place now and then.
    EXPECT_LE(used.size(), 2u * kTills);
}

TEST(RequestThreads, JobsWaitingForAThreadRunBeforeTheStop) {
    brisklane::server::transport::RequestThreads threads(2);
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i)
        threads.enqueue([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++done;
        });
    threads.shutdown();
    EXPECT_EQ(done, 20);
}
