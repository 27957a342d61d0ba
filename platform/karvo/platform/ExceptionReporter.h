// The default handler of exceptions that escape a paint: reports each distinct message once.
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace karvo {

/// Counts every exception reported, and writes and keeps each distinct message once.
class TExceptionReporter {
public:
    /// Writes reports to Out; with none, it only keeps them.
    explicit TExceptionReporter(std::FILE* Out = stderr) : FOut(Out) {}
    /// Writes the message unless the same one was written before; true when it was written.
    bool Report(const std::exception& E);
    int Count() const { return FCount; } ///< every exception handled, repeated ones included
    /// The distinct messages, in the order they were first reported.
    const std::vector<std::string>& Reported() const { return FReported; }

private:
    std::FILE* FOut;
    std::vector<std::string> FReported;
    int FCount = 0;
};

} // namespace karvo
