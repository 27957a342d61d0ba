// A drawing surface with pen, brush, font and copy mode, following the conventions of the
// classic Windows device context to the pixel. Every operation is clipped to the surface:
// no coordinate, however large or negative, writes outside it.
#pragma once

#include <karvo/platform/Font.h>
#include <karvo/platform/Surface.h>
#include <karvo/platform/Types.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

namespace karvo {

/// How a pen combines with what is there: it only ever paints over it.
enum class TPenMode {
    pmCopy ///< the pen's colour replaces the pixel
};
using enum TPenMode;

/// A pen of width w > 1 paints, for every pixel that a 1-pixel pen would paint, the w x w
/// square centred on it (for even w the extra row and column lie above and left of it), so
/// wide lines have square ends and square corners.
struct TPen {
    TColor Color = clBlack; ///< of the lines and outlines
    int Width = 1;          ///< in logical pixels; below 1 draws as 1
    TPenMode Mode = pmCopy; ///< the only mode there is
};

/// Whether a brush fills, and how. A hatch paints 1-pixel lines in the brush's colour on an 8 x 8
/// cell repeated from the surface's device origin (so hatches of neighbouring shapes join up,
/// at any ratio 8 device pixels apart); its gaps keep what was there, so that a hatch drawn over
/// a solid fill shows both (HatchCellOf gives the cells).
enum class TBrushStyle {
    bsSolid,      ///< fills with the brush's colour
    bsClear,      ///< fills nothing: outlines and text cells leave the inside as it was
    bsHorizontal, ///< rows Y mod 8 = 0
    bsVertical,   ///< columns X mod 8 = 0
    bsFDiagonal,  ///< down to the right: X mod 8 = Y mod 8
    bsBDiagonal,  ///< up to the right: X mod 8 + Y mod 8 = 7
    bsCross,      ///< bsHorizontal and bsVertical
    bsDiagCross   ///< bsFDiagonal and bsBDiagonal
};
using enum TBrushStyle;

/// The hatch cell of a style (HatchInks reads it); 0 for bsSolid and bsClear, which are no
/// hatches.
constexpr THatchCell HatchCellOf(TBrushStyle Style) {
    switch (Style) {
    case bsHorizontal:
        return 0x00000000000000FF;
    case bsVertical:
        return 0x0101010101010101;
    case bsFDiagonal:
        return 0x8040201008040201;
    case bsBDiagonal:
        return 0x0102040810204080;
    case bsCross:
        return 0x01010101010101FF;
    case bsDiagCross:
        return 0x8142241818244281;
    case bsSolid:
    case bsClear:
        break;
    }
    return 0;
}

/// What fills rectangles, polygons and the cells behind text.
struct TBrush {
    TColor Color = clWhite;      ///< the fill colour, or the hatch's lines
    TBrushStyle Style = bsSolid; ///< solid, clear or a hatch
};

/// Raster operations of CopyRect and Draw.
enum class TCopyMode {
    cmBlackness, ///< every destination pixel black, whatever the source
    cmSrcInvert, ///< destination = source xor destination
    cmSrcCopy    ///< destination = source
};
constexpr TCopyMode BLACKNESS = TCopyMode::cmBlackness;
constexpr TCopyMode SRCINVERT = TCopyMode::cmSrcInvert;
constexpr TCopyMode SRCCOPY = TCopyMode::cmSrcCopy;

class TBitmap;
class TFontFace;

/// Device pixel ratio: how many device pixels one logical pixel spans (a HiDPI screen's 1.25,
/// 1.5, 2...). A canvas at a ratio r takes every coordinate, size and pen width in logical
/// pixels, as at r = 1, and draws at device resolution by these rules:
/// - Logical column x covers device columns [D(x), D(x + 1)), D(x) = floor(x r + 1/2) (rows
///   alike), so a logical rectangle [L, R) becomes [D(L), D(R)) and neighbours still tile.
/// - Fills, rectangle outlines, axis-parallel lines and the axis-parallel rectangles of Polygon
///   cover the device blocks of the logical pixels they cover at r = 1; a line or outline stays
///   at least one device pixel wide.
/// - Other lines and polygons are drawn at device resolution between the middle pixels of their
///   ends' blocks, floor((D(x) + D(x + 1)) / 2), with a pen of max(1, floor(w r + 1/2)).
/// - Text takes the font at r times its pixel size (rounded half up), its cell's top-left
///   corner at (D(X), D(Y)); TextWidth and TextHeight measure the logical font, so that what is
///   laid out by them does not depend on r.
/// - Copies move device pixels: CopyRect maps each rectangle by its own canvas's ratio, Draw
///   puts the graphic's device pixels at (D(X), D(Y)).
/// - The focus rectangle inverts the whole device block of each of its logical dots.
/// At r = 1 every rule gives the logical pixels themselves. A ratio is valid when finite, above
/// 0 and at most MaxDeviceRatio.
constexpr double MaxDeviceRatio = 8;
bool ValidDeviceRatio(double Ratio);
/// Ratio when valid; otherwise 1 for NaN, 0 or a negative ratio, MaxDeviceRatio above it.
double SaneDeviceRatio(double Ratio);
/// D(V) at a valid ratio; V is first held to +-2^40, far beyond any surface.
std::int64_t DeviceCoordinate(std::int64_t V, double Ratio);

/// Draws on a surface (a bitmap's, or a host's screen) with the current pen, brush and font.
class TCanvas {
public:
    /// A canvas on nothing: every operation draws nothing, measures still work.
    TCanvas();
    /// A canvas on Surface; Owner is the bitmap whose surface it is, if any.
    explicit TCanvas(TSurface& Surface, TBitmap* Owner = nullptr);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;                     ///< for lines and outlines
    TBrush Brush;                 ///< for fills and text cells
    TFont Font;                   ///< for TextOut and the measures
    TCopyMode CopyMode = SRCCOPY; ///< for CopyRect and Draw

