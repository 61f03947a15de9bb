/*
 * Runs the service's routes inside the process on requests written as text, with no listener in
 * between. On first use a template database is migrated and filled through the routes themselves,
 * and the ids of its records are kept. restartRoutes copies that template over the live database
 * and builds the service anew on it; sendToRoutes puts the ids into an input, parses it, adds
 * default headers, dispatches it and gives the status. restartRoutes must run before the first
 * sendToRoutes, and what requests write to the live database stays there until the next restart.
 */
#include "route_harness.h"

#include "auth/auth_service.h"
#include "auth/token_signer.h"
#include "core/json.h"
#include "db/database.h"
#include "db/migrations.h"
#include "db/transaction.h"
#include "http/access_guard.h"
#include "http/body_limits.h"
#include "http/router.h"
#include "http/routes.h"
#include "printers/network_printer.h"
#include "printers/receipt_sender.h"
#include "scratch_folder.h"
#include "settings/settings_store.h"
#include "sync/cloud_sync.h"
#include "sync/sync_keys.h"
#include "sync/sync_receiver.h"
#include "transport/request_target.h"
#include "transport/route_table.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <map>
#include <memory>
#include <optional>
#include <soci/soci.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace brisklane::fuzz {

namespace {

namespace fs = std::filesystem;
using namespace brisklane::server;

// The harness's own keys, long enough for the service's checks; no real till uses them.
const std::string kJwtSecret(48, 's');
const std::string kSyncKey = "fuzz-sync-key-0123456789abcdef0123456789";

/// A request as written in an input; the target still holds "{record}" placeholders.
struct WrittenRequest {
    std::string method;
    std::string target;
    httplib::Headers headers;
    std::string body;
};

// Takes the text up to the next newline and moves `text` past it; without a newline it takes
// everything and leaves `text` empty. The line is a view into the caller's buffer, not a copy.
std::string_view cutLine(std::string_view& text) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

// Reads "METHOD target", then header lines, an empty line and the body, as in "POST /api/sales",
// "A: b", "", "{}". Only a first line without a space is refused; without an empty line the body
// stays empty.
std::optional<WrittenRequest> readRequest(std::string_view text) {
    WrittenRequest request;
    const std::string_view requestLine = cutLine(text);
    const auto space = requestLine.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    request.method = requestLine.substr(0, space);
    request.target = requestLine.substr(space + 1);
    while (!text.empty()) {
        const std::string_view line = cutLine(text);
        if (line.empty())
            break;
        const auto colon = line.find(':');
        // A header line without a colon is skipped, so the rest of the input still makes a
        // request.
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = line.substr(colon + 1);
        // For an empty or all-blank value the search gives npos, and removing more than the view
        // holds is undefined; std::min turns that into removing the whole value.
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
        request.headers.emplace(std::string(line.substr(0, colon)), std::string(value));
    }
    request.body = text;
    return request;
}

std::string sqliteUrl(const fs::path& file) {
    return "file:" + file.string();
}

/// The service's storage, sign-in and routes, as `serve` builds them, without the listener.
class Routes {
public:
    // The router is needed only while the routes are registered; m_routes, which it fills, is what
    // send() searches afterwards.
    Routes(const fs::path& databaseFile, const fs::path& copiesFolder)
        : m_db(sqliteUrl(databaseFile), 2)
        , m_auth(m_db, auth::TokenSigner(kJwtSecret))
        , m_receipts(m_db, printers::kNetworkPrinterTimeLimit)
        , m_settings(m_db)
        , m_cloudSync(m_db, m_settings, sync::CloudSyncConfig{})
        , m_receiver(m_db, sync::SyncReceiverConfig{copiesFolder.string()})
        , m_guard(m_auth)
        , m_limits(m_guard, m_receiver) {
        http::Router router(m_routes, m_guard, m_limits);
        http::registerAllRoutes(router,
                                {m_db, m_auth, m_receipts, m_cloudSync, m_receiver, m_settings});
    }

    /// Dispatches as the HTTP server does: the path decoded, the query split, the first route
    /// of the method whose pattern matches the whole path, whose admission lets the body be read
    /// before the route runs.
    httplib::Response send(const WrittenRequest& written) {
        httplib::Request request;
        request.method = written.method;
        request.target = written.target;
        request.path = transport::decodedPath(written.target);
        request.params = transport::queryParams(written.target);
        request.headers = written.headers;
        // The body joins the request only after admission, so until then this header is what
        // states its real size.
        request.headers.emplace("Content-Length", std::to_string(written.body.size()));
        httplib::Response response;
        // Stands when no route matches.
        response.status = 404;
        if (const transport::Route* route = m_routes.find(request)) {
            // Without an allowance, or with a body above it, the handler does not run and the
            // answer is what the admission left in the response.
            const auto allowance = route->admission(request, response);
            if (allowance && written.body.size() <= allowance->maxBytes) {
                request.body = written.body;
                route->handler(request, response);
            }
        }
        // Tests the decoded path, so a percent-encoded spelling counts too, and runs whatever the
        // status was, before another request can make a sale.
        if (request.path.starts_with("/api/printers"))
            forgetNetworkPrinters();
        return response;
    }

private:
    // A sale prints its receipt on the default network printer: none may stay, so that an
    // input never makes the service connect to an address another input wrote.
    void forgetNetworkPrinters() {
        db::WriteTransaction tx(m_db);
        *tx << "DELETE FROM printers WHERE type = 'NETWORK'";
        tx.commit();
    }

