#include "FaceList_p.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace karvo {

namespace {

// The first line of a list; a list of another format is ignored.
constexpr std::string_view Magic = "karvo-faces 1";
// A list larger than this is no list of ours.
constexpr long MaxListBytes = 1 << 20;

std::string Variable(const char* Name) {
    const char* V = std::getenv(Name);
    return V ? V : "";
}

// Tabs and line ends separate the list's fields: a value holding one cannot be written.
bool Writable(std::string_view S) {
    return S.find_first_of("\t\n\r") == std::string_view::npos;
}

// The variables that choose fontconfig's configuration, folders and language, and its version.
std::string EnvironmentKey() {
    std::string Key = "fontconfig=" + std::to_string(FcGetVersion());
    for (const char* Name :
         {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "FC_LANG", "LC_ALL",
          "LC_CTYPE", "LANG", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        Key += std::string(" ") + Name + "=" + Variable(Name);
    return Key;
}

// The user's cache folder: $XDG_CACHE_HOME, else ~/.cache; empty when neither is known.
std::string CacheFolder() {
    const std::string Xdg = Variable("XDG_CACHE_HOME");
    if (!Xdg.empty() && Xdg.front() == '/') return Xdg;
    const std::string Home = Variable("HOME");
    return Home.empty() ? std::string() : Home + "/.cache";
}

// The user's configuration folder as fontconfig finds its "xdg" includes.
std::string ConfigFolder() {
    const std::string Xdg = Variable("XDG_CONFIG_HOME");
    if (!Xdg.empty() && Xdg.front() == '/') return Xdg;
    const std::string Home = Variable("HOME");
    return Home.empty() ? std::string() : Home + "/.config";
}

std::int64_t Nanoseconds(const timespec& T) {
    return std::int64_t(T.tv_sec) * 1000000000 + T.tv_nsec;
}

std::vector<std::string_view> Fields(std::string_view Line) {
    std::vector<std::string_view> F;
    for (std::size_t Start = 0;;) {
        const std::size_t Tab = Line.find('\t', Start);
        F.push_back(Line.substr(Start, Tab - Start));
        if (Tab == std::string_view::npos) return F;
        Start = Tab + 1;
    }
}

template <class T> bool Number(std::string_view S, T& Value) {
    const auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), Value);
    return Error == std::errc() && End == S.data() + S.size();
}

struct TFileCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
};
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

// The whole file, or nothing when it cannot be read or is too large to be a list.
std::optional<std::string> ReadWhole(const std::string& Path) {
    const TFile F(std::fopen(Path.c_str(), "rb"));
    if (!F) return std::nullopt;
    std::string Text;
    char Buffer[8192];
    for (std::size_t N; (N = std::fread(Buffer, 1, sizeof Buffer, F.get())) > 0;) {
        Text.append(Buffer, N);
        if (Text.size() > MaxListBytes) return std::nullopt;
    }
    if (std::ferror(F.get())) return std::nullopt;
    return Text;
}

} // namespace

std::string TFaceList::Path() {
    const std::string Folder = CacheFolder();
    if (Folder.empty()) return {};
    // FNV-1a of the key names the file; the key inside it tells two keys of one name apart.
    std::uint64_t Hash = 14695981039346656037ull;
    for (const char C : EnvironmentKey())
        Hash = (Hash ^ static_cast<unsigned char>(C)) * 1099511628211ull;
    char Name[32];
    std::snprintf(Name, sizeof Name, "faces-%016llx", static_cast<unsigned long long>(Hash));
    return Folder + "/karvo/" + Name;
}

TFaceList::TFaceList() : FPath(Path()), FKey(EnvironmentKey()) {
    if (FPath.empty()) return;
    const std::optional<std::string> Text = ReadWhole(FPath);
    if (!Text || !Read(*Text)) {
        FStamps.clear();
        FEntries.clear();
        return;
    }
    for (const TStamp& S : FStamps)
        if (!(StampOf(S.Path) == S)) {
            FStamps.clear();
            FEntries.clear();
            return;
        }
}

std::optional<TFaceChoice> TFaceList::Find(std::string_view Family, TFontStyles Style) const {
    for (const TEntry& E : FEntries)
        if (E.Style == Style && E.Family == Family) return E.Choice;
    return std::nullopt;
}

void TFaceList::Remember(std::string_view Family, TFontStyles Style, const TFaceChoice& Choice,
                         _FcConfig* Config) {
    if (FPath.empty() || !Config || !Writable(Family) || !Writable(Choice.File)) return;
    if (!FStampsFromConfig) {
        std::vector<TStamp> Now = StampsOf(Config);
        // Choices made under other times may be out of date: the list starts afresh.
        if (Now != FStamps) FEntries.clear();
        FStamps = std::move(Now);
        FStampsFromConfig = true;
    }
    const auto Same = [&](const TEntry& E) { return E.Style == Style && E.Family == Family; };
    FEntries.erase(std::remove_if(FEntries.begin(), FEntries.end(), Same), FEntries.end());
    if (FEntries.size() >= MaxEntries) return;
    FEntries.push_back({std::string(Family), Style, Choice});
    Write();
}

