#pragma once

#include <nlohmann/json.hpp>

namespace brisklane::server {

/// Every record and body keeps its key order on the wire.
using Json = nlohmann::ordered_json;

} // namespace brisklane::server
