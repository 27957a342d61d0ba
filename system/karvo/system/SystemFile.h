// The system file: a system written as JSON (docs/system-file.md), read and written.
#pragma once

#include <karvo/system/System.h>

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace karvo {

// What is wrong with a system file and where, in one line: "FILE:LINE:COLUMN: ..." for text
// that is not JSON, "FILE: PATH: ..." (PATH such as phases[2].components[0].mole.first) for
// JSON of the wrong shape or values, "FILE: ..." for a file that cannot be read.
class ESystemFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Larger files are refused unread.
inline constexpr std::size_t MaxSystemFileSize = 16u << 20;

// Reads the text of a system file; Source names it in messages. Names longer than
// MaxNameLength characters are cut as the chart cuts them.
TSystem ParseSystem(std::string_view Text, std::string_view Source);
// Reads the file and parses it; its name as given is the Source of messages.
TSystem LoadSystemFile(const std::filesystem::path& File);

// The system as a system file: one line per component, each number as the shortest text that
// reads back as the same float.
std::string SystemFileText(const TSystem& System);

} // namespace karvo
