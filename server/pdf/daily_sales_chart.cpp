/*
 * Turns a list of daily totals into a bar chart at the document's cursor. The scale comes first,
 * from the highest finite value; the tick labels are built next, because the widest of them
 * decides where the plot starts; grid lines, bars and day labels follow. A scale whose top is zero
 * stands for a period without sales and switches the bars off. The cursor moves once, at the end,
 * and room on the page is not checked here, so the caller has to reserve it.
 */
#include "pdf/daily_sales_chart.h"

#include "pdf/figure_text.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_shapes.h"
#include "pdf/text_block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace brisklane::server::pdf {

namespace {

constexpr double kTopRoom = 6;    // half a tick label above the top grid line
constexpr double kDayLabels = 14; // the row of day labels under the bars
constexpr double kLabelGap = 6;
constexpr int kGridSteps = 4;
// Being a double, it keeps the division by it fractional, so that std::ceil can round up: 30 days
// give 4.29, hence every 5th day.
constexpr double kMostDayLabels = 7;

constexpr TextStyle kAxisStyle{.size = 7, .colour = palette::kTextFaint};

// The vertical scale: a round step between grid lines, and the top of the axis.
struct Scale {
    double step = 0;
    double top = 0;
};

// 1, 2, 2.5 or 5 times a power of ten, so that every grid line has a short, round label.
double roundStep(double rough) {
    // Needs a rough value above zero, as the logarithm has no finite result otherwise. For 300 the
    // power is 100, and 5 is the first multiple that reaches it, giving 500; for 700 none does,
    // and the last return gives 1000.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double multiple : {1.0, 2.0, 2.5, 5.0})
        if (rough <= multiple * power)
            return multiple * power;
    return 10 * power;
}

Scale scaleFor(const std::vector<DailySales>& days) {
    double highest = 0;
    for (const auto& day : days)
        if (std::isfinite(day.grossSales))
            highest = std::max(highest, day.grossSales);
    // The zero scale also keeps roundStep from being called with zero.
    if (highest <= 0)
        return {};
    // The step is rounded up, so there are at most kGridSteps steps: a highest day of 1200 gives a
    // step of 500 and a top of 1500, three steps.
    const double step = roundStep(highest / kGridSteps);
    return {step, step * std::ceil(highest / step)};
}

// Axis labels stay short: "₦250k", "₦1.5M".
std::string axisMoney(double value, std::string_view symbol) {
    constexpr std::array<std::pair<double, const char*>, 3> units{
        {{1e9, "B"}, {1e6, "M"}, {1e3, "k"}}};
    // Largest unit first, so the first match wins: 1500000 becomes "1.5M", not "1,500k".
    for (const auto& [size, suffix] : units)
        if (value >= size)
            return std::string(symbol) + quantityText(value / size) + suffix;
    return std::string(symbol) + quantityText(value);
}

// "2026-12-05" as "5 Dec"; any other text as it is.
std::string dayLabel(const std::string& day) {
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int year = 0, month = 0, date = 0;
    // The month is checked because it picks an entry of the array; the date is printed as it was
    // read.
    if (std::sscanf(day.c_str(), "%4d-%2d-%2d", &year, &month, &date) != 3 || month < 1 ||
        month > 12)
        return day;
    return std::to_string(date) + " " + months[static_cast<std::size_t>(month - 1)];
}

} // namespace

void drawDailySalesChart(PdfDocument& document, const std::vector<DailySales>& days,
                         std::string_view currencySymbol, double height) {
    cairo_t* cr = document.cairo();
    const Scale scale = scaleFor(days);
    // Rounded, since the division may land just beside a whole number. Without sales it is 0,
    // which still leaves one label, for zero.
    const int gridLines = scale.top > 0 ? static_cast<int>(std::lround(scale.top / scale.step)) : 0;

    std::vector<TextBlock> tickLabels;
    double labelWidth = 0;
    for (int i = 0; i <= gridLines; ++i) {
        tickLabels.emplace_back(document, axisMoney(i * scale.step, currencySymbol), kAxisStyle);
        labelWidth = std::max(labelWidth, tickLabels.back().width());
    }

    const double plotLeft = document.left() + labelWidth + kLabelGap;
    const double plotRight = document.right();
    const double plotTop = document.cursor() + kTopRoom;
    const double plotBottom = document.cursor() + height - kDayLabels;
    const double plotHeight = plotBottom - plotTop;

    for (int i = 0; i <= gridLines; ++i) {
        const double y = plotBottom - (gridLines > 0 ? plotHeight * i / gridLines : 0);
        if (i > 0)
            drawLine(cr, plotLeft, y, plotRight, y, 0.5, palette::kBorder);
        const TextBlock& label = tickLabels[static_cast<std::size_t>(i)];
        label.draw(plotLeft - kLabelGap - label.width(), y - label.height() / 2);
    }

    const double slot = days.empty() ? 0 : (plotRight - plotLeft) / days.size();
    const double barWidth = std::min(slot * 0.7, 18.0);
    // The bars gather in one path and are filled together after the loop.
    setColour(cr, palette::kAccent);
    for (std::size_t i = 0; i < days.size() && scale.top > 0; ++i) {
        const double value = std::isfinite(days[i].grossSales) ? days[i].grossSales : 0;
        if (value <= 0)
            continue;
        // A small day still shows as a sliver rather than vanishing.
        const double barHeight = std::max(plotHeight * value / scale.top, 0.75);
        cairo_rectangle(cr, plotLeft + i * slot + (slot - barWidth) / 2, plotBottom - barHeight,
                        barWidth, barHeight);
    }
    cairo_fill(cr);
    drawLine(cr, plotLeft, plotBottom, plotRight, plotBottom, 0.8, palette::kBorderStrong);

    // Every few days, counted back from the last, so the latest day is always named.
    const std::size_t every =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(days.size() / kMostDayLabels)));
    for (std::size_t i = 0; i < days.size(); ++i) {
        // With 30 days and a step of 5 this names indexes 4, 9, 14, 19, 24 and 29.
        if ((days.size() - 1 - i) % every != 0)
            continue;
        const TextBlock label(document, dayLabel(days[i].day), kAxisStyle);
        const double centred = plotLeft + (i + 0.5) * slot - label.width() / 2;
        // Labels at the edges are pushed inwards; on the left they may reach under the tick
        // labels.
        label.draw(std::clamp(centred, document.left(), plotRight - label.width()), plotBottom + 3);
    }

    if (scale.top <= 0) {
        TextStyle note = kAxisStyle;
        note.size = 9;
        note.align = Align::Centre;
        const TextBlock empty(document, "No sales in this period.", note, plotRight - plotLeft);
        empty.draw(plotLeft, plotTop + (plotHeight - empty.height()) / 2);
    }
    document.advance(height);
}

} // namespace brisklane::server::pdf
