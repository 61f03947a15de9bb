#pragma once

#include <stdexcept>
#include <string>

namespace brisklane {

/// A member of a service answer that breaks its reading rule; the text names the member.
class RecordTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace brisklane
