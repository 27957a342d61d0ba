// The same chart drawn by hand with Cairo into an image surface: paper, plot frame, bevelled
// bars, axis numbers, grid lines with labels, legend with shadow, title and caption, at the
// positions our layout gives. Font faces are made once, as a program would keep them. One case
// draws the upper chart; one does the demonstration's tick, drawing both charts.
#include "BenchCase.h"
#include "ChartPictures.h"
#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoLayout.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

using namespace karvo;

namespace {

struct TSurfaceDeleter {
    void operator()(cairo_surface_t* S) const { cairo_surface_destroy(S); }
};
struct TFaceDeleter {
    void operator()(cairo_font_face_t* F) const { cairo_font_face_destroy(F); }
};
struct TContextDeleter {
    void operator()(cairo_t* C) const { cairo_destroy(C); }
};

// Cairo takes channels from 0 to 1, so 192 becomes about 0.753. The colour stays in the context
// until the next call.
void SetColor(cairo_t* C, TColor Color) {
    cairo_set_source_rgb(C, RedOf(Color) / 255.0, GreenOf(Color) / 255.0, BlueOf(Color) / 255.0);
}

void FillBox(cairo_t* C, double L, double T, double R, double B, TColor Color) {
    SetColor(C, Color);
    cairo_rectangle(C, L, T, R - L, B - T);
    cairo_fill(C);
}

// A 1-pixel outline on the pixels from (L, T) to (R - 1, B - 1).
void OutlineBox(cairo_t* C, double L, double T, double R, double B, TColor Color) {
    // Cairo centres a stroke on its path, so a 1-pixel line has to run along pixel centres to stay
    // sharp: edges 10 and 20 are stroked at 10.5 and 19.5, which covers pixels 10 to 19.
    SetColor(C, Color);
    cairo_set_line_width(C, 1);
    cairo_rectangle(C, L + 0.5, T + 0.5, R - L - 1, B - T - 1);
    cairo_stroke(C);
}

// Only extends the path; callers gather their lines and stroke them together.
void Line(cairo_t* C, double X1, double Y1, double X2, double Y2) {
    cairo_move_to(C, X1, Y1);
    cairo_line_to(C, X2, Y2);
}

// The advance rather than the inked width, so that spaces at the ends count. It depends on the
// face and size set last, so callers set them before measuring.
double TextWidth(cairo_t* C, const std::string& Text) {
    cairo_text_extents_t E;
    cairo_text_extents(C, Text.c_str(), &E);
    return E.x_advance;
}

// Text with its cell's top-left corner at (X, Y).
void Text(cairo_t* C, double X, double Y, const std::string& Text, TColor Color) {
    // cairo_show_text starts at the baseline, hence the shift down by the ascent.
    cairo_font_extents_t F;
    cairo_font_extents(C, &F);
    SetColor(C, Color);
    cairo_move_to(C, X, Y + F.ascent);
    cairo_show_text(C, Text.c_str());
}

double Pixels(int Points) {
    return Points * 96.0 / 72.0;
}

// A surface of one chart's size and the two faces, drawing any picture of that size.
class TCairoChart {
public:
    explicit TCairoChart(const TChartPicture& P)
        : FSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, P.Width, P.Height)),
          FRegular(cairo_toy_font_face_create("Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                                              CAIRO_FONT_WEIGHT_NORMAL)),
          FItalic(cairo_toy_font_face_create("Liberation Sans", CAIRO_FONT_SLANT_ITALIC,
                                             CAIRO_FONT_WEIGHT_NORMAL)) {}

    // Later steps paint over earlier ones, so their order matters. The context is new for each
    // picture and starts from Cairo's defaults, while the surface and faces are kept.
    void Draw(const TChartPicture& P) {
        std::unique_ptr<cairo_t, TContextDeleter> Owner(cairo_create(FSurface.get()));
        cairo_t* C = Owner.get();
        const TKarvoLayout Lay = CalcKarvoLayout(P.Width, P.Height, true);
        const int L = Lay.PlotLeft, T = Lay.PlotTop, W = Lay.PlotWidth, H = Lay.PlotHeight;
        const int N = int(P.Bars.size());
        const double TextSize = Pixels(ScaledFontSize(8, W));

        // Paper and plot frame.
        FillBox(C, 0, 0, P.Width, P.Height, P.Paper);
        SetColor(C, clBlack);
        cairo_set_line_width(C, 2);
        cairo_rectangle(C, L, T, W, H);
        cairo_stroke(C);

        // Bars: bevelled panel, outline, body.
        for (int K = 1; K <= N; ++K) {
            // Bar K lies between slot edges K - 1 and K, one pixel in on either side: edges 100
            // and 140 give an outline on pixels 101 to 139, and the next bar starts at 141.
            const int Lb = SlotEdge(L, W, N, K - 1) + 1, Rb = SlotEdge(L, W, N, K) - 1;
            const int Bb = T + H, Tb = T;
            const bool Down = P.DownBar && K == P.CurrentBar;
            // Three nested fills make the bevel: the second leaves two pixels of the first at the
            // left and top, the third two pixels of the second at the right and bottom. Swapping
            // the first two colours makes the panel look pressed in.
            FillBox(C, Lb + 1, Tb, Rb, Bb, Down ? clBtnShadow : clBtnHighlight);
            FillBox(C, Lb + 3, Tb + 2, Rb - 1, Bb - 1, Down ? clBtnHighlight : clBtnShadow);
            FillBox(C, Lb + 3, Tb + 2, Rb - 3, Bb - 3, clBtnFace);
            OutlineBox(C, Lb, Tb, Rb + 1, Bb + 1, clBlack);
            const int Hb = BarHeight(P.Bars[K - 1].First, P.UpperLimit, H);
            FillBox(C, Lb + 4, Bb - Hb, Rb - 3, Bb - 3, P.Bars[K - 1].Color);
        }

        // Axis: ticks and numbers under the bars.
        cairo_set_font_face(C, FItalic.get());
        cairo_set_font_size(C, TextSize);
        SetColor(C, clBlack);
        cairo_set_line_width(C, 1);
        for (int K = 1; K <= N; ++K) {
            const double X = double(SlotCentre(L, W, N, K).Value());
            Line(C, X + 0.5, T + H, X + 0.5, T + H + 3);
        }
        cairo_stroke(C);
        for (int K = 1; K <= N; ++K) {
            const std::string Number = std::to_string(K);
            const double X = double(SlotCentre(L, W, N, K).Value()) - TextWidth(C, Number) / 2;
            Text(C, X, T + H + 3, Number, clBlack);
        }

        // Scale: nine grid lines with their labels.
        const double Step = H / 10.0;
        SetColor(C, clBlack);
        for (int I = 1; I <= PictureGridLines; ++I) {
            const double Y = T + int(I * Step) + 0.5;
            Line(C, L - 4, Y, L + W + 4, Y);
        }
        cairo_stroke(C);
        for (int I = 1; I <= PictureGridLines; ++I) {
            const std::string Label = ScaleLabel(P.UpperLimit, I);
            Text(C, L - 6 - TextWidth(C, Label), T + I * Step - TextSize / 2, Label, clBlack);
        }

        // Legend: box with shadow, then number, colour and name of each bar.
        cairo_set_font_face(C, FRegular.get());
        cairo_set_font_size(C, TextSize);
        double NameWidth = 0;
        for (const TPictureBar& B : P.Bars)
            NameWidth = std::max(NameWidth, TextWidth(C, B.Name));
        const double Cw = TextWidth(C, "H"), Ch = TextSize * 1.15;
        const double R = L + W, Y0 = T - 2 * Ch;
        const double BoxRight = R + 9 * Cw + NameWidth, BoxBottom = Y0 + Ch * (N + 1);
        // The shadow is two strips, one right of the box and one below it, half of Cw wide and
        // half of Ch high; the box itself is drawn after them.
        FillBox(C, BoxRight, Y0 + Ch / 2, R + 2.5 * Cw + 7 * Cw + NameWidth, BoxBottom, clBlack);
        FillBox(C, R + 2.5 * Cw, BoxBottom, R + 2.5 * Cw + 7 * Cw + NameWidth, Y0 + Ch * (N + 1.5),
                clBlack);
        FillBox(C, R + 2 * Cw, Y0, BoxRight, BoxBottom, clWhite);
        OutlineBox(C, R + 2 * Cw, Y0, BoxRight, BoxBottom, clBlack);
        for (int K = 1; K <= N; ++K) {
            // Row K is centred on Y0 + K * Ch and its swatch is 0.9 of a row high: with Ch = 20,
            // swatch 1 spans 11 to 29 and swatch 2 starts at 31.
            const double Top = Y0 + Ch * (K - 0.45), Bottom = Y0 + Ch * (K + 0.45);
            cairo_set_font_face(C, FItalic.get());
            Text(C, R + 3 * Cw, Top, std::to_string(K), clBlack);
            FillBox(C, R + 5 * Cw, Top, R + 7 * Cw, Bottom, P.Bars[K - 1].Color);
            OutlineBox(C, R + 5 * Cw, Top, R + 7 * Cw, Bottom, clBlack);
            cairo_set_font_face(C, FRegular.get());
            const double Yk = Y0 + Ch * (K - 0.5);
            const bool Current = K == P.CurrentBar;
            if (Current) FillBox(C, R + 8 * Cw, Yk, R + 8 * Cw + NameWidth, Yk + Ch, clNavy);
            Text(C, R + 8 * Cw, Yk, P.Bars[K - 1].Name, Current ? clYellow : clBlack);
        }

        // Title above the plot, caption below.
        cairo_set_font_size(C, Pixels(ScaledFontSize(10, W)));
        const double TitleWidth = TextWidth(C, P.Title);
        Text(C, L + (W - TitleWidth) / 2, T - 2 * Pixels(ScaledFontSize(10, W)) * 1.15, P.Title,
             clBlack);
        cairo_set_font_size(C, TextSize);
        const double CaptionWidth = TextWidth(C, P.Caption);
        Text(C, L + (W - CaptionWidth) / 2, T + H + 2 * TextSize * 1.15, P.Caption, clBlack);
        // Completes pending drawing, so that Picture finds the pixels in the surface's memory.
        cairo_surface_flush(FSurface.get());
    }

    QImage Picture() {
        cairo_surface_t* S = FSurface.get();
        // View only borrows the surface's memory. Both formats keep 32 bits per pixel with red,
        // green and blue in the same places, and the stride carries any padding of the rows.
        const QImage View(cairo_image_surface_get_data(S), cairo_image_surface_get_width(S),
                          cairo_image_surface_get_height(S), cairo_image_surface_get_stride(S),
                          QImage::Format_RGB32);
        // A deep copy, since the next Draw overwrites the borrowed pixels and the chart's end
        // frees them.
        return View.copy();
    }

private:
    std::unique_ptr<cairo_surface_t, TSurfaceDeleter> FSurface;
    std::unique_ptr<cairo_font_face_t, TFaceDeleter> FRegular;
    std::unique_ptr<cairo_font_face_t, TFaceDeleter> FItalic;
};

class TCairoCase : public TBenchCase {
public:
    explicit TCairoCase(const TChartPicture& P) : FPicture(P), FChart(P) {}
    void Render() override { FChart.Draw(FPicture); }
    QImage Picture() override { return FChart.Picture(); }

private:
    TChartPicture FPicture;
    TCairoChart FChart;
};

// The tick: both charts drawn again from the next phase's data.
class TCairoTickCase : public TBenchCase {
public:
    explicit TCairoTickCase(const TChartPicture&) {}
    void Render() override {
        // Advances before drawing: with three entries the renders show 1, 2, 0.
        FTick = (FTick + 1) % FRound.Ticks();
        FUpper.Draw(FRound.Uppers[FTick]);
        FLower.Draw(FRound.Lowers[FTick]);
    }
    QImage Picture() override { return StackedPicture(FUpper.Picture(), FLower.Picture()); }

private:
    // Members are initialised in the order of declaration, so FRound has to stand before the
    // charts that read it.
    const TTickRound FRound = TickRound();
    TCairoChart FUpper{FRound.Uppers[0]}, FLower{FRound.Lowers[0]};
    std::size_t FTick = 0;
};

} // namespace

void AddCairoCases(std::vector<TCaseInfo>& Cases) {
    const TChartPicture P = UpperPicture();
    const long long Pixels = static_cast<long long>(P.Width) * P.Height;
    // P is captured by value, since Make runs after this function has returned.
    Cases.push_back({"cairo_upper", TCaseKind::ckPeer, Pixels,
                     [P] { return std::make_unique<TCairoCase>(P); }});
    Cases.push_back({"cairo_tick", TCaseKind::ckPeer, 2 * Pixels,
                     [P] { return std::make_unique<TCairoTickCase>(P); }});
}
