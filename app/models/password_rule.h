#pragma once

#include <QtGlobal>

namespace brisklane {

/// The fewest characters a new account's password may have; the service refuses fewer too.
inline constexpr qsizetype minPasswordLength = 6;

} // namespace brisklane
