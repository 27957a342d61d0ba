// Drives one chart on a headless screen through any sequence of property writes, record
// writes, resizes, paints and mouse input decoded from the fuzzer's bytes, then checks that a
// sane state still paints. A twin chart drawn plainly takes the same sequence, and after every
// step that drew on the screen both screens must hold the same picture.
#include "Differential.h"
#include "FuzzFonts.h"
#include "FuzzInput.h"
#include "ScaleRangeFuzz.h"
#include "platform/bands/BandPatterns_p.h"
#include <karvo/Karvo.h>
#include <karvo/KarvoProperties.h>
#include <karvo/platform/Bitmap.h>
#include <karvo/platform/HeadlessHost.h>
#include <karvo/platform/Numerics.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

using namespace karvo;

namespace {

// Largest side of an ordinary size: a paint of it allocates three 64 MiB images.
constexpr int MaxOrdinarySide = 4096;
// Pixels that one input may paint before further paints are skipped.
constexpr long long PaintBudget = 48LL << 20;

// A device pixel ratio: mostly the screens' own, sometimes one that must be taken as 1 or 8.
double RatioFrom(std::uint8_t Selector, std::uint32_t Bits) {
    static constexpr double Ratios[] = {1,   1.25, 1.5, 1.75, 2,     2.5,    3,      4,  8,
                                        8.5, 0,    -2,  1e-9, 1e300, -1e300, 1.0001, 0.5};
    if (Selector % 4 == 0) return double(std::bit_cast<float>(Bits)); // NaN and all
    return Ratios[Bits % std::size(Ratios)];
}

[[noreturn]] void Fail(const char* What) {
    std::fprintf(stderr, "karvo_fuzz: %s\n", What);
    std::abort();
}

// A size: mostly small, sometimes up to MaxOrdinarySide or negative, rarely one that no
// bitmap can take (such a size must fail a paint before anything is allocated).
int SizeFrom(std::uint8_t Selector, std::uint32_t Bits) {
    switch (Selector % 16) {
    case 12:
    case 13:
        return int(Bits % (MaxOrdinarySide + 1));
    case 14:
        return Bits & 1 ? INT_MIN : -int(Bits % 100000);
    case 15: {
        static constexpr int Huge[] = {TBitmap::MaxBitmapSide + 1, 100000, 1 << 20, INT_MAX};
        return Huge[Bits % std::size(Huge)];
    }
    default:
        return int(Bits % 1100) - 50;
    }
}

bool Ordinary(int Side) {
    return Side <= MaxOrdinarySide;
}

// The host's default handler, which also checks that only the faults a paint may raise
// reach it: arithmetic faults and bitmaps that cannot be had.
class TCheckingHost : public THeadlessHost {
public:
    using THeadlessHost::THeadlessHost;
    void HandleException(const std::exception& E) override {
        if (!dynamic_cast<const EMathError*>(&E) && !dynamic_cast<const EOutOfResources*>(&E)) {
            std::fprintf(stderr, "unexpected %s: %s\n", typeid(E).name(), E.what());
            Fail("a paint raised an exception that is no paint fault");
        }
        LastError = E.what();
        THeadlessHost::HandleException(E);
    }
    bool Focused() const override { return HasFocus; }
    std::string LastError;
    bool HasFocus = false;
};

struct TSession;

// What an event handler does when it runs: write something back into the chart.
enum class THandlerAction : std::uint8_t {
    None,
    WriteCurrentBar,
    WriteBars,
    WriteTitle,
    WriteUpperLimit,
    WriteWidth,
    WriteDownBar,
    Paint,
    WriteLegend,
    WriteRecord,
    UnassignItself,
    Count
};

struct TSession {
    explicit TSession(TRasterKind Kind = TRasterKind::Banded) : Host(Chart, nullptr, Kind) {}

