#include "PngFile.h"
#include "RowDeflate.h"
#include "ToolMessages.h"

#include <karvo/platform/Bitmap.h>
#include <karvo/platform/SafeFile.h>

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

using namespace karvo;

namespace {

using TBytes = std::vector<unsigned char>;

// A PNG is a signature and chunks; written here with our own deflate (RowDeflate.h) and zlib's
// CRC, which spares every run of the tool loading libpng and its per-pixel transformations.
constexpr unsigned char Signature[] = {137, 80, 78, 71, 13, 10, 26, 10};
// IDAT chunks of this many bytes of the zlib stream at most.
constexpr std::size_t MaxIdat = 32 * 1024;

void PutBig32(TBytes& Out, std::uint32_t V) {
    const unsigned char B[] = {static_cast<unsigned char>(V >> 24),
                               static_cast<unsigned char>(V >> 16),
                               static_cast<unsigned char>(V >> 8), static_cast<unsigned char>(V)};
    Out.insert(Out.end(), B, B + 4);
}

void PutChunk(TBytes& Out, const char (&Type)[5], const unsigned char* Data, std::size_t Size) {
    PutBig32(Out, std::uint32_t(Size));
    const std::size_t TypeAt = Out.size();
    Out.insert(Out.end(), Type, Type + 4);
    if (Size) Out.insert(Out.end(), Data, Data + Size);
    PutBig32(Out, std::uint32_t(crc32(0, Out.data() + TypeAt, uInt(Size + 4))));
}

// Row as PNG has it: the filter byte (none), then each pixel's B, G, R, unused bytes as R, G, B.
void ToRgb(const unsigned char* In, int Width, unsigned char* Row) {
    if constexpr (std::endian::native == std::endian::little) {
        // Each pixel byte-swapped is unused, R, G, B: stored one byte before its place, from the
        // last pixel back, so that each store's first byte is overwritten by the pixel before.
        for (int X = Width - 1; X >= 0; --X) {
            std::uint32_t P;
            std::memcpy(&P, In + 4 * X, 4);
            P = __builtin_bswap32(P);
            std::memcpy(Row + 3 * X, &P, 4);
        }
    } else {
        for (int X = 0; X < Width; ++X) {
            Row[1 + 3 * X] = In[4 * X + 2];
            Row[2 + 3 * X] = In[4 * X + 1];
            Row[3 + 3 * X] = In[4 * X];
        }
    }
    Row[0] = 0;
}

// The pixels as a zlib stream of rows without a filter, each row's B, G, R, unused bytes
// turned into R, G, B. No filter: a flat colour stays a run of one pixel, and a row that goes on
// as the one above is one match, which is all RowDeflate looks for.
void Compress(const TConstPixmap& Pixels, TBytes& Stream) {
    TBytes Row(1 + std::size_t(Pixels.Width) * 3);
    TRowDeflater Deflater(Stream, Row.size(), 3);
    for (int Y = 0; Y < Pixels.Height; ++Y) {
        ToRgb(reinterpret_cast<const unsigned char*>(Pixels.Row(Y)), Pixels.Width, Row.data());
        Deflater.AddRow(Row.data());
    }
    Deflater.Finish();
}

bool Encode(const TConstPixmap& Pixels, TBytes& Png, char (&Error)[200]) {
    try {
        TBytes Stream;
        Compress(Pixels, Stream);
        Png.assign(Signature, Signature + sizeof Signature);
        TBytes Header;
        PutBig32(Header, std::uint32_t(Pixels.Width));
        PutBig32(Header, std::uint32_t(Pixels.Height));
        // 8 bits a sample, RGB, deflate, filters of method 0, not interlaced.
        const unsigned char Rest[] = {8, 2, 0, 0, 0};
        Header.insert(Header.end(), Rest, Rest + sizeof Rest);
        PutChunk(Png, "IHDR", Header.data(), Header.size());
        for (std::size_t At = 0; At < Stream.size(); At += MaxIdat)
            PutChunk(Png, "IDAT", Stream.data() + At, std::min(MaxIdat, Stream.size() - At));
        PutChunk(Png, "IEND", nullptr, 0);
        return true;
    } catch (const std::bad_alloc&) {
        std::snprintf(Error, sizeof Error, "out of memory");
        return false;
    }
}
bool WriteBytes(const TBytes& Png, const std::string& FileName) {
    if (FileName == "-") {
        if (std::fwrite(Png.data(), 1, Png.size(), stdout) != Png.size() ||
            std::fflush(stdout) != 0) {
            SayError("cannot write the PNG to stdout");
            return false;
        }
        return true;
    }
    try {
        SaveFile(FileName, std::string_view(reinterpret_cast<const char*>(Png.data()), Png.size()));
        return true;
    } catch (const EFileError& E) {
        SayError(E.what());
        return false;
    }
}

} // namespace

bool SavePixelsPng(const TConstPixmap& Pixels, const std::string& FileName) {
    if (Pixels.Width <= 0 || Pixels.Height <= 0 || !Pixels.Bits) {
        SayError("nothing to write to " + (FileName == "-" ? std::string("stdout") : FileName) +
                 " (empty image)");
        return false;
    }
    // Encoded whole before the first byte goes out, so a failed encoding leaves stdout empty.
    TBytes Png;
    char Error[200] = "";
    if (!Encode(Pixels, Png, Error)) {
        SayError(std::string("cannot encode the PNG: ") + Error);
        return false;
    }
    return WriteBytes(Png, FileName);
}

bool SaveBitmapPng(TBitmap& Bitmap, const std::string& FileName) {
    return SavePixelsPng(Bitmap.Surface().PixelsToRead(), FileName);
}

std::vector<unsigned char> EncodePixelsPng(const TConstPixmap& Pixels, std::string& Error) {
    TBytes Png;
    if (Pixels.Width <= 0 || Pixels.Height <= 0 || !Pixels.Bits) {
        Error = "empty image";
        return Png;
    }
    char Reason[200] = "";
    if (!Encode(Pixels, Png, Reason)) {
        Error = Reason;
        Png.clear();
    }
    return Png;
}
