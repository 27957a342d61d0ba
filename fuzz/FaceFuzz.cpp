// The face core driven as any host's caller could drive it: writes of every property with
// values of any kind and any bits (wrong kinds, NaN, infinities, texts of any bytes, colours
// that do not parse), bar records and lists of any length, keys, focus, the pointer and paints.
// Checked after each step: a refused write gives a reason and changes nothing and tells
// nothing; a taken one tells exactly the properties that changed. At the end a fresh face in
// the same state must paint the same picture.
#include "FuzzFonts.h"
#include "FuzzInput.h"
#include <karvo/HeadlessFace.h>
#include <karvo/KarvoProperties.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace karvo;

// Aborts instead of returning or throwing, as that is what makes libFuzzer keep the input as a
// crash.
[[noreturn]] void Fail(const char* What, const std::string& Detail = {}) {
    std::fprintf(stderr, "face_fuzz: %s %s\n", What, Detail.c_str());
    std::abort();
}

// A face whose events are kept until the step checks them.
struct TSession {
    // The first callback holds this and files each told index in Told. That works because a
    // session stays where it was built: its THeadlessFace can be neither copied nor moved. The
    // sizes and the first paint come in the body, when Told exists, and Step clears whatever they
    // told.
    TSession()
        : Face({[this](std::size_t I) {
                    Told.insert(I);
                    return true;
                },
                [](int, bool) { return true; }, [](int) {}}) {
        Face.Chart().SetWidth(320);
        Face.Chart().SetHeight(220);
        Face.Host().ProcessPaint(true);
    }
    THeadlessFace Face;
    // Indices in the property table told since the current step began. Being a set, it ignores the
    // order of events and a property told twice.
    std::set<std::size_t> Told;
};

// The first byte picks the source: a multiple of 4 takes a special value (28 gives entry 7, the
// NaN), remainder 1 takes any 64 bits as a double, and 2 or 3 widen a float.
double AnyDouble(TFuzzInput& In) {
    // The last two entries lie on either side of the point where narrowing to float overflows:
    // 3.4028235e38 rounds to the largest float, 3.4028236e38 to infinity.
    static constexpr double Special[] = {0,
                                         -0.0,
                                         1,
                                         -1,
                                         100,
                                         1e60,
                                         -1e300,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::denorm_min(),
                                         3.4028235e38,
                                         3.4028236e38};
    const std::uint8_t Sel = In.Byte();
    if (Sel % 4 == 0) return Special[Sel / 4 % std::size(Special)];
    const std::uint64_t Bits = std::uint64_t(In.U32()) | std::uint64_t(In.U32()) << 32;
    return Sel % 4 == 1 ? std::bit_cast<double>(Bits) : double(In.FloatBits());
}

// An even first byte picks a special value (6 gives entry 3, which is 16), an odd one a random
// 32-bit number, multiplied by 65537 unless bit 2 is set. 65536 then becomes 4295032832, which no
// 32-bit integer holds, while the largest product stays far inside long long.
long long AnyInteger(TFuzzInput& In) {
    static constexpr long long Special[] = {0,
                                            1,
                                            -1,
                                            16,
                                            17,
                                            255,
                                            256,
                                            1LL << 31,
                                            -(1LL << 31),
                                            std::numeric_limits<long long>::max(),
                                            std::numeric_limits<long long>::min()};
    const std::uint8_t Sel = In.Byte();
    if (Sel % 2 == 0) return Special[Sel / 2 % std::size(Special)];
    return (long long)(In.I32()) * (Sel & 4 ? 1 : 65537);
}

// Empty comes from the first case and also from any text that does not parse, so a refusal for a
// missing colour is reached both ways.
std::optional<TColor> AnyColor(TFuzzInput& In) {
    switch (In.Byte() % 3) {
    case 0:
        return std::nullopt;
    case 1:
        return ParseFaceColor(In.Text());
    default:
        return TColor(In.I32());
    }
}

// FirstRange stays empty, and SameBars does not compare it. Once bars get a range here, SameBars
// has to look at it as well, or a refused write that altered a range would go unnoticed.
TFaceBar AnyBar(TFuzzInput& In) {
    TFaceBar Bar;
    Bar.Name = In.Text();
    Bar.Color = AnyColor(In);
    Bar.FirstSerie = AnyDouble(In);
    Bar.SecondSerie = AnyDouble(In);
    return Bar;
}