    TKarvo Chart{nullptr};
    TCheckingHost Host;
    long long PaintedPixels = 0;
    int HandlerDepth = 0;
    // What the last successful paint drew from: the drawn labels must agree with these, not
    // with writes made since, which the screen shows only at the next paint.
    int ShownAtPaint = 0;
    TValueLabels LabelsAtPaint = vlNone;

    bool ProcessPaint(bool Force) {
        const bool Succeeded = Host.ProcessPaint(Force);
        if (Succeeded && Chart.Painted()) {
            ShownAtPaint = Chart.ShownBars();
            LabelsAtPaint = Chart.ValueLabels();
        }
        return Succeeded;
    }

    // A paint through the host, with the checks of a failed paint.
    void Paint(bool Force) {
        // SizeFrom's sides past the ordinary ones are past every bitmap's at 1x and above; below
        // 1x they may come out small. Sizes that bitmaps take but memory may not are skipped.
        const double Ratio = Host.DeviceRatio();
        const double Wide = std::max(Chart.Width(), 0) * Ratio,
                     High = std::max(Chart.Height(), 0) * Ratio;
        const bool Affordable = Wide <= MaxOrdinarySide && High <= MaxOrdinarySide;
        const bool Impossible =
            Ratio >= 1 && !(Ordinary(Chart.Width()) && Ordinary(Chart.Height()));
        if (!Affordable && !Impossible) return;
        if (Affordable) {
            const auto Pixels = static_cast<long long>(std::ceil(Wide * High));
            if (PaintedPixels + Pixels > PaintBudget) return;
            PaintedPixels += Pixels;
        }
        const int Before = Host.Errors().Count();
        const int PaintsBefore = Host.Paints();
        const bool Succeeded = ProcessPaint(Force);
        const int Reported = Host.Errors().Count() - Before;
        if (Host.Paints() == PaintsBefore) return; // nothing was pending
        if (Succeeded && Reported != 0) Fail("a successful paint reported an error");
        if (!Succeeded && Reported != 1) Fail("a failed paint was not reported exactly once");
        if (!Succeeded && Chart.Painted()) Fail("a failed paint left the chart marked painted");
        if (Impossible && Succeeded && Chart.Width() > 0 && Chart.Height() > 0)
            Fail("a paint of a size no bitmap can take succeeded");
    }

