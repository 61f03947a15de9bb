#pragma once

#include <nlohmann/json_fwd.hpp>

namespace brisklane {

/// The JSON value of every request body and answer: keeps key order, tells 1500 from 1500.0.
/// Include "api/json.h" to work with values.
using Json = nlohmann::ordered_json;

} // namespace brisklane
