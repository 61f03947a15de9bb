/*
 * Pairs each cairo and pango object with the call that releases it, so a unique_ptr frees it on
 * every way out, exceptions included. Wrap only a reference the caller owns: a borrowed one would
 * be released twice.
 */
#pragma once

#include <cairo.h>
#include <memory>
#include <pango/pango.h>

namespace brisklane::server::pdf {

/// Owning handles for the cairo and pango objects a page is drawn with.
struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
// The context holds its own reference to its surface, so the two handles may be destroyed in
// either order.
struct CairoContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
// Takes void* so that one deleter serves the font map, context and layout, which are all GObjects.
// unique_ptr skips it for null, which g_object_unref does not accept.
struct GObjectRelease {
    void operator()(void* object) const { g_object_unref(object); }
};
struct FontDescriptionRelease {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
struct AttrListRelease {
    void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, CairoContextRelease>;
using FontMapHandle = std::unique_ptr<PangoFontMap, GObjectRelease>;
using PangoContextHandle = std::unique_ptr<PangoContext, GObjectRelease>;
using LayoutHandle = std::unique_ptr<PangoLayout, GObjectRelease>;
using FontDescriptionHandle = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;
using AttrListHandle = std::unique_ptr<PangoAttrList, AttrListRelease>;

} // namespace brisklane::server::pdf
