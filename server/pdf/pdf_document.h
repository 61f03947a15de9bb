#pragma once

#include "pdf/cairo_handles.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace brisklane::server::pdf {

/// The size of a document's pages and the room kept free around their content, in points.
struct PageSetup {
    double width = 0;
    double height = 0;
    double margin = 0;
    /// Kept free above the bottom margin for the footer.
    double footerHeight = 0;
};

inline constexpr PageSetup kA4Page{595.28, 841.89, 42, 22};

/// A PDF document kept in memory, in points. Content flows down the page between the margins
/// from a cursor; a page break draws the page's footer and starts the next page at its top.
/// Documents share one set of fonts and take turns with it: a document made while another exists
/// waits until that one has been destroyed, so a thread makes one document at a time.
class PdfDocument {
public:
    /// The footer of one page, drawn below the content area when the page is done.
    using Footer = std::function<void(PdfDocument&, int pageNumber)>;

    /// A document whose metadata names its title and author; without a footer, pages have none.
    PdfDocument(std::string_view title, std::string_view author, Footer footer,
                const PageSetup& page = kA4Page);
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    cairo_t* cairo() const { return m_cairo.get(); }
    PangoContext* pango() const { return m_pango.get(); }

    const PageSetup& page() const { return m_page; }
    double left() const { return m_page.margin; }
    double right() const { return m_page.width - m_page.margin; }
    double width() const { return right() - left(); }
    /// The lowest point content may reach on a page.
    double bottom() const { return m_page.height - m_page.margin - m_page.footerHeight; }

    double cursor() const { return m_cursor; }
    void advance(double height) { m_cursor += height; }
    /// Whether a block of this height fits below the cursor on this page.
    bool fits(double height) const { return m_cursor + height <= bottom(); }
    /// Starts a new page unless a block of this height fits below the cursor.
    void keepTogether(double height);
    void breakPage();

    /// The finished document's bytes; the document takes no more drawing.
    std::string finish();

private:
    void endPage();

    std::string m_bytes;
    // Held from the first pango object made with the shared fonts until the last is released.
    std::unique_lock<std::mutex> m_fontsTurn;
    SurfaceHandle m_surface;
    ContextHandle m_cairo;
    PangoContextHandle m_pango;
    Footer m_footer;
    PageSetup m_page;
    int m_pageNumber = 1;
    double m_cursor;
};

} // namespace brisklane::server::pdf
