#pragma once

#include <string>

namespace bench {

inline constexpr int productCount = 50000;

/// A listProducts answer as the service sends it: every member present, no images.
std::string productsAnswer();

} // namespace bench
