#include <karvo/platform/SafeFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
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

thread_local TCommitGroup::TUse* CurrentUse = nullptr;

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

std::string FolderOf(const std::string& Temp) {
    const std::size_t Slash = Temp.rfind('/');
    return Slash == 0 ? "/" : Temp.substr(0, Slash);
}

// Makes the renames into the folder last through a crash; file systems that cannot are no
// failure.
void SyncFolder(const std::string& Folder) {
    const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return;
    fsync(Fd);
    close(Fd);
}

} // namespace

struct TCommitGroup::TPending {
    int Fd = -1;
    dev_t Device = 0;
    std::string Temp, Target, Name, Tag;
};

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
    if (CurrentUse) {
        if (fchmod(FFd, ModeFor(FTarget)) != 0) Fail(errno);
        struct stat Written {};
        if (fstat(FFd, &Written) != 0) Fail(errno);
        // The group owns the temporary once it has taken it, to rename or to remove; until
        // then (it may fail to) this file still does.
        CurrentUse->FGroup.Hand({FFd, Written.st_dev, FTemp, FTarget, FName, CurrentUse->FTag});
        FFd = -1;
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
    SyncFolder(FolderOf(FTemp));
}

// How long a turn waits for more files to join it.
constexpr std::chrono::milliseconds TurnGathering{20};

struct TCommitGroup::TState {
    TFailure OnFailure;
    std::size_t MaxPending;
    std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<TPending> Pending;
    bool Finishing = false;
    std::thread Flusher;
};

TCommitGroup::TCommitGroup(TFailure OnFailure, std::size_t MaxPending)
    : FState(std::make_unique<TState>()) {
    FState->OnFailure = std::move(OnFailure);
    FState->MaxPending = std::max<std::size_t>(1, MaxPending);
    FState->Flusher = std::thread([this] { Run(); });
}

TCommitGroup::~TCommitGroup() {
    Finish();
}

void TCommitGroup::Finish() {
    {
        const std::lock_guard Lock(FState->Mutex);
        FState->Finishing = true;
    }
    FState->Changed.notify_all();
    if (FState->Flusher.joinable()) FState->Flusher.join();
}

void TCommitGroup::Hand(TPending Pending) {
    std::unique_lock Lock(FState->Mutex);
    FState->Changed.wait(Lock, [&] { return FState->Pending.size() < FState->MaxPending; });
    FState->Pending.push_back(std::move(Pending));
    Lock.unlock();
    FState->Changed.notify_all();
}

void TCommitGroup::Run() {
    for (;;) {
        std::vector<TPending> Turn;
        {
            std::unique_lock Lock(FState->Mutex);
            FState->Changed.wait(Lock,
                                 [&] { return !FState->Pending.empty() || FState->Finishing; });
            if (FState->Pending.empty()) return;
            // A turn costs a flush of the whole file system whatever it holds: a short wait
            // lets a fast batch hand over a group worth it, instead of a turn for every file.
            FState->Changed.wait_for(Lock, TurnGathering, [&] {
                return FState->Pending.size() >= FState->MaxPending / 2 || FState->Finishing;
            });
            Turn.swap(FState->Pending);
        }
        FState->Changed.notify_all();
        const auto Failed = [&](TPending& P, int Error) {
            if (P.Fd >= 0) close(P.Fd);
            P.Fd = -1;
            unlink(P.Temp.c_str());
            P.Temp.clear();
            FState->OnFailure(P.Tag, EFileError(P.Name, std::strerror(Error)));
        };
        // Every file's bytes on the disk before any of them is renamed: one flush per file
        // system, else (a file system that cannot) one per file.
        std::set<dev_t> Synced, Unsyncable;
        for (const TPending& P : Turn)
            if (!Synced.contains(P.Device) && !Unsyncable.contains(P.Device))
                (syncfs(P.Fd) == 0 ? Synced : Unsyncable).insert(P.Device);
        for (TPending& P : Turn) {
            if (Unsyncable.contains(P.Device) && fsync(P.Fd) != 0) {
                Failed(P, errno);
                continue;
            }
            const int Fd = std::exchange(P.Fd, -1);
            if (close(Fd) != 0) Failed(P, errno);
        }
        std::set<std::string> Folders;
        for (TPending& P : Turn) {
            if (P.Temp.empty()) continue;
            if (std::rename(P.Temp.c_str(), P.Target.c_str()) != 0)
                Failed(P, errno);
            else
                Folders.insert(FolderOf(P.Temp));
        }
        for (const std::string& Folder : Folders)
            SyncFolder(Folder);
    }
}

TCommitGroup::TUse::TUse(TCommitGroup& Group, std::string Tag)
    : FGroup(Group), FTag(std::move(Tag)), FOuter(std::exchange(CurrentUse, this)) {}

TCommitGroup::TUse::~TUse() {
    CurrentUse = FOuter;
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