    // Runs a handler's action; nested handler calls (an action that fires another event)
    // do nothing, so a handler that writes CurrentBar cannot recurse without end.
    void Run(THandlerAction Action, std::int32_t Arg) {
        if (HandlerDepth > 0) return;
        ++HandlerDepth;
        switch (Action) {
        case THandlerAction::WriteCurrentBar:
            Chart.SetCurrentBar(static_cast<unsigned char>(Arg));
            break;
        case THandlerAction::WriteBars:
            Chart.SetBars(static_cast<unsigned char>(Arg));
            break;
        case THandlerAction::WriteTitle:
            Chart.SetTitle(std::to_string(Arg));
            break;
        case THandlerAction::WriteUpperLimit:
            Chart.SetUpperLimit(std::bit_cast<float>(Arg));
            break;
        case THandlerAction::WriteWidth:
            Chart.SetWidth(SizeFrom(std::uint8_t(Arg), std::uint32_t(Arg) >> 8));
            break;
        case THandlerAction::WriteDownBar:
            Chart.SetDownBar(Arg & 1);
            break;
        case THandlerAction::Paint:
            Paint(true);
            break;
        case THandlerAction::WriteLegend:
            Chart.SetLegend(Arg & 1);
            break;
        case THandlerAction::WriteRecord:
            Chart.BarList()[int(std::uint32_t(Arg) % TKarvo::BarRecordCount)].FirstSerie =
                std::bit_cast<float>(Arg);
            Chart.Invalidate();
            break;
        default:
            break;
        }
        --HandlerDepth;
    }
};

// A handler's own state, large enough that std::function keeps it on the heap, where a
// handler destroyed while it runs shows up.
struct THandlerState {
    TSession* Session;
    THandlerAction Action;
    std::int32_t Arg;
    int Which;
    std::int64_t Calls[2];
};

void Unassign(TSession& S, int Which) {
    switch (Which) {
    case 0:
        S.Chart.OnBarDown = nullptr;
        break;
    case 1:
        S.Chart.OnMouseDown = nullptr;
        break;
    case 2:
        S.Chart.OnMouseMove = nullptr;
        break;
    default:
        S.Chart.OnMouseUp = nullptr;
        break;
    }
}

// Runs a handler's action; one that unassigns itself goes on using its own state afterwards,
// as a handler written for a method-pointer event may.
void Fire(THandlerState& State) {
    if (State.Action == THandlerAction::UnassignItself) {
        TSession& S = *State.Session;
        const int Which = State.Which;
        Unassign(S, Which);
        ++State.Calls[0];
        S.Run(THandlerAction::Paint, State.Arg);
        return;
    }
    ++State.Calls[0];
    State.Session->Run(State.Action, State.Arg);
}

void AssignHandler(TSession& S, TFuzzInput& In) {
    const int Which = In.Byte() % 4;
    THandlerState State{&S,
                        THandlerAction(In.Byte() % std::uint8_t(THandlerAction::Count)),
                        In.I32(),
                        Which,
                        {0, 0}};
    switch (Which) {
    case 0:
        S.Chart.OnBarDown = [State](TObject*) mutable { Fire(State); };
        break;
    case 1:
        S.Chart.OnMouseDown = [State](TObject*, TMouseButton, TShiftState, int, int) mutable {
            Fire(State);
        };
        break;
    case 2:
        S.Chart.OnMouseMove = [State](TObject*, TShiftState, int, int) mutable { Fire(State); };
        break;
    default:
        S.Chart.OnMouseUp = [State](TObject*, TMouseButton, TShiftState, int, int) mutable {
            Fire(State);
        };
        break;
    }
}

void WriteRecord(TSession& S, TFuzzInput& In) {
    const int Index = In.Byte();
    const int Field = In.Byte() % 4;
    TBarList& List = S.Chart.BarList();
    if (Index >= List.Count()) {
        // The list never grows: an index past it is refused.
        bool Refused = false;
        try {
            List[Index].Color = clRed;
        } catch (const std::out_of_range&) {
            Refused = true;
        }
        if (!Refused) Fail("a record past the list was handed out");
        return;
    }
    TBarInfo& Info = List[Index];
    switch (Field) {
    case 0: {
        Info.Name = In.Text();
        if (Info.Name.str().size() > 50 * 4) Fail("a name kept more than 50 characters");
        break;
    }
    case 1:
        Info.Color = In.I32();
        break;
    case 2:
        Info.FirstSerie = In.FloatBits();
        break;
    default:
        Info.SecondSerie = In.FloatBits();
        break;
    }
    if (In.Bool()) S.Chart.Invalidate();
}

TMouseButton ButtonFrom(std::uint8_t B) {
    static constexpr TMouseButton Buttons[] = {mbLeft, mbRight, mbMiddle};
    return Buttons[B % 3];
}

// Mouse events come from the message loop; nothing a chart does with them may raise.
template <typename F> void Mouse(F&& Event) {
    try {
        Event();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "mouse event raised %s: %s\n", typeid(E).name(), E.what());
        Fail("a mouse event raised");
    }
}