    /// What it draws on; a canvas on nothing has an empty surface of its own.
    TSurface& Surface() { return *FSurface; }
    /// The kind of bitmap that a picture for this canvas is drawn in: its own bitmap's kind; on
    /// a view, banded unless set otherwise (a host drawing the tests' reference).
    TRasterKind BitmapKind() const;
    /// Sets BitmapKind on a view; a bitmap's canvas keeps its bitmap's kind.
    void SetBitmapKind(TRasterKind Kind) { FBitmapKind = Kind; }
    /// The current position: where MoveTo or the last LineTo left it.
    TPoint PenPos() const { return FPenPos; }

    /// The ratio the canvas draws at (see DeviceCoordinate); 1 by default. An invalid ratio is
    /// taken as SaneDeviceRatio makes it. A bitmap's canvas takes the bitmap's ratio: set it
    /// through TBitmap::SetDeviceRatio, which also sizes the pixels.
    double DeviceRatio() const { return FRatio; }
    void SetDeviceRatio(double Ratio); ///< see DeviceRatio

    /// Sets the current position.
    void MoveTo(int X, int Y);
    /// Draws with the pen from the current position to (X, Y), leaving (X, Y) itself unpainted,
    /// and makes (X, Y) the current position. A 1-pixel pen paints Bresenham's pixels (minor
    /// coordinate rounded half up, measured from the start), one per step along the major
    /// axis; a zero-length line paints nothing.
    void LineTo(int X, int Y);
    /// Corners in either order; the outline runs along columns min(X1, X2) and max(X1, X2) - 1
    /// and rows min(Y1, Y2) and max(Y1, Y2) - 1, all four corners painted, a wide pen centred
    /// on it. With a solid brush [min, max) in both directions is filled first, then outlined;
    /// a clear brush leaves the inside alone. Equal corners in either direction draw nothing.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    /// Every point is a vertex; the figure is closed, filled with the brush (the pixels whose
    /// centres, at integer coordinates, lie inside by the even-odd rule or on an edge) and then
    /// outlined with the pen as a closed chain of LineTo's, so every vertex is painted. The pen
    /// position does not move. Fewer than two points draw nothing.
    void Polygon(std::span<const TPoint> Points);
    /// As Polygon of a span: Polygon({{0, 0}, {4, 0}, {2, 3}}).
    void Polygon(std::initializer_list<TPoint> Points) { Polygon(std::span(Points)); }
    /// An open chain of LineTo's through every point, pen only; its last point is not painted
    /// (with a wide pen: no square around it). The pen position does not move.
    void Polyline(std::span<const TPoint> Points);
    /// As Polyline of a span: Polyline({{0, 0}, {4, 0}, {4, 3}}).
    void Polyline(std::initializer_list<TPoint> Points) { Polyline(std::span(Points)); }
    /// The keyboard focus indicator, a screen's alone (a recorded bitmap leaves it out): inverts
    /// (exclusive-or with white) every other pixel of Rect's outline, those with X + Y even, on
    /// columns Left and Right - 1 and rows Top and Bottom - 1 (right and bottom exclusive), each
    /// pixel once, corners included. Pen and brush are not used; drawing it twice restores every
    /// pixel. An empty Rect draws nothing.
    void DrawFocusRect(const TRect& Rect);
    /// Fills Rect (right and bottom exclusive) with the brush; no outline. A clear brush, or a
    /// rectangle with Right <= Left or Bottom <= Top, paints nothing.
    void FillRect(const TRect& Rect);
    /// (X, Y) is the top-left corner of the text's cell. With a solid brush the cell,
    /// TextWidth by TextHeight, is filled with the brush first; then the glyphs in Font.Color,
    /// antialiased (8-bit coverage blended onto what is there), on the baseline Y + ascent, in
    /// the order TextWidth describes. A fallback face's glyphs may reach outside the cell.
    void TextOut(int X, int Y, std::string_view Text);
    /// The advance width of a UTF-8 text in the current font, in pixels (a byte that is no
    /// valid UTF-8 stands for itself, Latin-1); 0 when the font has no face.
    /// - Text of ASCII, Latin, Greek, Cyrillic and common punctuation that the face has: the
    ///   sum of the hinted advances, glyph by glyph, without kerning.
    /// - Any other text is shaped as a whole: characters the face lacks come from the fallback
    ///   faces that fontconfig ranks after it, right-to-left runs are ordered by the Unicode
    ///   bidirectional algorithm (the paragraph's direction is that of its first strong letter,
    ///   left to right without one), and each run is shaped (joined, reordered, kerned). The
    ///   width is the sum of the shaped advances rounded once to whole pixels; glyphs sit at
    ///   their shaped positions rounded to whole pixels. Characters past the 65,536th are
    ///   neither measured nor drawn.
    int TextWidth(std::string_view Text);
    /// The cell height of the current font, in pixels: the hinted ascender rounded up minus the
    /// descender rounded down, whatever the text ("Arial" at 7 points: 9 + 2 = 11).
    int TextHeight(std::string_view Text);
    /// Copies SourceRect of Source onto Dest of this canvas, combining pixels by CopyMode. Both
    /// rectangles are clipped to their surfaces; a size difference copies the common part (no
    /// stretching); an empty or inverted rectangle copies nothing. Source may be this canvas,
    /// with overlapping rectangles. BLACKNESS needs no source: all of Dest on the surface turns
    /// black.
    void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect);
    /// Copies the whole of Graphic, all its device pixels, with its top-left corner at (X, Y), by
    /// CopyMode.
    void Draw(int X, int Y, TBitmap& Graphic);
    /// As Draw(0, 0, Graphic), for a caller that frees Graphic next: when this is the canvas of
    /// a bitmap of Graphic's size in device pixels and the copy would give exactly Graphic's pixels
    /// (CopyMode SRCCOPY, or SRCINVERT onto a bitmap black throughout), the two bitmaps exchange
    /// their pixels instead of copying them.
    void DrawDisposing(TBitmap& Graphic);

private:
    const TFontFace& Face();
    /// TextOut in device pixels, the cell's top-left corner at (X, Y).
    void DrawText(const TFontFace& Face, std::int64_t X, std::int64_t Y, std::string_view Text);
    /// DrawText on a recorded surface: glyph runs instead of pixels.
    void RecordedText(const TFontFace& Face, std::int64_t X, std::int64_t Y, std::string_view Text);
    void ScaledPolygon(std::span<const TPoint> Points);
    /// Fills [L, R) x [T, B), logical pixels, with a hatched brush (device pixels at a ratio).
    void HatchRect(std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B);

    TSurface* FSurface;
    TBitmap* FOwner = nullptr;
    TRasterKind FBitmapKind = TRasterKind::Banded; ///< on a view
    std::unique_ptr<TSurface> FNullSurface;
    TPoint FPenPos;
    double FRatio = 1;
    bool FScaled = false; ///< FRatio != 1
    /// The face last looked up, its face at the device ratio, and the font they were looked up
    /// for.
    const TFontFace* FFace = nullptr;
    std::uint64_t FFaceSerial = 0; ///< of the thread's faces FFace is one of
    const TFontFace* FDeviceFace = nullptr;
    TFont FFaceFont;
};

} // namespace karvo
