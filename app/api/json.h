#pragma once

#include "api/json_fwd.h"

#include <nlohmann/json.hpp>
