#include "FontCache_p.h"

#include "FaceList_p.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace karvo {

namespace {

// Rounds a 26.6 value to whole pixels.
int Pixels26(FT_Pos V, bool Up) {
    return static_cast<int>(Up ? (V + 63) >> 6 : V >> 6); // arithmetic shift floors
}

struct TLibraryDeleter {
    void operator()(FT_Library L) const { FT_Done_FreeType(L); }
};
struct TFaceDeleter {
    void operator()(FT_Face F) const { FT_Done_Face(F); }
};
struct TConfigDeleter {
    void operator()(FcConfig* C) const { FcConfigDestroy(C); }
};
struct TPatternDeleter {
    void operator()(FcPattern* P) const { FcPatternDestroy(P); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;
struct TFontSetDeleter {
    void operator()(FcFontSet* S) const { FcFontSetDestroy(S); }
};

// Which face serves a code point is remembered for at most this many code points per primary
// face; past it the sorted fonts are searched again (no file is opened twice either way).
constexpr std::size_t MaxRememberedFallbacks = 4096;

// fontconfig and HarfBuzz make process-wide state (fontconfig's folder names, object tables and
// default languages, HarfBuzz's default language) on first use and publish it with atomics that
// ThreadSanitizer cannot see, neither library being instrumented. HarfBuzz's is made once, by
// the first font cache of the process; fontconfig's by the first configuration loaded, alone,
// with one match, before any other thread loads its own.
void MakeHarfBuzzState() {
    static std::once_flag Once;
    std::call_once(Once, [] { hb_language_get_default(); });
}

std::unique_ptr<FcConfig, TConfigDeleter> LoadFontconfig() {
    static std::once_flag Once;
    std::unique_ptr<FcConfig, TConfigDeleter> Config;
    std::call_once(Once, [&Config] {
        Config.reset(FcInitLoadConfigAndFonts());
        const TPattern Pattern(FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans")));
        if (!Config || !Pattern) return;
        FcConfigSubstitute(Config.get(), Pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(Pattern.get());
        FcResult Result = FcResultNoMatch;
        const TPattern Found(FcFontMatch(Config.get(), Pattern.get(), &Result));
    });
    if (!Config) Config.reset(FcInitLoadConfigAndFonts());
    return Config;
}

// Everything text needs for the life of the thread: the FreeType library, the fontconfig
// configuration, the opened faces and the sized faces, each found once. fontconfig's
// configuration is read only when the list of faces kept from earlier processes does not
// answer: a family not in it, or a character that needs a fallback.
class TFontCache {
public:
    TFontCache() : Serial(++Made) {
        FT_Library L = nullptr;
        if (FT_Init_FreeType(&L) == 0) FLibrary.reset(L);
        MakeHarfBuzzState();
    }

    // Tells this cache from every other, also from one that later takes its memory.
    const std::uint64_t Serial;

    const TFontFace& Find(const TFont& Font, int Ppem) {
        const TFontStyles Style = Font.Style & (fsBold | fsItalic);
        // Keyed by pixel size: the many point sizes that give one pixel size share an entry.
        for (const TNamedSize& N : FNamedSizes)
            if (N.Ppem == Ppem && N.Style == Style && N.Name == Font.Name) return *N.Face;
        const TFontFace* Face = &FNone;
        if (FT_Face F = FaceFor(Font.Name, Style)) Face = &Sized(F, Ppem);
        FNamedSizes.push_back({Font.Name, Ppem, Style, Face});
        return *Face;
    }

    TFaceSource Source(FT_Face F) const {
        for (const TOpenFace& O : FOpenFaces)
            if (O.Face.get() == F)
                return {O.Path, O.Index, F->family_name ? F->family_name : "",
                        (F->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                        (F->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
        return {};
    }

    const TFontFace& Fallback(const TFontFace& Primary, char32_t Code) {
        FT_Face F = FallbackFace(Primary.Handle(), Code);
        return F ? Sized(F, Primary.Ppem()) : FNone;
    }

    bool ConfigRead() const { return FConfigRead; }

private:
    struct TOpenFace {
        std::string Path;
        int Index;
        std::unique_ptr<FT_FaceRec_, TFaceDeleter> Face;
    };
    struct TNamedFace {
        std::string Name;
        TFontStyles Style;
        FT_Face Face;
    };
    struct TSizedFace {
        FT_Face Face;
        int Ppem;
        std::unique_ptr<TFontFace> Sized;
    };
    struct TNamedSize {
        std::string Name;
        int Ppem;
        TFontStyles Style;
        const TFontFace* Face;
    };
    // The fonts that may stand in for a primary face, best first, and the choices made so far.
    struct TFallbacks {
        FT_Face Primary;
        std::unique_ptr<FcFontSet, TFontSetDeleter> Sorted;
        std::unordered_map<char32_t, FT_Face> Chosen;
    };

    FT_Face FallbackFace(FT_Face Primary, char32_t Code) {
        if (!Primary) return nullptr;
        TFallbacks& List = FallbacksOf(Primary);
        if (auto It = List.Chosen.find(Code); It != List.Chosen.end()) return It->second;
        FT_Face Found = nullptr;
        for (int I = 0; List.Sorted && I < List.Sorted->nfont && !Found; ++I) {
            FcPattern* P = List.Sorted->fonts[I];
            FcCharSet* Chars = nullptr;
            FcChar8* File = nullptr;
            int Index = 0;
            if (FcPatternGetCharSet(P, FC_CHARSET, 0, &Chars) != FcResultMatch ||
                !FcCharSetHasChar(Chars, Code) ||
                FcPatternGetString(P, FC_FILE, 0, &File) != FcResultMatch)
                continue;
            FcPatternGetInteger(P, FC_INDEX, 0, &Index);
            Found = Open(reinterpret_cast<const char*>(File), Index);
            if (Found && (Found == Primary || FT_Get_Char_Index(Found, Code) == 0)) Found = nullptr;
        }
        if (List.Chosen.size() < MaxRememberedFallbacks) List.Chosen.emplace(Code, Found);
        return Found;
    }

    TFallbacks& FallbacksOf(FT_Face Primary) {
        for (TFallbacks& L : FFallbacks)
            if (L.Primary == Primary) return L;
        TFallbacks& L = FFallbacks.emplace_back(TFallbacks{Primary, nullptr, {}});
        TFontStyles Style = 0;
        if (Primary->style_flags & FT_STYLE_FLAG_BOLD) Style |= fsBold;
        if (Primary->style_flags & FT_STYLE_FLAG_ITALIC) Style |= fsItalic;
        TPattern Pattern = PatternFor(Primary->family_name ? Primary->family_name : "", Style);
        FcResult Result = FcResultNoMatch;
        if (Pattern) L.Sorted.reset(FcFontSort(Config(), Pattern.get(), FcTrue, nullptr, &Result));
        return L;
    }

    static bool SameName(std::string_view A, std::string_view B) {
        return A.size() == B.size() &&
               std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
                   return std::tolower(static_cast<unsigned char>(X)) ==
                          std::tolower(static_cast<unsigned char>(Y));
               });
    }

    // The face of a family name and bold/italic style, or null when none can be opened.
    FT_Face FaceFor(const std::string& Name, TFontStyles Style) {
        for (const TNamedFace& N : FNamedFaces)
            if (N.Style == Style && N.Name == Name) return N.Face;
        const char* Stand = "Liberation Sans";
        const bool Mapped = SameName(Name, "Arial") || SameName(Name, "MS Sans Serif");
        FT_Face F = Match(Mapped ? Stand : Name.c_str(), Style);
        if (!F && !Mapped) F = Match(Stand, Style);
        // Text is left out from now on; said once in the process, not at every paint or thread.
        static std::atomic<bool> ReportedNone{false};
        if (!F && !ReportedNone.exchange(true))
            std::fprintf(stderr, "karvo: no font found for \"%s\"; text is left out\n",
                         Name.c_str());
        FNamedFaces.push_back({Name, Style, F});
        return F;
    }

    // A fontconfig request for a family and bold/italic style, substituted as for a match.
    TPattern PatternFor(const char* Family, TFontStyles Style) {
        if (!FLibrary || !Config()) return nullptr;
        TPattern Pattern(FcPatternCreate());
        if (!Pattern) return nullptr;
        FcPatternAddString(Pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(Family));
        FcPatternAddInteger(Pattern.get(), FC_WEIGHT,
                            Style & fsBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(Pattern.get(), FC_SLANT,
                            Style & fsItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcConfigSubstitute(Config(), Pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(Pattern.get());
        return Pattern;
    }

    // The configuration, read on first use.
    FcConfig* Config() {
        if (!FConfigRead) {
            FConfigRead = true;
            FConfig = LoadFontconfig();
        }
        return FConfig.get();
    }

    FT_Face Match(const char* Family, TFontStyles Style) {
        // A face the list names but that no longer opens is asked of fontconfig again.
        if (const std::optional<TFaceChoice> Kept = FFaceList.Find(Family, Style))
            if (FT_Face F = Open(Kept->File, Kept->Index)) return F;
        TPattern Pattern = PatternFor(Family, Style);
        if (!Pattern) return nullptr;
        FcResult Result = FcResultNoMatch;
        TPattern Found(FcFontMatch(Config(), Pattern.get(), &Result));
        FcChar8* File = nullptr;
        int Index = 0;
        if (!Found || FcPatternGetString(Found.get(), FC_FILE, 0, &File) != FcResultMatch)
            return nullptr;
        FcPatternGetInteger(Found.get(), FC_INDEX, 0, &Index);
        const std::string Path = reinterpret_cast<const char*>(File);
        FT_Face F = Open(Path, Index);
        if (F) FFaceList.Remember(Family, Style, {Path, Index}, Config());
        return F;
    }

    FT_Face Open(const std::string& Path, int Index) {
        for (const TOpenFace& O : FOpenFaces)
            if (O.Index == Index && O.Path == Path) return O.Face.get();
        FT_Face F = nullptr;
        std::unique_ptr<FT_FaceRec_, TFaceDeleter> Owner;
        if (FT_New_Face(FLibrary.get(), Path.c_str(), Index, &F) == 0 && F) Owner.reset(F);
        // A file that fails is remembered too, so that it is tried once.
        if (Owner && !FT_IS_SCALABLE(F)) Owner.reset();
        FOpenFaces.push_back({Path, Index, std::move(Owner)});
        return FOpenFaces.back().Face.get();
    }

    const TFontFace& Sized(FT_Face F, int Ppem) {
        for (const TSizedFace& S : FSizedFaces)
            if (S.Face == F && S.Ppem == Ppem) return *S.Sized;
        FSizedFaces.push_back({F, Ppem, std::make_unique<TFontFace>(F, Ppem)});
        return *FSizedFaces.back().Sized;
    }

    // Declared in the order of dependence: destroyed faces first, the library last.
    std::unique_ptr<FT_LibraryRec_, TLibraryDeleter> FLibrary;
    std::unique_ptr<FcConfig, TConfigDeleter> FConfig;
    bool FConfigRead = false;
    TFaceList FFaceList;
    std::vector<TOpenFace> FOpenFaces;
    std::vector<TNamedFace> FNamedFaces;
    std::vector<TSizedFace> FSizedFaces;
    std::vector<TNamedSize> FNamedSizes;
    std::vector<TFallbacks> FFallbacks;
    TFontFace FNone;
    static inline std::atomic<std::uint64_t> Made{0};
};

// Each thread has its own FreeType library, faces and glyphs, so that charts paint on several
// threads at once without a lock: FreeType's objects are not to be shared between threads.
TFontCache& Cache() {
    thread_local TFontCache Instance;
    return Instance;
}

} // namespace

int FontPixels(int PointSize) {
    // MulDiv(|Size|, 96, 72), rounded half away from zero.
    const long long Points = std::llabs(static_cast<long long>(PointSize));
    const long long Px = (Points * ScreenPixelsPerInch + 36) / 72;
    return static_cast<int>(std::clamp<long long>(Px, 1, MaxFontPixels));
}

TFontFace::TFontFace(FT_FaceRec_* Face, int Ppem) : FFace(Face), FPpem(Ppem) {
    FT_Size Size = nullptr;
    if (FFace && FT_New_Size(FFace, &Size) == 0) FSize.reset(Size);
    if (!FSize || FT_Activate_Size(Size) != 0 ||
        FT_Set_Pixel_Sizes(FFace, 0, static_cast<FT_UInt>(FPpem)) != 0) {
        FSize.reset();
        FFace = nullptr;
        return;
    }
    const FT_Size_Metrics& M = FFace->size->metrics;
    FAscent = Pixels26(M.ascender, true);
    FDescent = -Pixels26(M.descender, false);
    // Underline and strike-out from the font's own tables, scaled to this size.
    const auto Scale = [&](FT_Short Units) {
        return Pixels26(FT_MulFix(Units, M.y_scale) + 32, false);
    };
    FLineThickness = std::max(1, Scale(FFace->underline_thickness));
    FUnderlineOffset = std::max(1, -Scale(FFace->underline_position));
    const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
    FStrikeOutOffset = Os2 && Os2->yStrikeoutPosition > 0 ? -Scale(Os2->yStrikeoutPosition)
                                                          : -std::max(1, FAscent / 3);
}

namespace {

// Bytes that the glyphs kept by all faces of this thread use; see MaxKeptGlyphBytes.
thread_local std::size_t KeptGlyphBytes = 0;

} // namespace

std::size_t GlyphCacheBytes() {
    return KeptGlyphBytes;
}

TFontFace::~TFontFace() = default;

void TFontFace::TSizeDeleter::operator()(FT_SizeRec_* Size) const {
    FT_Done_Size(Size);
}

void TFontFace::TShapingFontDeleter::operator()(hb_font_t* Font) const {
    hb_font_destroy(Font);
}

hb_font_t* TFontFace::ShapingFont() const {
    if (!FShapingFont && FFace) {
        // Tables are read through the FreeType face: no file is opened again.
        hb_face_t* Face = hb_ft_face_create_referenced(FFace);
        FShapingFont.reset(hb_font_create(Face));
        hb_face_destroy(Face);
        hb_font_set_scale(FShapingFont.get(), FPpem * 64, FPpem * 64);
        hb_font_set_ppem(FShapingFont.get(), static_cast<unsigned>(FPpem),
                         static_cast<unsigned>(FPpem));
    }
    return FShapingFont.get();
}

bool TFontFace::HasGlyph(char32_t Code) const {
    return FFace && FT_Get_Char_Index(FFace, Code) != 0;
}

const TGlyph& TFontFace::Glyph(char32_t Code) const {
    const bool Ascii = Code < FAscii.size();
    if (Ascii && FAsciiLoaded[Code]) return FAscii[Code];
    if (!Ascii)
        if (auto It = FOther.find(Code); It != FOther.end()) return It->second;
    TGlyph G;
    if (!RenderKept(FFace ? FT_Get_Char_Index(FFace, Code) : 0, G)) return FScratch;
    if (!Ascii) return FOther.emplace(Code, G).first->second;
    FAscii[Code] = G;
    FAsciiLoaded[Code] = true;
    return FAscii[Code];
}

unsigned TFontFace::GlyphIndex(char32_t Code) const {
    return FFace ? FT_Get_Char_Index(FFace, Code) : 0;
}

const TGlyph& TFontFace::IndexedGlyph(unsigned Index) const {
    if (auto It = FIndexed.find(Index); It != FIndexed.end()) return It->second;
    TGlyph G;
    if (!RenderKept(Index, G)) return FScratch;
    return FIndexed.emplace(Index, G).first->second;
}

bool TFontFace::RenderKept(unsigned Index, TGlyph& G) const {
    // The glyph last rendered without being kept is no longer needed.
    FCoverage.resize(FKeptCoverage);
    G = Render(Index);
    const std::size_t Cost = FCoverage.size() - FKeptCoverage + sizeof(TGlyph) + 32;
    if (KeptGlyphBytes + Cost > MaxKeptGlyphBytes) {
        // Past the budget the glyph is drawn from scratch memory, rendered again on every use.
        FScratch = G;
        return false;
    }
    KeptGlyphBytes += Cost;
    FKeptCoverage = FCoverage.size();
    return true;
}

TGlyph TFontFace::Render(unsigned Index) const {
    TGlyph G;
    if (!FFace) return G;
    // Sizes share one FreeType face; select this one before loading.
    if (FT_Activate_Size(FSize.get()) != 0) return G;
    if (FT_Load_Glyph(FFace, Index, FT_LOAD_DEFAULT | FT_LOAD_RENDER) != 0) return G;
    const FT_GlyphSlot Slot = FFace->glyph;
    G.Advance = Pixels26(Slot->advance.x + 32, false);
    const FT_Bitmap& B = Slot->bitmap;
    if (B.pixel_mode != FT_PIXEL_MODE_GRAY || B.width == 0 || B.rows == 0) return G;
    G.Left = Slot->bitmap_left;
    G.Top = Slot->bitmap_top;
    G.Width = static_cast<int>(B.width);
    G.Rows = static_cast<int>(B.rows);
    G.Offset = FCoverage.size();
    FCoverage.resize(G.Offset + std::size_t(G.Width) * G.Rows);
    for (int Y = 0; Y < G.Rows; ++Y) {
        const unsigned char* Src = B.pitch >= 0
                                       ? B.buffer + std::ptrdiff_t(Y) * B.pitch
                                       : B.buffer + std::ptrdiff_t(G.Rows - 1 - Y) * -B.pitch;
        std::copy_n(Src, G.Width, FCoverage.begin() + G.Offset + std::size_t(Y) * G.Width);
    }
    return G;
}

std::uint64_t FontCacheSerial() {
    return Cache().Serial;
}

bool FontConfigurationRead() {
    return Cache().ConfigRead();
}

const TFontFace& FindFontFace(const TFont& Font) {
    return Cache().Find(Font, FontPixels(Font.Size));
}

const TFontFace& FindFontFace(const TFont& Font, int Ppem) {
    return Cache().Find(Font, std::clamp(Ppem, 1, MaxFontPixels));
}

TFaceSource FaceSource(const TFontFace& Face) {
    return Face.Valid() ? Cache().Source(Face.Handle()) : TFaceSource{};
}

const TFontFace& FallbackFace(const TFontFace& Primary, char32_t Code) {
    return Cache().Fallback(Primary, Code);
}

} // namespace karvo
