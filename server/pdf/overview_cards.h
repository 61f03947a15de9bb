#pragma once

#include "pdf/insights_report.h"

namespace brisklane::server::pdf {

class PdfDocument;

/// Draws today's sales, profit and transactions side by side from the cursor, each compared with
/// yesterday, and moves the cursor below them.
void drawOverviewCards(PdfDocument& document, const InsightsReport& report);

} // namespace brisklane::server::pdf
