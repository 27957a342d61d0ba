/*
 * Sends the text to stdout or to a file and turns a failed write into one message and false.
 */
#include "TextOutput.h"
#include "ToolMessages.h"

#include <karvo/platform/SafeFile.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool SaveText(const std::string& Text, const std::string& FileName) {
    if (FileName == "-") {
        // Through stdout's buffer, in order with whatever else went there.
        if (std::fwrite(Text.data(), 1, Text.size(), stdout) == Text.size() &&
            std::fflush(stdout) == 0)
            return true;
        SayError(std::string("cannot write to stdout: ") + std::strerror(errno));
        return false;
    }
    try {
        karvo::SaveFile(FileName, Text);
        return true;
    } catch (const karvo::EFileError& E) {
        // Only EFileError becomes false; another exception, such as one for lack of memory, passes
        // to the caller.
        SayError(E.what());
        return false;
    }
}
