// Text files the render tool writes.
#pragma once

#include <string>

// Writes Text to the file whole; false, with the reason on stderr, when it cannot.
bool SaveText(const std::string& Text, const std::string& FileName);
