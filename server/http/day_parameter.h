#pragma once

#include "http/call.h"
#include "sales/local_time.h"

#include <optional>

namespace brisklane::server::http {

/// A query parameter that names a local day ("2026-03-14"): none when it is absent or empty,
/// BadInput naming it when it is not a date written YYYY-MM-DD.
std::optional<sales::LocalDay> dayParameter(const Call& call, const char* name);

} // namespace brisklane::server::http