    // Members are built in this order and destroyed in reverse: the database comes first because
    // the others take it, the settings precede the cloud sync, the guard and the receiver precede
    // the limits, and the routes go before the objects they were registered with.
    db::Database m_db;
    auth::AuthService m_auth;
    printers::ReceiptSender m_receipts;
    settings::SettingsStore m_settings;
    sync::CloudSync m_cloudSync;
    sync::SyncReceiver m_receiver;
    http::AccessGuard m_guard;
    http::BodyLimits m_limits;
    transport::RouteTable m_routes;
};

/// The prepared database, the owner's token and the prepared records' ids, in a folder of the
/// process's own (in memory where the machine has /dev/shm: the service syncs every commit).
struct Prepared {
    ScratchFolder folder{"brisklane-fuzz-"};
    // Written while preparing, afterwards only copied from.
    fs::path preparedFile;
    // Replaced by a copy of the prepared file at each restart.
    fs::path liveFile;
    std::string token;
    // Keyed by placeholder name without the braces: ids["product"] replaces "{product}".
    std::map<std::string, std::string> ids;
};

// Writes the same text form that readRequest parses, so preparation takes the same path as an
// input. An empty token leaves the Authorization header out, as setup and login need, which run
// before there is a token.
std::string request(const std::string& method, const std::string& target, const Json& body,
                    const std::string& token) {
    std::string text = method + " " + target + "\n";
    if (!token.empty())
        text += "Authorization: Bearer " + token + "\n";
    return text + "\n" + body.dump();
}

/// Sends a request that must succeed; gives the answer's JSON.
Json accepted(Routes& routes, const std::string& written) {
    // Dereferencing is sound because request() puts a space after the method, so readRequest gives
    // a value.
    const httplib::Response response = routes.send(*readRequest(written));
    if (response.status < 200 || response.status > 299)
        throw std::runtime_error(
            "Preparing the fuzzing database failed: " + written.substr(0, written.find('\n')) +
            " → " + std::to_string(response.status) + " " + response.body);
    return Json::parse(response.body);
}

/// Makes one record through its route; gives the id of the record the answer holds under `key`.
std::string make(Routes& routes, const Prepared& prepared, const std::string& target,
                 const Json& body, const char* key) {
    // Needs prepared.token, so it works only after the login. A missing `key` or "id" makes at()
    // throw, which ends the preparation instead of keeping an empty id.
    return accepted(routes, request("POST", target, body, prepared.token)).at(key).at("id");
}

Json cart(const std::string& productId) {
    return {{"items", Json::array({{{"productId", productId}, {"quantity", 1}}})},
            {"discountAmount", 0},
            {"consumptionCharge", 0},
            {"paymentMethod", "CARD"}};
}

// The order matters: setup creates the owner who then logs in, the token serves the requests after
// that, and a record comes after those whose ids it names, such as the product after its category
// and vendor.
void prepareRecords(Routes& routes, Prepared& prepared) {
    const Json setup{{"businessName", "Fuzz Hotel"},
                     {"businessProfile", "HOTEL"},
                     {"ownerName", "Owner"},
                     {"ownerEmail", "owner@example.test"},
                     {"ownerPassword", "ownerpass"}};
    accepted(routes, request("POST", "/api/setup", setup, ""));
    const Json credentials{{"email", "owner@example.test"}, {"password", "ownerpass"}};
    prepared.token =
        accepted(routes, request("POST", "/api/auth/login", credentials, "")).at("token");

    auto& ids = prepared.ids;
    ids["category"] = make(routes, prepared, "/api/categories", {{"name", "Drinks"}}, "category");
    ids["vendor"] = make(routes, prepared, "/api/vendors", {{"name", "Acme"}}, "vendor");
    ids["product"] = make(routes, prepared, "/api/products",
                          {{"barcode", "5901234123457"},
                           {"name", "Water"},
                           {"categoryId", ids["category"]},
                           {"vendorId", ids["vendor"]},
                           {"costPrice", 100},
                           {"sellingPrice", 150},
                           {"stockQty", 1000000},
                           {"lowStockThreshold", 5}},
                          "product");
    ids["discount"] = make(routes, prepared, "/api/discounts",
                           {{"name", "Big basket"},
                            {"minAmount", 1000},
                            {"discountType", "PERCENT"},
                            {"discountValue", 10},
                            {"active", true}},
                           "rule");
    // Must not be a NETWORK printer: send() deletes those after this very request, and "{printer}"
    // would then name a record that is gone.
    ids["printer"] = make(routes, prepared, "/api/printers",
                          {{"name", "Counter"},
                           {"type", "USB"},
                           {"host", nullptr},
                           {"port", nullptr},
                           {"address", "AA:BB:CC"},
                           {"isDefault", true}},
                          "printer");
    ids["room"] = make(
        routes, prepared, "/api/rooms",
        {{"name", "Room 1"}, {"type", nullptr}, {"ratePerNight", 100}, {"notes", nullptr}}, "room");
    ids["reservation"] = make(routes, prepared, "/api/reservations",
                              {{"roomId", ids["room"]},
                               {"guestName", "Guest"},
                               {"guestPhone", nullptr},
                               {"checkIn", "2026-03-10"},
                               {"checkOut", "2026-03-12"},
                               {"totalAmount", 200},
                               {"paymentMethod", nullptr},
                               {"notes", nullptr}},
                              "reservation");
    // Sent without make(), which gives only the id, because the staff code is wanted from the same
    // answer.
    const Json staff = accepted(routes, request("POST", "/api/staff",
                                                {{"name", "Desk"},
                                                 {"email", "desk@example.test"},
                                                 {"password", "secret2"},
                                                 {"role", "FRONT_DESK"}},
                                                prepared.token))
                           .at("staff");
    ids["staff"] = staff.at("id");
    ids["staffCode"] = staff.at("staffCode");
    Json held = cart(ids["product"]);
    held["label"] = "Table 4";
    ids["held"] = make(routes, prepared, "/api/held-sales", held, "heldSale");
    ids["sale"] = make(routes, prepared, "/api/sales", cart(ids["product"]), "receipt");
}

Prepared prepare() {
    Prepared prepared;
    prepared.preparedFile = prepared.folder.path() / "prepared.db";
    prepared.liveFile = prepared.folder.path() / "live.db";
    // Creates the schema that the key and the records are then written into.
    db::migrateDeploy(sqliteUrl(prepared.preparedFile));
    // The business that the corpus's cloud copies name.
    sync::keepSyncKey(*db::openSession(sqliteUrl(prepared.preparedFile)), "abc", kSyncKey);
    {
        // The inner scope destroys the service, and its database with it, before the prepared file
        // is ever copied.
        Routes routes(prepared.preparedFile, prepared.folder.path() / "cloud-copies");
        prepareRecords(routes, prepared);
    }
    return prepared;
}

// Prepares on the first call. If that throws, the static stays uninitialised and the next call
// tries again.
Prepared& prepared() {
    static Prepared once = prepare();
    return once;
}

// Holds null until restartRoutes fills it.
std::unique_ptr<Routes>& live() {
    static std::unique_ptr<Routes> routes;
    return routes;
}

// Header names compare without regard to case, so "authorization" counts as given. So does an
// empty value, which lets an input send "Authorization:" and go without the owner's token.
void addUnlessGiven(httplib::Headers& headers, const char* name, const std::string& value) {
    if (!headers.count(name))
        headers.emplace(name, value);
}

// Works on the whole text, so placeholders may stand in the target, the headers or the body;
// unknown names stay as written. The search resumes after the inserted id, so the loop ends even
// if an id held its own placeholder.
void replacePlaceholders(std::string& text) {
    for (const auto& [name, id] : prepared().ids) {
        const std::string placeholder = "{" + name + "}";
        for (auto at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + id.size()))
            text.replace(at, placeholder.size(), id);
    }
}

} // namespace

