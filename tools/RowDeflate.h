// Deflate for a chart's picture: each PNG row (filter byte, then R, G, B) is made of runs of
// one colour and of stretches equal to the row above, so those two matches alone, with
// Huffman codes made for each block, give a stream near zlib's in size at a fraction of its
// instructions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TRowDeflater {
public:
    // Appends a zlib stream of rows of RowBytes bytes to Out; pixels of PixelBytes bytes.
    TRowDeflater(std::vector<unsigned char>& Out, std::size_t RowBytes, std::size_t PixelBytes);

    void AddRow(const unsigned char* Row);
    // Closes the stream: the last block, the last bits and the Adler-32 of every row.
    void Finish();

private:
    // Count (at most 32) bits to the stream, from the lowest.
    void Put(std::uint32_t Bits, unsigned Count) {
        FBits |= std::uint64_t(Bits) << FCount;
        FCount += Count;
        if (FCount >= 32) {
            for (int K = 0; K < 4; ++K)
                FOut.push_back(static_cast<unsigned char>(FBits >> (8 * K)));
            FBits >>= 32;
            FCount -= 32;
        }
    }
    void WriteBlock(bool Last);

    std::vector<unsigned char>& FOut;
    std::size_t FRowBytes, FPixelBytes;
    std::vector<unsigned char> FAbove;  // the last row; empty before the first
    std::vector<std::uint32_t> FTokens; // the block's literals and matches, to be coded
    std::uint32_t FAdler = 1;
    std::uint64_t FBits = 0; // not yet written, the first at bit 0
    unsigned FCount = 0;
};