// What the keyboard and an assistive tool do: keys, focus, a bar's press action, and reading
// every shown bar's text.
void KeyboardOrAssistant(TSession& S, TFuzzInput& In) {
    TKarvo& C = S.Chart;
    switch (In.Byte() % 6) {
    case 0:
        Mouse([&] { C.MoveFocusedBar(TBarMove(In.Byte() % 4)); });
        break;
    case 1: {
        const int Bar = In.I32();
        Mouse([&] { C.PressBar(Bar); });
        break;
    }
    case 2:
        Mouse([&] { C.ShowFocusedValueTip(); });
        break;
    case 3:
        Mouse([&] { C.HideValueTip(); });
        break;
    case 4:
        S.Host.HasFocus = In.Bool();
        C.Invalidate();
        break;
    default:
        for (int Bar = 1; Bar <= C.ShownBars(); ++Bar)
            if (C.ValueTipText(Bar).empty()) Fail("a shown bar without a tip text");
        break;
    }
}

// One operation; true when it may have drawn on the screen (a paint, a value tip).
// Value labels and hover tips: modes (one past the last, which must be refused), the hover
// switch and delay of any value, and the host's timer made to elapse as if the delay passed.
void LabelsOrHover(TSession& S, TFuzzInput& In) {
    TKarvo& C = S.Chart;
    switch (In.Byte() % 4) {
    case 0: {
        const TValueLabels Before = C.ValueLabels();
        const int Mode = In.Byte() % 6;
        C.SetValueLabels(TValueLabels(Mode));
        if (Mode > int(vlAuto) && C.ValueLabels() != Before)
            Fail("a value beyond the labels' modes was taken");
        break;
    }
    case 1:
        C.SetHoverTips(In.Bool());
        break;
    case 2:
        C.SetHoverDelay(In.I32());
        if (C.HoverDelay() < 0 || C.HoverDelay() > 10000) Fail("a hover delay out of 0..10000");
        break;
    default:
        S.Host.ElapseTimer();
        break;
    }
}

// Writes the table's property Index with a value of any bits for its kind: a new property is
// fuzzed without an edit here. The writers' clamps hold whatever comes.
void WritePublished(TKarvo& C, std::size_t Index, TFuzzInput& In) {
    ForEachPublished([&](const auto& P, std::size_t I) {
        if (I != Index) return;
        constexpr TPropertyKind Kind = std::remove_cvref_t<decltype(P)>::Kind;
        if constexpr (Kind == pkText) {
            (C.*P.Writer)(In.Text());
        } else if constexpr (Kind == pkBoolean) {
            (C.*P.Writer)(In.Bool());
        } else if constexpr (Kind == pkColor) {
            (C.*P.Writer)(TColor(In.I32()));
        } else if constexpr (Kind == pkByte) {
            (C.*P.Writer)(In.Byte());
        } else if constexpr (Kind == pkInteger) {
            (C.*P.Writer)(In.I32());
        } else if constexpr (Kind == pkSingle) {
            // A writer may refuse a value with a reason; then the value stays as it was.
            const float Before = (C.*P.Reader)(), Value = In.FloatBits();
            try {
                (C.*P.Writer)(Value);
            } catch (const std::invalid_argument& E) {
                if (!*E.what() || std::bit_cast<std::uint32_t>((C.*P.Reader)()) !=
                                      std::bit_cast<std::uint32_t>(Before))
                    Fail("a refused value changed the property, or was refused without a reason");
            }
        } else {
            // One past the last name too, which the writer must refuse.
            using TChoice = std::remove_cvref_t<decltype((C.*P.Reader)())>;
            const TChoice Before = (C.*P.Reader)();
            const std::size_t Names = ChoiceNames(TChoice{}).size();
            const std::size_t Value = In.Byte() % (Names + 1);
            (C.*P.Writer)(static_cast<TChoice>(Value));
            if (Value == Names && (C.*P.Reader)() != Before) Fail("a choice past the names taken");
        }
    });
    if (C.ValueMask() < 0 || C.ValueMask() > 8) Fail("ValueMask out of 0..8");
    if (C.HoverDelay() < 0 || C.HoverDelay() > 10000) Fail("a hover delay out of 0..10000");
}

