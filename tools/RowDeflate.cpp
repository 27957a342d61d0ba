#include "RowDeflate.h"
#include "Adler32.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <queue>
#include <span>
#include <utility>

namespace {

// Deflate's limits: matches of 3 to 258 bytes, at most 32 KiB back, codes of 15 bits.
constexpr std::size_t MinMatch = 3, MaxMatch = 258, Window = 32768;
constexpr unsigned MaxBits = 15, MaxLengthBits = 7;
constexpr std::size_t LitLenSymbols = 286, DistanceSymbols = 30, EndOfBlock = 256;
// Tokens per block: a few hundred rows of a chart, so codes follow what the picture holds.
constexpr std::size_t BlockTokens = 1 << 15;

// A token: a literal byte, or a match's length with the top bit set and the next one for a
// match with the row above (else with the pixel before).
constexpr std::uint32_t MatchFlag = 1u << 31, AboveFlag = 1u << 30;

constexpr unsigned LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr unsigned LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr unsigned DistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

// Index into the tables above of the last base at or below Value.
template <std::size_t N> unsigned SlotOf(const unsigned (&Base)[N], std::size_t Value) {
    return unsigned(std::upper_bound(std::begin(Base), std::end(Base), Value) - Base - 1);
}
// The length slot of each match length, looked up for every match.
const std::array<std::uint8_t, MaxMatch + 1>& LengthSlots() {
    static const auto Slots = [] {
        std::array<std::uint8_t, MaxMatch + 1> S{};
        for (std::size_t L = MinMatch; L <= MaxMatch; ++L)
            S[L] = std::uint8_t(SlotOf(LengthBase, L));
        return S;
    }();
    return Slots;
}
unsigned DistanceExtra(unsigned Slot) {
    return Slot < 4 ? 0 : Slot / 2 - 1;
}

// How many bytes from A equal those from B, at most Limit; A and B may overlap.
std::size_t Common(const unsigned char* A, const unsigned char* B, std::size_t Limit) {
    std::size_t N = 0;
    for (; N + 8 <= Limit; N += 8) {
        std::uint64_t X, Y;
        std::memcpy(&X, A + N, 8);
        std::memcpy(&Y, B + N, 8);
        if (X != Y) {
            if constexpr (std::endian::native == std::endian::little)
                return N + std::size_t(std::countr_zero(X ^ Y) / 8);
            break;
        }
    }
    while (N < Limit && A[N] == B[N])
        ++N;
    return N;
}

// Code lengths of at most Limit bits for symbols with these counts: a Huffman tree's depths,
// then the deepest moved up until the lengths fit (and still make a complete code). At least
// two symbols get a length, as a decoder wants a complete code.
std::vector<unsigned> CodeLengths(std::vector<std::uint32_t> Counts, unsigned Limit) {
    for (std::size_t S = 0;
         std::count_if(Counts.begin(), Counts.end(), [](std::uint32_t C) { return C > 0; }) < 2;
         ++S)
        Counts[S] = std::max<std::uint32_t>(Counts[S], 1);
    std::vector<std::size_t> Used; // the symbols with a count, rarest first
    for (std::size_t S = 0; S < Counts.size(); ++S)
        if (Counts[S]) Used.push_back(S);
    std::stable_sort(Used.begin(), Used.end(),
                     [&](std::size_t A, std::size_t B) { return Counts[A] < Counts[B]; });

    // The tree's depth of each used symbol, from its nodes' parents.
    using TNode = std::pair<std::uint64_t, std::size_t>; // weight, node
    std::priority_queue<TNode, std::vector<TNode>, std::greater<>> Queue;
    std::vector<std::size_t> Parent(2 * Used.size(), 0);
    for (std::size_t K = 0; K < Used.size(); ++K)
        Queue.push({Counts[Used[K]], K});
    std::size_t Next = Used.size();
    while (Queue.size() > 1) {
        const TNode A = Queue.top();
        Queue.pop();
        const TNode B = Queue.top();
        Queue.pop();
        Parent[A.second] = Parent[B.second] = Next;
        Queue.push({A.first + B.first, Next++});
    }
    const std::size_t Root = Next - 1;
    std::vector<unsigned> PerLength(std::max<std::size_t>(Used.size(), Limit) + 1, 0);
    for (std::size_t K = 0; K < Used.size(); ++K) {
        unsigned Depth = 0;
        for (std::size_t N = K; N != Root; N = Parent[N])
            ++Depth;
        ++PerLength[std::min(Depth, unsigned(PerLength.size() - 1))];
    }
    // Too deep codes shortened to the limit; then, while the lengths promise more codes than
    // there are, one code at the limit is dropped by splitting a shorter one in two.
    for (std::size_t L = Limit + 1; L < PerLength.size(); ++L)
        PerLength[Limit] += std::exchange(PerLength[L], 0);
    std::uint64_t Total = 0;
    for (unsigned L = 1; L <= Limit; ++L)
        Total += std::uint64_t(PerLength[L]) << (Limit - L);
    while (Total > (std::uint64_t(1) << Limit)) {
        --PerLength[Limit];
        for (unsigned L = Limit - 1; L > 0; --L)
            if (PerLength[L]) {
                --PerLength[L];
                PerLength[L + 1] += 2;
                break;
            }
        --Total;
    }
    // The rarest symbols take the longest codes.
    std::vector<unsigned> Lengths(Counts.size(), 0);
    std::size_t K = 0;
    for (unsigned L = Limit; L > 0; --L)
        for (unsigned N = 0; N < PerLength[L]; ++N)
            Lengths[Used[K++]] = L;
    return Lengths;
}

std::uint32_t Reversed(std::uint32_t Code, unsigned Count) {
    std::uint32_t R = 0;
    for (unsigned I = 0; I < Count; ++I)
        R |= ((Code >> I) & 1u) << (Count - 1 - I);
    return R;
}

// Canonical codes for these lengths, bit-reversed, as deflate sends a code from its top bit.
std::vector<std::uint32_t> Codes(const std::vector<unsigned>& Lengths) {
    std::array<std::uint32_t, MaxBits + 2> Count{}, NextCode{};
    for (const unsigned L : Lengths)
        ++Count[L];
    Count[0] = 0;
    for (unsigned L = 1; L <= MaxBits; ++L)
        NextCode[L] = (NextCode[L - 1] + Count[L - 1]) << 1;
    std::vector<std::uint32_t> Result(Lengths.size(), 0);
    for (std::size_t S = 0; S < Lengths.size(); ++S) {
        const unsigned L = Lengths[S];
        if (!L) continue;
        const std::uint32_t Code = NextCode[L]++;
        Result[S] = Reversed(Code, L);
    }
    return Result;
}

// The lengths of both codes as the block header sends them: runs of one length (16), of
// zeros (17, 18), and single lengths, each a symbol with its extra bits.
struct TLengthSymbol {
    unsigned Symbol, Extra, Value;
};
std::vector<TLengthSymbol> RunsOf(std::span<const unsigned> Lengths) {
    std::vector<TLengthSymbol> Out;
    for (std::size_t I = 0; I < Lengths.size();) {
        const unsigned L = Lengths[I];
        std::size_t Run = 1;
        while (I + Run < Lengths.size() && Lengths[I + Run] == L)
            ++Run;
        I += Run;
        if (L == 0) {
            for (; Run >= 11; Run -= std::min<std::size_t>(Run, 138))
                Out.push_back({18, 7, unsigned(std::min<std::size_t>(Run, 138) - 11)});
            if (Run >= 3) {
                Out.push_back({17, 3, unsigned(Run - 3)});
                Run = 0;
            }
        } else {
            Out.push_back({L, 0, 0});
            --Run;
            for (; Run >= 3; Run -= std::min<std::size_t>(Run, 6))
                Out.push_back({16, 2, unsigned(std::min<std::size_t>(Run, 6) - 3)});
        }
        for (; Run > 0; --Run)
            Out.push_back({L, 0, 0});
    }
    return Out;
}

} // namespace

