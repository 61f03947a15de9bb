// Printers: the list order, the checks of a printer's settings, the one default printer, test
// prints to a network printer, and sale receipts and refund slips sent to the default network
// printer.

#include "common/receipt_escpos.h"
#include "db/database.h"
#include "printers/network_printer.h"
#include "printers/receipt_sender.h"
#include "sales_fixture.h"
#include "support/free_port.h"

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace brisklane::testing;

namespace {

// Drives the printer routes of a running test server and plays the network printer itself on a
// loopback port. JobListener accepts each connection on its own thread, stores what it reads as
// one job and wakes the test that waits for it; LoopbackSocket by itself stands for a printer that
// accepts nothing. The receipt tests compare the received bytes with a receipt built from the
// server's own answer. Where the service's log is checked, the server or sender is destroyed
// first, so that work still in its queue has been written to the captured stderr.
constexpr std::chrono::seconds kJobWait{10};

// A socket listening on a free loopback port, with room for `backlog` connections that nobody
// has accepted yet.
class LoopbackSocket {
public:
    explicit LoopbackSocket(int backlog)
        : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at 0, so the kernel picks a free one; getsockname then writes the
        // chosen port back into m_address, where port() and connectOnce() find it.
        socklen_t size = sizeof m_address;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&m_address), sizeof m_address) != 0 ||
            ::listen(m_fd, backlog) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&m_address), &size) != 0)
            throw std::runtime_error("the loopback socket could not listen");
    }
    ~LoopbackSocket() { ::close(m_fd); }
    // The descriptor is closed by the destructor, so a copy would close it twice.
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int fd() const { return m_fd; }
    int port() const { return ntohs(m_address.sin_port); }
    /// Connects to it and gives the connection, which stays waiting to be accepted.
    int connectOnce() const {
        // The kernel completes the connection by itself as long as the queue has room, so this
        // returns without an accept. The caller owns the descriptor and has to close it.
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(client, reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address) != 0)
            throw std::runtime_error("could not connect to the loopback socket");
        return client;
    }

private:
    int m_fd;
    sockaddr_in m_address{};
};

// Takes print jobs on a loopback port as a raw-socket printer does: each connection is one
// job, read until the sender closes it.
class JobListener {
public:
    JobListener()
        : m_thread([this] { acceptJobs(); }) {}
    // The flag must be set before the join, or the loop would not end. The thread notices it after
    // its current 20 ms wait, or after the job that it is reading.
    ~JobListener() {
        m_stop = true;
        m_thread.join();
    }
    JobListener(const JobListener&) = delete;
    JobListener& operator=(const JobListener&) = delete;

    int port() const { return m_socket.port(); }

