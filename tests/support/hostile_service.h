#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace brisklane::testing {

/// How the hostile service answers one route once it has read the request.
struct Misbehaviour {
    enum class Kind {
        answer,  // sends `raw`, then closes the connection
        drip,    // sends `raw` one byte at a time, `pause` before each, then closes
        reset,   // sends `raw`, then resets the connection (RST)
        silence, // sends nothing and keeps the connection open
        swallow, // passes the request on, then resets the connection without the answer
    };
    Kind kind = Kind::answer;
    /// What goes on the wire as it is: status line, headers and body, possibly cut short.
    std::string raw;
    std::chrono::milliseconds pause{0};
};

/// An HTTP/1.1 answer as raw text with "Connection: close"; its Content-Length is the body's
/// length unless another is declared.
std::string rawAnswer(int status, const std::string& body,
                      std::optional<std::size_t> declaredLength = std::nullopt);

/// A service on a free loopback port that misbehaves at the socket level, where an HTTP library
/// always behaves: it answers scripted routes per their Misbehaviour and passes every other
/// request to `upstream` (a real service's base address; without one they get 404). One
/// connection per request.
class HostileService {
public:
    explicit HostileService(std::string upstream = {});
    ~HostileService();
    HostileService(const HostileService&) = delete;
    HostileService& operator=(const HostileService&) = delete;

    /// "http://127.0.0.1:<port>"
    std::string baseUrl() const;

    /// Answers `method path` (path without query) so from now on.
    void on(const std::string& method, const std::string& path, Misbehaviour behaviour);
    /// Passes `method path` to the upstream service again.
    void pass(const std::string& method, const std::string& path);
    /// Answers every request so from now on, whatever its route: a service gone from the network.
    void onEvery(Misbehaviour behaviour);
    /// Answers by route again.
    void passEvery();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace brisklane::testing
