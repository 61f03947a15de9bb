#pragma once

#include "pdf/cairo_handles.h"
#include "pdf/pdf_palette.h"

#include <string_view>

namespace brisklane::server::pdf {

class PdfDocument;

enum class Align { Left, Centre, Right };

/// How a piece of text looks on the page.
struct TextStyle {
    double size = 9.5; // points
    bool bold = false;
    Rgb colour = palette::kText;
    Align align = Align::Left;
    int maxLines = 1; // wrapped at word boundaries; past this, the last line ends with "…"
};

/// Text laid out once, so that it can be measured before it is placed, then drawn. Figures are
/// tabular, so numbers line up in columns.
class TextBlock {
public:
    /// Laid out in the given width; a width of 0 gives the text its natural width on one line.
    TextBlock(const PdfDocument& document, std::string_view text, const TextStyle& style,
              double width = 0);

    double width() const { return m_width; }
    double height() const { return m_height; }
    /// Draws the block with its top-left corner at (x, y).
    void draw(double x, double y) const;

private:
    cairo_t* m_cairo;
    LayoutHandle m_layout;
    Rgb m_colour;
    double m_width = 0;
    double m_height = 0;
};

} // namespace brisklane::server::pdf
