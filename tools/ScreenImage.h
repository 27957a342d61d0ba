// Window pictures as PNG files.
#pragma once

#include <string>

class QImage;

// Writes the image as an opaque RGB PNG to the file, or to stdout for "-"; false, with the
// reason on stderr, when it cannot.
bool SavePng(const QImage& Image, const std::string& FileName);