    /// The jobs received, once there are at least `count` (or after a wait of kJobWait).
    std::vector<std::string> jobs(std::size_t count) {
        std::unique_lock lock(m_mutex);
        // Returns as soon as enough jobs are there, and after ten seconds with whatever has come,
        // so callers check the size before they index. The predicate also covers jobs that arrived
        // before the call.
        m_received.wait_for(lock, kJobWait, [&] { return m_jobs.size() >= count; });
        // The copy is made while the lock is held, so the caller can read it while the thread goes
        // on storing jobs.
        return m_jobs;
    }

private:
    void acceptJobs() {
        while (!m_stop) {
            pollfd entry{m_socket.fd(), POLLIN, 0};
            // Waits at most 20 ms for a connection; a plain blocking accept would keep the thread
            // from seeing m_stop, and the destructor would hang.
            if (::poll(&entry, 1, 20) <= 0)
                continue;
            const int client = ::accept(m_socket.fd(), nullptr, nullptr);
            if (client < 0)
                continue;
            // A sender that neither writes nor closes would block the read, and with it the
            // destructor's join; after ten silent seconds the read fails and the bytes so far
            // count as the job.
            const timeval limit{10, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            std::string job;
            char buffer[4096];
            ssize_t n = 0;
            // TCP may deliver one job in several pieces, so the pieces are joined until read gives
            // 0 at the sender's close, or a negative number on an error.
            while ((n = ::read(client, buffer, sizeof buffer)) > 0)
                job.append(buffer, static_cast<std::size_t>(n));
            ::close(client);
            {
                // The lock covers only the storing, not the reading from the network, so jobs() is
                // not held up by a slow sender.
                const std::lock_guard lock(m_mutex);
                m_jobs.push_back(std::move(job));
            }
            m_received.notify_all();
        }
    }

    LoopbackSocket m_socket{8};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_received;
    std::vector<std::string> m_jobs;
    // Declared last because it starts running in the constructor and uses every member above,
    // which must be ready by then.
    std::thread m_thread;
};

// The owner of a fresh business, signed in.
struct Shop {
    // The server comes first because `api` refers to it and `owner` is the result of requests made
    // through `api`.
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    Json printers() { return api.get("/api/printers", owner).body["printers"]; }
    // Adds a printer; gives its id.
    std::string add(const Json& body) {
        const auto answer = api.post("/api/printers", body, owner);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; a refused printer gives its error here and an empty id.
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["printer"].value("id", "");
    }
    Json activity(const std::string& action) {
        return api.get("/api/activity-log?action=" + action, owner).body["logs"];
    }
};

// The body the till sends for a network printer.
Json networkPrinter(const std::string& name, int port, bool isDefault = false) {
    return Json{{"name", name}, {"type", "NETWORK"},  {"host", "127.0.0.1"},
                {"port", port}, {"address", nullptr}, {"isDefault", isDefault}};
}

Json otherPrinter(const std::string& name, const std::string& type, bool isDefault = false) {
    return Json{{"name", name},    {"type", type},          {"host", nullptr},
                {"port", nullptr}, {"address", "AA:BB:CC"}, {"isDefault", isDefault}};
}

// Works on a copy. Members in `changes` replace those of the same name or are added, so {"port",
// 0} changes only the port; a null stays in the body as null and does not remove the member.
Json patched(Json body, const Json& changes) {
    body.update(changes);
    return body;
}

std::string hex(std::string_view bytes) {
    std::string out;
    // Two digits, a space and the ending zero. The cast keeps bytes from 0x80 up from being
    // widened as negative numbers and printed with more digits.
    char cell[4];
    for (const char c : bytes) {
        std::snprintf(cell, sizeof cell, "%02X ", static_cast<unsigned char>(c));
        out += cell;
    }
    return out;
}

const std::string kJobStart("\x1b\x40", 2);
// The lengths are given because this text holds zero bytes; without the 8, the string would end
// before the first of them and be two bytes long.
const std::string kJobEnd("\x1d\x56\x00\x1b\x70\x00\x19\xfa", 8);

} // namespace

TEST(Printers, ListShowsTheDefaultFirstThenByName) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    EXPECT_EQ(api.get("/api/printers", owner).body, Json({{"printers", Json::array()}}));

    // Writes the rows straight into the table, each taking the id of the one business from
    // `tenants`. All three share one creation time and go in as kitchen, Zebra counter, Bar, so
    // the expected order can come neither from their age nor from the order of insertion.
    const std::string insert =
        "INSERT INTO printers (id, tenant_id, name, type, host, port, address, is_default, "
        "created_at) SELECT ";
    const std::string tail = ", '2026-01-01T00:00:00.000Z' FROM tenants";
    runSql(server, insert + "'p1', id, 'kitchen', 'NETWORK', '10.0.0.9', 9100, NULL, 0" + tail);
    runSql(server, insert + "'p2', id, 'Zebra counter', 'USB', NULL, NULL, NULL, 1" + tail);
    runSql(server, insert + "'p3', id, 'Bar', 'BLUETOOTH', NULL, NULL, '00:11:22:33', 0" + tail);

    // Reads the list with a FRONT_DESK account, so it also shows that this does not need the
    // owner.
    const auto cashier = addAccount(server, "FRONT_DESK", "till@shop.test");
    const auto answer = api.get("/api/printers", cashier);
    ASSERT_EQ(answer.status, 200) << answer.raw;
    EXPECT_EQ(answer.body["printers"], Json::parse(R"([
        {"id": "p2", "name": "Zebra counter", "type": "USB", "host": null, "port": null,
         "address": null, "isDefault": true},
        {"id": "p3", "name": "Bar", "type": "BLUETOOTH", "host": null, "port": null,
         "address": "00:11:22:33", "isDefault": false},
        {"id": "p1", "name": "kitchen", "type": "NETWORK", "host": "10.0.0.9", "port": 9100,
         "address": null, "isDefault": false}])"));
    // The JSON library counts 9100 and 9100.0 as equal, so the comparison above would accept a
    // fraction type; this makes sure that the port is sent as an integer.
    EXPECT_TRUE(answer.body["printers"][2]["port"].is_number_integer());
}