bool Step(TSession& S, TFuzzInput& In) {
    TKarvo& C = S.Chart;
    const std::uint8_t Operation = In.Byte() % 29;
    if (Operation < 12) {
        WritePublished(C, In.Byte() % PublishedPropertyCount, In);
        return false;
    }
    switch (Operation) {
    case 12:
        WriteRecord(S, In);
        break;
    case 13: {
        const std::uint8_t Sel = In.Byte();
        C.SetWidth(SizeFrom(Sel, In.U32()));
        break;
    }
    case 14: {
        const std::uint8_t Sel = In.Byte();
        C.SetHeight(SizeFrom(Sel, In.U32()));
        break;
    }
    case 15: {
        const int Left = In.I32(), Top = In.I32();
        const std::uint8_t SelW = In.Byte();
        const int Width = SizeFrom(SelW, In.U32());
        const std::uint8_t SelH = In.Byte();
        C.SetBounds(Left, Top, Width, SizeFrom(SelH, In.U32()));
        break;
    }
    case 16:
    case 17:
        S.Paint(In.Bool());
        break;
    case 18: {
        const TMouseButton B = ButtonFrom(In.Byte());
        const TShiftState Shift = In.Byte();
        const int X = In.Coordinate(C.Width()), Y = In.Coordinate(C.Height());
        Mouse([&] { C.MouseDown(B, Shift, X, Y); });
        break;
    }
    case 19: {
        const TShiftState Shift = In.Byte();
        const int X = In.Coordinate(C.Width()), Y = In.Coordinate(C.Height());
        Mouse([&] { C.MouseMove(Shift, X, Y); });
        break;
    }
    case 20: {
        const TMouseButton B = ButtonFrom(In.Byte());
        const TShiftState Shift = In.Byte();
        const int X = In.Coordinate(C.Width()), Y = In.Coordinate(C.Height());
        Mouse([&] { C.MouseUp(B, Shift, X, Y); });
        break;
    }
    case 21:
        AssignHandler(S, In);
        break;
    case 22:
        S.Host.HintColorValue = In.I32();
        break;
    case 23:
        KeyboardOrAssistant(S, In);
        break;
    case 24: {
        const std::uint8_t Sel = In.Byte();
        S.Host.SetDeviceRatio(RatioFrom(Sel, In.U32()));
        break;
    }
    case 25:
        LabelsOrHover(S, In);
        break;
    case 26:
        Mouse([&] { C.MouseLeave(); });
        break;
    case 27:
        scalerangefuzz::WriteScaleOrRange(C, In);
        break;
    default:
        C.Invalidate();
        break;
    }
    return (Operation >= 16 && Operation <= 20) || Operation == 23 || Operation == 25 ||
           Operation == 26;
}

// A new chart given the same properties and records must paint the same picture: nothing that
// the sequence did may linger anywhere but in them.
void CheckAgainstFreshChart(TSession& S) {
    const TKarvo& C = S.Chart;
    TSession Fresh;
    Fresh.Host.HasFocus = S.Host.HasFocus;
    Fresh.Host.SetDeviceRatio(S.Host.DeviceRatio());
    TKarvo& F = Fresh.Chart;
    F.SetBounds(C.Left(), C.Top(), C.Width(), C.Height());
    // Every published property, in the table's order (Bars before CurrentBar before DownBar),
    // then the records' ranges.
    ForEachPublished([&](const auto& P, std::size_t) { (F.*P.Writer)((C.*P.Reader)()); });
    scalerangefuzz::CopyTo(C, F);
    for (int I = 0; I < C.BarList().Count(); ++I) {
        const TBarInfo& From = C.BarList()[I];
        TBarInfo& To = F.BarList()[I];
        To.Name = From.Name.str();
        To.Color = From.Color;
        To.FirstSerie = From.FirstSerie;
        To.SecondSerie = From.SecondSerie;
    }
    if (!Fresh.Host.ProcessPaint(true)) Fail("a fresh chart in the same state did not paint");
    // The bar the keyboard reads is state too; the keyboard brings the fresh chart to it.
    if (C.FocusedBar() != 0 && !C.DownBar()) {
        F.MoveFocusedBar(bmFirst);
        for (int Bar = 1; Bar < C.FocusedBar(); ++Bar)
            F.MoveFocusedBar(bmNext);
        if (!Fresh.Host.ProcessPaint(true)) Fail("a fresh chart did not paint its focused bar");
    }
    if (F.FocusedBar() != C.FocusedBar()) Fail("the keyboard cannot reach the focused bar");
    TSurface& A = S.Host.Screen().Surface();
    TSurface& B = Fresh.Host.Screen().Surface();
    if (A.Width() != B.Width() || A.Height() != B.Height()) Fail("screens of different sizes");
    if (A.Empty()) return;
    const TPixmap& Pa = A.Pixels();
    const TPixmap& Pb = B.Pixels();
    for (int Y = 0; Y < A.Height(); ++Y)
        if (std::memcmp(Pa.Row(Y), Pb.Row(Y), sizeof(TPixel) * std::size_t(A.Width())) != 0)
            Fail("the chart paints otherwise than a fresh chart in the same state");
}

