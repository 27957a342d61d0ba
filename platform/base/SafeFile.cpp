#include <karvo/platform/SafeFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace karvo {

namespace {

// The kernel's own account of the umask, which reading does not change; only where /proc is
// missing is it read by setting it, here, while the process loads and runs no thread yet.
mode_t ReadUmask() {
    if (std::FILE* Status = std::fopen("/proc/self/status", "re")) {
        char Line[256];
        unsigned Mask = 0;
        bool Found = false;
        while (!Found && std::fgets(Line, sizeof Line, Status))
            Found = std::sscanf(Line, "Umask: %o", &Mask) == 1;
        std::fclose(Status);
        if (Found) return mode_t(Mask & 0777);
    }
    const mode_t Mask = umask(022);
    umask(Mask);
    return Mask;
}

const mode_t LoadedUmask = ReadUmask();

// The file a rename must replace: what a symbolic link names, so that the link stays a link.
std::string Target(const std::string& FileName) {
    struct stat Link {};
    if (lstat(FileName.c_str(), &Link) != 0 || !S_ISLNK(Link.st_mode)) return FileName;
    const std::unique_ptr<char, decltype(&std::free)> Real(realpath(FileName.c_str(), nullptr),
                                                           &std::free);
    return Real ? std::string(Real.get()) : FileName;
}

// "FOLDER/.NAME.XXXXXX", shorter where the name leaves no room for the suffix.
std::string TempPattern(const std::string& Target) {
    const std::size_t Slash = Target.rfind('/');
    const std::string Folder = Slash == std::string::npos ? "." : Target.substr(0, Slash + 1);
    const std::string Base = Slash == std::string::npos ? Target : Target.substr(Slash + 1);
    const std::string Sep = Folder.ends_with('/') ? "" : "/";
    if (Base.size() + 8 > NAME_MAX) return Folder + Sep + ".karvo-XXXXXX";
    return Folder + Sep + "." + Base + ".XXXXXX";
}

// Of the file replaced, else what the umask lets a new file have.
mode_t ModeFor(const std::string& Target) {
    struct stat Old {};
    if (stat(Target.c_str(), &Old) == 0 && S_ISREG(Old.st_mode)) return Old.st_mode & 07777;
    return 0666 & ~LoadedUmask;
}

// Makes the rename itself last through a crash; file systems that cannot are no failure.
void SyncFolder(const std::string& Temp) {
    const std::size_t Slash = Temp.rfind('/');
    const std::string Folder = Slash == 0 ? "/" : Temp.substr(0, Slash);
    const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return;
    fsync(Fd);
    close(Fd);
}

} // namespace

unsigned ProcessUmask() {
    return unsigned(LoadedUmask);
}

TSafeFile::TSafeFile(std::string FileName) : FName(std::move(FileName)) {
    if (FName.empty()) Fail(ENOENT);
    FTarget = Target(FName);
    // A device or a pipe (/dev/null, /dev/stdout) is written as it is: a rename would put a
    // plain file in its place.
    struct stat Old {};
    if (stat(FTarget.c_str(), &Old) == 0 && !S_ISREG(Old.st_mode) && !S_ISDIR(Old.st_mode)) {
        FFd = open(FTarget.c_str(), O_WRONLY | O_CLOEXEC);
        if (FFd < 0) Fail(errno);
        return;
    }
    const std::string Pattern = TempPattern(FTarget);
    std::vector<char> Name(Pattern.begin(), Pattern.end());
    Name.push_back('\0');
    FFd = mkostemp(Name.data(), O_CLOEXEC);
    if (FFd < 0) Fail(errno);
    FTemp = Name.data();
}

TSafeFile::~TSafeFile() {
    if (FFd >= 0) close(FFd);
    if (!FCommitted && !FTemp.empty()) unlink(FTemp.c_str());
}

void TSafeFile::Fail(int Error) const {
    throw EFileError(FName, std::strerror(Error));
}

void TSafeFile::Write(std::string_view Bytes) {
    if (FFd < 0) Fail(EBADF);
    while (!Bytes.empty()) {
        const ssize_t N = write(FFd, Bytes.data(), Bytes.size());
        if (N < 0 && errno == EINTR) continue;
        // A write that takes nothing and says nothing is a full disk.
        if (N <= 0) Fail(N < 0 ? errno : ENOSPC);
        Bytes.remove_prefix(std::size_t(N));
    }
}

void TSafeFile::Commit() {
    if (FFd < 0) Fail(EBADF);
    if (FTemp.empty()) {
        const int Fd = FFd;
        FFd = -1;
        if (close(Fd) != 0) Fail(errno);
        FCommitted = true;
        return;
    }
    // Flushed before the rename: a crash then leaves the old file or the whole new one.
    if (fchmod(FFd, ModeFor(FTarget)) != 0 || fsync(FFd) != 0) Fail(errno);
    const int Fd = FFd;
    FFd = -1;
    if (close(Fd) != 0) Fail(errno);
    if (std::rename(FTemp.c_str(), FTarget.c_str()) != 0) Fail(errno);
    FCommitted = true;
    SyncFolder(FTemp);
}

void SaveFile(const std::string& FileName, std::string_view Bytes) {
    TSafeFile File(FileName);
    File.Write(Bytes);
    File.Commit();
}

void SaveFile(const std::string& FileName, const std::function<void(TSafeFile&)>& Writer) {
    TSafeFile File(FileName);
    Writer(File);
    File.Commit();
}

} // namespace karvo
