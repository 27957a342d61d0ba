// Text files the render tool writes.
#pragma once

#include <string>

// Writes Text to the file whole, or to stdout for "-"; false, with the file and the reason on
// stderr, when it cannot. A file is written beside and renamed into place: one already there
// stays as it was when the new one cannot be written. Any bytes, not only text.
bool SaveText(const std::string& Text, const std::string& FileName);
