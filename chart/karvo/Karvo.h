// The bar-chart control.
#pragma once

#include <karvo/BarInfo.h>
#include <karvo/BltBitmap.h>
#include <karvo/KarvoFont.h>
#include <karvo/KarvoLabels.h>
#include <karvo/KarvoLayout.h>
#include <karvo/KarvoPalette.h>
#include <karvo/KarvoSlots.h>
#include <karvo/KarvoValueScale.h>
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
    std::string Step;                ///< what the step computes, as "the bar's height"
    std::vector<std::string> Causes; ///< "Name = Value" each, as above
};

/// A chart of up to 16 bars, each a value against UpperLimit with an optional second value
/// marked on it, a legend, a scale and value tips; the bars can be pressed and read.
class TKarvo : public TGraphicControl {
public:
    /// The records the chart owns; Bars beyond them are not drawn.
    static constexpr int BarRecordCount = 16;

    /// 385 x 260, 12 bars of 16 records, each named "Identifier for BarN", white, at 50 with a
    /// second value of 75.
    explicit TKarvo(TComponent* AOwner);
    ~TKarvo() override;

    /// Lays the chart out and draws it on Canvas() in one copy. A step that raises leaves the
    /// screen as it was, Painted() false and PaintFault() saying what it can of the cause.
    void Paint() override;
    /// Fires OnBarDown; called by SetCurrentBar after the new value is stored.
    virtual void BarDown();

    /// @name Published properties
    /// Read straight from their fields, written through their writers, which compare, store
    /// and invalidate.
    ///@{