void restartRoutes() {
    // Calling prepared() before live() also makes its static the later one to be destroyed, so the
    // folder object outlives the service that uses it.
    const Prepared& p = prepared();
    // Closes the old service before its files are replaced.
    live().reset();
    // SQLite may keep committed pages in the -wal file, so it is copied with the database. A
    // leftover -wal or -shm of the previous live database must go even when the template has none,
    // since it would not belong to the new copy.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = p.preparedFile.string() + suffix;
        const fs::path to = p.liveFile.string() + suffix;
        fs::remove(to);
        if (fs::exists(from))
            fs::copy_file(from, to);
    }
    live() = std::make_unique<Routes>(p.liveFile, p.folder.path() / "cloud-copies");
}

int sendToRoutes(std::string_view input) {
    std::string text(input);
    replacePlaceholders(text);
    auto written = readRequest(text);
    // Answered here, without reaching the service.
    if (!written)
        return 400;
    static long counter = 0;
    addUnlessGiven(written->headers, "x-terminal-id", "till-fuzz");
    addUnlessGiven(written->headers, "Content-Type", "application/json");
    // The counter runs on across restarts and advances even when the input brings its own key, so
    // the generated keys never repeat within a process.
    addUnlessGiven(written->headers, "Idempotency-Key", "fuzz-" + std::to_string(++counter));
    addUnlessGiven(written->headers, "Authorization", "Bearer " + prepared().token);
    return live()->send(*written).status;
}

} // namespace brisklane::fuzz
