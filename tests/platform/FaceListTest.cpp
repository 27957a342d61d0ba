// The faces kept in the user's cache folder: used while valid, made again when a font is
// installed, ignored when corrupt or when the folder cannot be written. Each lookup runs on a
// thread of its own, whose font cache reads the list anew as a new process would.
#include "platform/text/FaceList_p.h"
#include "platform/text/FontCache_p.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace karvo;
namespace fs = std::filesystem;

namespace {

const char* const Liberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const FreeSans = "/usr/share/fonts/truetype/freefont/FreeSans.ttf";
const char* const MicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct TLookup {
    std::string Family; // of the face found, empty for none
    bool ConfigRead = false;
    bool Fallback = false; // a face was found for a CJK character
};

// Looks up Name as a new process would, and then a fallback when WithFallback.
TLookup Lookup(const char* Name, bool WithFallback = false) {
    TLookup R;
    std::thread([&] {
        TFont F;
        F.Name = Name;
        F.Size = 10;
        const TFontFace& Face = FindFontFace(F);
        if (Face.Valid() && Face.Handle()->family_name) R.Family = Face.Handle()->family_name;
        if (WithFallback) R.Fallback = FallbackFace(Face, U'\u4E2D').Valid();
        R.ConfigRead = FontConfigurationRead();
    }).join();
    return R;
}

void Restore(const char* Name, const std::optional<std::string>& Value) {
    if (Value)
        ::setenv(Name, Value->c_str(), 1);
    else
        ::unsetenv(Name);
}

std::optional<std::string> Saved(const char* Name) {
    const char* V = std::getenv(Name);
    return V ? std::optional<std::string>(V) : std::nullopt;
}

// A scratch font folder holding Liberation Sans alone, the only folder of a scratch fontconfig
// configuration, and a scratch cache folder.
class FaceListTest : public testing::Test {
protected:
    void SetUp() override {
        char Template[] = "/tmp/karvo-face-list-XXXXXX";
        ASSERT_NE(::mkdtemp(Template), nullptr);
        Root = Template;
        fs::create_directories(Root / "fonts");
        fs::create_symlink(Liberation, Root / "fonts/LiberationSans-Regular.ttf");
        std::ofstream(Root / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << (Root / "fonts").string()
            << "</dir>\n  <cachedir>" << (Root / "fc-cache").string()
            << "</cachedir>\n</fontconfig>\n";
        ::setenv("FONTCONFIG_FILE", (Root / "fonts.conf").c_str(), 1);
        SetCacheFolder(Root / "cache");
    }
    void TearDown() override {
        Restore("FONTCONFIG_FILE", FontConfigFile);
        Restore("XDG_CACHE_HOME", CacheHome);
        fs::remove_all(Root);
    }
    void SetCacheFolder(const fs::path& Folder) { ::setenv("XDG_CACHE_HOME", Folder.c_str(), 1); }
    void Install(const char* Font) {
        fs::create_symlink(Font, Root / "fonts" / fs::path(Font).filename());
    }

    fs::path Root;
    const std::optional<std::string> FontConfigFile = Saved("FONTCONFIG_FILE");
    const std::optional<std::string> CacheHome = Saved("XDG_CACHE_HOME");
};

TEST_F(FaceListTest, AFontInstalledAfterTheListWasMadeIsFound) {
    // No FreeSans yet: fontconfig's best match stands in, and the list then answers alone.
    EXPECT_EQ(Lookup("FreeSans").Family, "Liberation Sans");
    ASSERT_TRUE(fs::exists(TFaceList::Path()));
    const TLookup Kept = Lookup("FreeSans");
    EXPECT_EQ(Kept.Family, "Liberation Sans");
    EXPECT_FALSE(Kept.ConfigRead);

    Install(FreeSans);
    const TLookup Installed = Lookup("FreeSans");
    EXPECT_EQ(Installed.Family, "FreeSans");
    EXPECT_TRUE(Installed.ConfigRead);
    const TLookup KeptAgain = Lookup("FreeSans");
    EXPECT_EQ(KeptAgain.Family, "FreeSans");
    EXPECT_FALSE(KeptAgain.ConfigRead);
}

// A face from the list leaves fontconfig unread until a character needs a fallback.
TEST_F(FaceListTest, FallbackStillReadsTheConfiguration) {
    Install(MicroHei);
    EXPECT_TRUE(Lookup("Arial", true).Fallback);
    const TLookup Kept = Lookup("Arial");
    EXPECT_EQ(Kept.Family, "Liberation Sans");
    EXPECT_FALSE(Kept.ConfigRead);
    const TLookup WithFallback = Lookup("Arial", true);
    EXPECT_TRUE(WithFallback.Fallback);
    EXPECT_TRUE(WithFallback.ConfigRead);
}

// Whatever lies in the list's place, the face is fontconfig's and the list is made again.
TEST_F(FaceListTest, ACorruptListIsIgnored) {
    Install(FreeSans);
    ASSERT_EQ(Lookup("FreeSans").Family, "FreeSans");
    const fs::path List = TFaceList::Path();
    std::ifstream In(List);
    const std::string Good{std::istreambuf_iterator<char>(In), {}};
    ASSERT_NE(Good.find("\nface\t"), std::string::npos);
    const auto Replaced = [&](const std::string& From, const std::string& To) {
        std::string T = Good;
        const std::size_t At = T.find(From);
        if (At == std::string::npos) ADD_FAILURE() << From << " not in the list";
        return At == std::string::npos ? T : T.replace(At, From.size(), To);
    };
    const struct {
        const char* What;
        std::string Text;
    } Cases[] = {
        {"cut short", Good.substr(0, Good.size() - 5)},
        {"binary", std::string("\0\x01\xFF\n", 4)},
        {"empty", ""},
        {"a face whose file is gone",
         Replaced((Root / "fonts/FreeSans.ttf").string(), "/nonexistent/font.ttf")},
        {"a bad number", Replaced("\nface\t0\t", "\nface\tx\t")},
        {"an unknown line", Good + "other\t1\n"},
        {"another format", Replaced("karvo-faces 1", "karvo-faces 9")},
        {"no stamps", "karvo-faces 1\n" + Good.substr(Good.find("\nface\t") + 1)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        std::ofstream(List, std::ios::binary | std::ios::trunc) << C.Text;
        const TLookup R = Lookup("FreeSans");
        EXPECT_EQ(R.Family, "FreeSans");
        EXPECT_TRUE(R.ConfigRead);
        // Made again and used.
        EXPECT_FALSE(Lookup("FreeSans").ConfigRead);
    }
    // A folder in the list's place: nothing read, nothing written, the face still found.
    fs::remove(List);
    fs::create_directory(List);
    EXPECT_EQ(Lookup("FreeSans").Family, "FreeSans");
    EXPECT_EQ(Lookup("FreeSans").Family, "FreeSans");
}

TEST_F(FaceListTest, AnUnwritableCacheFolderIsIgnored) {
    std::ofstream(Root / "a-file") << "not a folder";
    SetCacheFolder(Root / "a-file");
    for (int Run = 0; Run < 2; ++Run) {
        const TLookup R = Lookup("FreeSans");
        EXPECT_EQ(R.Family, "Liberation Sans");
        EXPECT_TRUE(R.ConfigRead);
    }
}

} // namespace
