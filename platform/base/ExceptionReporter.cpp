#include <karvo/platform/ExceptionReporter.h>

#include <algorithm>

namespace karvo {

bool TExceptionReporter::Report(const std::exception& E) {
    ++FCount;
    const std::string Message = E.what();
    // A handful of distinct faults at most: a search of the list is enough.
    if (std::find(FReported.begin(), FReported.end(), Message) != FReported.end()) return false;
    FReported.push_back(Message);
    if (FOut) {
        std::fprintf(FOut, "Exception: %s\n", Message.c_str());
        std::fflush(FOut);
    }
    return true;
}

} // namespace karvo
