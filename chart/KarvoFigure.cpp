#include <karvo/Karvo.h>
#include <karvo/KarvoFigure.h>
#include <karvo/platform/Bitmap.h>

#include <algorithm>
#include <vector>

namespace karvo {

namespace {

// A host whose screen is a recorded bitmap; it forgets itself when the chart goes first.
class TRecordingHost final : public TControlHost {
public:
    explicit TRecordingHost(TGraphicControl& Control)
        : FControl(&Control), FFormer(Control.Host()) {
        FControl->SetHost(this);
    }
    ~TRecordingHost() override {
        if (FControl) FControl->SetHost(FFormer);
    }
    TRecordingHost(const TRecordingHost&) = delete;
    TRecordingHost& operator=(const TRecordingHost&) = delete;

    TBitmap& Screen() { return FScreen; }

    void RequestRepaint() override {}
    TCanvas& ScreenCanvas() override { return FScreen.Canvas(); }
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

} // namespace

TRecording RecordChart(TKarvo& Chart) {
    TRecordingHost Host(Chart);
    Host.Screen().SetSize(std::max(Chart.Width(), 0), std::max(Chart.Height(), 0));
    Chart.Paint();
    return *RecordingOf(Host.Screen().Surface());
}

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
    return FigureBytes(RecordChart(Chart), Format, Options);
}

void WriteChartFigure(TKarvo& Chart, std::ostream& Out, TFigureFormat Format,
                      const TFigureOptions& Options) {
    const std::string Bytes = ChartFigure(Chart, Format, Options);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

} // namespace karvo
