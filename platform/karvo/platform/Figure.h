// A recording (Recording.h) written as a vector file: PDF, SVG or EPS, through Cairo.
// - Geometry: every fill is the rectangle of its pixels, so the file rasterized again at its
//   resolution gives the recorded picture's pixels; a pixel is 72 / Dpi points (0.75 at 96).
// - Text: the glyphs of the very font files the raster used, at the raster's pen positions.
//   PDF and EPS embed subset fonts and map glyphs back to the text (searchable, copyable).
//   SVG keeps text as <text> elements naming the font family, each stretched to end where the
//   raster's text ends; with Outlines, the glyphs' outlines instead (what Cairo writes).
#pragma once

#include <karvo/platform/Recording.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

/// The vector file formats a recording can be written as.
enum class TFigureFormat { Pdf, Svg, Eps };

/// One thing of the picture a reader can reach: its pixels and what it says.
struct TFigureSymbol {
    TRect Rect;        ///< in the picture's pixels, right and bottom exclusive
    std::string Label; ///< the accessible name, e.g. "Liquid, 53.73 %"
};

/// What an SVG figure tells a screen reader; nothing when Kind is empty. The document gets a
/// role, this kind as its role description, Title and Description; the drawing itself is hidden
/// from the reader, and each symbol is an element of its own with its label.
struct TFigureDescription {
    std::string Kind;        ///< "bar chart"
    std::string Title;       ///< the document's <title>
    std::string Description; ///< its <desc>
    std::vector<TFigureSymbol> Symbols;
};

/// How a figure is written.
struct TFigureOptions {
    /// Pixels per inch of the page: sets its physical size and that of every line.
    double Dpi = 96;
    /// SVG only: glyph outlines instead of text elements.
    bool Outlines = false;
    /// SVG text only: the accessible description; PDF, EPS and SVG outlines leave it out.
    TFigureDescription Description = {};
};

/// Dots per inch a figure may be made at.
constexpr double MinFigureDpi = 1;
constexpr double MaxFigureDpi = 10000;

/// A figure that cannot be written: an empty picture, a resolution out of range, or the
/// library's failure.
class EFigureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file's bytes.
std::string FigureBytes(const TRecording& Picture, TFigureFormat Format,
                        const TFigureOptions& Options = {});

/// "pdf", "svg", "eps" for a format; the format of a name like these (any case), false when
/// there is none.
std::string_view FigureFormatName(TFigureFormat Format);

/// Text as XML (and HTML) character data or a quoted attribute value: markup characters
/// escaped, and every character XML cannot hold (controls, invalid UTF-8, noncharacters) shown
/// as U+FFFD. What a figure writes, and a page around one.
void AppendXmlText(std::string& Out, std::string_view Text);
bool FigureFormatOf(std::string_view Name, TFigureFormat& Format);

} // namespace karvo
