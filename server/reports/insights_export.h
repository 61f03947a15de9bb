#pragma once

#include "db/fwd.h"

#include <string>

namespace brisklane::server::reports {

/// The business's insights over the `days` local days ending today, as a PDF document.
std::string insightsPdf(soci::session& sql, const std::string& tenantId, int days);

/// "sales-insights-YYYY-MM-DD.pdf" for today.
std::string insightsPdfFileName();

} // namespace brisklane::server::reports
