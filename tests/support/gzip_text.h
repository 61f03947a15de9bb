#pragma once

#include <string>

namespace brisklane::testing {

/// The bytes compressed as gzip, as a client sends a body with "Content-Encoding: gzip".
std::string gzipped(const std::string& bytes);

} // namespace brisklane::testing