// Brings the chart into a state that must paint: a size that bitmaps can take, UpperLimit
// 100, at most sixteen bars, no current bar without bars, finite values of moderate size;
// and paints it.
void Settle(TSession& S) {
    TKarvo& C = S.Chart;
    C.OnBarDown = nullptr;
    C.OnMouseDown = nullptr;
    C.OnMouseMove = nullptr;
    C.OnMouseUp = nullptr;
    // A negative width fails the legend's square root: that paint must fail, it is no
    // state to recover to. A moderately negative height is fine; near INT_MIN the layout's
    // margins overflow, and that paint fails too.
    const bool Reasonable =
        C.Width() >= 0 && C.Width() <= 1024 && C.Height() >= -4096 && C.Height() <= 1024;
    if (!Reasonable) C.SetBounds(C.Left(), C.Top(), 385, 260);
    if (S.Host.DeviceRatio() > 2) S.Host.SetDeviceRatio(2); // 1024 x 1024 at 8x is 256 MiB
    C.SetUpperLimit(100.0f);
    scalerangefuzz::Settle(C);
    if (C.Bars() > TKarvo::BarRecordCount) C.SetBars(TKarvo::BarRecordCount);
    if (C.Bars() == 0 && C.CurrentBar() != 0) {
        C.SetDownBar(true);
        C.SetCurrentBar(0);
    }
    for (int I = 0; I < C.BarList().Count(); ++I) {
        TBarInfo& Info = C.BarList()[I];
        Info.FirstSerie = TFuzzInput::Sane(Info.FirstSerie);
        Info.SecondSerie = TFuzzInput::Sane(Info.SecondSerie);
    }
    C.HideHoverTip(); // a fresh chart has none to compare with
    const int Before = S.Host.Errors().Count();
    if (!S.ProcessPaint(true) || S.Host.Errors().Count() != Before || !C.Painted()) {
        std::fprintf(stderr, "%d x %d: %s\n", C.Width(), C.Height(), S.Host.LastError.c_str());
        Fail("a sane state did not paint after the sequence");
    }
}

