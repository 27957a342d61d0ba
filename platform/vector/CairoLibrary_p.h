// Private to the figure writers: Cairo, opened the first time a figure needs it.
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>

namespace karvo {

// Every Cairo function the figures call.
#define KARVO_CAIRO_FUNCTIONS(F)                                                                   \
    F(cairo_clip)                                                                                  \
    F(cairo_create)                                                                                \
    F(cairo_destroy)                                                                               \
    F(cairo_fill)                                                                                  \
    F(cairo_font_face_destroy)                                                                     \
    F(cairo_font_face_reference)                                                                   \
    F(cairo_font_face_set_user_data)                                                               \
    F(cairo_ft_font_face_create_for_ft_face)                                                       \
    F(cairo_ft_font_face_create_for_pattern)                                                       \
    F(cairo_glyph_extents)                                                                         \
    F(cairo_matrix_init_translate)                                                                 \
    F(cairo_pattern_create_for_surface)                                                            \
    F(cairo_pattern_destroy)                                                                       \
    F(cairo_pattern_set_extend)                                                                    \
    F(cairo_pattern_set_matrix)                                                                    \
    F(cairo_pdf_surface_create_for_stream)                                                         \
    F(cairo_ps_surface_create_for_stream)                                                          \
    F(cairo_ps_surface_set_eps)                                                                    \
    F(cairo_recording_surface_create)                                                              \
    F(cairo_rectangle)                                                                             \
    F(cairo_restore)                                                                               \
    F(cairo_save)                                                                                  \
    F(cairo_scale)                                                                                 \
    F(cairo_set_font_face)                                                                         \
    F(cairo_set_font_size)                                                                         \
    F(cairo_set_source)                                                                            \
    F(cairo_set_source_rgb)                                                                        \
    F(cairo_show_glyphs)                                                                           \
    F(cairo_show_text_glyphs)                                                                      \
    F(cairo_status)                                                                                \
    F(cairo_status_to_string)                                                                      \
    F(cairo_surface_destroy)                                                                       \
    F(cairo_surface_finish)                                                                        \
    F(cairo_surface_status)                                                                        \
    F(cairo_svg_surface_create_for_stream)                                                         \
    F(cairo_svg_surface_restrict_to_version)

// Cairo's functions, looked up in libcairo.so.2 when a figure first needs them: a chart written
// as PNG then loads neither Cairo nor the dozen libraries it brings (X11, glib, pixman), which
// were a quarter of the render tool's start-up.
struct TCairoLibrary {
// Each listed name becomes a pointer member with the type Cairo's own header declares:
// F(cairo_clip) gives decltype(&::cairo_clip) cairo_clip = nullptr, so that Cairo().cairo_clip(C)
// reads and is type-checked like a direct call. The leading :: is needed because the member has
// the function's own name, and without it the declaration would refer to itself. The operand of
// decltype is never evaluated, so these declarations need the headers but make no link-time
// reference to libcairo. The macro's parameter must stay a bare function name, since Load() also
// turns the same list entry into the string it gives to dlsym.
#define KARVO_CAIRO_POINTER(Name) decltype(&::Name) Name = nullptr;
    // The same list declares the pointers here and fills them in Load(), so a function added to it
    // gets both its member and its lookup, while a call through Cairo() to one not listed fails to
    // compile. Load() stops at the first name it can't find, which leaves that pointer and those
    // after it null; Cairo() then throws instead of returning the table, so its callers never see
    // a half-filled one. Keep the members plain pointers: one with a destructor of its own would
    // make TLoaded no longer trivially destructible, and the table could be gone before the last
    // face is freed at exit.
    KARVO_CAIRO_FUNCTIONS(KARVO_CAIRO_POINTER)
#undef KARVO_CAIRO_POINTER
};

// The library, opened once for the process; EFigureError, naming why, where it cannot be.
const TCairoLibrary& Cairo();

} // namespace karvo