TFaceList::TStamp TFaceList::StampOf(const std::string& Path) {
    TStamp S{Path};
    struct stat Info {};
    if (::stat(Path.c_str(), &Info) != 0) return S;
    S.Exists = true;
    S.Modified = Nanoseconds(Info.st_mtim);
    S.Changed = Nanoseconds(Info.st_ctim);
    return S;
}

std::vector<TFaceList::TStamp> TFaceList::StampsOf(_FcConfig* Config) {
    std::vector<std::string> Paths;
    const auto Add = [&](FcStrList* List) {
        if (!List) return;
        while (const FcChar8* P = FcStrListNext(List))
            Paths.emplace_back(reinterpret_cast<const char*>(P));
        FcStrListDone(List);
    };
    // Configuration files and folders (fontconfig names both), the font folders with every
    // folder below them, and the folders of fontconfig's caches.
    Add(FcConfigGetConfigFiles(Config));
    Add(FcConfigGetConfigDirs(Config));
    Add(FcConfigGetFontDirs(Config));
    Add(FcConfigGetCacheDirs(Config));
    // The user's own settings, which fontconfig reads only where they exist: making one counts.
    if (const std::string Home = Variable("HOME"); !Home.empty()) {
        Paths.push_back(Home + "/.fonts.conf");
        Paths.push_back(Home + "/.fonts.conf.d");
    }
    if (const std::string User = ConfigFolder(); !User.empty())
        for (const char* Tail : {"", "/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
            Paths.push_back(User + Tail);
    std::sort(Paths.begin(), Paths.end());
    Paths.erase(std::unique(Paths.begin(), Paths.end()), Paths.end());
    std::vector<TStamp> Stamps;
    for (const std::string& P : Paths)
        if (Writable(P)) Stamps.push_back(StampOf(P));
    return Stamps;
}

bool TFaceList::Read(const std::string& Text) {
    std::string_view Rest = Text;
    bool First = true, KeySeen = false;
    while (!Rest.empty()) {
        const std::size_t End = Rest.find('\n');
        if (End == std::string_view::npos) return false; // cut short
        const std::string_view Line = Rest.substr(0, End);
        Rest.remove_prefix(End + 1);
        if (First) {
            if (Line != Magic) return false;
            First = false;
            continue;
        }
        const std::vector<std::string_view> F = Fields(Line);
        if (F[0] == "key" && F.size() == 2) {
            if (F[1] != FKey) return false;
            KeySeen = true;
        } else if (F[0] == "stamp" && F.size() == 5) {
            TStamp S;
            int Exists = 0;
            if (!Number(F[1], Exists) || !Number(F[2], S.Modified) || !Number(F[3], S.Changed) ||
                F[4].empty())
                return false;
            S.Exists = Exists != 0;
            S.Path = F[4];
            FStamps.push_back(std::move(S));
        } else if (F[0] == "face" && F.size() == 5) {
            TEntry E;
            unsigned Style = 0;
            if (!Number(F[1], Style) || Style > (fsBold | fsItalic) ||
                !Number(F[2], E.Choice.Index) || E.Choice.Index < 0 || F[4].empty())
                return false;
            E.Style = static_cast<TFontStyles>(Style);
            E.Family = F[3];
            E.Choice.File = F[4];
            FEntries.push_back(std::move(E));
        } else {
            return false;
        }
    }
    // A list without stamps could never go out of date: it is no list of ours.
    return KeySeen && !FStamps.empty() && FEntries.size() <= MaxEntries;
}

std::string TFaceList::Text() const {
    std::string T = std::string(Magic) + "\nkey\t" + FKey + "\n";
    for (const TStamp& S : FStamps)
        T += "stamp\t" + std::to_string(S.Exists ? 1 : 0) + "\t" + std::to_string(S.Modified) +
             "\t" + std::to_string(S.Changed) + "\t" + S.Path + "\n";
    for (const TEntry& E : FEntries)
        T += "face\t" + std::to_string(unsigned(E.Style)) + "\t" + std::to_string(E.Choice.Index) +
             "\t" + E.Family + "\t" + E.Choice.File + "\n";
    return T;
}

void TFaceList::Write() const {
    if (!Writable(FKey) || FStamps.empty()) return;
    // The folders are made as needed; a list that cannot be written is simply not kept.
    const std::size_t Slash = FPath.rfind('/');
    const std::string Folder = FPath.substr(0, Slash);
    ::mkdir(Folder.substr(0, Folder.rfind('/')).c_str(), 0700);
    ::mkdir(Folder.c_str(), 0700);
    // Written aside and renamed over the list: a reader sees the old list or the new, whole.
    const std::string Temporary =
        FPath + ".tmp-" + std::to_string(::getpid()) + "-" +
        std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    const std::string T = Text();
    bool Done = false;
    if (TFile F{std::fopen(Temporary.c_str(), "wb")}) {
        Done = std::fwrite(T.data(), 1, T.size(), F.get()) == T.size();
        Done = std::fclose(F.release()) == 0 && Done;
    }
    if (!Done || std::rename(Temporary.c_str(), FPath.c_str()) != 0) std::remove(Temporary.c_str());
}

} // namespace karvo
