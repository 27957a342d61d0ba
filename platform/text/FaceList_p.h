// Private to the font cache: the faces that fontconfig chose for family names, kept in the
// user's cache folder. Reading fontconfig's configuration costs a process most of its start; a
// process that finds its answers in this list, still valid, never reads it.
#pragma once

#include <karvo/platform/Font.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// fontconfig's own type, declared where it declares it.
struct _FcConfig;

namespace karvo {

// A face as fontconfig names it: a font file and the face's index in it.
struct TFaceChoice {
    std::string File;
    int Index = 0;
};

// One thread's copy of the list. The list is valid for one environment (the variables that
// choose fontconfig's configuration and language) and for as long as every configuration file,
// font folder and fontconfig cache folder that fontconfig read keeps its modification and
// change times; a font installed since, a changed setting or a new cache of fontconfig's makes
// it out of date, and it is then ignored and made again. A list that cannot be read, is corrupt
// or cannot be written is ignored: fontconfig is asked as if there were none.
class TFaceList {
public:
    // Reads and checks the list of the current environment.
    TFaceList();

    // The choice remembered for a family name and bold/italic style, if any.
    std::optional<TFaceChoice> Find(std::string_view Family, TFontStyles Style) const;

    // Remembers the choice that fontconfig made with Config and writes the list again, stamped
    // with the times of Config's files and folders (an out-of-date list starts afresh).
    void Remember(std::string_view Family, TFontStyles Style, const TFaceChoice& Choice,
                  _FcConfig* Config);

    // The file of the current environment's list; empty when no cache folder is known.
    static std::string Path();

    // Choices kept in one list at most; past it new ones are not written.
    static constexpr std::size_t MaxEntries = 256;

private:
    struct TEntry {
        std::string Family;
        TFontStyles Style = 0;
        TFaceChoice Choice;
    };
    // A path's state as stat gives it; a missing path is stamped too, so that making it counts.
    struct TStamp {
        std::string Path;
        bool Exists = false;
        std::int64_t Modified = 0; // nanoseconds
        std::int64_t Changed = 0;  // nanoseconds
        bool operator==(const TStamp&) const = default;
    };

    static TStamp StampOf(const std::string& Path);
    static std::vector<TStamp> StampsOf(_FcConfig* Config);
    bool Read(const std::string& Text);
    std::string Text() const;
    void Write() const;

    std::string FPath;
    std::string FKey; // the environment the list is made for
    std::vector<TStamp> FStamps;
    std::vector<TEntry> FEntries;
    bool FStampsFromConfig = false; // FStamps are those of the configuration now read
};

} // namespace karvo
