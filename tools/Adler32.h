// The Adler-32 checksum that closes a zlib stream, sixteen bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>

// Adler continued over Size bytes of Data (1 to start); the same value as zlib's adler32.
std::uint32_t Adler32(std::uint32_t Adler, const unsigned char* Data, std::size_t Size);
