// A runtime folder for Qt when the environment names none.
#pragma once

#include <filesystem>

// While it lives, XDG_RUNTIME_DIR names a folder: the environment's own or, when that is unset
// or empty, a private one (mode 0700) made for this process and removed with its contents at
// the end. Make it before the QApplication, which reads the variable.
class TRuntimeDir {
public:
    TRuntimeDir();
    ~TRuntimeDir();
    TRuntimeDir(const TRuntimeDir&) = delete;
    TRuntimeDir& operator=(const TRuntimeDir&) = delete;

    // The folder made for this process; empty when the environment had one (or none could be
    // made, and Qt falls back to its own).
    const std::filesystem::path& Made() const { return FMade; }

private:
    std::filesystem::path FMade;
};
