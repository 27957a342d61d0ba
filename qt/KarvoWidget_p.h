// Private to the widget: what a KarvoWidget holds behind its face, and the way in for the
// programs and tests of this project that drive its host.
#pragma once

#include "WidgetHost.h"

#include <karvo/Karvo.h>
#include <karvo/KarvoWidget.h>

#include <memory>

namespace karvo {

class TSpokenChart;
class TBarPlayer;
struct TPublishedValues;

class KarvoWidgetPrivate {
public:
    explicit KarvoWidgetPrivate(KarvoWidget& Widget);
    ~KarvoWidgetPrivate();

    // The host of any widget of this project's: its paints, errors and screen image.
    static TWidgetHost& Host(KarvoWidget& Widget) { return Widget.d->FHost; }
    static KarvoWidgetPrivate& Of(KarvoWidget& Widget) { return *Widget.d; }

    // Emits the change signal of every property whose value differs from the last one seen.
    void SignalChanges();
    // Runs Action as the user's choice: a bar it makes current is also signalled as
    // barActivated.
    template <typename F> void AsUser(F&& Action) {
        const bool Was = FUserChoice;
        FUserChoice = true;
        FHost.Guarded(Action);
        FUserChoice = Was;
    }
    // The system colours from the palette, unless the classic ones are asked for.
    void FollowPalette();
    // The family of the widget's font, where one was set, as the chart's.
    void FollowFont();

    class TWidgetChart;
    class THost : public TWidgetHost {
    public:
        THost(KarvoWidget& Widget, KarvoWidgetPrivate& Owner);
        // Also signals what the chart's writers changed, whoever called them.
        void RequestRepaint() override;

    protected:
        void Painted() override;

    private:
        KarvoWidgetPrivate& FOwner;
    };

    KarvoWidget& FWidget;
    THost FHost;
    std::unique_ptr<TKarvo> FChart;
    std::unique_ptr<TPublishedValues> FSeen;
    std::unique_ptr<TSpokenChart> FSpoken;
    std::unique_ptr<TBarPlayer> FPlayer; // made when first asked to play
    int FFocusedSeen = 0;                // the focused bar a screen reader was last told of
    bool FClassic = false;
    bool FUserChoice = false; // inside a press, a key or an assistive tool's action
    bool FBatch = false;      // inside setBarList: signals wait for its end
};

// The host of a KarvoWidget, for the programs and tests of this project.
inline TWidgetHost& WidgetHost(KarvoWidget& Widget) {
    return KarvoWidgetPrivate::Host(Widget);
}

} // namespace karvo
