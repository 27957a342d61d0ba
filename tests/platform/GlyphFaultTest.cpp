// A glyph that FreeType cannot render is left out: in a face whose outline of one glyph is
// corrupt, that glyph comes without pixels and the others as ever.
#include "platform/text/FontCache_p.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

using namespace karvo;

namespace {

using TBytes = std::vector<unsigned char>;

unsigned Be16(const TBytes& B, std::size_t At) {
    return unsigned(B.at(At)) << 8 | B.at(At + 1);
}
std::size_t Be32(const TBytes& B, std::size_t At) {
    return std::size_t(Be16(B, At)) << 16 | Be16(B, At + 2);
}

// The offset of a table of a TrueType font.
std::size_t Table(const TBytes& Font, const char (&Tag)[5]) {
    for (unsigned I = 0, N = Be16(Font, 4); I < N; ++I) {
        const std::size_t Record = 12 + 16 * std::size_t(I);
        if (std::equal(Tag, Tag + 4, Font.begin() + std::ptrdiff_t(Record)))
            return Be32(Font, Record + 8);
    }
    ADD_FAILURE() << "no table " << Tag;
    return 0;
}

// Makes the outline of glyph Index claim far more contours than its data holds.
void CorruptOutline(TBytes& Font, unsigned Index) {
    const bool ShortOffsets = Be16(Font, Table(Font, "head") + 50) == 0;
    const std::size_t Loca = Table(Font, "loca");
    const std::size_t Offset =
        ShortOffsets ? 2 * std::size_t(Be16(Font, Loca + 2 * Index)) : Be32(Font, Loca + 4 * Index);
    const std::size_t Glyph = Table(Font, "glyf") + Offset;
    Font.at(Glyph) = 0x7F;
    Font.at(Glyph + 1) = 0xFF;
}

struct TLibraryDeleter {
    void operator()(FT_Library L) const { FT_Done_FreeType(L); }
};
struct TFaceDeleter {
    void operator()(FT_Face F) const { FT_Done_Face(F); }
};

TEST(GlyphFaultTest, AGlyphThatCannotBeRenderedIsLeftOut) {
    std::ifstream File("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                       std::ios::binary);
    TBytes Font{std::istreambuf_iterator<char>(File), {}};
    ASSERT_FALSE(Font.empty());
    FT_Library L = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&L), 0);
    const std::unique_ptr<FT_LibraryRec_, TLibraryDeleter> Library(L);
    const auto Open = [&] {
        FT_Face F = nullptr;
        EXPECT_EQ(FT_New_Memory_Face(L, Font.data(), FT_Long(Font.size()), 0, &F), 0);
        return std::unique_ptr<FT_FaceRec_, TFaceDeleter>(F);
    };
    const unsigned B = FT_Get_Char_Index(Open().get(), 'B');
    ASSERT_NE(B, 0u);
    CorruptOutline(Font, B);
    const auto Face = Open();
    ASSERT_NE(FT_Load_Glyph(Face.get(), B, FT_LOAD_DEFAULT), 0) << "the outline still loads";

    const TFontFace Sized(Face.get(), 13);
    ASSERT_TRUE(Sized.Valid());
    const TGlyph Left = Sized.Glyph(U'B');
    EXPECT_EQ(Left.Width * Left.Rows, 0);
    const TGlyph A = Sized.Glyph(U'A');
    EXPECT_GT(A.Width * A.Rows, 0);
    EXPECT_GT(A.Advance, 0);
}

} // namespace
