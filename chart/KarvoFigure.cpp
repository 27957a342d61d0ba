/*
 * Records charts as vector pictures and describes them in words for a figure. Recording puts a
 * temporary host on the chart, whose screen is a recorded bitmap, paints once into it and then
 * gives the former host back. The description takes its bar rectangles from the layout that
 * painting leaves behind, so a chart has to be recorded before it is described, as ChartFigure
 * does. Several charts are stacked downwards, in the picture and the description alike.
 */
#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>
#include <karvo/platform/Bitmap.h>

#include <karvo/ValueFormat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

namespace {

// A host whose screen is a recorded bitmap; it forgets itself when the chart goes first.
class TRecordingHost final : public TControlHost {
public:
    // The former host is read in the initialiser list, before SetHost replaces it.
    explicit TRecordingHost(TGraphicControl& Control)
        : FControl(&Control), FFormer(Control.Host()) {
        FControl->SetHost(this);
    }
    // Runs as well when an exception from Paint unwinds, so the chart does not keep a dead host. A
    // chart that was destroyed first has cleared FControl and is left alone.
    ~TRecordingHost() override {
        if (FControl) FControl->SetHost(FFormer);
    }
    TRecordingHost(const TRecordingHost&) = delete;
    TRecordingHost& operator=(const TRecordingHost&) = delete;

    TBitmap& Screen() { return FScreen; }

    // Requests are dropped: the recording is made by the single Paint call in RecordChart.
    void RequestRepaint() override {}
    TCanvas& ScreenCanvas() override { return FScreen.Canvas(); }
    // Colours come from the former host, so the recording uses the ones the chart has on its
    // screen.
    TColor HintColor() const override { return FFormer ? FFormer->HintColor() : clInfoBk; }
    const TSystemColors* SystemColors() const override {
        return FFormer ? FFormer->SystemColors() : nullptr;
    }
    void HandleException(const std::exception& E) override {
        if (FFormer) FFormer->HandleException(E);
    }
    void ControlDestroyed(TGraphicControl& Control) override {
        if (&Control == FControl) FControl = nullptr;
    }

private:
    TGraphicControl* FControl;
    TControlHost* FFormer;
    TBitmap FScreen{TRasterKind::Recorded};
};

std::string SpokenValue(const TKarvo& Chart, float Value) {
    return FormatTipValue(Value, Chart.ValueMask(), Chart.DecimalSeparator()) + Chart.ValueSuffix();
}

} // namespace

// Strips spaces at both ends, so "  kg " gives "kg"; a suffix of spaces alone gives an empty view.
// The result points into Suffix and must not outlive it.
std::string_view SuffixUnit(std::string_view Suffix) {
    const auto First = Suffix.find_first_not_of(' ');
    if (First == std::string_view::npos) return {};
    return Suffix.substr(First, Suffix.find_last_not_of(' ') - First + 1);
}

TFigureDescription DescribeChart(const TKarvo& Chart, int Top) {
    TFigureDescription D;
    D.Kind = "bar chart";
    D.Title = !Chart.Title().empty() ? Chart.Title() : Chart.Caption();
    const int Bars = Chart.ShownBars();
    if (!Chart.Caption().empty()) D.Description = Chart.Caption() + ". ";
    // With the caption "Load", one bar and the suffix " kg", the text becomes "Load. 1 bar, values
    // in kg."
    D.Description += std::to_string(Bars) + (Bars == 1 ? " bar" : " bars");
    const std::string_view Unit = SuffixUnit(Chart.ValueSuffix());
    if (!Unit.empty()) D.Description += ", values in " + std::string(Unit);
    D.Description += ".";
    // Without a paint there is no layout to read, and a plot this narrow gets no symbols either;
    // the words alone are returned.
    if (!Chart.Painted() || Chart.PlotWidth() < MinDrawnPlotWidth) return D;
    const TSlots Slots = Chart.Slots();
    for (int Bar = 1; Bar <= Slots.Count(); ++Bar) {
        const TBarInfo& Info = Chart.BarList()[std::size_t(Bar - 1)];
        std::string Label = Info.Name.str() + ", " + SpokenValue(Chart, Info.FirstSerie);
        if (Chart.SecondSerieMarks())
            Label += ", second value " + SpokenValue(Chart, Info.SecondSerie);
        // Slots are measured from the chart's own top; Top moves them to the chart's place in a
        // stack.
        TRect R = Slots.Drawn(Bar);
        R.Top += Top;
        R.Bottom += Top;
        D.Symbols.push_back({R, std::move(Label)});
    }
    return D;
}

TFigureDescription DescribeCharts(std::span<const TKarvo* const> Charts) {
    TFigureDescription All;
    int Top = 0;
    for (const TKarvo* Chart : Charts) {
        TFigureDescription One = DescribeChart(*Chart, Top);
        All.Kind = One.Kind;
        All.Title += (All.Title.empty() ? "" : "; ") + One.Title;
        All.Description += (All.Description.empty() ? "" : " ") + One.Description;
        for (TFigureSymbol& S : One.Symbols)
            All.Symbols.push_back(std::move(S));
        // A negative height counts as 0, just as RecordChart sizes its screen.
        Top += std::max(Chart->Height(), 0);
    }
    return All;
}

TRecording RecordChart(TKarvo& Chart) {
    TRecordingHost Host(Chart);
    Host.Screen().SetSize(std::max(Chart.Width(), 0), std::max(Chart.Height(), 0));
    Chart.Paint();
    // Returned by value, because the recorded bitmap goes away with Host.
    return *RecordingOf(Host.Screen().Surface());
}

// Two passes, since the stack's size is known only once every chart is recorded. Recordings of 385
// by 260 and 300 by 200 make a stack of 385 by 460, the second placed at row 260; Paper shows to
// the right of the narrower one.
TRecording RecordCharts(std::span<TKarvo* const> Charts, TPixel Paper) {
    std::vector<TRecording> Each;
    int Width = 0, Height = 0;
    for (TKarvo* Chart : Charts) {
        Each.push_back(RecordChart(*Chart));
        Width = std::max(Width, Each.back().Width());
        Height += Each.back().Height();
    }
    TRecording Stack;
    Stack.Reset(Width, Height);
    Stack.Fill({0, 0, Width, Height}, Paper);
    int Top = 0;
    for (const TRecording& R : Each) {
        Stack.Place(R, 0, Top);
        Top += R.Height();
    }
    return Stack;
}

std::string ChartFigure(TKarvo& Chart, TFigureFormat Format, const TFigureOptions& Options) {
    const TRecording Picture = RecordChart(Chart);
    // A copy, so the caller's options stay unchanged; a description they carry is replaced.
    TFigureOptions Described = Options;
    Described.Description = DescribeChart(Chart);
    return FigureBytes(Picture, Format, Described);
}

void WriteChartFigure(TKarvo& Chart, std::ostream& Out, TFigureFormat Format,
                      const TFigureOptions& Options) {
    // The bytes are complete before the first write, so a failure while recording or encoding
    // leaves Out untouched.
    const std::string Bytes = ChartFigure(Chart, Format, Options);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

} // namespace karvo
