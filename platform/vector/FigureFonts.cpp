#include "FigureFonts_p.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-subset.h>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace karvo {

namespace {

// FreeType wants a face made or ended under one lock per library.
std::mutex& FaceLock() {
    static std::mutex Lock;
    return Lock;
}

// The library of the faces made here: Cairo may hold a face until the process ends.
FT_Library Library() {
    static FT_Library Made = [] {
        FT_Library L = nullptr;
        return FT_Init_FreeType(&L) == 0 ? L : nullptr;
    }();
    return Made;
}

template <auto Destroy> struct THbDeleter {
    template <typename T> void operator()(T* P) const { Destroy(P); }
};
using THbBlob = std::unique_ptr<hb_blob_t, THbDeleter<hb_blob_destroy>>;
using THbFace = std::unique_ptr<hb_face_t, THbDeleter<hb_face_destroy>>;

// HarfBuzz's subsetter, opened the first time a figure embeds a font: a megabyte of library
// that a process writing PNGs would map and relocate for nothing. It works on the faces of the
// HarfBuzz already loaded.
struct TSubsetter {
    decltype(&hb_subset_input_create_or_fail) InputCreate = nullptr;
    decltype(&hb_subset_input_destroy) InputDestroy = nullptr;
    decltype(&hb_subset_input_glyph_set) GlyphSet = nullptr;
    decltype(&hb_subset_input_unicode_set) UnicodeSet = nullptr;
    decltype(&hb_subset_input_set) InputSet = nullptr;
    decltype(&hb_subset_input_set_flags) SetFlags = nullptr;
    decltype(&hb_subset_or_fail) Subset = nullptr;
};

// Null where the library or a function of it is missing: a face is then embedded as its file has it.
const TSubsetter* Subsetter() {
    static const TSubsetter* const Loaded = []() -> const TSubsetter* {
        // Never closed: it is as cheap to keep as the HarfBuzz it extends.
        void* Handle = dlopen("libharfbuzz-subset.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!Handle) return nullptr;
        static TSubsetter S;
        const auto Find = [&](auto& Function, const char* Name) {
            Function = reinterpret_cast<std::remove_reference_t<decltype(Function)>>(
                dlsym(Handle, Name));
            return Function != nullptr;
        };
        const bool All = Find(S.InputCreate, "hb_subset_input_create_or_fail") &&
                         Find(S.InputDestroy, "hb_subset_input_destroy") &&
                         Find(S.GlyphSet, "hb_subset_input_glyph_set") &&
                         Find(S.UnicodeSet, "hb_subset_input_unicode_set") &&
                         Find(S.InputSet, "hb_subset_input_set") &&
                         Find(S.SetFlags, "hb_subset_input_set_flags") &&
                         Find(S.Subset, "hb_subset_or_fail");
        return All ? &S : nullptr;
    }();
    return Loaded;
}

struct TInputDeleter {
    void operator()(hb_subset_input_t* P) const { Subsetter()->InputDestroy(P); }
};
using THbInput = std::unique_ptr<hb_subset_input_t, TInputDeleter>;

// Every glyph (at its own index) and every character of the face, with names kept and the
// hinting and the layout tables (the glyphs are shaped already) left out; null on failure.
THbBlob UnhintedBytes(const std::string& File, int Index) {
    const TSubsetter* const Hb = Subsetter();
    if (!Hb) return nullptr;
    THbBlob Bytes(hb_blob_create_from_file_or_fail(File.c_str()));
    if (!Bytes || Index < 0) return nullptr;
    const THbFace Face(hb_face_create(Bytes.get(), unsigned(Index)));
    const THbInput In(Hb->InputCreate());
    const unsigned Glyphs = hb_face_get_glyph_count(Face.get());
    if (!In || Glyphs == 0) return nullptr;
    hb_set_add_range(Hb->GlyphSet(In.get()), 0, Glyphs - 1);
    hb_face_collect_unicodes(Face.get(), Hb->UnicodeSet(In.get()));
    hb_set_invert(Hb->InputSet(In.get(), HB_SUBSET_SETS_NAME_ID));
    hb_set_invert(Hb->InputSet(In.get(), HB_SUBSET_SETS_NAME_LANG_ID));
    hb_set_t* Drop = Hb->InputSet(In.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* Tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "morx"})
        hb_set_add(Drop, hb_tag_from_string(Tag, 4));
    Hb->SetFlags(In.get(), HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_RETAIN_GIDS |
                                            HB_SUBSET_FLAGS_NAME_LEGACY |
                                            HB_SUBSET_FLAGS_NOTDEF_OUTLINE |
                                            HB_SUBSET_FLAGS_GLYPH_NAMES);
    const THbFace Subset(Hb->Subset(Face.get(), In.get()));
    if (!Subset) return nullptr;
    THbBlob Out(hb_face_reference_blob(Subset.get()));
    return hb_blob_get_length(Out.get()) > 0 ? std::move(Out) : nullptr;
}

// A FreeType face over bytes it keeps; Cairo ends it when it lets go of the face.
class TMemoryFace {
public:
    explicit TMemoryFace(THbBlob Bytes) : FBytes(std::move(Bytes)) {
        unsigned Length = 0;
        const char* Data = hb_blob_get_data(FBytes.get(), &Length);
        const std::lock_guard Guard(FaceLock());
        if (Library() && FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(Data),
                                            FT_Long(Length), 0, &FFace) != 0)
            FFace = nullptr;
    }
    ~TMemoryFace() {
        const std::lock_guard Guard(FaceLock());
        if (FFace) FT_Done_Face(FFace);
    }
    TMemoryFace(const TMemoryFace&) = delete;
    TMemoryFace& operator=(const TMemoryFace&) = delete;

