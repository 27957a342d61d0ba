/*
 * Advances two running sums over the data, S1 of the bytes and S2 of each successive S1, in runs
 * short enough for 32-bit arithmetic. With SSE2, AddBlocks takes a run's whole blocks of 16 and
 * the scalar loop the rest; without it, the scalar loop does everything. Each run ends with both
 * sums reduced below Base, which gives the next one its full headroom.
 */
#include "Adler32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t Base = 65521;
// The most bytes after which the sums, started below Base, still fit in 32 bits.
constexpr std::size_t MaxRun = 5552;

#if defined(__SSE2__)
std::uint32_t Sum(__m128i V) {
    // Swapping halves, then neighbours, gathers every lane in the lowest: 1, 2, 3, 4 becomes 4, 6,
    // 4, 6 and then 10 throughout.
    V = _mm_add_epi32(V, _mm_shuffle_epi32(V, _MM_SHUFFLE(1, 0, 3, 2)));
    V = _mm_add_epi32(V, _mm_shuffle_epi32(V, _MM_SHUFFLE(2, 3, 0, 1)));
    return std::uint32_t(_mm_cvtsi128_si32(V));
}

// Blocks of 16 bytes: byte I of a block adds (16 - I) times itself to S2, and every earlier
// block's bytes add 16 times their sum.
void AddBlocks(std::uint32_t& S1, std::uint32_t& S2, const unsigned char* Data,
               std::size_t Blocks) {
    const __m128i Zero = _mm_setzero_si128();
    const __m128i WeightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i WeightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i Bytes = Zero, Earlier = Zero, Weighted = Zero;
    for (std::size_t B = 0; B < Blocks; ++B, Data += 16) {
        const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data));
        // Comes before Bytes takes this block in: of three blocks, the first is counted twice, the
        // second once and the last not at all.
        Earlier = _mm_add_epi32(Earlier, Bytes);
        Bytes = _mm_add_epi32(Bytes, _mm_sad_epu8(V, Zero));
        Weighted = _mm_add_epi32(Weighted, _mm_madd_epi16(_mm_unpacklo_epi8(V, Zero), WeightsLow));
        Weighted = _mm_add_epi32(Weighted, _mm_madd_epi16(_mm_unpackhi_epi8(V, Zero), WeightsHigh));
    }
    const std::uint64_t Length = Blocks * 16;
    // S2 needs S1 as it was before the blocks, so S1 is updated after it.
    S2 = std::uint32_t(
        (S2 + std::uint64_t(S1) * Length + 16 * std::uint64_t(Sum(Earlier)) + Sum(Weighted)) %
        Base);
    S1 = (S1 + Sum(Bytes)) % Base;
}
#endif

} // namespace

std::uint32_t Adler32(std::uint32_t Adler, const unsigned char* Data, std::size_t Size) {
    std::uint32_t S1 = Adler & 0xFFFF, S2 = Adler >> 16;
    while (Size > 0) {
        std::size_t Run = Size < MaxRun ? Size : MaxRun;
#if defined(__SSE2__)
        // A full run is exactly 347 blocks, so just the last run can leave bytes, at most 15, for
        // the scalar loop.
        const std::size_t Blocks = Run / 16;
        if (Blocks > 0) {
            AddBlocks(S1, S2, Data, Blocks);
            Data += Blocks * 16;
            Size -= Blocks * 16;
            Run -= Blocks * 16;
        }
#endif
        for (std::size_t I = 0; I < Run; ++I) {
            S1 += Data[I];
            S2 += S1;
        }
        Data += Run;
        Size -= Run;
        S1 %= Base;
        S2 %= Base;
    }
    return (S2 << 16) | S1;
}