TRowDeflater::TRowDeflater(std::vector<unsigned char>& Out, std::size_t RowBytes,
                           std::size_t PixelBytes)
    : FOut(Out), FRowBytes(RowBytes), FPixelBytes(PixelBytes) {
    // The zlib header: deflate, a 32 KiB window, the fastest level's mark.
    FOut.push_back(0x78);
    FOut.push_back(0x01);
    FTokens.reserve(BlockTokens + MaxMatch);
}

void TRowDeflater::AddRow(const unsigned char* Row) {
    FAdler = Adler32(FAdler, Row, FRowBytes);
    // The row above lies FRowBytes back in the stream: in reach while a row fits the window.
    const bool Above = !FAbove.empty() && FRowBytes <= Window;
    for (std::size_t I = 0; I < FRowBytes;) {
        const std::size_t Limit = std::min(MaxMatch, FRowBytes - I);
        const std::size_t Up = Above ? Common(Row + I, FAbove.data() + I, Limit) : 0;
        const std::size_t Run =
            I >= FPixelBytes ? Common(Row + I, Row + I - FPixelBytes, Limit) : 0;
        // A tie goes to the pixel before: its distance takes fewer bits.
        if (std::max(Up, Run) < MinMatch) {
            FTokens.push_back(Row[I++]);
        } else if (Up > Run) {
            FTokens.push_back(MatchFlag | AboveFlag | std::uint32_t(Up));
            I += Up;
        } else {
            FTokens.push_back(MatchFlag | std::uint32_t(Run));
            I += Run;
        }
    }
    FAbove.assign(Row, Row + FRowBytes);
    if (FTokens.size() >= BlockTokens) WriteBlock(false);
}