// After Settle: the same picture as a fresh chart, and a press on every bar.
void Recover(TSession& S) {
    TKarvo& C = S.Chart;
    CheckAgainstFreshChart(S);
    // A press on every bar, both buttons, and the release.
    const int Y = C.PlotTop() + C.PlotHeight() / 2;
    for (int I = 0; I < C.Bars(); ++I) {
        const int X = C.PlotLeft() + int((long long)C.PlotWidth() * (2 * I + 1) / (2 * C.Bars()));
        Mouse([&] { C.MouseDown(I % 2 ? mbLeft : mbRight, 0, X, Y); });
        Mouse([&] { C.MouseUp(I % 2 ? mbLeft : mbRight, 0, X, Y); });
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static constexpr const char* ChartFonts[] = {"Arial", "MS Sans Serif"};
    LoadFontsUnwatched(ChartFonts);
    // Charts of some thousands of pixels keep patterns, smaller ones do not: both paths.
    TBandPatterns::KeepFrom(4096);
    return 0;
}

namespace {

// The labels the last paint drew: none without a mode, each of a bar shown then (one each),
// inside the plot and clear of every other label.
void CheckLabels(const TSession& S, const char* What) {
    const TKarvo& C = S.Chart;
    const std::span<const TValueLabel> Labels = C.DrawnLabels();
    const auto Report = [&](const char* Fault) {
        std::fprintf(stderr, "karvo_fuzz: after %s: %s\n", What, Fault);
        std::abort();
    };
    if (!C.Painted()) return;
    if (S.LabelsAtPaint == vlNone && !Labels.empty()) Report("labels drawn without a mode");
    const TRect Plot{C.PlotLeft(), C.PlotTop(), C.PlotLeft() + C.PlotWidth(),
                     C.PlotTop() + C.PlotHeight()};
    for (std::size_t I = 0; I < Labels.size(); ++I) {
        const TValueLabel& L = Labels[I];
        if (L.Bar < 1 || L.Bar > S.ShownAtPaint) Report("a label of a bar not shown");
        if (L.Rect.Left >= L.Rect.Right || L.Rect.Top >= L.Rect.Bottom) Report("an empty label");
        if (L.Rect.Left < Plot.Left || L.Rect.Top < Plot.Top || L.Rect.Right > Plot.Right ||
            L.Rect.Bottom > Plot.Bottom)
            Report("a label outside the plot");
        for (std::size_t J = 0; J < I; ++J) {
            const TRect& O = Labels[J].Rect;
            if (Labels[J].Bar == L.Bar) Report("two labels of one bar");
            if (L.Rect.Left < O.Right && O.Left < L.Rect.Right && L.Rect.Top < O.Bottom &&
                O.Top < L.Rect.Bottom)
                Report("two labels overlap");
        }
    }
}

// The fast chart's paints against its plain twin's: as many, as many failed, and the same
// picture on both screens (value tips included), the fast one read as a host reads it.
void CheckSamePaints(TSession& Fast, TSession& Plain, const char* What) {
    if (Fast.Host.Paints() != Plain.Host.Paints() ||
        Fast.Host.Errors().Count() != Plain.Host.Errors().Count() ||
        Fast.Chart.Painted() != Plain.Chart.Painted()) {
        std::fprintf(stderr, "karvo_fuzz: after %s: the paints differ\n", What);
        std::abort();
    }
    CheckLabels(Fast, What);
    TSurface& Screen = Fast.Host.Screen().Surface();
    const TConstPixmap Read = Screen.PixelsToRead();
    CheckSameAsPlain("karvo_fuzz", Screen, Plain.Host.Screen().Surface(), What, &Read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // The same input read twice: once for the chart drawn fast, once for its twin drawn plainly.
    TFuzzInput In(Data, Size), PlainIn(Data, Size);
    auto S = std::make_unique<TSession>(TRasterKind::Banded);
    auto P = std::make_unique<TSession>(TRasterKind::Plain);
    char What[96];
    for (int Steps = 0; !In.Empty() && Steps < 512; ++Steps) {
        const std::size_t From = In.Position();
        const int Paints = S->Host.Paints();
        const bool Drew = Step(*S, In);
        Step(*P, PlainIn);
        if (!Drew && S->Host.Paints() == Paints) continue;
        std::snprintf(What, sizeof What, "step %d (input bytes %zu to %zu)", Steps, From,
                      In.Position());
        CheckSamePaints(*S, *P, What);
    }
    Settle(*S);
    Settle(*P);
    CheckSamePaints(*S, *P, "the last paint");
    Recover(*S);
    return 0;
}
