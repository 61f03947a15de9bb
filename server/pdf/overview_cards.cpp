/*
 * Draws three statistic cards in a row, in two passes. The first builds a layout for each card,
 * which measures its texts for the common card width, and keeps the greatest height. The second
 * draws all of them at that height and then moves the cursor past the row. No page break is asked
 * for here, so the row has to fit where the cursor stands.
 */
#include "pdf/overview_cards.h"

#include "pdf/figure_text.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_shapes.h"
#include "pdf/text_block.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::pdf {

namespace {

constexpr double kGap = 12;
constexpr double kPadding = 12;
constexpr double kValueGap = 5;      // between the title row and the value
constexpr double kComparisonGap = 3; // between the value and the comparison line
constexpr double kValueSize = 17;
constexpr double kSmallestValueSize = 9;
constexpr double kBadgePaddingX = 4.5;
constexpr double kBadgePaddingY = 2;
constexpr TextStyle kBadgeStyle{.size = 7.5, .bold = true};

// The texts arrive fully formatted. An empty change means no badge at all, which differs from a
// change of 0, shown as "+0%".
struct StatCard {
    std::string title;
    std::string value;
    std::string comparison;
    std::optional<double> change;
};

// A card laid out for its width before anything is drawn, so that all three share one height.
class CardLayout {
public:
    // The badge is built first because the title gives up room for it: the badge's width, its
    // padding on both sides and 6 points between them. The title row is at least as high as a
    // sample badge, whether or not this card has one.
    CardLayout(const PdfDocument& document, const StatCard& card, double width)
        : m_badge(badgeOf(document, card.change))
        , m_title(document, card.title, {.size = 8.5, .colour = palette::kTextMuted},
                  inner(width) - (m_badge ? m_badge->width() + 2 * kBadgePaddingX + 6 : 0))
        , m_value(fittedValue(document, card.value, inner(width)))
        , m_comparison(document, card.comparison,
                       {.size = 8, .colour = palette::kTextMuted, .maxLines = 2}, inner(width))
        , m_titleRowHeight(
              std::max(m_title.height(),
                       TextBlock(document, "+0%", kBadgeStyle).height() + 2 * kBadgePaddingY))
        , m_positive(card.change.value_or(0) >= 0) {}

    // Adds up the same parts and gaps that draw() steps through, so the two must be changed
    // together.
    double height() const {
        return 2 * kPadding + m_titleRowHeight + kValueGap + m_value.height() + kComparisonGap +
               m_comparison.height();
    }

    // The height is passed in rather than taken from height(), as a shorter card is stretched to
    // match the tallest. The contents stay at the top and the spare room ends up at the bottom.
    void draw(cairo_t* cr, double x, double y, double width, double height) const {
        roundedRectangle(cr, x, y, width, height, 8);
        setColour(cr, palette::kSurfaceTint);
        // Keeps the path, so that the border is stroked along the same outline; a plain fill would
        // clear it.
        cairo_fill_preserve(cr);
        setColour(cr, palette::kBorder);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);

        double top = y + kPadding;
        m_title.draw(x + kPadding, top + (m_titleRowHeight - m_title.height()) / 2);
        if (m_badge)
            drawBadge(cr, x + width - kPadding, top);
        top += m_titleRowHeight + kValueGap;
        m_value.draw(x + kPadding, top);
        top += m_value.height() + kComparisonGap;
        m_comparison.draw(x + kPadding, top);
    }

private:
    static double inner(double width) { return width - 2 * kPadding; }

    // The text is built without a width limit, so the badge is as wide as its percentage needs.
    static std::optional<TextBlock> badgeOf(const PdfDocument& document,
                                            std::optional<double> change) {
        if (!change)
            return std::nullopt;
        TextStyle style = kBadgeStyle;
        style.colour = *change >= 0 ? palette::kSuccess : palette::kDanger;
        return TextBlock(document, percentChangeText(*change), style);
    }

    // The value on one line: a long amount is set smaller rather than cut.
    static TextBlock fittedValue(const PdfDocument& document, const std::string& value,
                                 double width) {
        TextStyle style{.size = kValueSize, .bold = true};
        // Measures without a width limit and goes down from 17 in half points, to 9 at the lowest.
        // Text still too wide at 9 is left to the width given to the final block.
        while (style.size > kSmallestValueSize && TextBlock(document, value, style).width() > width)
            style.size -= 0.5;
        return TextBlock(document, value, style, width);
    }

    // A pill at the right end of the title row, green for a rise and red for a fall.
    void drawBadge(cairo_t* cr, double right, double top) const {
        // Reads m_badge without checking it, so it may be called only when there is one; draw()
        // makes sure of that. The pill grows leftwards from the right edge, and a radius of half
        // its height makes its ends round.
        const double width = m_badge->width() + 2 * kBadgePaddingX;
        const double height = m_badge->height() + 2 * kBadgePaddingY;
        const double y = top + (m_titleRowHeight - height) / 2;
        roundedRectangle(cr, right - width, y, width, height, height / 2);
        setColour(cr, m_positive ? palette::kSuccessSoft : palette::kDangerSoft);
        cairo_fill(cr);
        m_badge->draw(right - width + kBadgePaddingX, y + kBadgePaddingY);
    }

    // The order of these members matters: m_title reads m_badge, and m_titleRowHeight reads
    // m_title while being initialised.
    std::optional<TextBlock> m_badge;
    TextBlock m_title;
    TextBlock m_value;
    TextBlock m_comparison;
    double m_titleRowHeight; // the same with or without a badge, so the values line up
    // Picks the badge's background; a change of exactly 0 counts as a rise, as it does for the
    // text colour.
    bool m_positive;
};

} // namespace

void drawOverviewCards(PdfDocument& document, const InsightsReport& report) {
    const std::string& symbol = report.currencySymbol;
    const auto versus = [](const std::string& figure) { return "vs " + figure + " yesterday"; };
    // Transactions are compared in words only: their change is left empty, so that card has no
    // badge.
    const std::array<StatCard, 3> cards{{
        {"Sales today", moneyText(report.today.grossSales, symbol),
         versus(moneyText(report.yesterday.grossSales, symbol)), report.salesChangePercent},
        {"Profit today", moneyText(report.today.profit, symbol),
         versus(moneyText(report.yesterday.profit, symbol)), report.profitChangePercent},
        {"Transactions", quantityText(static_cast<double>(report.today.transactionCount)),
         versus(quantityText(static_cast<double>(report.yesterday.transactionCount))),
         std::nullopt},
    }};

    // Three cards have two gaps between them: a width of 500 points gives (500 - 24) / 3, about
    // 158.7 points a card.
    const double width = (document.width() - 2 * kGap) / cards.size();
    std::vector<CardLayout> layouts;
    double height = 0;
    for (const auto& card : cards) {
        layouts.emplace_back(document, card, width);
        // The final height is known only once every card has been laid out, which is why drawing
        // waits for a second loop.
        height = std::max(height, layouts.back().height());
    }
    for (std::size_t i = 0; i < layouts.size(); ++i)
        layouts[i].draw(document.cairo(), document.left() + i * (width + kGap), document.cursor(),
                        width, height);
    document.advance(height);
}

} // namespace brisklane::server::pdf
