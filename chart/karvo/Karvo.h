// The bar-chart control.
#pragma once

#include <karvo/BarInfo.h>
#include <karvo/BltBitmap.h>
#include <karvo/KarvoFont.h>
#include <karvo/KarvoLabels.h>
#include <karvo/KarvoLayout.h>
#include <karvo/KarvoSlots.h>
#include <karvo/platform/GraphicControl.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

/// Where the keyboard moves the current bar: the arrows and Home and End.
enum class TBarMove { bmPrevious, bmNext, bmFirst, bmLast };
using enum TBarMove;

/// The step of a paint that raised, and the inputs whose values made it fail, as
/// "Name = Value": each input that alone lets the step through at a harmless value, or all of
/// them when none does. Empty when the step that raised is not one that names its inputs.
struct TPaintFault {
    std::string Step;
    std::vector<std::string> Causes;
};

class TKarvo : public TGraphicControl {
public:
    static constexpr int BarRecordCount = 16;

    explicit TKarvo(TComponent* AOwner);
    ~TKarvo() override;

    void Paint() override;
    /// Fires OnBarDown; called by SetCurrentBar after the new value is stored.
    virtual void BarDown();

    /// Published properties: read straight from their fields, written through their writers,
    /// which compare, store and invalidate.
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string_view Value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string_view Value);
    bool Border() const { return FBorder; }
    void SetBorder(bool Value);
    bool SecondSerieMarks() const { return FSecondSerieMarks; }
    void SetSecondSerieMarks(bool Value);
    TColor PaperColor() const { return FPaperColor; }
    void SetPaperColor(TColor Value);
    TColor EmptyBarColor() const { return FEmptyBarColor; }
    void SetEmptyBarColor(TColor Value);
    unsigned char Bars() const { return FBars; }
    void SetBars(unsigned char Value);
    unsigned char CurrentBar() const { return FCurrentBar; }
    void SetCurrentBar(unsigned char Value);
    int ValueMask() const { return FValueMask; }
    void SetValueMask(int Value);
    float UpperLimit() const { return FUpperLimit; }
    void SetUpperLimit(float Value);
    bool Legend() const { return FLegend; }
    void SetLegend(bool Value);
    bool DownBar() const { return FDownBar; }
    void SetDownBar(bool Value);
    /// Written after every value the chart shows in words: its tips and its accessible text.
    const std::string& ValueSuffix() const { return FValueSuffix; }
    void SetValueSuffix(std::string_view Value);
    /// A value beyond the enumeration is refused: nothing changes.
    TValueLabels ValueLabels() const { return FValueLabels; }
    void SetValueLabels(TValueLabels Value);
    /// With HoverTips, the pointer resting HoverDelay milliseconds (0 to 10000, clamped) over a
    /// bar shows its value tip there, until the pointer leaves the bar or the chart, a press, a
    /// key (HideHoverTip) or a repaint that puts another bar under it.
    bool HoverTips() const { return FHoverTips; }
    void SetHoverTips(bool Value);
    int HoverDelay() const { return FHoverDelay; }
    void SetHoverDelay(int Value);
    TNotifyEvent OnBarDown;

    /// The family of every text the chart draws (as TFont::Name): "Arial" unless a host gives
    /// it another, as the Qt widget does with its font. Not published; sizes stay the chart's.
    const std::string& FontName() const { return FFontName; }
    void SetFontName(std::string_view Value);

    /// The bars that are drawn, listed and hit-tested: Bars, but no more than there are
    /// records.
    int ShownBars() const;
    /// The text of bar Bar's value tip (1 to BarRecordCount; std::out_of_range otherwise).
    std::string ValueTipText(int Bar) const;
    /// The tip's text without the bar's name: its value, and with SecondSerieMarks the
    /// difference, each followed by ValueSuffix.
    std::string ValueText(int Bar) const;

    TBarList& BarList() { return FBarList; }
    const TBarList& BarList() const { return FBarList; }

    /// The layout of the last paint (before the first, the constructor's values).
    int PlotWidth() const { return FPlotWidth; }
    int PlotHeight() const { return FPlotHeight; }
    int LegendWidth() const { return FLegendWidth; }
    int PlotLeft() const { return FPlotLeft; }
    int PlotTop() const { return FPlotTop; }
    bool Painted() const { return FPainted; }
    /// Where each shown bar is in the last paint's layout (Slots().Count() is ShownBars()).
    TSlots Slots() const;
    /// Why the last paint failed, as far as its steps know; empty after a paint that succeeded.
    const TPaintFault& PaintFault() const { return FPaintFault; }

    /// The bar the keyboard is on (0: none): with DownBar the current bar; without it a bar
    /// that is read, not chosen, shown by the focus indicator around its slot.
    int FocusedBar() const { return FDownBar ? FCurrentBar : FFocusedBar; }
    /// The keyboard, doing nothing until a paint has succeeded. MoveFocusedBar goes to the
    /// previous, next, first or last shown bar; from none, next and first go to bar 1, previous
    /// and last to the last shown bar; past either end nothing happens. With DownBar it goes
    /// through SetCurrentBar, as a left press on that bar would; without it CurrentBar and
    /// OnBarDown are left alone.
    void MoveFocusedBar(TBarMove Move);
    /// What a left press on bar Bar does (an assistive tool's press of the bar).
    void PressBar(int Bar);
    /// Shows the focused bar's value tip as a held right press at its slot's centre does; false,
    /// and nothing shown, without a focused shown bar. HideValueTip releases that press.
    bool ShowFocusedValueTip();
    void HideValueTip();
    /// The bar whose hover tip is shown (0: none), and the point it is shown at.
    int HoverTipBar() const { return FHoverBar; }
    TPoint HoverTipPoint() const { return FHoverAt; }
    /// Takes a hover tip off the screen at once (a key was pressed), so that what the key draws
    /// next is not erased by a later repaint.
    void HideHoverTip();
    /// The value labels the last paint drew, left to right.
    std::span<const TValueLabel> DrawnLabels() const {
        return std::span(FLabels).first(std::size_t(FLabelCount));
    }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseLeave() override;
    void TimerElapsed() override;

