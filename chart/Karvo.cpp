/*
 * Keeps the chart's state between paints. The constructor fills a fixed number of bar records and
 * sets the defaults; each setter returns early on an unchanged value, else stores the new one and
 * asks for a repaint, so no drawing happens here. The current bar, the focused bar and the bar
 * count depend on one another, and the setters for the count and for the pressed-bar mode keep
 * them in step.
 */
#include <karvo/Karvo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace karvo {

namespace {

constexpr const char* DefaultTitle = "Karvo Chart";
constexpr const char* DefaultCaption = "Mole Fraction in %";
constexpr int MaxValueMask = 8;

} // namespace

TKarvo::TKarvo(TComponent* AOwner) : TGraphicControl(AOwner) {
    ControlStyle |= csOpaque;
    FBarList.FItems.reserve(BarRecordCount);
    for (int N = 1; N <= BarRecordCount; ++N) {
        auto Info = std::make_unique<TBarInfo>();
        Info->Name = "Identifier for Bar" + std::to_string(N);
        Info->Color = clWhite;
        Info->FirstSerie = 50.0f;
        Info->SecondSerie = 75.0f;
        FBarList.FItems.push_back(std::move(Info));
    }
    FTitle = DefaultTitle;
    FCaption = DefaultCaption;
    FBorder = true;
    FPaperColor = clBtnFace;
    FEmptyBarColor = clBtnFace;
    FBars = 12;
    FSecondSerieMarks = false;
    FUpperLimit = 100.0f;
    FDownBar = true;
    FValueMask = 2;
    FCurrentBar = 0;
    SetWidth(385);
    SetHeight(260);
    // Stand-ins until the first paint lays the chart out.
    FPlotWidth = 260;
    FPlotHeight = 220;
    // Computed from Width(), so it has to come after SetWidth above.
    FLegendWidth = UncappedLegendWidth(Width());
    FLegend = true;
    FPainted = false;
}

TKarvo::~TKarvo() {
    // The handler goes first, so a BarDown while the records are being released would find nothing
    // to call.
    OnBarDown = nullptr;
    for (auto& Item : FBarList.FItems)
        Item.reset();
    FBarList.FItems.clear();
}

void TKarvo::BarDown() {
    // A copy: a handler that unassigns itself keeps its own state until it returns.
    if (TNotifyEvent Handler = OnBarDown) Handler(this);
}

// FBars may be set higher than the number of records. Code that indexes the list goes by this
// smaller count.
int TKarvo::ShownBars() const {
    return std::min<int>(FBars, FBarList.Count());
}

void TKarvo::SetTitle(std::string_view Value) {
    if (Value == FTitle) return;
    FTitle = Value;
    Invalidate();
}

void TKarvo::SetCaption(std::string_view Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Invalidate();
}

void TKarvo::SetBorder(bool Value) {
    if (Value == FBorder) return;
    FBorder = Value;
    Invalidate();
}

void TKarvo::SetSecondSerieMarks(bool Value) {
    if (Value == FSecondSerieMarks) return;
    FSecondSerieMarks = Value;
    Invalidate();
}

void TKarvo::SetPaperColor(TColor Value) {
    if (Value == FPaperColor) return;
    FPaperColor = Value;
    Invalidate();
}

void TKarvo::SetEmptyBarColor(TColor Value) {
    if (Value == FEmptyBarColor) return;
    FEmptyBarColor = Value;
    Invalidate();
}

void TKarvo::SetBars(unsigned char Value) {
    if (Value == FBars) return;
    FBars = Value;
    // With bar 10 current, going from 12 bars to 8 clears it to 0, while going to 10 keeps it.
    if (FBars < FCurrentBar) FCurrentBar = 0; // directly: no OnBarDown
    if (ShownBars() < FFocusedBar) FFocusedBar = 0;
    Invalidate();
}

// Ignored while FDownBar is off. The value is not compared with the bar count; PressBar does that
// for its callers. BarDown comes last, so the handler already reads the new bar.
void TKarvo::SetCurrentBar(unsigned char Value) {
    if (!FDownBar || Value == FCurrentBar) return;
    FCurrentBar = Value;
    Invalidate();
    BarDown();
}

void TKarvo::SetValueMask(int Value) {
    // The unclamped value is compared, so writing 12 over 8 still invalidates.
    if (Value == FValueMask) return;
    // Kept within 0 to 8: -3 is stored as 0 and 20 as 8.
    FValueMask = std::clamp(Value, 0, MaxValueMask);
    Invalidate();
}

void TKarvo::SetUpperLimit(float Value) {
    // A real comparison: NaN equals nothing, not even itself.
    if (Value == FUpperLimit) return;
    FUpperLimit = Value;
    Invalidate();
}

void TKarvo::SetLegend(bool Value) {
    if (Value == FLegend) return;
    FLegend = Value;
    Invalidate();
}

// Turning the mode off hands the choice to FFocusedBar, or 0 if that bar is not shown. FCurrentBar
// itself is left as it was.
void TKarvo::SetDownBar(bool Value) {
    if (Value == FDownBar) return;
    FDownBar = Value;
    // Reading goes on from the bar that was chosen.
    if (!FDownBar) FFocusedBar = FCurrentBar <= ShownBars() ? FCurrentBar : 0;
    Invalidate();
}

void TKarvo::SetValueSuffix(std::string_view Value) {
    if (Value == FValueSuffix) return;
    FValueSuffix = Value;
    Invalidate();
}

void TKarvo::SetLogScale(bool Value) {
    if (Value == FLogScale) return;
    FLogScale = Value;
    Invalidate();
}

void TKarvo::SetLowerLimit(float Value) {
    // A logarithmic scale needs a bottom above zero. The throw comes before any write, so the
    // former limit stays.
    if (!(std::isfinite(Value) && Value > 0))
        throw std::invalid_argument("LowerLimit: " + ShortestText(Value) +
                                    " is not a finite number above 0");
    if (Value == FLowerLimit) return;
    FLowerLimit = Value;
    Invalidate();
}

// Built afresh from the limits on each call, so there is no cached scale to update in the setters.
// FLowerLimit counts on the logarithmic scale alone.
TValueScale TKarvo::ValueScale() const {
    return FLogScale ? TValueScale::Logarithmic(FLowerLimit, FUpperLimit)
                     : TValueScale::Linear(FUpperLimit);
}

void TKarvo::SetFontName(std::string_view Value) {
    if (Value == FFontName) return;
    FFontName = Value;
    Invalidate();
}

} // namespace karvo
