#pragma once

#include "core/json.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace brisklane::server {

/// Why a request was refused; the HTTP layer maps each kind to one status.
enum class RefusalKind {
    BadInput,
    NotSignedIn,
    Forbidden,
    NotFound,
    Conflict,
    TooManyAttempts,
    TooLarge,
    LengthRequired, // a body that does not say its length, where the route needs it to
    Unreachable,    // a device the service talks to (a network printer) did not answer
};

/// A refusal with a sentence a cashier can read; every domain rule throws this.
class Refusal : public std::runtime_error {
public:
    Refusal(RefusalKind kind, const std::string& message)
        : std::runtime_error(message)
        , m_kind(kind) {}
    /// A refusal that also says when asking again may succeed (sent as Retry-After).
    Refusal(RefusalKind kind, const std::string& message, std::chrono::seconds retryAfter)
        : std::runtime_error(message)
        , m_kind(kind)
        , m_retryAfter(retryAfter) {}

    /// A refusal whose answer carries, beside its sentence, what exactly was wrong: the members
    /// of `details` (an object) follow "error".
    Refusal(RefusalKind kind, const std::string& message, Json details)
        : std::runtime_error(message)
        , m_kind(kind)
        , m_details(std::move(details)) {}

    RefusalKind kind() const { return m_kind; }
    std::optional<std::chrono::seconds> retryAfter() const { return m_retryAfter; }
    const Json& details() const { return m_details; }

private:
    RefusalKind m_kind;
    std::optional<std::chrono::seconds> m_retryAfter;
    Json m_details;
};

inline Refusal badInput(const std::string& message) {
    return Refusal(RefusalKind::BadInput, message);
}

} // namespace brisklane::server