TEST(Printers, ABadPrinterIsRefusedWithASentenceAndNothingIsStored) {
    struct Case {
        const char* label;
        Json body;
        const char* error;
    };
    // A valid printer from which most cases change a single member, so the expected sentence can
    // only be about that member.
    const Json network = networkPrinter("Kitchen", 9100);
    // Shared by the cases with a port that is present but wrong: 0 and 65536 lie just outside the
    // range, 9100.5 is not whole and "9100" is a text. A null port has another sentence, because
    // there the port is missing.
    const char* const portRange = "The port (\"port\") must be a whole number from 1 to 65535.";
    const std::vector<Case> cases = {
        {"unknown type", patched(network, {{"type", "WIFI"}}),
         "The connection type (\"type\") must be \"USB\", \"NETWORK\" or \"BLUETOOTH\"."},
        {"no type", Json{{"name", "Kitchen"}},
         "The connection type (\"type\") must be \"USB\", \"NETWORK\" or \"BLUETOOTH\"."},
        {"blank name", patched(network, {{"name", "  \t "}}),
         "Give the printer a name, e.g. \"Front counter\"."},
        {"no name", Json{{"type", "USB"}}, "Give the printer a name, e.g. \"Front counter\"."},
        {"name of another kind", patched(network, {{"name", 7}}), "\"name\" must be a text."},
        {"blank host", patched(network, {{"host", "   "}}),
         "A network printer needs its IP address (\"host\")."},
        {"no host", patched(network, {{"host", nullptr}}),
         "A network printer needs its IP address (\"host\")."},
        {"host with a line break", patched(network, {{"host", "10.0.0.9\nx"}}),
         "The IP address (\"host\") cannot contain spaces or line breaks."},
        {"port not a number on the till", patched(network, {{"port", nullptr}}),
         "A network printer needs its port (\"port\"), a whole number from 1 to 65535."},
        {"port 0", patched(network, {{"port", 0}}), portRange},
        {"port 65536", patched(network, {{"port", 65536}}), portRange},
        {"port with a fraction", patched(network, {{"port", 9100.5}}), portRange},
        {"port as text", patched(network, {{"port", "9100"}}), portRange},
        {"default not a boolean", patched(network, {{"isDefault", "yes"}}),
         "\"isDefault\" must be true or false."},
        {"unknown member", patched(network, {{"paperWidth", 58}}),
         "Only \"name\", \"type\", \"host\", \"port\", \"address\" and \"isDefault\" can be set "
         "on a printer."},
    };
    Shop shop;
    for (const auto& c : cases) {
        const auto answer = shop.api.post("/api/printers", c.body, shop.owner);
        EXPECT_EQ(answer.status, 400) << c.label << ": " << answer.raw;
        // Compares the whole body, so an extra member beside "error" fails as well.
        EXPECT_EQ(answer.body, Json({{"error", c.error}})) << c.label;
    }
    // Checked once after all cases: a single stored printer or a single log entry from any of them
    // would show here.
    EXPECT_EQ(shop.printers(), Json::array());
    EXPECT_EQ(shop.activity("PRINTER_"), Json::array());
}

