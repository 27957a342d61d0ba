// Value labels: where each bar's value is written (pure arithmetic) and the drawing of them.
#include <karvo/Karvo.h>
#include <karvo/KarvoFont.h>
#include <karvo/KarvoGeometry.h>
#include <karvo/KarvoLabels.h>
#include <karvo/platform/Contrast.h>

#include <algorithm>

namespace karvo {

TLabelPlace PlaceValueLabel(const TLabelSlot& Slot, int TextWidth, int TextHeight,
                            TValueLabels Mode) {
    const TRect& Room = Slot.Room;
    if (Mode == vlNone || TextWidth <= 0 || TextHeight <= 0) return {};
    if (TextWidth + 2 * LabelMargin > Room.Width()) return {};
    const int Left = Room.Left + (Room.Width() - TextWidth) / 2;
    const bool Marked = Slot.MarkTop < Slot.MarkBottom;
    const bool Whiskered = Slot.WhiskerTop < Slot.WhiskerBottom;

    // The label with its top at Top, if its margin stays on one colour and off the mark.
    const auto At = [&](int Top, bool Inside) -> TLabelPlace {
        const int Above = Top - LabelMargin, Below = Top + TextHeight + LabelMargin;
        const bool OneColour = Inside ? Slot.BarTop <= Above && Below <= Room.Bottom
                                      : Room.Top <= Above && Below <= Slot.BarTop;
        if (!OneColour) return {};
        if (Marked && Above < Slot.MarkBottom && Slot.MarkTop < Below) return {};
        if (Whiskered && Above < Slot.WhiskerBottom && Slot.WhiskerTop < Below) return {};
        return {true, {Left, Top, Left + TextWidth, Top + TextHeight}, Inside};
    };

    const TLabelPlace Inside = At(Slot.BarTop + LabelMargin, true);
    const TLabelPlace Outside = At(Slot.BarTop - LabelMargin - TextHeight, false);
    // At the foot: in the bar where the bar holds it, else on the paper just above the bar.
    const TLabelPlace InFoot = At(Room.Bottom - LabelMargin - TextHeight, true);
    const TLabelPlace Base = InFoot.Shown ? InFoot : Outside;

    if (Slot.Full) return Inside;
    if (Slot.Empty) return Base;
    switch (Mode) {
    case vlInside:
        return Inside;
    case vlOutside:
        return Outside;
    case vlBase:
        return Base;
    case vlAuto:
        return Inside.Shown ? Inside : Outside.Shown ? Outside : Base;
    case vlNone:
        break;
    }
    return {};
}

TLabelSlot TKarvo::LabelSlot(const TRect& Drawn, const TBarInfo& Info,
                             const TValueScale& Scale) const {
    // The rows and columns as DrawBevelledBar draws them: outline, 3-pixel bevels, body.
    const int Lb = Drawn.Left, Rb = Drawn.Right - 1, Tb = Drawn.Top, Bb = Drawn.Bottom - 1;
    TLabelSlot Slot;
    Slot.Room = Rect(Lb + 4, Tb + 3, Rb - 3, Bb - 3);
    // The paint already measured both heights; had they raised it would not have got here.
    const int Hb = Scale.Height(Info.FirstSerie, FPlotHeight);
    Slot.BarTop = Bb - Hb;
    // An empty bar of a logarithmic scale may be NaN, which an ordered compare refuses.
    Slot.Full = !Scale.Empty(Info.FirstSerie) && Extended(Info.FirstSerie) >= Extended(FUpperLimit);
    Slot.Empty = !(Info.FirstSerie > 0) || Scale.Empty(Info.FirstSerie);
    // An empty bar's label sits on the panel at the foot, where its body would begin.
    if (Scale.Empty(Info.FirstSerie)) Slot.BarTop = Slot.Room.Bottom;
    if (FSecondSerieMarks) {
        // The band three rows high, and the arrow between it and the bar's top.
        const int Mark = Bb - Scale.Height(Info.SecondSerie, FPlotHeight);
        Slot.MarkTop = std::min(Mark - 1, Bb - Hb);
        Slot.MarkBottom = std::max(Mark + 1, Bb - Hb) + 1;
    }
    if (const TBarRange& Range = Info.FirstRange; Range.Has()) {
        const TWhiskerHeights W = WhiskerHeights(Scale, Range, FPlotHeight);
        // The shaft and caps, and an open end's arms reaching back in.
        const int Reach = WhiskerReach(Lb, Rb) + 1;
        Slot.WhiskerTop = std::min(Bb - W.High, W.OpenLow ? Bb - W.Low - Reach : Bb - W.High);
        Slot.WhiskerBottom =
            std::max(Bb - W.Low, W.OpenHigh ? Bb - W.High + Reach : Bb - W.Low) + 1;
    }
    return Slot;
}

void TKarvo::DrawValueLabels(TBltBitmap& Bitmap) {
    if (FValueLabels == vlNone) return;
    TCanvas& C = Bitmap.Canvas();
    C.Font = ChartFont(std::max(ScaledFontSize(TextFontCap, FPlotWidth), MinLabelFontSize));
    C.Brush.Style = bsSolid;
    const TSlots Slots = this->Slots();
    // The bars were drawn on this scale: had it failed, the paint would not have got here.
    const TValueScale Scale = ValueScale();
    for (int Bar = 1; Bar <= Slots.Count(); ++Bar) {
        const TBarInfo& Info = FBarList.Items(Bar - 1);
        TValueLabel& Label = FLabels[std::size_t(FLabelCount)];
        Label.Text.Clear();
        // The number alone, as the tip writes it: a suffix would cost the room of a digit or
        // two in every bar, and the caption names the unit.
        AppendRangedValue(Label.Text, Info.FirstSerie, Info.FirstRange, FValueMask,
                          DecimalSeparator());
        const std::string_view Text = Label.Text.View();
        const TLabelPlace Place =
            PlaceValueLabel(LabelSlot(Slots.Drawn(Bar), Info, Scale), C.TextWidth(Text),
                            C.TextHeight(Text), FValueLabels);
        if (!Place.Shown) continue;
        // The text's cell and margin are filled with the colour they sit on, which hides the
        // grid line behind and keeps the ink's contrast that of the two colours.
        const TColor Behind = Place.Inside ? BarColor(Bar) : FEmptyBarColor;
        C.Brush.Color = Behind;
        TRect Plate = Place.Rect;
        InflateRect(Plate, LabelMargin, LabelMargin);
        C.FillRect(Plate);
        C.Font.Color = ReadableTextColor(Behind);
        C.TextOut(Place.Rect.Left, Place.Rect.Top, Text);
        Label.Bar = Bar;
        Label.Rect = Place.Rect;
        Label.Inside = Place.Inside;
        ++FLabelCount;
    }
}

void TKarvo::SetValueLabels(TValueLabels Value) {
    if (Value == FValueLabels || std::size_t(Value) >= ValueLabelsNames.size()) return;
    FValueLabels = Value;
    Invalidate();
}

} // namespace karvo
