// Private to the canvas: faces found by fontconfig, sized and rendered by FreeType, all cached
// for the life of the process so that text, once used, opens no file and allocates nothing.
#pragma once

#include <karvo/platform/Font.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// FreeType's and HarfBuzz's own types, declared where they declare them.
struct FT_FaceRec_;
struct FT_SizeRec_;
struct hb_font_t;

namespace karvo {

// One rendered glyph: an 8-bit coverage bitmap placed relative to the pen on the baseline.
struct TGlyph {
    int Advance = 0; // hinted advance, whole pixels
    int Left = 0;    // bitmap's left column relative to the pen
    int Top = 0;     // bitmap's top row above the baseline
    int Width = 0;
    int Rows = 0;
    std::size_t Offset = 0; // of the coverage in the face's store
};

// A face at one pixel size (em size = ppem): cell metrics and a glyph cache filled on first use.
// The default face stands for a font that could not be found: it measures 0 and draws nothing.
class TFontFace {
public:
    TFontFace() = default;
    TFontFace(FT_FaceRec_* Face, int Ppem);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    bool Valid() const { return FFace != nullptr; }
    FT_FaceRec_* Handle() const { return FFace; }
    int Ppem() const { return FPpem; }
    // Hinted ascender rounded up and descender rounded down, both as positive pixel counts.
    int Ascent() const { return FAscent; }
    int Descent() const { return FDescent; }
    int Height() const { return FAscent + FDescent; }
    // Rows below the baseline (negative: above) where the underline and the strike-out
    // start, and their thickness.
    int UnderlineOffset() const { return FUnderlineOffset; }
    int StrikeOutOffset() const { return FStrikeOutOffset; }
    int LineThickness() const { return FLineThickness; }

    // Whether the face has a glyph of its own for Code (not the missing-glyph box).
    bool HasGlyph(char32_t Code) const;
    // The glyph, kept for later calls unless the cache is full (then valid until the next
    // Glyph or IndexedGlyph call).
    const TGlyph& Glyph(char32_t Code) const;
    // The face's glyph index for Code, 0 (the missing-glyph box) when it has none.
    unsigned GlyphIndex(char32_t Code) const;
    // The same by the face's glyph index, as the shaper gives it.
    const TGlyph& IndexedGlyph(unsigned Index) const;
    // Valid until the next Glyph or IndexedGlyph call.
    const std::uint8_t* Coverage(const TGlyph& G) const { return FCoverage.data() + G.Offset; }
    // The face for the shaper at this size, in 26.6 pixel units; made on first use, null
    // for the default face.
    hb_font_t* ShapingFont() const;

private:
    struct TShapingFontDeleter {
        void operator()(hb_font_t* Font) const;
    };
    struct TSizeDeleter {
        void operator()(FT_SizeRec_* Size) const;
    };

    // Renders glyph Index into G: kept (true) or, past the budget, in scratch memory.
    bool RenderKept(unsigned Index, TGlyph& G) const;
    TGlyph Render(unsigned Index) const;

    FT_FaceRec_* FFace = nullptr; // owned by the cache
    // This size's own scaled and hinted state: sizes of one face take turns without running
    // the font's size program again at every glyph.
    std::unique_ptr<FT_SizeRec_, TSizeDeleter> FSize;
    int FPpem = 0;
    int FAscent = 0;
    int FDescent = 0;
    int FUnderlineOffset = 0;
    int FStrikeOutOffset = 0;
    int FLineThickness = 1;
    mutable std::array<TGlyph, 128> FAscii{};
    mutable std::array<bool, 128> FAsciiLoaded{};
    mutable std::unordered_map<char32_t, TGlyph> FOther;
    mutable std::unordered_map<unsigned, TGlyph> FIndexed;
    // Coverage of the kept glyphs, then that of the glyph last rendered without being kept.
    mutable std::vector<std::uint8_t> FCoverage;
    mutable std::size_t FKeptCoverage = 0;
    mutable TGlyph FScratch;
    mutable std::unique_ptr<hb_font_t, TShapingFontDeleter> FShapingFont;
};

// What all faces together keep of their rendered glyphs is bounded: text in any number of
// distinct characters and sizes cannot grow the process without end. Glyphs past the bound
// are rendered on every use. Ordinary text (a few hundred glyphs at small sizes) stays far
// below it.
constexpr std::size_t MaxKeptGlyphBytes = std::size_t(64) << 20;
// Bytes that the kept glyphs use now.
std::size_t GlyphCacheBytes();

// The pixel em size of a point size at ScreenPixelsPerInch, rounded half away from zero
// (7 pt -> 9 px, 8 pt -> 11 px, 10 pt -> 13 px); at least 1 and at most MaxFontPixels.
constexpr int MaxFontPixels = 1024;
int FontPixels(int PointSize);

// The file and face index that Face was opened from, and its family name; an empty file for
// the default face.
struct TFaceSource {
    std::string_view File;
    int Index = 0;
    std::string_view Family;
    bool Bold = false;
    bool Italic = false;
};
TFaceSource FaceSource(const TFontFace& Face);

// Faces belong to the thread that found them, for as long as it runs. This number tells the
// calling thread's faces from any other's, so that a face kept from another thread is not used.
std::uint64_t FontCacheSerial();

// Whether the calling thread has read fontconfig's configuration: only when the faces kept in
// the user's cache folder (TFaceList) did not answer.
bool FontConfigurationRead();

// The face for Font's name, size and bold/italic style. "Arial" and "MS Sans Serif" are drawn
// with Liberation Sans; other names with fontconfig's match, else Liberation Sans.
const TFontFace& FindFontFace(const TFont& Font);
// The same face at Ppem pixels, whatever Font.Size says.
const TFontFace& FindFontFace(const TFont& Font, int Ppem);

// The face, at Primary's size, that draws Code where Primary has no glyph for it: the first
// of fontconfig's fonts, sorted by closeness to Primary's family and style, that covers Code.
// The default face when no font does. Each face is opened once; which face serves a code
// point is remembered for a bounded number of code points.
const TFontFace& FallbackFace(const TFontFace& Primary, char32_t Code);

} // namespace karvo
