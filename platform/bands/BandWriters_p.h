// Private to the banded target (BandedTarget_p.h): the stores that write a whole band's memory
// when a surface is read. One template parameter of the writing loop picks them: into the
// caches for surfaces that fit there, around them (streaming stores, which do not read the
// memory they replace first) for large ones, 16 or, where the processor has them, 32 bytes wide.
#pragma once

#include "../raster/Raster_p.h"
#include "BandedTarget_p.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvo {

namespace BandWriters {

// Writes the colour of the band [BL, BR) into its memory.
inline void WriteBandColour(TPixel* Row, int BL, int BR, TPixel P) {
    if (BR - BL == TBandedTarget::BandWidth)
        Raster::FillFixed<TBandedTarget::BandWidth>(Row + BL, P);
    else
        Raster::FillShort(Row + BL, std::size_t(BR - BL), P);
}

// Surfaces of this many bytes or more are far larger than the caches: what a band held there is
// no longer cached when it is written again.
constexpr std::size_t StreamingBytes = std::size_t(16) << 20;

// How the whole bands of a surface are written when it is shown: into the caches, or around
// them with stores that do not read the memory they replace first (half the traffic), 16 or,
// where the processor has them, 32 bytes wide.
enum class TStreaming { None, Narrow, Wide };

inline TStreaming StreamingOf(const TPixmap& V) {
#if defined(__SSE2__)
    if (std::size_t(V.Stride) * std::size_t(V.Height) * sizeof(TPixel) < StreamingBytes)
        return TStreaming::None;
    const auto Aligned = [&](std::size_t Bytes) {
        return std::size_t(V.Stride) * sizeof(TPixel) % Bytes == 0 &&
               reinterpret_cast<std::uintptr_t>(V.Bits) % Bytes == 0;
    };
    static const bool Avx2 = __builtin_cpu_supports("avx2");
    if (Avx2 && Aligned(32)) return TStreaming::Wide;
    if (Aligned(16)) return TStreaming::Narrow;
#endif
    return TStreaming::None;
}

// Writers of a whole band's memory, its row aligned as StreamingOf says: a colour, or a
// pattern's pixels.
struct TCachedBands {
    static void Colour(TPixel* At, TPixel P) { Raster::FillFixed<TBandedTarget::BandWidth>(At, P); }
    static void Pixels(TPixel* At, const TPixel* From) {
        std::memcpy(At, From, sizeof(TPixel) * TBandedTarget::BandWidth);
    }
};

#if defined(__SSE2__)
struct TNarrowStreams {
    static void Colour(TPixel* At, TPixel P) {
        const __m128i Q = _mm_set1_epi32(static_cast<int>(P));
        for (int I = 0; I < TBandedTarget::BandWidth; I += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(At + I), Q);
    }
    static void Pixels(TPixel* At, const TPixel* From) {
        for (int I = 0; I < TBandedTarget::BandWidth; I += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(At + I),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(From + I)));
    }
};

// In assembly, so that the 32-byte stores need no compiler option and are reached only where
// StreamingOf found the processor to have them.
struct TWideStreams {
    static void Colour(TPixel* At, TPixel P) {
        asm volatile("vmovd %1, %%xmm0\n\t"
                     "vpbroadcastd %%xmm0, %%ymm0\n\t"
                     "vmovntdq %%ymm0, (%0)\n\t"
                     "vmovntdq %%ymm0, 32(%0)\n\t"
                     "vmovntdq %%ymm0, 64(%0)\n\t"
                     "vmovntdq %%ymm0, 96(%0)\n\t"
                     "vzeroupper"
                     :
                     : "r"(At), "r"(P)
                     : "xmm0", "memory");
    }
    static void Pixels(TPixel* At, const TPixel* From) {
        asm volatile("vmovdqu (%1), %%ymm0\n\t"
                     "vmovntdq %%ymm0, (%0)\n\t"
                     "vmovdqu 32(%1), %%ymm0\n\t"
                     "vmovntdq %%ymm0, 32(%0)\n\t"
                     "vmovdqu 64(%1), %%ymm0\n\t"
                     "vmovntdq %%ymm0, 64(%0)\n\t"
                     "vmovdqu 96(%1), %%ymm0\n\t"
                     "vmovntdq %%ymm0, 96(%0)\n\t"
                     "vzeroupper"
                     :
                     : "r"(At), "r"(From)
                     : "xmm0", "memory");
    }
};
#endif

} // namespace BandWriters

} // namespace karvo
