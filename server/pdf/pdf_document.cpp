#include "pdf/pdf_document.h"

#include "core/text.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <stdexcept>

namespace brisklane::server::pdf {

namespace {

cairo_status_t appendBytes(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Text measured for print: one unit is one point (pango assumes 96 per inch otherwise), and
// metrics are unhinted, so that widths do not depend on a screen's pixel grid.
PangoContextHandle printContext(PangoFontMap* fonts, cairo_t* cr) {
    PangoContextHandle context(pango_font_map_create_context(fonts));
    pango_cairo_update_context(cr, context.get());
    pango_cairo_context_set_resolution(context.get(), 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
    return context;
}

// The fonts pango has found and shaped stay in its font map, which makes every document after the
// first one cheap; one map is not safe to use from two threads at once, hence the turn.
struct SharedFonts {
    std::mutex turn;
    FontMapHandle map{pango_cairo_font_map_new()};
};

SharedFonts& sharedFonts() {
    static SharedFonts fonts;
    return fonts;
}

} // namespace

PdfDocument::PdfDocument(std::string_view title, std::string_view author, Footer footer,
                         const PageSetup& page)
    : m_fontsTurn(sharedFonts().turn)
    , m_surface(cairo_pdf_surface_create_for_stream(appendBytes, &m_bytes, page.width, page.height))
    , m_cairo(cairo_create(m_surface.get()))
    , m_pango(printContext(sharedFonts().map.get(), m_cairo.get()))
    , m_footer(std::move(footer))
    , m_page(page)
    , m_cursor(page.margin) {
    cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_TITLE,
                                   withValidUtf8(title).c_str());
    cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_AUTHOR,
                                   withValidUtf8(author).c_str());
    cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_CREATOR, "Brisklane");
}

void PdfDocument::keepTogether(double height) {
    if (!fits(height))
        breakPage();
}

void PdfDocument::breakPage() {
    endPage();
    cairo_show_page(m_cairo.get());
    ++m_pageNumber;
    m_cursor = m_page.margin;
}

std::string PdfDocument::finish() {
    endPage();
    const bool drawn = cairo_status(m_cairo.get()) == CAIRO_STATUS_SUCCESS;
    m_cairo.reset();
    cairo_surface_finish(m_surface.get());
    if (!drawn || cairo_surface_status(m_surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("The PDF document could not be drawn.");
    return std::move(m_bytes);
}

void PdfDocument::endPage() {
    if (!m_footer)
        return;
    cairo_save(m_cairo.get());
    m_footer(*this, m_pageNumber);
    cairo_restore(m_cairo.get());
}

} // namespace brisklane::server::pdf
