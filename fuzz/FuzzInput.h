// Reads a fuzzer's input front to back as a stream of small values; past the end every value
// is zero, so any input decodes to some sequence of operations.
#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

    bool Empty() const { return FPos >= FSize; }
    // How many bytes have been read.
    std::size_t Position() const { return std::min(FPos, FSize); }

    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    bool Bool() { return Byte() & 1; }

    std::uint32_t U32() {
        std::uint32_t V = 0;
        for (int I = 0; I < 4; ++I)
            V |= std::uint32_t(Byte()) << (8 * I);
        return V;
    }
    std::int32_t I32() { return std::bit_cast<std::int32_t>(U32()); }
    // Any bit pattern: NaNs, infinities, denormals and huge values included.
    float FloatBits() { return std::bit_cast<float>(U32()); }
    // A value of FloatBits brought back to one that a sane chart holds: finite, moderate.
    static float Sane(float V) { return std::isfinite(V) ? std::clamp(V, -1e6f, 1e6f) : 0.0f; }

    // A text of any bytes, its length first (one byte, or two after a length byte of 255).
    std::string Text() {
        std::size_t Length = Byte();
        if (Length == 255) Length = Byte() | (std::size_t(Byte()) << 8);
        Length = std::min(Length, FSize - std::min(FPos, FSize));
        std::string S(reinterpret_cast<const char*>(FData + FPos), Length);
        FPos += Length;
        return S;
    }

    // A coordinate: mostly near the given extent, sometimes any 32-bit value or an extreme.
    int Coordinate(int Extent) {
        switch (Byte() % 8) {
        case 0:
            return I32();
        case 1: {
            static constexpr int Extremes[] = {INT_MIN, INT_MIN + 1, -1,    0,     INT_MAX - 1,
                                               INT_MAX, -32768,      32767, 65536, -65536};
            return Extremes[Byte() % std::size(Extremes)];
        }
        default:
            return int(std::int16_t(U32() & 0xFFFF)) % (std::clamp(Extent, 1, 1 << 20) + 64);
        }
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};
