/*
 * Lays out the whole insights report from top to bottom and returns it as PDF bytes. Every section
 * draws at the document's cursor and advances it by the height used, so the order of the calls is
 * the order on the page. Sections measure their text before drawing and ask keepTogether() for
 * room, which may start a new page. Footers are not part of that flow: the document calls back for
 * one whenever a page ends, including the last page in finish().
 */
#include "pdf/insights_pdf.h"

#include "pdf/daily_sales_chart.h"
#include "pdf/figure_text.h"
#include "pdf/overview_cards.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_picture.h"
#include "pdf/pdf_shapes.h"
#include "pdf/pdf_table.h"
#include "pdf/text_block.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace brisklane::server::pdf {

namespace {

constexpr const char* kTitle = "Sales & insights";
constexpr double kLogoBox = 44;
constexpr int kLogoPixels = 176; // four pixels a point: sharp in print
constexpr double kGeneratedWidth = 130;
constexpr double kSectionGap = 26;
constexpr double kChartHeight = 150;

// Only the word after the count changes: "Last 1 day: " but "Last 30 days: ", followed by both
// dates as they were given.
std::string periodText(const InsightsReport& report) {
    return "Last " + std::to_string(report.days) + (report.days == 1 ? " day: " : " days: ") +
           report.periodFrom + " to " + report.periodTo;
}

// Runs from endPage(), between a save and a restore of the cairo state, so its colours and line
// widths don't leak into the page. It draws below bottom() and must leave the cursor alone and not
// break the page, as a break would call the footer again.
void drawFooter(PdfDocument& document, int page, const std::string& businessName) {
    const double y = document.bottom() + 10;
    drawLine(document.cairo(), document.left(), y, document.right(), y, 0.5, palette::kBorder);
    TextStyle style{.size = 7.5, .colour = palette::kTextFaint};
    // The name gets the width less 90 points and the page number 80, which keeps 10 points between
    // them. Without a business name the title stands alone, with no separator.
    const TextBlock source(document, businessName.empty() ? kTitle : businessName + " · " + kTitle,
                           style, document.width() - 90);
    style.align = Align::Right;
    const TextBlock number(document, "Page " + std::to_string(page), style, 80);
    source.draw(document.left(), y + 5);
    number.draw(document.right() - number.width(), y + 5);
}

// The logo and business name on the left, the time the report was made on the right, and an
// accent rule under them.
void drawLetterhead(PdfDocument& document, const InsightsReport& report) {
    // An empty handle, from a missing logo or a failed decoding, closes the gap on the left: the
    // name then starts at the margin instead of 56 points further in.
    const SurfaceHandle logo =
        report.logo ? decodePicture(*report.logo, kLogoPixels) : SurfaceHandle();
    const double nameLeft = document.left() + (logo ? kLogoBox + 12 : 0);
    // What is left after the 130 points of the time stamp and a gap of 16; a long name wraps
    // within that, up to two lines.
    const TextBlock name(document, report.businessName, {.size = 15, .bold = true, .maxLines = 2},
                         document.right() - kGeneratedWidth - 16 - nameLeft);
    const TextBlock generatedLabel(
        document, "Generated", {.size = 7.5, .colour = palette::kTextFaint, .align = Align::Right},
        kGeneratedWidth);
    const TextBlock generated(document, report.generatedAt,
                              {.size = 9, .colour = palette::kTextMuted, .align = Align::Right},
                              kGeneratedWidth);

    const double stamp = generatedLabel.height() + generated.height();
    // The tallest of logo, name and time stamp sets the row's height, and the others are centred
    // in it. With a logo the row is at least 44 points high; a stamp 20 points high would then
    // start 12 points down.
    const double height = std::max({logo ? kLogoBox : 0.0, name.height(), stamp});
    const double top = document.cursor();
    if (logo)
        drawPictureFitted(document.cairo(), logo.get(), document.left(),
                          top + (height - kLogoBox) / 2, kLogoBox, kLogoBox);
    name.draw(nameLeft, top + (height - name.height()) / 2);
    const double stampTop = top + (height - stamp) / 2;
    generatedLabel.draw(document.right() - kGeneratedWidth, stampTop);
    generated.draw(document.right() - kGeneratedWidth, stampTop + generatedLabel.height());
    // The cursor has to pass the row first, because the rule below is drawn at the cursor.
    document.advance(height + 12);

    drawLine(document.cairo(), document.left(), document.cursor(), document.right(),
             document.cursor(), 1.5, palette::kAccent);
    document.advance(20);
}

// Both blocks are measured as they are built, so each advance uses the real text height plus a
// fixed gap.
void drawTitle(PdfDocument& document, const InsightsReport& report) {
    const TextBlock title(document, kTitle, {.size = 22, .bold = true}, document.width());
    const TextBlock period(document, periodText(report),
                           {.size = 10, .colour = palette::kTextMuted}, document.width());
    title.draw(document.left(), document.cursor());
    document.advance(title.height() + 2);
    period.draw(document.left(), document.cursor());
    document.advance(period.height() + 18);
}

// A section's title, a note under it when there is one, and a figure at the right of the title.
class SectionHeading {
public:
    SectionHeading(const PdfDocument& document, const std::string& title,
                   const std::string& note = {}, const std::string& aside = {})
        : m_aside(document, aside,
                  {.size = 9.5, .bold = true, .colour = palette::kTextMuted, .align = Align::Right},
                  document.width() / 2)
        , m_title(document, title, {.size = 12.5, .bold = true},
                  document.width() - (aside.empty() ? 0 : m_aside.width() + 12)) {
        // Left unset when there is no note, so that height() and draw() skip it instead of
        // reserving an empty line.
        if (!note.empty())
            m_note.emplace(document, note, TextStyle{.size = 8.5, .colour = palette::kTextMuted},
                           document.width());
    }