void TRowDeflater::Finish() {
    WriteBlock(true);
    for (; FCount > 0; FCount -= std::min(FCount, 8u), FBits >>= 8)
        FOut.push_back(static_cast<unsigned char>(FBits));
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        FOut.push_back(static_cast<unsigned char>(FAdler >> Shift));
}

// One block with its own codes (deflate's dynamic block): the header, the tokens, its end.
void TRowDeflater::WriteBlock(bool Last) {
    const auto& LengthSlot = LengthSlots();
    const unsigned AboveSlot = SlotOf(DistanceBase, FRowBytes),
                   BeforeSlot = SlotOf(DistanceBase, FPixelBytes);
    std::vector<std::uint32_t> LitLenCounts(LitLenSymbols, 0), DistanceCounts(DistanceSymbols, 0);
    for (const std::uint32_t T : FTokens)
        if (T & MatchFlag) {
            ++LitLenCounts[257 + LengthSlot[T & 0x1FF]];
            ++DistanceCounts[T & AboveFlag ? AboveSlot : BeforeSlot];
        } else {
            ++LitLenCounts[T];
        }
    LitLenCounts[EndOfBlock] = 1;
    std::vector<unsigned> LitLenLengths = CodeLengths(LitLenCounts, MaxBits);
    const std::vector<unsigned> DistanceLengths = CodeLengths(DistanceCounts, MaxBits);
    const std::vector<std::uint32_t> LitLen = Codes(LitLenLengths),
                                     Distance = Codes(DistanceLengths);

    // The header: how many of each code's lengths are sent (trailing unused ones are not),
    // then the lengths, themselves coded.
    std::size_t LitLenSent = LitLenSymbols, DistanceSent = DistanceSymbols;
    while (LitLenSent > 257 && LitLenLengths[LitLenSent - 1] == 0)
        --LitLenSent;
    while (DistanceSent > 1 && DistanceLengths[DistanceSent - 1] == 0)
        --DistanceSent;
    std::vector<unsigned> Both(LitLenLengths.begin(), LitLenLengths.begin() + LitLenSent);
    Both.insert(Both.end(), DistanceLengths.begin(), DistanceLengths.begin() + DistanceSent);
    const std::vector<TLengthSymbol> Runs = RunsOf(Both);
    std::vector<std::uint32_t> RunCounts(19, 0);
    for (const TLengthSymbol& R : Runs)
        ++RunCounts[R.Symbol];
    const std::vector<unsigned> RunLengths = CodeLengths(RunCounts, MaxLengthBits);
    const std::vector<std::uint32_t> RunCodes = Codes(RunLengths);
    static constexpr unsigned Order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::size_t OrderSent = 19;
    while (OrderSent > 4 && RunLengths[Order[OrderSent - 1]] == 0)
        --OrderSent;

    Put(Last ? 0b101 : 0b100, 3); // final or not, then type 2: codes of its own
    Put(unsigned(LitLenSent - 257), 5);
    Put(unsigned(DistanceSent - 1), 5);
    Put(unsigned(OrderSent - 4), 4);
    for (std::size_t K = 0; K < OrderSent; ++K)
        Put(RunLengths[Order[K]], 3);
    for (const TLengthSymbol& R : Runs) {
        Put(RunCodes[R.Symbol], RunLengths[R.Symbol]);
        Put(R.Value, R.Extra);
    }

    // Each distance's code and extra bits, one word for each of the two.
    const auto DistanceBits = [&](std::size_t Dist, unsigned D) {
        return std::pair{Distance[D] | std::uint32_t(Dist - DistanceBase[D]) << DistanceLengths[D],
                         DistanceLengths[D] + DistanceExtra(D)};
    };
    const auto Above = DistanceBits(FRowBytes, AboveSlot),
               Before = DistanceBits(FPixelBytes, BeforeSlot);
    for (const std::uint32_t T : FTokens) {
        if (!(T & MatchFlag)) {
            Put(LitLen[T], LitLenLengths[T]);
            continue;
        }
        const unsigned Length = T & 0x1FF, L = LengthSlot[Length];
        Put(LitLen[257 + L] | (Length - LengthBase[L]) << LitLenLengths[257 + L],
            LitLenLengths[257 + L] + LengthExtra[L]);
        const auto& [Bits, Count] = T & AboveFlag ? Above : Before;
        Put(Bits, Count);
    }
    Put(LitLen[EndOfBlock], LitLenLengths[EndOfBlock]);
    FTokens.clear();
}
