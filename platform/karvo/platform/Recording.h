// What a canvas drew, kept as steps instead of pixels: the picture of a recorded bitmap
// (TRasterKind::Recorded), which a vector file is written from (Figure.h).
//
// Every step is in the bitmap's pixels (logical ones at device ratio 1) and covers exactly the
// pixels the raster targets would paint: lines, outlines, polygons and the cells behind text
// are recorded as the filled rectangles of those pixels (a 1-pixel line is a 1-pixel-wide
// rectangle, never a hairline), so a file replayed from them rasterizes to the same picture.
// Text is recorded as glyph runs: the face's file, its pixel size, glyph ids and the pen
// positions the raster drew them at, with the text they came from.
// What only a screen shows is not recorded: the focus rectangle is left out, and a host's value
// tip or pressed state is never drawn on a recorded bitmap.
#pragma once

#include <karvo/platform/Surface.h>
#include <karvo/platform/Types.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace karvo {

/// What a recorded picture cannot take: reading or writing its pixels, copying raster pixels onto
/// it, an exclusive-or of two drawn pictures.
class ENotRecordable : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// [Left, Right) x [Top, Bottom) in one colour.
struct TRecordedFill {
    TRect Rect;       ///< in the bitmap's pixels
    TPixel Color = 0; ///< the colour it is filled with
};

/// The pixels of Rect that an 8 x 8 hatch cell paints, in one colour; the rest stay as they
/// were. The cell repeats from Origin: pixel (X, Y) is painted when HatchInks(Cell, X - Origin.X,
/// Y - Origin.Y), so a copy that moves the rectangle moves the hatch with it.
struct TRecordedHatch {
    TRect Rect;          ///< in the bitmap's pixels
    THatchCell Cell = 0; ///< the hatch's lines
    TPoint Origin;       ///< where a cell starts, 0 to 7 each: moved by copies, mod 8
    TPixel Color = 0;    ///< of the lines
    /// Whether pixel (X, Y) of Rect takes Color.
    bool Inks(int X, int Y) const {
        return HatchInks(Cell, std::int64_t(X) - Origin.X, std::int64_t(Y) - Origin.Y);
    }
};

/// A font file and face index as FreeType opened it, and the family it names.
struct TRecordedFace {
    std::string File;    ///< the font file's path
    int Index = 0;       ///< the face's index in that file
    std::string Family;  ///< the family name the face gives
    bool Bold = false;   ///< the face is a bold one (its style flags say so)
    bool Italic = false; ///< the face is an italic one (its style flags say so)
    /// The same face: one entry of TRecording::Faces each.
    bool operator==(const TRecordedFace&) const = default;
};

/// A glyph with its pen position on the baseline, in pixels, and the first character of its
/// run's text that it was shaped from (counted in characters).
struct TRecordedGlyph {
    unsigned Index = 0; ///< the glyph id in the face
    int X = 0;          ///< the pen position
    int Y = 0;          ///< the baseline
    int Char = 0;       ///< the first character shaped into it
};

/// Glyphs of one face at one size, left to right as drawn, and the text (valid UTF-8) they
/// were shaped from.
struct TRecordedText {
    int Face = 0;                       ///< into TRecording::Faces
    int Ppem = 0;                       ///< em size in pixels
    TPixel Color = 0;                   ///< of the glyphs
    TRect Ink;                          ///< the text's cell and every glyph's raster box
    TRect Clip;                         ///< what of it shows: the part on the surface, or copied
    int End = 0;                        ///< the pen position after the last glyph
    std::string Text;                   ///< what the glyphs were shaped from
    std::vector<TRecordedGlyph> Glyphs; ///< left to right, as drawn
};

using TRecordedStep = std::variant<TRecordedFill, TRecordedText, TRecordedHatch>;

/// A picture as the steps that paint it, in the order drawn, on a black surface of its size.
class TRecording {
public:
    int Width() const { return FWidth; }   ///< in pixels
    int Height() const { return FHeight; } ///< in pixels
    /// What was drawn, oldest first: each step paints over those before it.
    const std::vector<TRecordedStep>& Steps() const { return FSteps; }
    /// The faces that the text steps name by number.
    const std::vector<TRecordedFace>& Faces() const { return FFaces; }

    /// An empty picture of this size: black throughout, as a new bitmap is.
    void Reset(int Width, int Height);
    /// Paints a rectangle on the surface; one that covers it all replaces every step before.
    void Fill(const TRect& Rect, TPixel Color);
    /// Paints the pixels of a rectangle on the surface that Cell paints (cells from the origin).
    void Hatch(const TRect& Rect, THatchCell Cell, TPixel Color);
    /// The face's number in Faces(), added when new.
    int FaceNumber(const TRecordedFace& Face);
    /// Adds a run of glyphs, its Clip cut to the surface; a run that shows nothing is dropped.
    void AddText(TRecordedText Text);
    /// Paints From's rectangle Source (on From's surface) with its top-left corner at (X, Y):
    /// what a copy of its pixels gives. From may be this recording.
    void Copy(const TRecording& From, const TRect& Source, int X, int Y);
    /// The colour of every pixel, when the recording is one fill of the whole surface.
    std::optional<TPixel> Uniform() const;
    /// Places From's whole picture with its top-left corner at (X, Y), growing this one to hold
    /// it (black where nothing was drawn): a page of several recordings.
    void Place(const TRecording& From, int X, int Y);

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TRecordedStep> FSteps;
    std::vector<TRecordedFace> FFaces;
};

/// The recording of a recorded bitmap's surface; null for any other surface.
const TRecording* RecordingOf(TSurface& Surface);

} // namespace karvo
