// Random primitives with random pens, brushes, fonts and copy modes on surfaces of random
// size. One surface is a view into a larger block whose border holds sentinel pixels: no
// primitive may write outside the surface it draws on. Every sequence is drawn twice, with
// every fast path and plainly, and after each operation the surface it changed must hold the
// same pixels in both.
#include "Differential.h"
#include "FuzzFonts.h"
#include "FuzzInput.h"
#include "platform/bands/BandPatterns_p.h"
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/Canvas.h>
#include <karvo/platform/Surface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace karvo;

namespace {

constexpr int MaxSide = 300;    // of the surfaces drawn on
constexpr int SentinelRing = 8; // pixels of sentinel around the viewed surface
// No drawing writes the top byte of a pixel, so this value marks untouched memory.
constexpr TPixel Sentinel = 0xA5C3E1F0u;

[[noreturn]] void Fail(const char* What) {
    std::fprintf(stderr, "canvas_fuzz: %s\n", What);
    std::abort();
}

// A surface in the middle of a block of sentinel pixels.
class TGuardedSurface {
public:
    TGuardedSurface(int Width, int Height)
        : FWidth(Width), FHeight(Height), FStride(Width + 2 * SentinelRing),
          FBlock(std::size_t(FStride) * (Height + 2 * SentinelRing), Sentinel) {
        for (int Y = 0; Y < FHeight; ++Y)
            std::fill_n(&FBlock[Index(0, Y)], FWidth, TPixel(0x00FFFFFF));
        FSurface =
            std::make_unique<TSurface>(TPixmap{&FBlock[Index(0, 0)], FWidth, FHeight, FStride});
        FCanvas = std::make_unique<TCanvas>(*FSurface);
    }

    TCanvas& Canvas() { return *FCanvas; }

    void Check() {
        FSurface->Pixels(); // writes a pending uniform colour out, which must stay inside too
        for (int Y = -SentinelRing; Y < FHeight + SentinelRing; ++Y)
            for (int X = -SentinelRing; X < FWidth + SentinelRing; ++X) {
                const bool Inside = X >= 0 && Y >= 0 && X < FWidth && Y < FHeight;
                const TPixel P = FBlock[Index(X, Y)];
                if (!Inside && P != Sentinel) Fail("a primitive wrote outside its surface");
                if (Inside && (P >> 24) != 0) Fail("a pixel got a non-zero top byte");
            }
    }

private:
    std::size_t Index(int X, int Y) const {
        return std::size_t(Y + SentinelRing) * FStride + std::size_t(X + SentinelRing);
    }

    int FWidth, FHeight, FStride;
    std::vector<TPixel> FBlock;
    std::unique_ptr<TSurface> FSurface;
    std::unique_ptr<TCanvas> FCanvas;
};

struct TScene {
    TScene(int W, int H, TRasterKind Kind) : Guarded(W, H), Bitmaps{TBitmap(Kind), TBitmap(Kind)} {}
    TGuardedSurface Guarded;
    TBitmap Bitmaps[2];

