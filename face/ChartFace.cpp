/*
 * Holds one chart and passes writes, keys and changes between it and its host through callbacks. A
 * setter finds its table entry by index, refuses a value of the wrong kind or range with a reason,
 * and otherwise runs the chart's own writer under a guard. Repaint requests are expected to lead
 * the host back into SignalChanges, which compares the published values with the last snapshot and
 * sends one event per difference. SetBarList mutes that comparison while it writes, and AsUser
 * marks the choices that BarDown reports as the user's.
 */
#include <karvo/ChartFace.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace karvo {

// The chart whose BarDown also reaches the host.
class TChartFace::TFaceChart final : public TKarvo {
public:
    explicit TFaceChart(TChartFace& Face) : TKarvo(nullptr), FFace(Face) {}

    void BarDown() override {
        // Both values are read before the base call, so nothing that call runs can alter what the
        // host is told.
        const bool ByUser = FFace.FUserChoice;
        const int Bar = CurrentBar();
        TKarvo::BarDown();
        // The host's handler may destroy the host and this face with it: nothing after it.
        if (FFace.FEvents.BarDown) FFace.FEvents.BarDown(Bar, ByUser);
    }

private:
    TChartFace& FFace;
};

// The chart receives this face while it is still being constructed, so TFaceChart's constructor
// may only keep the reference. The first snapshot is taken at once, so a new chart's defaults are
// not reported as changes.
TChartFace::TChartFace(TFaceEvents Events)
    : FEvents(std::move(Events)), FChart(std::make_unique<TFaceChart>(*this)) {
    ResetSeen();
}

void TChartFace::ResetSeen() {
    FSeen = TPublishedValues::Of(*FChart);
    FFocusedSeen = FChart->FocusedBar();
}

TChartFace::~TChartFace() = default;

void TChartFace::Report(const std::exception& E) {
    if (TControlHost* Host = FChart->Host()) Host->HandleException(E);
}

// An empty reason means accepted. Only std::invalid_argument becomes a refusal, and it is caught
// first because it is itself a std::exception. Anything else goes to the chart's host, and the
// caller still gets an empty result.
template <typename F> TFaceResult TChartFace::Apply(F&& Writer) {
    try {
        Writer();
    } catch (const std::invalid_argument& E) {
        return {E.what()}; // the writer's own refusal, with its reason
    } catch (const std::exception& E) {
        Report(E);
    }
    return {};
}

// Turns a run-time index into a typed table entry: Fn is compiled for every entry but run only for
// the matching one. That is why the setters choose with if constexpr, since a writer call that
// does not fit an entry's type would not compile. An index that matches nothing keeps the initial
// refusal.
template <typename F> TFaceResult TChartFace::Write(std::size_t Index, F&& Fn) {
    TFaceResult Result{"no such property"};
    ForEachPublished([&](const auto& P, std::size_t I) {
        if (I == Index) Result = Fn(P);
    });
    return Result;
}

namespace {

template <class TEntry> constexpr TPropertyKind KindOf = std::remove_cvref_t<TEntry>::Kind;

TFaceResult WrongKind(TPropertyKind Kind) {
    switch (Kind) {
    case pkText:
        return {"not text"};
    case pkBoolean:
        return {"not true or false"};
    case pkColor:
        return {"not a colour"};
    case pkSingle:
        return {"not a number"};
    // Covers the kinds written as whole numbers, pkChoice among them.
    default:
        return {"not an integer"};
    }
}

} // namespace

TFaceResult TChartFace::SetText(std::size_t Index, std::string_view Utf8) {
    return Write(Index, [&](const auto& P) -> TFaceResult {
        if constexpr (KindOf<decltype(P)> != pkText) {
            return WrongKind(KindOf<decltype(P)>);
        } else {
            // The text is checked first, so the writer receives only valid UTF-8.
            if (TFaceResult R = CheckText(Utf8); !R) return R;
            return Apply([&] { (FChart.get()->*P.Writer)(Utf8); });
        }
    });
}

TFaceResult TChartFace::SetBoolean(std::size_t Index, bool Value) {
    return Write(Index, [&](const auto& P) -> TFaceResult {
        if constexpr (KindOf<decltype(P)> != pkBoolean) {
            return WrongKind(KindOf<decltype(P)>);
        } else {
            return Apply([&] { (FChart.get()->*P.Writer)(Value); });
        }
    });
}

TFaceResult TChartFace::SetColor(std::size_t Index, const std::optional<TColor>& Value) {
    return Write(Index, [&](const auto& P) -> TFaceResult {
        if constexpr (KindOf<decltype(P)> != pkColor) {
            return WrongKind(KindOf<decltype(P)>);
        } else {
            // This check must come before the dereference below, because an empty optional is how
            // an unreadable colour arrives.
            if (TFaceResult R = CheckColor(Value); !R) return R;
            return Apply([&] { (FChart.get()->*P.Writer)(*Value); });
        }
    });
}