    /// The text centred above the plot.
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string_view Value); ///< a new value asks for a repaint
    /// The text centred below the plot.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string_view Value); ///< a new value asks for a repaint
    /// A one-pixel black frame around the paper.
    bool Border() const { return FBorder; }
    void SetBorder(bool Value); ///< a new value asks for a repaint
    /// Each bar's SecondSerie drawn as a black mark, with an arrow to the bar's top when they
    /// lie apart, and the difference added to the value text.
    bool SecondSerieMarks() const { return FSecondSerieMarks; }
    void SetSecondSerieMarks(bool Value); ///< a new value asks for a repaint
    /// The chart's background; what is drawn on it is black, or white on a dark paper.
    TColor PaperColor() const { return FPaperColor; }
    void SetPaperColor(TColor Value); ///< a new value asks for a repaint
    /// The colour of each bar's panel above its value.
    TColor EmptyBarColor() const { return FEmptyBarColor; }
    void SetEmptyBarColor(TColor Value); ///< a new value asks for a repaint
    /// How many bars to show (0 to 255); no more than BarRecordCount are drawn (ShownBars).
    unsigned char Bars() const { return FBars; }
    /// Fewer bars than CurrentBar reset it to 0, without OnBarDown.
    void SetBars(unsigned char Value);
    /// The chosen bar (0: none): drawn pressed down while DownBar holds, its name highlighted
    /// in the legend.
    unsigned char CurrentBar() const { return FCurrentBar; }
    /// Refused without DownBar; a change fires OnBarDown through BarDown.
    void SetCurrentBar(unsigned char Value);
    /// Digits after the decimal separator in value tips and labels (0 to 8).
    int ValueMask() const { return FValueMask; }
    /// Clamped to 0..8; the unclamped value is compared, so 12 over 8 still invalidates.
    void SetValueMask(int Value);
    /// The value at the plot's top: bars are drawn in proportion to it, the nine grid lines
    /// mark its tenths.
    float UpperLimit() const { return FUpperLimit; }
    void SetUpperLimit(float Value); ///< a new value asks for a repaint; NaN is always new
    /// The legend right of the plot, one line per shown bar; without it the plot takes the room.
    bool Legend() const { return FLegend; }
    void SetLegend(bool Value); ///< a new value asks for a repaint
    /// A left press on a bar chooses it as CurrentBar; without it the bars are only read, and
    /// the keyboard's bar is shown by a focus indicator instead.
    bool DownBar() const { return FDownBar; }
    /// Turned off, the keyboard goes on from the current bar.
    void SetDownBar(bool Value);
    /// Written after every value the chart shows in words: its tips and its accessible text.
    const std::string& ValueSuffix() const { return FValueSuffix; }
    void SetValueSuffix(std::string_view Value); ///< a new value asks for a repaint
    /// Where each bar's value is written on the chart.
    TValueLabels ValueLabels() const { return FValueLabels; }
    /// A value beyond the enumeration is refused: nothing changes.
    void SetValueLabels(TValueLabels Value);
    /// With HoverTips, the pointer resting HoverDelay milliseconds (0 to 10000, clamped) over a
    /// bar shows its value tip there, until the pointer leaves the bar or the chart, a press, a
    /// key (HideHoverTip) or a repaint that puts another bar under it.
    bool HoverTips() const { return FHoverTips; }
    void SetHoverTips(bool Value);                 ///< a new value asks for a repaint
    int HoverDelay() const { return FHoverDelay; } ///< milliseconds
    void SetHoverDelay(int Value);                 ///< clamped to 0..10000 before it is compared
    /// Values drawn by decades from LowerLimit to UpperLimit, not in proportion from 0: a line
    /// and a number at each decade, and a value at or below LowerLimit as an empty bar.
    bool LogScale() const { return FLogScale; }
    void SetLogScale(bool Value); ///< a new value asks for a repaint
    /// The bottom of the logarithmic scale; unused on the linear one.
    float LowerLimit() const { return FLowerLimit; }
    /// std::invalid_argument, saying why, for a value that is not a finite number above 0; an
    /// UpperLimit at or below it fails the paint of a logarithmic scale instead, as the order of
    /// the two writes is the caller's.
    void SetLowerLimit(float Value);
    /// Values written with a decimal comma ("53,73") rather than the locale's separator: in the
    /// tips, the labels and every text the chart gives a reader. Files of values keep the point.
    bool DecimalComma() const { return FDecimalComma; }
    void SetDecimalComma(bool Value); ///< a new value asks for a repaint
    /// Where the bars' fills and the legend's swatches take their colours from.
    TBarColors BarColors() const { return FBarColors; }
    /// A value beyond the enumeration is refused: nothing changes.
    void SetBarColors(TBarColors Value);
    /// Whether each bar and its legend swatch carry a hatch of their own over the fill.
    TBarPatterns BarPatterns() const { return FBarPatterns; }
    /// A value beyond the enumeration is refused: nothing changes.
    void SetBarPatterns(TBarPatterns Value);
    ///@}

    /// The separator values are written with: "," with DecimalComma, else the locale's.
    std::string_view DecimalSeparator() const;
    /// The fill of bar Bar (1 to BarRecordCount) as BarColors has it.
    TColor BarColor(int Bar) const;
    /// The hatch over bar Bar's fill (1 to BarRecordCount) as BarPatterns has it; bsSolid for
    /// none.
    TBrushStyle BarPattern(int Bar) const;

    /// Called with the chart as Sender after CurrentBar changed (BarDown).
    TNotifyEvent OnBarDown;

    /// The family of every text the chart draws (as TFont::Name): "Arial" unless a host gives
    /// it another, as the Qt widget does with its font. Not published; sizes stay the chart's.
    const std::string& FontName() const { return FFontName; }
    void SetFontName(std::string_view Value); ///< compares, stores and invalidates

    /// How values become heights, from LogScale, LowerLimit and UpperLimit; EInvalidOp for a
    /// logarithmic scale without room (UpperLimit at or below LowerLimit, or not finite).
    TValueScale ValueScale() const;

    /// The bars that are drawn, listed and hit-tested: Bars, but no more than there are
    /// records.
    int ShownBars() const;
    /// The text of bar Bar's value tip (1 to BarRecordCount; std::out_of_range otherwise).
    std::string ValueTipText(int Bar) const;
    /// The tip's text without the bar's name: its value, and with SecondSerieMarks the
    /// difference, each followed by ValueSuffix.
    std::string ValueText(int Bar) const;

    /// The BarRecordCount records, whatever Bars says. A change in place shows at the next
    /// paint: Invalidate asks for one.
    TBarList& BarList() { return FBarList; }
    const TBarList& BarList() const { return FBarList; } ///< as above, to read

    /// @name Layout
    ///@{

    /// The layout of the last paint (before the first, the constructor's values).
    int PlotWidth() const { return FPlotWidth; }
    int PlotHeight() const { return FPlotHeight; }
    int LegendWidth() const { return FLegendWidth; }
    int PlotLeft() const { return FPlotLeft; }
    int PlotTop() const { return FPlotTop; }
    ///@}

    /// Whether the last paint succeeded: until one has, the mouse and the keyboard do nothing.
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
    void HideValueTip(); ///< nothing when no such press is held
    /// The bar whose hover tip is shown (0: none), and the point it is shown at.
    int HoverTipBar() const { return FHoverBar; }
    TPoint HoverTipPoint() const { return FHoverAt; } ///< where it is shown
    /// Takes a hover tip off the screen at once (a key was pressed), so that what the key draws
    /// next is not erased by a later repaint.
    void HideHoverTip();
    /// The value labels the last paint drew, left to right.
    std::span<const TValueLabel> DrawnLabels() const {
        return std::span(FLabels).first(std::size_t(FLabelCount));
    }

    /// The mouse events do nothing until a paint has succeeded. A press calls OnMouseDown and
    /// takes a hover tip away; then a left press on a bar is SetCurrentBar, a right press draws
    /// the bar's value tip there.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    /// Calls OnMouseMove; the hover tip follows the pointer.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    /// Calls OnMouseUp and asks for a repaint, which takes a value tip away.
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
    void DrawBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar, const TValueScale& Scale);
    void DrawDownBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar, const TValueScale& Scale);
    void DrawScale(TBltBitmap& Bitmap, TColor PaperColor);
    /// The decade lines and numbers of a logarithmic scale, in place of the nine tenths.
    void DrawDecades(TBltBitmap& Bitmap, const TValueScale& Scale, int Overhang);
    /// The scale of this paint, its failure noted as a paint step's.
    TValueScale PaintScale();
    /// FirstRange of bar Bar as a whisker with caps over the body's centre column, in the
    /// slot's body columns; an end beyond the scale is held to the body's rows and left open.
    void DrawWhisker(TCanvas& C, int Lb, int Rb, int Bb, const TValueScale& Scale,
                     const TBarRange& Range);
    /// The numbered ticks along the plot's bottom edge: the first half of DrawBars.
    void DrawBarAxis(TBltBitmap& Bitmap, TColor PaperColor);
    /// DrawBar and DrawDownBar differ only in which bevel edge is light and which dark.
    void DrawBevelledBar(TBltBitmap& Bitmap, const TRect& Drawn, int Bar, const TValueScale& Scale,
                         TColor LightEdge, TColor DarkEdge);
    /// The second value's mark, and the arrow from it to the body's top Hb rows up.
    void DrawMarkAndArrow(TCanvas& C, int Lb, int Rb, int Bb, int Bar, int Hb,
                          const TValueScale& Scale);
    void DrawLegend(TBltBitmap& Bitmap);
    /// Bar's hatch, if BarPatterns gives it one, over Inside (a body or a swatch, filled).
    void DrawBarHatch(TCanvas& Canvas, int Bar, const TRect& Inside);
    void DrawValueTip(int Bar, int X, int Y);
    void DrawValueLabels(TBltBitmap& Bitmap);
    TLabelSlot LabelSlot(const TRect& Drawn, const TBarInfo& Info, const TValueScale& Scale) const;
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
    bool FDecimalComma = false;
    TBarColors FBarColors = bcRecords;
    TBarPatterns FBarPatterns = bpNone;
    bool FHoverTips = false;
    int FHoverDelay = 500;
    bool FLogScale = false;
    float FLowerLimit = 0.01f;
    TPoint FPointer;   ///< where the pointer last moved over the chart
    int FHoverBar = 0; ///< the bar whose hover tip is shown
    TPoint FHoverAt;   ///< where it is shown
};

} // namespace karvo
