// What every host of the chart shares, without any toolkit: the chart, the guard around each
// call into it, the checked writes of its properties and bars, the change diff that becomes a
// host's signals, the keys, and what a screen reader is told. A Qt widget, a Qt Quick item and
// the Python module are thin adapters over one of these.
#pragma once

#include <karvo/ChartAccess.h>
#include <karvo/FaceRules.h>
#include <karvo/Karvo.h>
#include <karvo/KarvoProperties.h>
#include <karvo/PublishedValues.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace karvo {

/// The keys a chart answers, as each host translates its own.
enum class TFaceKey {
    fkOther,    ///< any key the chart does not take
    fkPrevious, ///< Left
    fkNext,     ///< Right
    fkFirst,    ///< Home
    fkLast,     ///< End
    fkTip,      ///< the context-menu key or Shift+F10: the focused bar's value tip while held
    fkPlay,     ///< S: the shown bars as tones
    fkEscape,   ///< takes a value tip away
};
using enum TFaceKey;

/// What a key press asks of the host beyond the chart's own change.
struct TKeyOutcome {
    bool Taken = false;    ///< the chart took the key; the host shows what it drew
    bool TipShown = false; ///< the focused bar's value tip appeared: announce it
    bool Play = false;     ///< play the shown bars
};

/// What the chart tells its host, each a callback the host sets.
struct TFaceEvents {
    /// The published property of the table's entry Index changed; false when the host is
    /// gone and no further event may be sent.
    std::function<bool(std::size_t Index)> PropertyChanged;
    /// CurrentBar changed to Bar; ByUser when the user chose it (a press, a key, an assistive
    /// tool's press). False when the host is gone.
    std::function<bool(int Bar, bool ByUser)> BarDown;
    /// The bar the keyboard is on moved (not a property).
    std::function<void(int Bar)> FocusMoved;
};

/// The chart and everything its hosts share.
class TChartFace {
public:
    explicit TChartFace(TFaceEvents Events = {});
    ~TChartFace();
    TChartFace(const TChartFace&) = delete;
    TChartFace& operator=(const TChartFace&) = delete;

    TKarvo& Chart() { return *FChart; }
    const TKarvo& Chart() const { return *FChart; }
    TFaceEvents& Events() { return FEvents; }

    /// Runs Action; what it raises goes to the chart's host (or, without one, is dropped):
    /// no exception leaves a face. False when it raised.
    template <typename F> bool Guarded(F&& Action) {
        try {
            Action();
            return true;
        } catch (const std::exception& E) {
            Report(E);
            return false;
        }
    }
    /// Runs Action, guarded, as the user's choice: a bar it makes current is BarDown ByUser.
    template <typename F> void AsUser(F&& Action) {
        const bool Was = FUserChoice;
        FUserChoice = true;
        Guarded(Action);
        FUserChoice = Was;
    }

    /// @name Checked writes
    /// Of the table's entry Index, each through the chart's writer after the rules of
    /// FaceRules.h; a value of another kind than the entry's is refused too.
    ///@{
    TFaceResult SetText(std::size_t Index, std::string_view Utf8);
    TFaceResult SetBoolean(std::size_t Index, bool Value);
    TFaceResult SetColor(std::size_t Index, const std::optional<TColor>& Value);
    /// Bytes (Bars) are clamped to 0..255, CurrentBar is checked against Bars, integers go to
    /// their writers, which clamp what they clamp; choices are checked against their names.
    TFaceResult SetInteger(std::size_t Index, long long Value);
    /// Not NaN nor infinite; beyond float's range is refused too.
    TFaceResult SetNumber(std::size_t Index, double Value);
    /// A choice by its name (ChoiceNames), or an integer entry by its decimal text.
    TFaceResult SetChoiceName(std::size_t Index, std::string_view Name);
    ///@}

    /// Writes record Bar (1..BarRecordCount) and asks for a repaint.
    TFaceResult SetBar(long long Bar, const TFaceBar& Record);
    /// Writes records 1..n and Bars = n, with one repaint and one round of change events;
    /// more than BarRecordCount, or any bad record, is refused whole.
    TFaceResult SetBarList(std::span<const TFaceBar> Records);
    /// Record Bar as it is kept (the name cut, the colour opaque, the values floats).
    TFaceBar Bar(int Bar) const;

    /// Sends the events of every published value that changed since the last call, then a
    /// moved focus; the host calls it from its RequestRepaint, where every writer ends.
    void SignalChanges();
    /// Takes the values as they are now as told, without events: a host calls it once it has
    /// given the chart its colours.
    void ResetSeen();

    /// @name Keys
    ///@{
    /// Every key first takes a hover tip away; Repeat: an auto-repeated press.
    TKeyOutcome PressKey(TFaceKey Key, bool Repeat);
    /// The release of the tip's key takes the tip away; true when the chart took it.
    bool ReleaseKey(TFaceKey Key, bool Repeat);
    /// The host lost the keyboard focus: the value tip goes, the focus indicator with it.
    void FocusOut();
    ///@}

private:
    class TFaceChart;
    void Report(const std::exception& E);
    template <typename F> TFaceResult Write(std::size_t Index, F&& Fn);
    // Runs a writer: a refusal it raises (std::invalid_argument) is the result's reason.
    template <typename F> TFaceResult Apply(F&& Writer);

    TFaceEvents FEvents;
    std::unique_ptr<TKarvo> FChart;
    TPublishedValues FSeen;
    int FFocusedSeen = 0;
    bool FUserChoice = false;
    bool FBatch = false;
};

} // namespace karvo
