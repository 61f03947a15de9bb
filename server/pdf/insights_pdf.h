#pragma once

#include "pdf/insights_report.h"

#include <string>

namespace brisklane::server::pdf {

/// The report as the bytes of an A4 PDF document.
std::string renderInsightsPdf(const InsightsReport& report);

} // namespace brisklane::server::pdf
