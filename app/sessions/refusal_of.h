#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

/// Awaits a step's request: gives the sentence it was refused with, or none once it went through.
QCoro::Task<std::optional<QString>> refusalOf(QCoro::Task<Json> request);

} // namespace brisklane
