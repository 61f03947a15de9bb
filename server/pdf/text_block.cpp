/*
 * Lays out text with pango, measures it and later paints it through the document's cairo context.
 * The constructor sets font, width and line limits before the text; when pango reports that the
 * text was shortened, cutToFit tries shorter texts in the same layout and the winner is set for
 * good. Measuring comes last, so the sizes belong to the text that draw shows. A block borrows the
 * document's cairo context and must not outlive the document.
 */
#include "pdf/text_block.h"

#include "core/text.h"
#include "pdf/pdf_document.h"

#include <pango/pangocairo.h>
#include <string>
#include <vector>

namespace brisklane::server::pdf {

namespace {

// Noto Sans and DejaVu Sans both hold every currency sign a business may use (₦, ₵, £, €, …).
constexpr const char* kFontFamily = "Noto Sans, DejaVu Sans";

PangoAlignment pangoAlignment(Align align) {
    switch (align) {
    case Align::Centre:
        return PANGO_ALIGN_CENTER;
    case Align::Right:
        return PANGO_ALIGN_RIGHT;
    case Align::Left:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

void setText(PangoLayout* layout, const std::string& text) {
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
}

// The longest start of the text that, followed by "…", fits the layout's lines. Pango's own
// ellipsis keeps the hidden words behind the "…" in the PDF, where copying or searching the text
// finds them; cutting the text here makes the document hold what the page shows.
std::string cutToFit(PangoLayout* layout, const std::string& text) {
    // The attributes belong to the layout and are read only before the search below changes its
    // text.
    int count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &count);
    std::vector<std::size_t> cuts; // byte offsets between characters, never inside a cluster
    // Pango gives one entry per character and one for the end of the text, so i counts characters
    // while offset counts bytes. For "a€b" the offsets are 0, 1, 4 and 5; past the end, offset
    // becomes size + 1 and ends the loop.
    for (std::size_t i = 0, offset = 0;
         i < static_cast<std::size_t>(count) && offset <= text.size(); ++i) {
        if (attributes[i].is_cursor_position)
            cuts.push_back(offset);
        offset =
            offset < text.size()
                ? static_cast<std::size_t>(g_utf8_next_char(text.c_str() + offset) - text.c_str())
                : text.size() + 1;
    }
    if (cuts.empty())
        return "…";

    const auto candidate = [&](std::size_t cut) {
        std::string start = text.substr(0, cuts[cut]);
        // Spaces before the cut go, so "Blue " becomes "Blue…". If nothing but spaces is left,
        // npos + 1 wraps to 0 and the whole start is erased.
        start.erase(start.find_last_not_of(" \t\r\n") + 1);
        return start + "…";
    };
    // Binary search between a cut taken to fit and one known to be too long: the last cut is the
    // full text, which was already ellipsized. With 11 cuts the first try is cut 5. The layout is
    // left holding the last try, not the result, so the caller sets the text again.
    std::size_t fits = 0, tooLong = cuts.size() - 1;
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        setText(layout, candidate(middle));
        (pango_layout_is_ellipsized(layout) ? tooLong : fits) = middle;
    }
    return candidate(fits);
}

} // namespace

TextBlock::TextBlock(const PdfDocument& document, std::string_view text, const TextStyle& style,
                     double width)
    : m_cairo(document.cairo())
    , m_layout(pango_layout_new(document.pango()))
    , m_colour(style.colour) {
    PangoLayout* layout = m_layout.get();
    const FontDescriptionHandle font(pango_font_description_new());
    pango_font_description_set_family(font.get(), kFontFamily);
    pango_font_description_set_weight(font.get(),
                                      style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is not scaled by a font resolution, so size 9 stays 9 units of the page.
    pango_font_description_set_absolute_size(font.get(), style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());

    const AttrListHandle attributes(pango_attr_list_new());
    pango_attr_list_insert(attributes.get(), pango_attr_font_features_new("tnum 1"));
    pango_layout_set_attributes(layout, attributes.get());

    // Without a width none of these limits apply, and the text is never shortened.
    if (width > 0) {
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        // A negative height counts lines per paragraph, where a positive one would be a measure in
        // pango units.
        pango_layout_set_height(layout, -style.maxLines);
        pango_layout_set_alignment(layout, pangoAlignment(style.align));
    }
    // Pango expects valid UTF-8, and cutToFit steps through the bytes by their lead bytes.
    const std::string valid = withValidUtf8(text);
    setText(layout, valid);
    if (pango_layout_is_ellipsized(layout))
        setText(layout, cutToFit(layout, valid));

    int layoutWidth = 0, layoutHeight = 0;
    pango_layout_get_size(layout, &layoutWidth, &layoutHeight);
    // With a given width this is the full box, not the extent of the text inside it.
    m_width = width > 0 ? width : static_cast<double>(layoutWidth) / PANGO_SCALE;
    m_height = static_cast<double>(layoutHeight) / PANGO_SCALE;
}

void TextBlock::draw(double x, double y) const {
    // Set on each draw, since other drawing on the shared context changes its colour.
    setColour(m_cairo, m_colour);
    cairo_move_to(m_cairo, x, y);
    pango_cairo_show_layout(m_cairo, m_layout.get());
}

} // namespace brisklane::server::pdf