// Any write by index: one past the table's end too, and values of every kind.
TFaceResult WriteAny(TChartFace& F, TFuzzInput& In) {
    // The remainder can equal PublishedPropertyCount, one past the last entry. The kind of value
    // is drawn separately, so a property also meets setters that are not its own.
    const std::size_t Index = In.Byte() % (PublishedPropertyCount + 1);
    switch (In.Byte() % 6) {
    case 0:
        return F.SetText(Index, In.Text());
    case 1:
        return F.SetBoolean(Index, In.Bool());
    case 2:
        return F.SetColor(Index, AnyColor(In));
    case 3:
        return F.SetInteger(Index, AnyInteger(In));
    case 4:
        return F.SetNumber(Index, AnyDouble(In));
    default:
        return F.SetChoiceName(Index, In.Text());
    }
}

// What a write may alter, taken before and after a step: the published properties and, since these
// do not include the records, each bar's record.
struct TState {
    TPublishedValues Values;
    std::vector<TFaceBar> Bars;

    static TState Of(TChartFace& F) {
        TState S{TPublishedValues::Of(F.Chart()), {}};
        // The face counts bars from 1 and the vector from 0, so bar 1 is in Bars[0].
        for (int Bar = 1; Bar <= TKarvo::BarRecordCount; ++Bar)
            S.Bars.push_back(F.Bar(Bar));
        return S;
    }
    bool SameBars(const TState& Other) const {
        for (std::size_t I = 0; I < Bars.size(); ++I) {
            const TFaceBar &A = Bars[I], &B = Other.Bars[I];
            // Compares bits, so that a NaN equals itself and a change from 0 to -0 counts as a
            // change.
            const auto Same = [](double X, double Y) {
                return std::bit_cast<std::uint64_t>(X) == std::bit_cast<std::uint64_t>(Y);
            };
            if (A.Name != B.Name || A.Color != B.Color || !Same(A.FirstSerie, B.FirstSerie) ||
                !Same(A.SecondSerie, B.SecondSerie))
                return false;
        }
        return true;
    }
};

// One step through the face: a write of any kind, a key, the pointer, a paint.
void Step(TSession& S, TFuzzInput& In) {
    TChartFace& F = S.Face.Face();
    const TState Before = TState::Of(F);
    S.Told.clear();
    // Set by the write cases alone. The others return before the checks below, which read it
    // without asking, so a new case must either set it or return.
    std::optional<TFaceResult> Result;
    switch (In.Byte() % 9) {
    case 0:
    case 1:
    case 2:
        Result = WriteAny(F, In);
        break;
    case 3:
        Result = F.SetBar(AnyInteger(In), AnyBar(In));
        break;
    case 4: {
        // From 0 to 19 records, the empty list included. The plain records mixed in below give a
        // long list a chance of being taken, where random ones alone would often hold something to
        // refuse.
        std::vector<TFaceBar> Records(In.Byte() % 20);
        for (TFaceBar& R : Records)
            R = In.Bool() ? AnyBar(In) : TFaceBar{"P", clRed, 10, 5, {}};
        Result = F.SetBarList(Records);
        break;
    }
    case 5:
        if (In.Bool())
            F.PressKey(TFaceKey(In.Byte() % 8), In.Bool());
        else
            F.ReleaseKey(TFaceKey(In.Byte() % 8), In.Bool());
        return;
    case 6: {
        TKarvo& C = F.Chart();
        const int X = In.Coordinate(C.Width()), Y = In.Coordinate(C.Height());
        F.Guarded([&] { C.MouseMove(0, X, Y); });
        // Elapses the timer by hand, so that whatever the move left waiting on it happens within
        // this step and does not depend on the clock.
        S.Face.Host().ElapseTimer();
        return;
    }
    case 7:
        if (In.Bool()) F.FocusOut();
        S.Face.Host().ProcessPaint(In.Bool());
        return;
    default: {
        // Sizes that paint in a moment; the chart's own fuzzer takes the hostile ones.
        TKarvo& C = F.Chart();
        // Widths go from 0 to 1020 and heights from 0 to 765, so an empty chart occurs too.
        C.SetWidth(int(In.Byte()) * 4);
        C.SetHeight(int(In.Byte()) * 3);
        return;
    }
    }
    const TState After = TState::Of(F);
    // Holds table indices, as Told does, so the two sets compare directly. A taken write of the
    // value already there leaves this set empty, and then nothing may have been told either.
    std::set<std::size_t> Changed;
    for (std::size_t I = 0; I < PublishedPropertyCount; ++I)
        if (Before.Values.Differs(After.Values, I)) Changed.insert(I);
    if (!*Result) {
        if (Result->Reason.empty()) Fail("a refusal without a reason");
        if (!Changed.empty() || !Before.SameBars(After))
            Fail("a refused write changed the chart:", Result->Reason);
        if (!S.Told.empty()) Fail("a refused write was told as a change");
    } else if (Changed != S.Told) {
        Fail("the changes told are not the changes made");
    }
    // Runs after taken and refused writes alike. It also catches a finite double that became
    // infinite by being narrowed on its way into the record.
    for (const TFaceBar& Bar : After.Bars)
        if (!std::isfinite(Bar.FirstSerie) || !std::isfinite(Bar.SecondSerie))
            Fail("a value no chart can show was taken");
}

