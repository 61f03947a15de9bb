/*
 * Runs an httplib server on a thread of its own, with one handler that records each request and
 * then answers it from a table of scripted routes. The table and the record are shared between the
 * server's threads and the caller, so both are touched under one mutex, and readers get copies.
 * The constructor returns once the server is running; the destructor stops it and then joins the
 * thread.
 */
#include "support/fake_service.h"

#include <chrono>
#include <httplib.h>
#include <stdexcept>
#include <strings.h>
#include <thread>

namespace brisklane::testing {

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (::strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return {};
}

// Tells an absent header from one with an empty value, which header() returns alike as an empty
// string.
bool RecordedRequest::hasHeader(const std::string& name) const {
    for (const auto& entry : headers)
        if (::strcasecmp(entry.first.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

struct FakeService::Impl {
    httplib::Server http;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::pair<std::string, std::string>, ScriptedResponse> routes;
    std::vector<RecordedRequest> received;

    void handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec;
        rec.method = req.method;
        rec.target = req.target;
        rec.path = req.path;
        // "/a?x=1&y=2" gives the query "x=1&y=2".
        if (const auto q = req.target.find('?'); q != std::string::npos)
            rec.query = req.target.substr(q + 1);
        rec.params.insert(req.params.begin(), req.params.end());
        rec.headers.assign(req.headers.begin(), req.headers.end());
        rec.body = req.body;

        std::lock_guard lock(mutex);
        // Recorded before the route lookup, so that requests answered with 404 are in the record
        // too.
        received.push_back(std::move(rec));
        // The query takes no part in the match: a GET of "/a?x=1" finds the route {"GET", "/a"}.
        const auto route = routes.find({req.method, req.path});
        if (route == routes.end()) {
            res.status = 404;
            return;
        }
        // Still under the lock, since on() may replace this response from another thread.
        res.status = route->second.status;
        res.set_content(route->second.body, route->second.contentType.c_str());
    }
};

FakeService::FakeService()
    : m_impl(std::make_unique<Impl>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        m_impl->handle(req, res);
    };
    m_impl->http.Get(".*", handler);
    m_impl->http.Post(".*", handler);
    m_impl->http.Put(".*", handler);
    m_impl->http.Delete(".*", handler);
    m_impl->http.Patch(".*", handler);
    m_impl->http.set_payload_max_length(64 * 1024 * 1024);
    // Binding here, before the thread starts, makes the port known and lets a failure throw to the
    // caller.
    m_port = m_impl->http.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("The fake service could not bind a port");
    m_impl->thread = std::thread([this] { m_impl->http.listen_after_bind(); });
    // Once this loop ends a request can be served, and a destructor that runs at once has a
    // running server to stop.
    while (!m_impl->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeService::~FakeService() {
    // Makes listen_after_bind() return, without which the join would wait forever.
    m_impl->http.stop();
    m_impl->thread.join();
}

std::string FakeService::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void FakeService::on(const std::string& method, const std::string& path,
                     ScriptedResponse response) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->routes[{method, path}] = std::move(response);
}

void FakeService::on(const std::string& method, const std::string& path, int status,
                     std::string body, std::string contentType) {
    on(method, path, ScriptedResponse{status, std::move(body), std::move(contentType)});
}

std::vector<RecordedRequest> FakeService::requests() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->received;
}

RecordedRequest FakeService::lastRequest() const {
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->received.empty())
        throw std::runtime_error("The fake service received no request");
    return m_impl->received.back();
}

void FakeService::clearRequests() {
    // Forgets the recorded requests but keeps the scripted routes.
    std::lock_guard lock(m_impl->mutex);
    m_impl->received.clear();
}

} // namespace brisklane::testing
