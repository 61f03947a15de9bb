#pragma once

#include "pdf/insights_report.h"

#include <string_view>
#include <vector>

namespace brisklane::server::pdf {

class PdfDocument;

/// Draws one bar per day from the cursor across the page's width, `height` points tall with its
/// axis labels, and moves the cursor below it. A period without sales draws the empty axes and
/// says so.
void drawDailySalesChart(PdfDocument& document, const std::vector<DailySales>& days,
                         std::string_view currencySymbol, double height);

} // namespace brisklane::server::pdf
