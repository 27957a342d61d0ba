// The PNG writer's deflate read back by zlib: pictures made of what it looks for (runs, rows
// that repeat), of what it does not (noise), rows beyond deflate's window, blocks after blocks,
// and byte counts whose Huffman tree is deeper than deflate allows.
#include "tools/RowDeflate.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<unsigned char>;

struct TPicture {
    std::string Name;
    std::size_t RowBytes, Rows;
    std::function<unsigned char(std::size_t X, std::size_t Y)> Byte;
};

TBytes Inflated(const TBytes& Stream, std::size_t Size) {
    TBytes Out(Size + 1);
    uLongf Length = uLongf(Out.size());
    EXPECT_EQ(uncompress(Out.data(), &Length, Stream.data(), uLong(Stream.size())), Z_OK);
    Out.resize(Length);
    return Out;
}

TEST(RowDeflateTest, ZlibReadsBackEveryPicture) {
    std::mt19937 Random(5);
    TBytes Noise(1 << 20);
    for (unsigned char& B : Noise)
        B = static_cast<unsigned char>(Random());
    // Byte K about Fibonacci(K) times, shuffled so that nothing repeats: a tree 25 deep.
    TBytes Skewed;
    for (std::size_t K = 0, A = 1, B = 1; K < 25; ++K) {
        Skewed.insert(Skewed.end(), A, static_cast<unsigned char>(K * 7));
        const std::size_t Next = A + B;
        A = B;
        B = Next;
    }
    std::shuffle(Skewed.begin(), Skewed.end(), Random);
    const std::vector<TPicture> Pictures = {
        {"one pixel", 4, 1, [](auto, auto) { return 0x42; }},
        {"flat", 1 + 3 * 578, 279, [](std::size_t X, auto) { return X ? 0xC0 : 0; }},
        {"bars", 1 + 3 * 300, 200,
         [](std::size_t X, std::size_t Y) { return X % 90 < 45 && Y > X / 9 ? 0x80 : 0xFF; }},
        {"noise", 1 + 3 * 400, 400,
         [&](std::size_t X, std::size_t Y) { return Noise[Y * 1201 + X]; }},
        {"rows beyond the window", 1 + 3 * 11000, 3,
         [](std::size_t X, auto) { return static_cast<unsigned char>(X / 3000); }},
        {"skewed", 1 + 3 * 1000, Skewed.size() / 3001,
         [&](std::size_t X, std::size_t Y) { return Skewed[Y * 3001 + X]; }},
        {"runs of every length", 1 + 3 * 600, 4,
         [](std::size_t X, std::size_t Y) {
             return static_cast<unsigned char>((X * X) / (Y + 50));
         }},
    };
    for (const TPicture& P : Pictures) {
        TBytes Rows, Stream;
        TRowDeflater Deflater(Stream, P.RowBytes, 3);
        TBytes Row(P.RowBytes);
        for (std::size_t Y = 0; Y < P.Rows; ++Y) {
            for (std::size_t X = 0; X < P.RowBytes; ++X)
                Row[X] = P.Byte(X, Y);
            Rows.insert(Rows.end(), Row.begin(), Row.end());
            Deflater.AddRow(Row.data());
        }
        Deflater.Finish();
        EXPECT_TRUE(Inflated(Stream, Rows.size()) == Rows) << P.Name;
        // What it is for: flat pictures shrink to almost nothing.
        if (P.Name == "flat") {
            EXPECT_LT(Stream.size(), Rows.size() / 200);
        }
    }
}

} // namespace