TEST(Printers, CreateStoresTrimmedValuesAndOnlyTheMembersOfItsType) {
    Shop shop;
    // Sends spaces around the name and host, the port as 9100.0 and an address that a network
    // printer does not use. The answer must have the texts trimmed, the port as an integer and the
    // address null.
    const auto created = shop.api.post("/api/printers",
                                       {{"name", "  Kitchen "},
                                        {"type", "NETWORK"},
                                        {"host", " 10.0.0.9 "},
                                        {"port", 9100.0},
                                        {"address", "stale"},
                                        {"isDefault", false}},
                                       shop.owner);
    ASSERT_EQ(created.status, 201) << created.raw;
    const Json kitchen = created.body["printer"];
    // The id is made by the server and cannot be known here, so it is replaced by a dash before
    // the comparison.
    EXPECT_EQ(patched(kitchen, {{"id", "-"}}), Json({{"id", "-"},
                                                     {"name", "Kitchen"},
                                                     {"type", "NETWORK"},
                                                     {"host", "10.0.0.9"},
                                                     {"port", 9100},
                                                     {"address", nullptr},
                                                     {"isDefault", false}}));
    EXPECT_TRUE(kitchen["port"].is_number_integer());

    // The opposite case: a USB printer keeps its trimmed address and loses the host and port,
    // although both are valid by themselves.
    shop.add({{"name", "Counter"},
              {"type", "USB"},
              {"host", "10.0.0.1"},
              {"port", 9100},
              {"address", " XP-58 "},
              {"isDefault", false}});
    shop.add({{"name", "Phone"},
              {"type", "BLUETOOTH"},
              {"host", nullptr},
              {"port", nullptr},
              {"address", "  "},
              {"isDefault", false}});
    const Json printers = shop.printers();
    ASSERT_EQ(printers.size(), 3u);
    // None of the three is the default, so the list goes by name: Counter, Kitchen, Phone.
    EXPECT_EQ(printers[0], Json({{"id", printers[0]["id"]},
                                 {"name", "Counter"},
                                 {"type", "USB"},
                                 {"host", nullptr},
                                 {"port", nullptr},
                                 {"address", "XP-58"},
                                 {"isDefault", false}}));
    EXPECT_EQ(printers[1], kitchen);
    EXPECT_EQ(printers[2]["address"], nullptr);

    // A multiset leaves the order of the log open but still counts, so a printer logged twice
    // would fail.
    std::multiset<std::string> logged;
    for (const auto& entry : shop.activity("PRINTER_CREATE"))
        logged.insert(entry["metadata"].get<std::string>());
    EXPECT_EQ(logged, (std::multiset<std::string>{"Counter", "Kitchen", "Phone"}));
}

TEST(Printers, OnlyOnePrinterIsTheDefaultAfterACreateOrAnUpdate) {
    Shop shop;
    // Both are created as the default, one after the other; the second must take the flag from the
    // first.
    const std::string counter = shop.add(otherPrinter("Counter", "USB", true));
    const std::string kitchen = shop.add(networkPrinter("Kitchen", 9100, true));
    // Asks the server again on each call and gives the names of all default printers, so two
    // defaults at once or none would both be seen.
    const auto defaults = [&] {
        std::vector<std::string> names;
        for (const auto& p : shop.printers())
            if (p["isDefault"] == true)
                names.push_back(p["name"]);
        return names;
    };
    EXPECT_EQ(defaults(), std::vector<std::string>{"Kitchen"});

    // Sends only the flag. The address checked below shows that members left out of an update keep
    // their values.
    const auto made = shop.api.put("/api/printers/" + counter, {{"isDefault", true}}, shop.owner);
    ASSERT_EQ(made.status, 200) << made.raw;
    EXPECT_EQ(made.body["printer"]["isDefault"], true);
    EXPECT_EQ(made.body["printer"]["address"], "AA:BB:CC");
    EXPECT_EQ(defaults(), std::vector<std::string>{"Counter"});
    EXPECT_EQ(shop.activity("PRINTER_UPDATE")[0]["metadata"], "Counter");

    // A refused update changes nothing, the default flag included.
    const auto refused =
        shop.api.put("/api/printers/" + kitchen, {{"isDefault", true}, {"host", " "}}, shop.owner);
    EXPECT_EQ(refused.status, 400) << refused.raw;
    EXPECT_EQ(defaults(), std::vector<std::string>{"Counter"});
    EXPECT_EQ(shop.api.put("/api/printers/" + kitchen, {{"colour", "red"}}, shop.owner).status,
              400);

    // Changing the type must also clear the host and port that the network printer had, although
    // the request does not mention them.
    const auto retyped = shop.api.put("/api/printers/" + kitchen,
                                      {{"type", "BLUETOOTH"}, {"address", "00:11"}}, shop.owner);
    ASSERT_EQ(retyped.status, 200) << retyped.raw;
    EXPECT_EQ(retyped.body["printer"], Json({{"id", kitchen},
                                             {"name", "Kitchen"},
                                             {"type", "BLUETOOTH"},
                                             {"host", nullptr},
                                             {"port", nullptr},
                                             {"address", "00:11"},
                                             {"isDefault", false}}));
}

