// Folders where every write fails, each holding old files that a failed write must leave as
// they were: a full file system, a read-only folder, files that cannot be replaced.
#pragma once

#include <map>
#include <string>

namespace karvo {

enum class TFolderFault {
    FullDisk, // a small tmpfs, filled up to its last byte
    ReadOnly, // a read-only tmpfs where mounting is allowed, else a folder without write access
    Unreplaceable, // each old file's name taken by a folder
};

// Made as a folder named after the fault in Parent (an existing folder), with the old files
// "old.png" and "old.csv". A fault that this machine cannot make (mounting not allowed) leaves
// Skipped() saying why.
class TFaultyFolder {
public:
    TFaultyFolder(const std::string& Parent, TFolderFault Fault);
    ~TFaultyFolder();
    TFaultyFolder(const TFaultyFolder&) = delete;
    TFaultyFolder& operator=(const TFaultyFolder&) = delete;

    const std::string& Skipped() const { return FSkipped; }
    const std::string& Path() const { return FPath; }
    std::string File(const std::string& Name) const { return FPath + "/" + Name; }
    // What a writer must give as the reason, as strerror words it.
    const std::string& Reason() const { return FReason; }
    // Every file below the folder and its bytes: the same before and after a failed write,
    // also when the write left a temporary behind.
    std::map<std::string, std::string> Files() const;

private:
    std::string FPath;
    std::string FReason;
    std::string FSkipped;
    bool FMounted = false;
    bool FLocked = false;
};

const char* FolderFaultName(TFolderFault Fault);

} // namespace karvo
