// A line split into words as a POSIX shell splits a simple command, without expanding anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Blanks separate words; '...' keeps everything literally; "..." keeps everything but a
// backslash before $ ` " \ or a newline, which stands for that character; a backslash outside
// quotes stands for the next character; a word that starts with # begins a comment to the end.
// No expansion of any kind. EUsageError for an unterminated quote or a trailing backslash.
std::vector<std::string> SplitShellWords(std::string_view Line);