TEST(Printers, DeleteRemovesThePrinterAndUnknownIdsAreNotFound) {
    Shop shop;
    const std::string kitchen = shop.add(networkPrinter("Kitchen", 9100));
    const auto removed = shop.api.del("/api/printers/" + kitchen, shop.owner);
    ASSERT_EQ(removed.status, 200) << removed.raw;
    EXPECT_EQ(removed.body, Json({{"ok", true}}));
    EXPECT_EQ(shop.printers(), Json::array());
    // The log entry holds the printer's name, which can no longer be looked up once the printer is
    // deleted.
    EXPECT_EQ(shop.activity("PRINTER_DELETE")[0]["metadata"], "Kitchen");

    const Json gone{{"error", "That printer no longer exists."}};
    // Deleting, updating and testing the removed printer must all give the same 404 and the same
    // sentence.
    for (const auto& answer :
         {shop.api.del("/api/printers/" + kitchen, shop.owner),
          shop.api.put("/api/printers/" + kitchen, {{"isDefault", true}}, shop.owner),
          shop.api.post("/api/printers/" + kitchen + "/test", Json::object(), shop.owner)}) {
        EXPECT_EQ(answer.status, 404) << answer.raw;
        EXPECT_EQ(answer.body, gone);
    }
}

TEST(Printers, ATestPrintSendsOneWholeJobNamingThePrinter) {
    // Declared before the shop, so it is destroyed after the server and keeps listening for as
    // long as the server can send.
    JobListener printer;
    Shop shop;
    const std::string id = shop.add(networkPrinter("Kitchen", printer.port()));
    const auto answer = shop.api.post("/api/printers/" + id + "/test", Json::object(), shop.owner);
    ASSERT_EQ(answer.status, 200) << answer.raw;
    EXPECT_EQ(answer.body, Json({{"ok", true}}));

    const auto jobs = printer.jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string& job = jobs[0];
    // The job must begin and end with the expected bytes, which shows that it arrived whole; the
    // bytes are printed as hexadecimal because they cannot be read as text.
    EXPECT_TRUE(job.starts_with(kJobStart)) << hex(job);
    EXPECT_TRUE(job.ends_with(kJobEnd)) << hex(job);
    EXPECT_NE(job.find("Kitchen"), std::string::npos) << job;
    EXPECT_NE(job.find("Corner Shop\n"), std::string::npos) << job;
    EXPECT_EQ(shop.activity("PRINTER_TEST")[0]["metadata"], "Kitchen");
}

TEST(Printers, ATestPrintToAPrinterThatIsNotThereIsABadGateway) {
    Shop shop;
    // Nothing is listening on this port, so the connection is refused at once and the test does
    // not wait for a time limit.
    const int port = freePort();
    const std::string id = shop.add(networkPrinter("Kitchen", port));
    const auto answer = shop.api.post("/api/printers/" + id + "/test", Json::object(), shop.owner);
    EXPECT_EQ(answer.status, 502) << answer.raw;
    EXPECT_EQ(answer.body,
              Json({{"error", "The printer \"Kitchen\" at 127.0.0.1:" + std::to_string(port) +
                                  " could not be reached: Connection refused."}}));
}

TEST(Printers, UsbAndBluetoothPrintersAreNotTestedByTheService) {
    Shop shop;
    for (const char* type : {"USB", "BLUETOOTH"}) {
        const std::string id = shop.add(otherPrinter(type, type));
        const auto answer =
            shop.api.post("/api/printers/" + id + "/test", Json::object(), shop.owner);
        EXPECT_EQ(answer.status, 400) << type;
        EXPECT_EQ(answer.body, Json({{"error", "Test USB printers from the till; Bluetooth "
                                               "printers are not tested here."}}))
            << type;
    }
    // The refused tests must leave no entry in the activity log.
    EXPECT_EQ(shop.activity("PRINTER_TEST"), Json::array());
}

