// Files written whole or not at all: every output goes to a temporary file beside its
// destination, is flushed to the disk and renamed into place, so that a full disk, a refused
// folder or a killed process never leaves a truncated file where the old one was.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace karvo {

/// A file that could not be written: "cannot write NAME: REASON", NAME as the caller gave it.
class EFileError : public std::runtime_error {
public:
    /// The message is "cannot write FileName: Reason".
    EFileError(const std::string& FileName, const std::string& Reason)
        : std::runtime_error("cannot write " + FileName + ": " + Reason), FFileName(FileName),
          FReason(Reason) {}
    /// The destination as the caller named it.
    const std::string& FileName() const { return FFileName; }
    /// Why it failed, as the system put it.
    const std::string& Reason() const { return FReason; }

private:
    std::string FFileName;
    std::string FReason;
};

/// One file being written. Made, it holds a new temporary file in the destination's folder
/// (the destination is the file a symbolic link names); Commit flushes it, gives it the mode of
/// the file it replaces (a new file: 0666 less the process's umask) and renames it over the
/// destination. Destroyed without a Commit that succeeded, it removes the temporary and leaves
/// the destination as it was. A destination that is neither a plain file nor a folder (a
/// device, a pipe) is written directly. Every failure is an EFileError naming the destination.
class TSafeFile {
public:
    /// Opens a temporary file beside FileName's destination; EFileError when it cannot.
    explicit TSafeFile(std::string FileName);
    ~TSafeFile();
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    /// Appends the bytes.
    void Write(std::string_view Bytes);
    /// Appends Size bytes from Data.
    void Write(const void* Data, std::size_t Size) {
        Write(std::string_view(static_cast<const char*>(Data), Size));
    }
    /// Puts the file in place; once only, and no Write after it.
    void Commit();

    /// The name the caller gave.
    const std::string& FileName() const { return FName; }

private:
    friend class TCommitGroup;
    [[noreturn]] void Fail(int Error) const;

    std::string FName;
    std::string FTarget; ///< the file the rename replaces
    std::string FTemp;
    int FFd = -1;
    bool FCommitted = false;
};

/// Commits made durable together. While a TCommitGroup::TUse lives on a thread, TSafeFile::Commit
/// there hands its written temporary to the group instead of flushing and renaming it alone;
/// the group's own thread takes what was handed over since its last turn, flushes those files
/// together (one syncfs per file system), renames them over their destinations in the order
/// handed over and flushes each of their folders once. A crash still leaves every destination
/// old or whole new, but a Commit that returned no longer means its file is in place: Finish
/// does. A file that cannot be put in place is given to OnFailure with the Tag of the TUse that
/// handed it over; its destination stays as it was and its temporary is removed. Commit waits
/// while MaxPending files wait for a turn, which bounds the descriptors held open.
class TCommitGroup {
public:
    using TFailure = std::function<void(const std::string& Tag, const EFileError& Error)>;
    explicit TCommitGroup(TFailure OnFailure, std::size_t MaxPending = 256);
    /// Finishes.
    ~TCommitGroup();
    TCommitGroup(const TCommitGroup&) = delete;
    TCommitGroup& operator=(const TCommitGroup&) = delete;

    /// Returns once every file handed over is in place or given to OnFailure; the group takes
    /// no file after it.
    void Finish();

    /// While it lives, the commits of the calling thread go to Group, marked with Tag.
    class TUse {
    public:
        TUse(TCommitGroup& Group, std::string Tag);
        ~TUse();
        TUse(const TUse&) = delete;
        TUse& operator=(const TUse&) = delete;

    private:
        friend class TSafeFile;
        TCommitGroup& FGroup;
        std::string FTag;
        TUse* FOuter;
    };

private:
    friend class TSafeFile;
    struct TState;
    struct TPending;
    void Hand(TPending Pending);
    void Run();

    std::unique_ptr<TState> FState;
};

/// Writes the file whole; EFileError when it cannot (the old file stays as it was).
void SaveFile(const std::string& FileName, std::string_view Bytes);
/// Writes the file whole with what Writer writes into it; an exception from Writer leaves no
/// file behind either, and passes on as it is.
void SaveFile(const std::string& FileName, const std::function<void(TSafeFile&)>& Writer);

/// The umask of the process, read once as the library is loaded (before any thread) and never
/// changed: the permission bits that a new file goes without.
unsigned ProcessUmask();

} // namespace karvo
