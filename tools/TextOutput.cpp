#include "TextOutput.h"
#include "ToolMessages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Closes the descriptor and, unless kept, removes the file it was made for.
class TTempFile {
public:
    explicit TTempFile(std::string Name) : FName(std::move(Name)) {
        std::vector<char> Pattern(FName.begin(), FName.end());
        Pattern.push_back('\0');
        FFd = mkstemp(Pattern.data());
        FName = Pattern.data();
    }
    ~TTempFile() {
        if (FFd >= 0) close(FFd);
        if (FFd >= 0 && !FKept) unlink(FName.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    int Fd() const { return FFd; }
    const std::string& Name() const { return FName; }
    void Keep() { FKept = true; }

private:
    std::string FName;
    int FFd = -1;
    bool FKept = false;
};

bool WriteAll(int Fd, const std::string& Text) {
    std::size_t Done = 0;
    while (Done < Text.size()) {
        const ssize_t N = write(Fd, Text.data() + Done, Text.size() - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return false;
        Done += std::size_t(N);
    }
    return true;
}

// What a new file gets (0666 less the umask), or the permissions of the file it replaces.
mode_t ModeFor(const std::string& FileName) {
    struct stat Old {};
    if (stat(FileName.c_str(), &Old) == 0) return Old.st_mode & 07777;
    const mode_t Mask = umask(0);
    umask(Mask);
    return 0666 & ~Mask;
}

} // namespace

bool SaveText(const std::string& Text, const std::string& FileName) {
    if (FileName == "-") {
        // Through stdout's buffer, in order with whatever else went there.
        if (std::fwrite(Text.data(), 1, Text.size(), stdout) == Text.size() &&
            std::fflush(stdout) == 0)
            return true;
        SayError(std::string("cannot write to stdout: ") + std::strerror(errno));
        return false;
    }
    // Written beside and renamed into place, so a failure leaves no half-written file.
    TTempFile Temp(FileName + ".XXXXXX");
    const bool Saved = Temp.Fd() >= 0 && WriteAll(Temp.Fd(), Text) &&
                       fchmod(Temp.Fd(), ModeFor(FileName)) == 0 && fsync(Temp.Fd()) == 0 &&
                       std::rename(Temp.Name().c_str(), FileName.c_str()) == 0;
    if (!Saved) {
        SayError("cannot write " + FileName + ": " + std::strerror(errno));
        return false;
    }
    Temp.Keep();
    return true;
}