TEST(Printers, ASaleSendsItsReceiptToTheDefaultNetworkPrinterOnce) {
    JobListener printer;
    // Starts before the server does and is read after the server has gone, so the lines written
    // while it shuts down are captured too.
    testing::internal::CaptureStderr();
    {
        Shop shop;
        shop.add(networkPrinter("Kitchen", printer.port(), true));
        const std::string water = addProduct(shop.server, {"Water", 100});
        // Uses an HTTP client of its own in order to send the Idempotency-Key header. When there
        // is no answer it gives status 0, which fails the status checks without reading a body
        // that is not there.
        const auto sell = [&](const std::string& key, int quantity) {
            httplib::Client client("127.0.0.1", shop.server.port());
            const auto res = client.Post(
                "/api/sales", {{"Authorization", "Bearer " + shop.owner}, {"Idempotency-Key", key}},
                cartBody({{water, quantity}}, "CARD").dump(), "application/json");
            return res ? std::pair(res->status, Json::parse(res->body)) : std::pair(0, Json());
        };
        const auto first = sell("sale-1", 2);
        ASSERT_EQ(first.first, 201) << first.second;
        // A retry of the same sale prints nothing: the next job is the next sale's (another
        // quantity, so that the two receipts differ).
        ASSERT_EQ(sell("sale-1", 2).first, 200);
        const auto second = sell("sale-2", 3);
        ASSERT_EQ(second.first, 201) << second.second;

        // If the retry had printed, its copy of the first receipt would be the second job here and
        // the comparison below would fail.
        const auto jobs = printer.jobs(2);
        ASSERT_EQ(jobs.size(), 2u);
        // The expected bytes are built from the receipt in the server's answer, so the till and
        // the printer must show the same sale; as hexadecimal, a difference can be read in the
        // failure.
        EXPECT_EQ(hex(jobs[0]), hex(brisklane::buildReceiptEscPos(first.second["receipt"])));
        EXPECT_EQ(hex(jobs[1]), hex(brisklane::buildReceiptEscPos(second.second["receipt"])));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("network receipt printer=\"Kitchen\" 127.0.0.1:" +
                       std::to_string(printer.port()) + " -> ok\n"),
              std::string::npos)
        << log;
}

TEST(Printers, AReturnSendsItsRefundSlipToTheDefaultNetworkPrinterOnce) {
    JobListener printer;
    testing::internal::CaptureStderr();
    {
        Shop shop;
        const std::string water = addProduct(shop.server, {"Water", 100});
        // The sale is made before there is any printer, so its own receipt is not sent and the
        // first job is the first refund slip.
        const auto sale = shop.api.post("/api/sales", cartBody({{water, 3}}, "CARD"), shop.owner);
        ASSERT_EQ(sale.status, 201) << sale.raw;
        shop.add(networkPrinter("Kitchen", printer.port(), true));
        const std::string path =
            "/api/sales/" + sale.body["receipt"]["id"].get<std::string>() + "/returns";
        // Gives back part of the three sold under the given key: 1 and then 2, which uses up the
        // sale exactly. Like the sale, it gives status 0 when there is no answer.
        const auto giveBack = [&](const std::string& key, int quantity) {
            httplib::Client client("127.0.0.1", shop.server.port());
            const Json body{
                {"items", {{{"productId", water}, {"quantity", quantity}, {"restock", true}}}},
                {"reason", "CHANGED_MIND"},
                {"note", nullptr},
                {"refundMethod", "CASH"}};
            const auto res = client.Post(
                path, {{"Authorization", "Bearer " + shop.owner}, {"Idempotency-Key", key}},
                body.dump(), "application/json");
            return res ? std::pair(res->status, Json::parse(res->body)) : std::pair(0, Json());
        };
        const auto first = giveBack("return-1", 1);
        ASSERT_EQ(first.first, 201) << first.second;
        // A retry prints nothing: the next job is the next return's.
        ASSERT_EQ(giveBack("return-1", 1).first, 200);
        const auto second = giveBack("return-2", 2);
        ASSERT_EQ(second.first, 201) << second.second;

        const auto jobs = printer.jobs(2);
        ASSERT_EQ(jobs.size(), 2u);
        // The first slip belongs to the first return and the second to the second; both are built
        // with the receipt of the same sale.
        for (std::size_t i = 0; i < jobs.size(); ++i)
            EXPECT_EQ(hex(jobs[i]),
                      hex(brisklane::buildRefundSlipEscPos(
                          sale.body["receipt"], (i == 0 ? first : second).second["return"])));
        EXPECT_NE(jobs[0].find("REFUND"), std::string::npos) << jobs[0];
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("network refund slip printer=\"Kitchen\" 127.0.0.1:" +
                       std::to_string(printer.port()) + " -> ok\n"),
              std::string::npos)
        << log;
}