TFaceResult TChartFace::SetInteger(std::size_t Index, long long Value) {
    return Write(Index, [&](const auto& P) -> TFaceResult {
        constexpr TPropertyKind Kind = KindOf<decltype(P)>;
        if constexpr (Kind == pkByte) {
            // CurrentBar is refused rather than clamped, so asking for bar 9 of 3 fails instead of
            // choosing another bar. Other bytes are clamped: 300 becomes 255 and -5 becomes 0.
            if (Index == PublishedIndex("CurrentBar")) {
                if (TFaceResult R = CheckCurrentBar(Value, FChart->Bars()); !R) return R;
            }
            const auto Byte = static_cast<unsigned char>(std::clamp(Value, 0LL, 255LL));
            return Apply([&] { (FChart.get()->*P.Writer)(Byte); });
        } else if constexpr (Kind == pkInteger) {
            // Narrowing without the clamp could turn a large value into an unrelated one, even of
            // the other sign.
            const auto Int = static_cast<int>(std::clamp<long long>(
                Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            return Apply([&] { (FChart.get()->*P.Writer)(Int); });
        } else if constexpr (Kind == pkChoice) {
            using TChoice = std::remove_cvref_t<decltype((FChart.get()->*P.Reader)())>;
            // The value is cast to the enumeration only after this check, which relies on choices
            // counting from 0 in the order of their names.
            if (TFaceResult R = CheckChoice(Value, ChoiceNames(TChoice{})); !R) return R;
            return Apply([&] { (FChart.get()->*P.Writer)(static_cast<TChoice>(Value)); });
        } else if constexpr (Kind == pkSingle) {
            return SetNumber(Index, double(Value));
        } else {
            return WrongKind(Kind);
        }
    });
}

TFaceResult TChartFace::SetNumber(std::size_t Index, double Value) {
    return Write(Index, [&](const auto& P) -> TFaceResult {
        constexpr TPropertyKind Kind = KindOf<decltype(P)>;
        if constexpr (Kind == pkSingle) {
            if (TFaceResult R = CheckFinite(Value); !R) return R;
            // Checked on the double, since converting a value outside float's range is undefined.
            if (std::fabs(Value) > double(std::numeric_limits<float>::max()))
                return {"beyond the range of a 32-bit float"};
            return Apply([&] { (FChart.get()->*P.Writer)(static_cast<float>(Value)); });
        } else if constexpr (Kind == pkByte || Kind == pkInteger) {
            if (TFaceResult R = CheckFinite(Value); !R) return R;
            if (Value != std::trunc(Value)) return {"not an integer"};
            // 2.0 is passed on as 2, while 2.5 was refused above. The clamp to 1e18 keeps the cast
            // within long long, whose limit is about 9.2e18; SetInteger then applies the entry's
            // own limits.
            return SetInteger(Index, static_cast<long long>(std::clamp(Value, -1e18, 1e18)));
        } else {
            return WrongKind(Kind);
        }
    });
}

TFaceResult TChartFace::SetChoiceName(std::size_t Index, std::string_view Name) {
    return Write(Index, [&](const auto& P) -> TFaceResult {
        if constexpr (KindOf<decltype(P)> != pkChoice) {
            return WrongKind(KindOf<decltype(P)>);
        } else {
            using TChoice = std::remove_cvref_t<decltype((FChart.get()->*P.Reader)())>;
            const auto Names = ChoiceNames(TChoice{});
            const auto At = std::find(Names.begin(), Names.end(), Name);
            // An unknown name is sent on as -1, which CheckChoice refuses with the list of valid
            // names.
            return SetInteger(Index, At == Names.end() ? -1 : At - Names.begin());
        }
    });
}

namespace {

// Needs a record that passed CheckStorable: the colour is dereferenced and the doubles are
// narrowed without further tests. The mask drops the colour's top byte, so 0xFF0000FF is kept as
// 0x0000FF. A record without a range clears the one stored before.
void Store(TBarInfo& Record, const TFaceBar& Bar) {
    Record.Name = Bar.Name;
    Record.Color = *Bar.Color & 0x00FFFFFF;
    Record.FirstSerie = static_cast<float>(Bar.FirstSerie);
    Record.SecondSerie = static_cast<float>(Bar.SecondSerie);
    if (Bar.FirstRange)
        Record.FirstRange.Set(static_cast<float>(Bar.FirstRange->Low),
                              static_cast<float>(Bar.FirstRange->High));
    else
        Record.FirstRange.Clear();
}

// A value the record's float cannot hold is refused like NaN.
TFaceResult CheckStorable(const TFaceBar& Bar) {
    // CheckBar has to run first, because NaN compares false with everything and would pass the
    // magnitude tests below. A missing range is tested as 0 and so passes.
    if (TFaceResult R = CheckBar(Bar); !R) return R;
    constexpr double Max = std::numeric_limits<float>::max();
    const double Low = Bar.FirstRange ? Bar.FirstRange->Low : 0;
    const double High = Bar.FirstRange ? Bar.FirstRange->High : 0;
    if (std::fabs(Bar.FirstSerie) > Max || std::fabs(Bar.SecondSerie) > Max ||
        std::fabs(Low) > Max || std::fabs(High) > Max)
        return {"a value beyond the range of a 32-bit float"};
    return {};
}

} // namespace

TFaceResult TChartFace::SetBar(long long Bar, const TFaceBar& Record) {
    if (TFaceResult R = CheckBarRecord(Bar); !R) return R;
    if (TFaceResult R = CheckStorable(Record); !R) return R;
    // The record is written directly, not through a table writer, so the repaint is requested
    // here. The bar number was checked above, which makes the narrowing and the index valid.
    Store(FChart->BarList()[int(Bar) - 1], Record);
    FChart->Invalidate();
    return {};
}

TFaceResult TChartFace::SetBarList(std::span<const TFaceBar> Records) {
    // Every record is checked before the first is stored, so a refusal leaves the chart as it was.
    // The reason names the position, as in "bar 3: name: not UTF-8 text".
    if (TFaceResult R = CheckBarCount(Records.size()); !R) return R;
    for (std::size_t I = 0; I < Records.size(); ++I)
        if (TFaceResult R = CheckStorable(Records[I]); !R)
            return {"bar " + std::to_string(I + 1) + ": " + R.Reason};
    // The writers' invalidations send nothing until the whole list is in.
    FBatch = true;
    Guarded([&] {
        for (std::size_t I = 0; I < Records.size(); ++I)
            Store(FChart->BarList()[int(I)], Records[I]);
        // The count is set after the records, so newly shown bars already have their new contents.
        FChart->SetBars(static_cast<unsigned char>(Records.size()));
    });
    // Reached even if a write raised, because Guarded catches it; a flag left set would silence
    // SignalChanges for good. It must be cleared before Invalidate, whose repaint request sends
    // the one round of events.
    FBatch = false;
    FChart->Invalidate();
    return {};
}

// Bar is not checked here, so callers must pass 1 to BarRecordCount. Values come back through
// float: 53.7 reads as about 53.7000008.
TFaceBar TChartFace::Bar(int Bar) const {
    const TBarInfo& Record = FChart->BarList()[Bar - 1];
    TFaceBar Read{Record.Name.str(), Record.Color, Record.FirstSerie, Record.SecondSerie, {}};
    if (Record.FirstRange.Has())
        Read.FirstRange = TFaceRange{Record.FirstRange.Low(), Record.FirstRange.High()};
    return Read;
}

void TChartFace::SignalChanges() {
    if (FBatch) return; // within SetBarList
    // The old snapshot is a local copy because a handler that writes can re-enter this method and
    // replace FSeen. A false from PropertyChanged means this face may already be destroyed, so the
    // loop returns without touching another member.
    const TPublishedValues Old = FSeen;
    FSeen = TPublishedValues::Of(*FChart);
    // Events go out after the new values are stored, so a handler that writes again sees them.
    for (std::size_t I = 0; I < PublishedPropertyCount; ++I)
        if (Old.Differs(FSeen, I) && FEvents.PropertyChanged && !FEvents.PropertyChanged(I)) return;
    // Not a property: the bar the keys read, told as it moves.
    if (FFocusedSeen != FChart->FocusedBar()) {
        // Stored before the event, so a handler that causes another repaint does not get the same
        // move again.
        FFocusedSeen = FChart->FocusedBar();
        if (FEvents.FocusMoved) FEvents.FocusMoved(FFocusedSeen);
    }
}

TKeyOutcome TChartFace::PressKey(TFaceKey Key, bool Repeat) {
    // A tip the pointer left up would cover what the key draws.
    Guarded([&] { FChart->HideHoverTip(); });
    TKeyOutcome Outcome;
    Outcome.Taken = Key != fkOther;
    switch (Key) {
    case fkPrevious:
    case fkNext:
    case fkFirst:
    case fkLast: {
        // Must follow the order of the enumerators from fkPrevious to fkLast: fkLast is 3 past
        // fkPrevious and picks bmLast. AsUser makes any BarDown from the move count as the user's.
        constexpr TBarMove Moves[] = {bmPrevious, bmNext, bmFirst, bmLast};
        AsUser([&] { FChart->MoveFocusedBar(Moves[int(Key) - int(fkPrevious)]); });
        break;
    }
    case fkTip:
        // A held key repeats its press; the tip is shown once.
        if (!Repeat) Guarded([&] { Outcome.TipShown = FChart->ShowFocusedValueTip(); });
        break;
    case fkPlay:
        // The host does the playing; a held key asks for it once.
        Outcome.Play = !Repeat;
        break;
    case fkEscape:
        Guarded([&] { FChart->HideValueTip(); });
        break;
    case fkOther:
        break;
    }
    return Outcome;
}

bool TChartFace::ReleaseKey(TFaceKey Key, bool Repeat) {
    // A held key can produce auto-repeated releases too, and acting on those would hide the tip
    // while the key is still down.
    if (Key != fkTip || Repeat) return false;
    Guarded([&] { FChart->HideValueTip(); });
    return true;
}

void TChartFace::FocusOut() {
    Guarded([&] { FChart->HideValueTip(); });
    // Requested even when no tip was up, since the focus indicator has to be redrawn.
    FChart->Invalidate();
}

} // namespace karvo
