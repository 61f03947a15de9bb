#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace brisklane::testing {

/// One request as the fake service received it.
struct RecordedRequest {
    std::string method;
    std::string target; // the raw request target: path and query exactly as sent
    std::string path;   // the path, percent-decoded
    std::string query;  // the raw query, without "?" ("" when there is none)
    std::multimap<std::string, std::string> params;           // decoded query parameters
    std::vector<std::pair<std::string, std::string>> headers; // as received (names as sent)
    std::string body;

    /// The first value of a header, compared without case; empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

/// A scripted answer.
struct ScriptedResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

/// A small HTTP service on a free loopback port whose answers a test sets per method and
/// path, and which records every request it receives. Unscripted routes answer 404 with an
/// empty body.
class FakeService {
public:
    FakeService();
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>"
    std::string baseUrl() const;

    /// Answers `method path` (path without query, decoded) with the given response from now on.
    void on(const std::string& method, const std::string& path, ScriptedResponse response);
    void on(const std::string& method, const std::string& path, int status, std::string body,
            std::string contentType = "application/json");

    std::vector<RecordedRequest> requests() const;
    /// The last request received; throws when there was none.
    RecordedRequest lastRequest() const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};

} // namespace brisklane::testing