std::vector<TPixel> Pixels(THeadlessFace& F) {
    const TConstPixmap P = F.Host().Screen().Surface().PixelsToRead();
    std::vector<TPixel> All;
    // Goes row by row, because rows in memory may lie further apart than the picture is wide, and
    // what lies between them is no part of it.
    for (int Y = 0; Y < P.Height; ++Y)
        All.insert(All.end(), P.Row(Y), P.Row(Y) + P.Width);
    return All;
}

// A fresh face given the same properties and records through its own writes paints the same.
void CheckAgainstFreshFace(TSession& S) {
    TChartFace& F = S.Face.Face();
    TKarvo& C = F.Chart();
    // The tips come from the pointer's moves, which the fresh face never sees; left open, they
    // could make the pictures differ though the state is the same.
    F.Guarded([&] {
        C.HideHoverTip();
        C.HideValueTip();
    });
    TSession Fresh;
    TChartFace& G = Fresh.Face.Face();
    G.Chart().SetWidth(C.Width());
    G.Chart().SetHeight(C.Height());
    // Copies through the table's own readers and writers, so a property added to the table is
    // carried over without a change here.
    ForEachPublished([&](const auto& P, std::size_t) {
        G.Guarded([&] { (G.Chart().*P.Writer)((C.*P.Reader)()); });
    });
    // Goes through the checked write on purpose: a record the face holds must pass the rules that
    // let it in.
    for (int Bar = 1; Bar <= TKarvo::BarRecordCount; ++Bar)
        if (!G.SetBar(Bar, F.Bar(Bar))) Fail("a record the face holds is refused by a fresh one");
    // Focus is brought about by keys: fkFirst, then fkNext until the bar is reached, so from bar 1
    // two presses lead to bar 3. The loop ends only if fkNext keeps raising FocusedBar. With
    // DownBar set, the focus is not replayed.
    if (C.FocusedBar() != 0 && !C.DownBar()) {
        G.PressKey(fkFirst, false);
        while (G.Chart().FocusedBar() < C.FocusedBar())
            G.PressKey(fkNext, false);
    }
    // The old face paints first and its outcome is the measure: both must paint or both fail, and
    // only painted pictures are compared.
    const bool Painted = S.Face.Host().ProcessPaint(true);
    if (Fresh.Face.Host().ProcessPaint(true) != Painted)
        Fail("a fresh face in the same state painted otherwise");
    if (Painted && Pixels(S.Face) != Pixels(Fresh.Face))
        Fail("a fresh face in the same state painted another picture");
}

} // namespace

// libFuzzer calls this once, before the first input, so loading the font is not part of any
// input's run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static constexpr const char* ChartFonts[] = {"Arial"};
    LoadFontsUnwatched(ChartFonts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput In(Data, Size);
    // A new session for each input, so that a failing input fails again when run alone.
    auto S = std::make_unique<TSession>();
    // At most 256 steps bound the time of one input; bytes left over are ignored. The comparison
    // with a fresh face follows even when no step ran.
    for (int Steps = 0; !In.Empty() && Steps < 256; ++Steps)
        Step(*S, In);
    CheckAgainstFreshFace(*S);
    return 0;
}