    TCanvas& CanvasAt(int I) {
        switch (I % 3) {
        case 0:
            return Guarded.Canvas();
        default:
            return Bitmaps[I % 3 - 1].Canvas();
        }
    }
};

// What a step did: its name, and the surface it may have changed (as CanvasAt counts), or -1;
// Read when the step is a host's read, whose memory must then hold the picture.
struct TStep {
    const char* Name;
    int Changed;
    bool Read = false;
};

int PenWidth(TFuzzInput& In) {
    switch (In.Byte() % 8) {
    case 0:
        return In.I32();
    case 1:
        return -int(In.Byte());
    default:
        return In.Byte() % 12;
    }
}

int FontSize(TFuzzInput& In) {
    switch (In.Byte() % 8) {
    case 0:
        return In.I32();
    case 1: {
        static constexpr int Extremes[] = {0, -1, INT_MIN, INT_MAX, 100000, 1000, -72};
        return Extremes[In.Byte() % std::size(Extremes)];
    }
    default:
        return int(In.Byte() % 80) - 8;
    }
}

// A small set of names: every new name costs a fontconfig match and stays cached.
constexpr const char* FontNames[] = {"Arial",       "MS Sans Serif",   "",
                                     "DejaVu Sans", "Liberation Mono", "No Such Font Anywhere",
                                     "arial",       "\xff\xfe"};

std::string FontName(TFuzzInput& In) {
    return FontNames[In.Byte() % std::size(FontNames)];
}

std::vector<TPoint> Points(TFuzzInput& In, int Extent) {
    std::vector<TPoint> P(In.Byte() % 12);
    for (TPoint& Point : P)
        Point = {In.Coordinate(Extent), In.Coordinate(Extent)};
    return P;
}

TRect RectFrom(TFuzzInput& In, int Extent) {
    const int L = In.Coordinate(Extent), T = In.Coordinate(Extent);
    return Rect(L, T, In.Coordinate(Extent), In.Coordinate(Extent));
}

TCopyMode CopyModeFrom(std::uint8_t B) {
    static constexpr TCopyMode Modes[] = {BLACKNESS, SRCINVERT, SRCCOPY};
    return Modes[B % 3];
}

// A bitmap resize: within bounds it takes the size, beyond them it raises and keeps its own.
void Resize(TBitmap& B, TFuzzInput& In) {
    int W = int(In.Byte() % (MaxSide + 1)), H = int(In.Byte() % (MaxSide + 1));
    switch (In.Byte() % 8) {
    case 0:
        W = -W;
        break;
    case 1:
        W = TBitmap::MaxBitmapSide + 1 + In.Byte();
        break;
    case 2:
        H = In.Bool() ? INT_MAX : 20000 + In.Byte(); // 20000 x 20000 is over the pixel limit
        W = 20000;
        break;
    default:
        break;
    }
    const int OldW = B.Width(), OldH = B.Height();
    const bool Fits = W <= TBitmap::MaxBitmapSide && H <= TBitmap::MaxBitmapSide &&
                      (long long)std::max(W, 0) * std::max(H, 0) <= TBitmap::MaxBitmapPixels;
    try {
        B.SetSize(W, H);
    } catch (const EOutOfResources&) {
        if (Fits) Fail("a bitmap refused a size within its limits");
        if (B.Width() != OldW || B.Height() != OldH) Fail("a refused size changed the bitmap");
        return;
    }
    if (!Fits) Fail("a bitmap took a size beyond its limits");
    if (B.Width() != std::max(W, 0) || B.Height() != std::max(H, 0))
        Fail("a bitmap has another size than the one set");
}

TStep Step(TScene& S, TFuzzInput& In) {
    const int Target = In.Byte() % 3;
    TCanvas& C = S.CanvasAt(Target);
    const int Extent = std::max(C.Surface().Width(), C.Surface().Height());
    switch (In.Byte() % 20) {
    case 0:
        C.MoveTo(In.Coordinate(Extent), In.Coordinate(Extent));
        return {"MoveTo", -1};
    case 1:
        C.LineTo(In.Coordinate(Extent), In.Coordinate(Extent));
        return {"LineTo", Target};
    case 2: {
        const TRect R = RectFrom(In, Extent);
        C.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        return {"Rectangle", Target};
    }
    case 3:
        C.Polygon(Points(In, Extent));
        return {"Polygon", Target};
    case 4:
        C.Polyline(Points(In, Extent));
        return {"Polyline", Target};
    case 5:
        C.FillRect(RectFrom(In, Extent));
        return {"FillRect", Target};
    case 6: {
        const int X = In.Coordinate(Extent), Y = In.Coordinate(Extent);
        C.TextOut(X, Y, In.Text());
        return {"TextOut", Target};
    }
    case 7: {
        const std::string Text = In.Text();
        if (C.TextWidth(Text) < 0 || C.TextHeight(Text) < 0) Fail("a negative text measure");
        return {"TextWidth", -1};
    }
    case 8: {
        TCanvas& Source = S.CanvasAt(In.Byte());
        const TRect Dest = RectFrom(In, Extent);
        C.CopyRect(Dest, Source, RectFrom(In, Extent));
        return {"CopyRect", Target};
    }
    case 9: {
        TBitmap& Graphic = S.Bitmaps[In.Byte() % 2];
        C.Draw(In.Coordinate(Extent), In.Coordinate(Extent), Graphic);
        return {"Draw", Target};
    }
    case 10:
        C.Pen.Width = PenWidth(In);
        return {"Pen.Width", -1};
    case 11:
        C.Pen.Color = In.I32();
        return {"Pen.Color", -1};
    case 12:
        C.Brush.Color = In.I32();
        C.Brush.Style = In.Bool() ? bsClear : bsSolid;
        return {"Brush", -1};
    case 13:
        C.Font.Name = FontName(In);
        return {"Font.Name", -1};
    case 14:
        C.Font.Size = FontSize(In);
        return {"Font.Size", -1};
    case 15:
        C.Font.Style = In.Byte();
        C.Font.Color = In.I32();
        return {"Font.Style", -1};
    case 16:
        C.CopyMode = CopyModeFrom(In.Byte());
        return {"CopyMode", -1};
    case 17: {
        const int Which = In.Byte() % 2;
        Resize(S.Bitmaps[Which], In);
        return {"SetSize", 1 + Which};
    }
    case 18: {
        // The graphic is freed next, as the caller of DrawDisposing promises.
        TBitmap& Graphic = S.Bitmaps[In.Byte() % 2];
        C.DrawDisposing(Graphic);
        Graphic.SetSize(0, 0);
        return {"DrawDisposing", Target};
    }
    default:
        return {"PixelsToRead", Target, true}; // read by the caller, as a host reads its screen
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadFontsUnwatched(FontNames);
    // Bitmaps of some thousands of pixels keep patterns, smaller ones do not: both paths.
    TBandPatterns::KeepFrom(4096);
    return 0;
}

namespace {

// Sets a scene up from the input's first bytes, its bitmaps of Kind.
std::unique_ptr<TScene> MakeScene(TFuzzInput& In, TRasterKind Kind) {
    const int W = In.Byte() % (MaxSide + 1), H = In.Byte() % (MaxSide + 1);
    auto S = std::make_unique<TScene>(W, H, Kind);
    S->Bitmaps[0].SetSize(In.Byte() % (MaxSide + 1), In.Byte() % (MaxSide + 1));
    S->Bitmaps[1].SetSize(In.Byte() % (MaxSide + 1), In.Byte() % (MaxSide + 1));
    return S;
}

void CheckSurface(TScene& Fast, TScene& Plain, int I, const char* What,
                  const TConstPixmap* FastMemory = nullptr) {
    CheckSameAsPlain("canvas_fuzz", Fast.CanvasAt(I).Surface(), Plain.CanvasAt(I).Surface(), What,
                     FastMemory);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // The same input read twice: once for the scene drawn fast, once for its twin drawn plainly.
    TFuzzInput In(Data, Size), PlainIn(Data, Size);
    const std::unique_ptr<TScene> S = MakeScene(In, TRasterKind::Banded);
    const std::unique_ptr<TScene> P = MakeScene(PlainIn, TRasterKind::Plain);
    char What[160];
    for (int Steps = 0; !In.Empty() && Steps < 256; ++Steps) {
        const std::size_t From = In.Position();
        const TStep Done = Step(*S, In);
        Step(*P, PlainIn);
        std::snprintf(What, sizeof What, "step %d, %s on surface %d (input bytes %zu to %zu)",
                      Steps, Done.Name, Done.Changed, From, In.Position());
        if (Done.Changed < 0) continue;
        if (Done.Read) {
            const TConstPixmap Read = S->CanvasAt(Done.Changed).Surface().PixelsToRead();
            CheckSurface(*S, *P, Done.Changed, What, &Read);
        } else {
            CheckSurface(*S, *P, Done.Changed, What);
        }
    }
    S->Guarded.Check();
    P->Guarded.Check();
    for (int I = 0; I < 3; ++I) {
        CheckSurface(*S, *P, I, "the last step");
        const TConstPixmap Written = S->CanvasAt(I).Surface().Pixels();
        CheckSurface(*S, *P, I, "the last step, written out", &Written);
    }
    return 0;
}
