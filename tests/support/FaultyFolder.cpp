/*
 * Builds a folder in which writing fails for a chosen reason, and lists its contents for
 * comparison before and after. The constructor makes the folder, mounts a tmpfs over it where the
 * fault needs one, writes the old files, and only then puts the fault in force. The flags it sets
 * along the way tell the destructor what to undo.
 */
#include "FaultyFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace karvo {

namespace {

const char OldPng[] = "\x89PNG\r\n\x1a\n an older picture";
const char OldCsv[] = "Chart,Bar,Name\nan older table,1,x\n";

void WriteFile(const std::string& Name, const std::string& Bytes) {
    std::ofstream(Name, std::ios::binary) << Bytes;
}

// Writes until the file system takes no more, in ever smaller pieces down to one byte.
void FillUp(const std::string& Name) {
    const int Fd = open(Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (Fd < 0) return;
    const std::vector<char> Block(64 * 1024, 'f');
    // Each size repeats until a write falls short, then halves: 65536, 32768 and so on to 1, where
    // 1 / 2 = 0 ends the loop.
    for (std::size_t Size = Block.size(); Size > 0; Size /= 2)
        while (write(Fd, Block.data(), Size) == ssize_t(Size)) {
        }
    close(Fd);
}

// Walks the tree recursively and keys each entry by its path relative to the top, as in
// "old.png/inside". A folder gets an entry of its own ending in "/", so an empty one shows too.
void Collect(const std::string& Folder, const std::string& Prefix,
             std::map<std::string, std::string>& Out) {
    DIR* D = opendir(Folder.c_str());
    if (!D) return;
    while (const dirent* E = readdir(D)) {
        const std::string Name = E->d_name;
        if (Name == "." || Name == "..") continue;
        const std::string Path = Folder + "/" + Name;
        struct stat S {};
        if (lstat(Path.c_str(), &S) != 0) continue;
        if (S_ISDIR(S.st_mode)) {
            Out[Prefix + Name + "/"] = "";
            Collect(Path, Prefix + Name + "/", Out);
            continue;
        }
        std::ifstream In(Path, std::ios::binary);
        std::stringstream Bytes;
        Bytes << In.rdbuf();
        // The permission bits go into the value, so a file whose mode alone changed compares as
        // different.
        Out[Prefix + Name] = Bytes.str() + " mode " + std::to_string(S.st_mode & 07777);
    }
    closedir(D);
}

} // namespace

const char* FolderFaultName(TFolderFault Fault) {
    switch (Fault) {
    case TFolderFault::FullDisk:
        return "a full file system";
    case TFolderFault::ReadOnly:
        return "a read-only folder";
    case TFolderFault::Unreplaceable:
        return "files that cannot be replaced";
    }
    return "";
}

TFaultyFolder::TFaultyFolder(const std::string& Parent, TFolderFault Fault)
    : FPath(Parent + (Fault == TFolderFault::FullDisk   ? "/full"
                      : Fault == TFolderFault::ReadOnly ? "/read-only"
                                                        : "/fixed")) {
    mkdir(FPath.c_str(), 0755);
    // Root ignores permission bits, so mode 0555 would not stop it; a read-only mount does.
    const bool Mount =
        Fault == TFolderFault::FullDisk || (Fault == TFolderFault::ReadOnly && geteuid() == 0);
    if (Mount) {
        // Mode 0755 as the folder it covers; big enough for the old files, small to fill.
        if (mount("karvo-test", FPath.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=256k,mode=0755") != 0) {
            FSkipped = std::string("cannot mount a tmpfs here (") + std::strerror(errno) +
                       "); run as root to test " + FolderFaultName(Fault);
            return;
        }
        // Set before the later steps, so that the destructor unmounts even when the remount below
        // fails.
        FMounted = true;
    }
    if (Fault == TFolderFault::Unreplaceable) {
        // A folder of the name, with a file in it: no rename replaces either.
        for (const char* Name : {"old.png", "old.csv"}) {
            mkdir(File(Name).c_str(), 0755);
            WriteFile(File(Name) + "/inside", "kept");
        }
        // What rename reports when a file is to replace a directory.
        FReason = std::strerror(EISDIR);
        return;
    }
    // The old files must be written before the fault is in force, as it would stop these writes
    // too.
    WriteFile(File("old.png"), OldPng);
    WriteFile(File("old.csv"), OldCsv);
    if (Fault == TFolderFault::FullDisk) {
        FillUp(File("filler"));
        FReason = std::strerror(ENOSPC);
    } else if (FMounted) {
        if (mount(nullptr, FPath.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            FSkipped = std::string("cannot make the tmpfs read-only: ") + std::strerror(errno);
        FReason = std::strerror(EROFS);
    } else {
        chmod(FPath.c_str(), 0555);
        FLocked = true;
        FReason = std::strerror(EACCES);
    }
}

TFaultyFolder::~TFaultyFolder() {
    // MNT_DETACH takes the mount out of the tree even while something still uses it.
    if (FMounted) umount2(FPath.c_str(), MNT_DETACH);
    // Without write access to the folder, an ordinary user could not remove the files in it.
    if (FLocked) chmod(FPath.c_str(), 0755);
}

std::map<std::string, std::string> TFaultyFolder::Files() const {
    std::map<std::string, std::string> Out;
    Collect(FPath, "", Out);
    return Out;
}

} // namespace karvo