TEST(Printers, ASaleGoesThroughWhenTheDefaultNetworkPrinterIsDown) {
    const int port = freePort();
    testing::internal::CaptureStderr();
    {
        Shop shop;
        shop.add(otherPrinter("Counter", "USB"));
        // The quotes in the name are there for the log line, where each must appear with a
        // backslash before it so that the quoted name has a clear end.
        shop.add(networkPrinter("Kitchen \"back\"", port, true));
        const std::string water = addProduct(shop.server, {"Water", 100, 10});
        const auto sale = shop.api.post("/api/sales", cartBody({{water, 3}}), shop.owner);
        EXPECT_EQ(sale.status, 201) << sale.raw;
        // The stock starts at 10 and 3 are sold, so 7 shows that the sale was fully stored
        // although the printer refused the connection.
        EXPECT_EQ(stockOf(shop.server, water), 7);
    } // the service lets the queued receipt go before it stops
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("network receipt printer=\"Kitchen \\\"back\\\"\" 127.0.0.1:" +
                       std::to_string(port) + " -> failed: Connection refused\n"),
              std::string::npos)
        << log;
}

TEST(Printers, AtMostEightReceiptsWaitForAPrinterThatDoesNotAnswer) {
    // A printer whose queue of connections is full: the kernel drops every further connection
    // request, so each attempt takes the whole limit.
    const LoopbackSocket printer(0);
    // Takes up the only place in the queue and keeps it; it must stay open until the sender has
    // finished, so it is closed after the block.
    const int waiting = printer.connectOnce();

    Shop shop;
    const std::string water = addProduct(shop.server, {"Water", 100});
    // Sold before the printer is added, so the server sends nothing itself and the log holds only
    // the lines of the sender made below.
    const auto sale = shop.api.post("/api/sales", cartBody({{water, 1}}), shop.owner);
    ASSERT_EQ(sale.status, 201) << sale.raw;
    shop.add(networkPrinter("Kitchen", printer.port(), true));
    std::string tenantId;
    *brisklane::server::db::openSession(shop.server.databaseUrl()) << "SELECT id FROM tenants",
        soci::into(tenantId);

    constexpr std::size_t kReceipts = 20;
    testing::internal::CaptureStderr();
    {
        // The sender uses this database, so it is declared first and destroyed last. The limit of
        // 100 ms keeps the test short: nine attempts that each use it up take about 0.9 seconds.
        brisklane::server::db::Database database(shop.server.databaseUrl(), 1);
        brisklane::server::printers::ReceiptSender sender(database, std::chrono::milliseconds(100));
        // Queues the same receipt 20 times, far faster than the worker can give up on one, so the
        // queue of 8 overflows.
        for (std::size_t i = 0; i < kReceipts; ++i)
            sender.printSaleReceipt(tenantId, sale.body["receipt"]);
    } // the receipts still waiting go, each within its limit
    const std::string log = testing::internal::GetCapturedStderr();
    ::close(waiting);

    // Counts how often a text occurs in the log by searching again from one character after each
    // find.
    const auto count = [&](const std::string& text) {
        std::size_t found = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    };
    const std::size_t attempts = count("network receipt printer=\"Kitchen\"");
    const std::size_t skipped =
        count("network receipt -> skipped: 8 newer receipts are waiting for the printer\n");
    // The worker may have taken the first receipt before the second came.
    EXPECT_LE(attempts, brisklane::server::printers::ReceiptSender::maxWaiting + 1) << log;
    // Each receipt must be accounted for exactly once, as an attempt or as skipped. The two texts
    // differ right after "network receipt", so no line is counted for both.
    EXPECT_EQ(attempts + skipped, kReceipts) << log;
    // The printer takes no job, so there must be as many failures as attempts.
    EXPECT_EQ(count(" -> failed: "), attempts) << log;
}

TEST(NetworkPrinter, AJobThePrinterDoesNotTakeTimesOut) {
    // A listening socket that nobody reads: the connection is made, the bytes fill its buffers.
    const LoopbackSocket printer(1);

    // 64 MiB is meant to be far more than the socket buffers on both sides hold, so the sending
    // has to stall; a small job would fit into them and seem to be taken.
    const std::string job(64u * 1024u * 1024u, 'x');
    try {
        brisklane::server::printers::sendToNetworkPrinter("127.0.0.1", printer.port(), job,
                                                          std::chrono::milliseconds(300));
        // Only reached when the call returns normally; it records a failure without throwing.
        ADD_FAILURE() << "the job was taken";
    } catch (const std::runtime_error& e) {
        // The message is compared as a whole, so the sender gives just the reason, without the
        // address or the printer's name.
        EXPECT_STREQ(e.what(), "timed out");
    }
}
