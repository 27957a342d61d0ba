#include "PngFile.h"
#include "ToolMessages.h"

#include <karvo/platform/Bitmap.h>
#include <karvo/platform/SafeFile.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace karvo;

namespace {

using TBytes = std::vector<unsigned char>;

struct TEncoding {
    TBytes* Out = nullptr;
    char Error[200] = "";
};

[[noreturn]] void OnError(png_structp Png, png_const_charp Message) {
    auto* E = static_cast<TEncoding*>(png_get_error_ptr(Png));
    std::snprintf(E->Error, sizeof E->Error, "%s", Message);
    png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp Png, png_bytep Data, png_size_t Size) {
    auto* E = static_cast<TEncoding*>(png_get_io_ptr(Png));
    bool Full = false;
    try {
        E->Out->insert(E->Out->end(), Data, Data + Size);
    } catch (const std::bad_alloc&) {
        Full = true;
    }
    // Outside the handler: png_error does not return.
    if (Full) png_error(Png, "out of memory");
}

void OnFlush(png_structp) {}

struct TPngWriter {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    ~TPngWriter() { png_destroy_write_struct(&Png, &Info); }
};

// libpng reports errors by longjmp: nothing with a destructor is made after the setjmp.
bool Encode(const TConstPixmap& Pixels, TEncoding& E) {
    TPngWriter W;
    W.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &E, OnError, OnWarning);
    W.Info = W.Png ? png_create_info_struct(W.Png) : nullptr;
    if (!W.Info) {
        std::snprintf(E.Error, sizeof E.Error, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(W.Png))) return false;
    png_set_write_fn(W.Png, &E, OnWrite, OnFlush);
    // Chosen over the golden pictures for flat colours: no filter (filters and the RLE or
    // filtered strategies cost more and made files no smaller, or larger), level 2 with a small
    // hash table (memory level 4), which deflates in 18 % fewer instructions than level 1 with
    // the default table, and in files 11 % smaller.
    png_set_compression_level(W.Png, 2);
    png_set_compression_mem_level(W.Png, 4);
    png_set_filter(W.Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(W.Png, W.Info, png_uint_32(Pixels.Width), png_uint_32(Pixels.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(W.Png, W.Info);
    // The pixels' bytes are B, G, R, unused: written as they lie, without a converted copy.
    png_set_bgr(W.Png);
    png_set_filler(W.Png, 0, PNG_FILLER_AFTER);
    for (int Y = 0; Y < Pixels.Height; ++Y)
        png_write_row(W.Png, reinterpret_cast<png_const_bytep>(Pixels.Row(Y)));
    png_write_end(W.Png, nullptr);
    return true;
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
    TEncoding E;
    E.Out = &Png;
    if (!Encode(Pixels, E)) {
        SayError(std::string("cannot encode the PNG: ") + E.Error);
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
    TEncoding E;
    E.Out = &Png;
    if (!Encode(Pixels, E)) {
        Error = E.Error;
        Png.clear();
    }
    return Png;
}