    FT_Face Face() const { return FFace; }

private:
    THbBlob FBytes;
    FT_Face FFace = nullptr;
};

const cairo_user_data_key_t MemoryFaceKey{};

void EndMemoryFace(void* Face) {
    std::unique_ptr<TMemoryFace>(static_cast<TMemoryFace*>(Face)).reset();
}

// Null where the face cannot be made without its hinting.
cairo_font_face_t* MakeUnhinted(const std::string& File, int Index) {
    THbBlob Bytes = UnhintedBytes(File, Index);
    if (!Bytes) return nullptr;
    auto Memory = std::make_unique<TMemoryFace>(std::move(Bytes));
    if (!Memory->Face()) return nullptr;
    cairo_font_face_t* Face = Cairo().cairo_ft_font_face_create_for_ft_face(Memory->Face(), 0);
    if (Cairo().cairo_font_face_set_user_data(Face, &MemoryFaceKey, Memory.get(), EndMemoryFace) !=
        CAIRO_STATUS_SUCCESS) {
        Cairo().cairo_font_face_destroy(Face);
        return nullptr;
    }
    Memory.release(); // Cairo's now: EndMemoryFace ends it
    return Face;
}

cairo_font_face_t* FileFace(const std::string& File, int Index) {
    FcPattern* P = FcPatternCreate();
    FcPatternAddString(P, FC_FILE, reinterpret_cast<const FcChar8*>(File.c_str()));
    FcPatternAddInteger(P, FC_INDEX, Index);
    cairo_font_face_t* Face = Cairo().cairo_ft_font_face_create_for_pattern(P);
    FcPatternDestroy(P);
    return Face;
}

// The faces made so far, one reference each.
class TMadeFaces {
public:
    // The lock is made first so that it outlives the faces that Cairo may end on the way out.
    TMadeFaces() { FaceLock(); }
    ~TMadeFaces() {
        // A face that was never made (Cairo could not be opened) has nothing to end.
        for (auto& [Key, Face] : FFaces)
            if (Face) Cairo().cairo_font_face_destroy(Face);
    }
    cairo_font_face_t* Find(const std::string& File, int Index) {
        const std::lock_guard Guard(FLock);
        auto [It, New] = FFaces.try_emplace({File, Index}, nullptr);
        if (New) It->second = MakeUnhinted(File, Index);
        if (!It->second) It->second = FileFace(File, Index);
        return Cairo().cairo_font_face_reference(It->second);
    }

private:
    std::mutex FLock;
    std::map<std::pair<std::string, int>, cairo_font_face_t*> FFaces;
};

} // namespace

cairo_font_face_t* FigureFontFace(const std::string& File, int Index) {
    static TMadeFaces Made;
    return Made.Find(File, Index);
}

} // namespace karvo
