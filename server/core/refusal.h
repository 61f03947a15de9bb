#pragma once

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
    Unreachable, // a device the service talks to (a network printer) did not answer
};

/// A refusal with a sentence a cashier can read; every domain rule throws this.
class Refusal : public std::runtime_error {
public:
    Refusal(RefusalKind kind, const std::string& message)
        : std::runtime_error(message)
        , m_kind(kind) {}

    RefusalKind kind() const { return m_kind; }

private:
    RefusalKind m_kind;
};

inline Refusal badInput(const std::string& message) {
    return Refusal(RefusalKind::BadInput, message);
}

} // namespace brisklane::server
