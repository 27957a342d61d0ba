#include "TextOutput.h"
#include "ToolMessages.h"

#include <karvo/platform/SafeFile.h>

bool SaveText(const std::string& Text, const std::string& FileName) {
    try {
        karvo::SaveFile(FileName, Text);
        return true;
    } catch (const karvo::EFileError& E) {
        SayError(E.what());
        return false;
    }
}