    // The final 8 points are the gap to the content below. Callers use this height to reserve room
    // and draw() advances by it, so a change here reaches both.
    double height() const { return m_title.height() + (m_note ? m_note->height() : 0) + 8; }

    void draw(PdfDocument& document) const {
        const double top = document.cursor();
        m_title.draw(document.left(), top);
        m_aside.draw(document.right() - m_aside.width(),
                     top + (m_title.height() - m_aside.height()) / 2);
        if (m_note)
            m_note->draw(document.left(), top + m_title.height());
        document.advance(height());
    }

private:
    // Must stay declared before m_title: members are initialised in this order, and the title's
    // width is worked out from m_aside.width().
    TextBlock m_aside;
    TextBlock m_title;
    std::optional<TextBlock> m_note;
};

// Days that aren't finite count as 0, as they do in the chart. A negative day lowers the total
// although it gets no bar.
void drawDailySales(PdfDocument& document, const InsightsReport& report) {
    double total = 0;
    for (const auto& day : report.daily)
        total += std::isfinite(day.grossSales) ? day.grossSales : 0;
    // The gap goes before the page check: if that breaks the page, the cursor returns to the top
    // margin and the gap disappears with the old page.
    document.advance(kSectionGap);
    const SectionHeading heading(document, "Daily sales", "Gross sales of each day in the period.",
                                 "Total " + moneyText(total, report.currencySymbol));
    // Heading and chart are asked for together, so a break moves both and doesn't leave the
    // heading alone at the foot of a page.
    document.keepTogether(heading.height() + kChartHeight);
    heading.draw(document);
    document.advance(4);
    drawDailySalesChart(document, report.daily, report.currencySymbol, kChartHeight);
}

// A titled table; an empty one is a single line saying so. Its heading is repeated, marked as
// continued, on every further page the table runs onto.
void drawListSection(PdfDocument& document, const std::string& title, const std::string& note,
                     const std::vector<TableColumn>& columns, const std::vector<TableRow>& rows,
                     const std::string& emptyText) {
    document.advance(kSectionGap);
    const SectionHeading heading(document, title, note);
    const TextBlock empty(document, emptyText, {.size = 9.5, .colour = palette::kTextMuted},
                          document.width());
    // Asks only for the heading and the start of the table, not for all rows, since a long table
    // may run on over several pages. An empty list needs just its one line.
    document.keepTogether(heading.height() +
                          (rows.empty() ? empty.height() : tableStartHeight(rows.size())));
    heading.draw(document);
    if (rows.empty()) {
        empty.draw(document.left(), document.cursor());
        document.advance(empty.height());
        return;
    }
    // The continued heading is built anew without the note, so it is shorter than the first one.
    drawTable(document, columns, rows,
              [&] { SectionHeading(document, title + " (continued)").draw(document); });
}

// The rank is the position in the list plus one, so the products must arrive already sorted;
// nothing is reordered here. Each row's cells have to follow the order of the columns.
void drawProductSection(PdfDocument& document, const std::string& title, const std::string& note,
                        const std::vector<ProductMovement>& products, Rgb quantityColour) {
    const std::vector<TableColumn> columns{{"#", 0.8, Align::Right},
                                           {"Product", 5.2, Align::Left},
                                           {"Qty sold", 1.5, Align::Right},
                                           {"Last sold", 2.2, Align::Right}};
    std::vector<TableRow> rows;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto& product = products[i];
        rows.push_back({{std::to_string(i + 1), palette::kTextFaint},
                        {product.name, palette::kText},
                        {quantityText(product.qtySold), quantityColour},
                        product.lastSoldAt ? TableCell{*product.lastSoldAt, palette::kTextMuted}
                                           : TableCell{"never sold", palette::kTextFaint}});
    }
    drawListSection(document, title, note, columns, rows, "Nothing here yet.");
}

// The lines are taken as already chosen; no alert level is compared here. A stock of zero or below
// is shown in the danger colour, anything above it in the warning colour.
void drawLowStock(PdfDocument& document, const std::vector<StockLine>& lines) {
    const std::vector<TableColumn> columns{{"Product", 7.7, Align::Left},
                                           {"Stock left", 2, Align::Right}};
    std::vector<TableRow> rows;
    for (const auto& line : lines)
        rows.push_back({{line.name, palette::kText},
                        {quantityText(line.stockQty),
                         line.stockQty > 0 ? palette::kWarning : palette::kDanger}});
    drawListSection(document, "Low stock", "Products at or below their low-stock alert level.",
                    columns, rows, "Nothing is low on stock.");
}

} // namespace

std::string renderInsightsPdf(const InsightsReport& report) {
    // The footer keeps a reference to the report, which is valid for as long as needed because the
    // document is local to this function.
    PdfDocument document(kTitle, report.businessName, [&report](PdfDocument& doc, int page) {
        drawFooter(doc, page, report.businessName);
    });
    drawLetterhead(document, report);
    drawTitle(document, report);
    drawOverviewCards(document, report);
    drawDailySales(document, report);
    const std::string days = std::to_string(report.days);
    drawProductSection(document, "Top-selling products",
                       "Most units sold in the last " + days + " days.", report.topProducts,
                       palette::kAccentStrong);
    drawProductSection(document, "Slow movers",
                       "Fewest units sold in the last " + days +
                           " days: plan a clearance or reorder.",
                       report.slowMovers, palette::kTextMuted);
    drawLowStock(document, report.lowStock);
    // Has to come last: it draws the final footer and closes the surface, and it throws if cairo
    // reported an error at any point.
    return document.finish();
}

} // namespace brisklane::server::pdf