private:
    void CalcLayout();
    /// The paint after CalcLayout: every step that draws.
    void PaintLaidOut();
    void ClearBitmap(TBitmap& Bitmap);
    /// The colour of the texts and lines drawn on the paper: black, or white on a dark paper.
    TColor InkColor() const;
    void DrawPaper(TBltBitmap& Bitmap, const TRect& PaperRect);
    void DrawTitle(TBltBitmap& Bitmap, TColor PaperColor);
    void DrawCaption(TBltBitmap& Bitmap, TColor PaperColor);
    /// Text centred over the plot in the chart's font scaled up to FontCap, its top Gap of its
    /// own heights below Row (above for a negative Gap).
    void DrawCentredText(TBltBitmap& Bitmap, TColor PaperColor, std::string_view Text, int FontCap,
                         std::int64_t Row, int Gap);
    void DrawBars(TBltBitmap& Bitmap, TColor PaperColor);
    /// Bar Bar's record drawn over the pixels Drawn (TSlots::Drawn), raised or pressed down.
    void DrawBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar);
    void DrawDownBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar);
    void DrawScale(TBltBitmap& Bitmap, TColor PaperColor);
    /// The numbered ticks along the plot's bottom edge: the first half of DrawBars.
    void DrawBarAxis(TBltBitmap& Bitmap, TColor PaperColor);
    /// DrawBar and DrawDownBar differ only in which bevel edge is light and which dark.
    void DrawBevelledBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar, TColor LightEdge,
                         TColor DarkEdge);
    void DrawLegend(TBltBitmap& Bitmap);
    void DrawValueTip(int Bar, int X, int Y);
    void DrawValueLabels(TBltBitmap& Bitmap);
    TLabelSlot LabelSlot(const TRect& Drawn, const TBarInfo& Info) const;
    /// After a paint: the hover tip drawn again where the same bar is still under it, otherwise
    /// forgotten.
    void RedrawHoverTip();
    /// The pointer moved to (X, Y): the hover timer restarted, the tip moved or hidden.
    void HoverMove(TShiftState Shift, int X, int Y);
    void DrawFocusIndicator(TBitmap& Bitmap, const TRect& PaperRect);

    TKarvoLayout Layout() const;
    /// The slot of bar Bar (1 to ShownBars) as the focus indicator outlines it.
    TRect SlotRect(int Bar) const;

    TPaintFault FPaintFault;
    /// Where ShowFocusedValueTip pressed, while its tip is shown.
    std::optional<TPoint> FKeyTip;

    int FPlotWidth = 0;
    int FPlotHeight = 0;
    int FLegendWidth = 0;
    bool FPainted = false;
    int FPlotLeft = 0;
    int FPlotTop = 0;
    std::string FCaption;
    TBarList FBarList;
    std::string FTitle;
    bool FBorder = true;
    bool FDownBar = true;
    bool FSecondSerieMarks = false;
    TColor FPaperColor = clBtnFace;
    TColor FEmptyBarColor = clBtnFace;
    unsigned char FBars = 12;
    unsigned char FCurrentBar = 0;
    float FUpperLimit = 100.0f;
    bool FLegend = true;
    int FValueMask = 2;
    std::string FValueSuffix;
    std::string FFontName = std::string(ChartFontName);
    unsigned char FFocusedBar = 0; ///< without DownBar
    TValueLabels FValueLabels = vlNone;
    std::array<TValueLabel, BarRecordCount> FLabels{};
    int FLabelCount = 0;
    bool FHoverTips = false;
    int FHoverDelay = 500;
    TPoint FPointer;   ///< where the pointer last moved over the chart
    int FHoverBar = 0; ///< the bar whose hover tip is shown
    TPoint FHoverAt;   ///< where it is shown
};

} // namespace karvo
