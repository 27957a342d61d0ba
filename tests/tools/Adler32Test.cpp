// The PNG writer's Adler-32 against zlib's, over lengths around its blocks of 16 bytes and its
// runs of 5552, from any start, with bytes that make its sums largest.
#include "tools/Adler32.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

TEST(Adler32Test, AgreesWithZlib) {
    std::vector<unsigned char> Random(100000), Full(100000, 0xFF);
    std::mt19937 Generator(41);
    for (unsigned char& B : Random)
        B = static_cast<unsigned char>(Generator());
    for (const std::vector<unsigned char>* Data : {&Random, &Full})
        for (const std::size_t Size :
             {0, 1, 15, 16, 17, 31, 5551, 5552, 5553, 11104, 11105, 20000, 100000})
            for (const std::uint32_t Start : {1u, 0xFFF0FFF0u % 65521u, 0x12345678u % 65521u}) {
                const std::uint32_t Adler = (Start << 16) | Start;
                EXPECT_EQ(Adler32(Adler, Data->data(), Size),
                          adler32(Adler, Data->data(), uInt(Size)))
                    << Size << " bytes from " << Adler;
            }
    // A checksum continued piece by piece is the checksum of the whole.
    std::uint32_t Pieces = 1;
    for (std::size_t At = 0; At < Random.size(); At += 1733)
        Pieces =
            Adler32(Pieces, Random.data() + At, std::min<std::size_t>(1733, Random.size() - At));
    EXPECT_EQ(Pieces, adler32(1, Random.data(), uInt(Random.size())));
}

} // namespace
