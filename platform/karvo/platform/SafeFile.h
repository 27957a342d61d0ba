// Files written whole or not at all: every output goes to a temporary file beside its
// destination, is flushed to the disk and renamed into place, so that a full disk, a refused
// folder or a killed process never leaves a truncated file where the old one was.
#pragma once

#include <cstddef>
#include <functional>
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
    [[noreturn]] void Fail(int Error) const;

    std::string FName;
    std::string FTarget; ///< the file the rename replaces
    std::string FTemp;
    int FFd = -1;
    bool FCommitted = false;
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
