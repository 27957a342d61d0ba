// The default handler of exceptions that escape a paint: reports each distinct message once.
#pragma once

#include <cstdio>
#include <exception>
#include <set>
#include <string>

namespace karvo {

class TExceptionReporter {
public:
    explicit TExceptionReporter(std::FILE* Out = stderr) : FOut(Out) {}
    // Writes the message unless the same one was written before; true when it was written.
    bool Report(const std::exception& E);
    int Count() const { return FCount; } // every exception handled, repeated ones included

private:
    std::FILE* FOut;
    std::set<std::string> FSeen;
    int FCount = 0;
};

} // namespace karvo
