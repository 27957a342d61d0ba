// Private to the widget: what a KarvoWidget holds behind its face, and the way in for the
// programs and tests of this project that drive its host.
#pragma once

#include "WidgetHost.h"

#include <karvo/ChartAccess.h>
#include <karvo/ChartFace.h>
#include <karvo/Karvo.h>
#include <karvo/KarvoWidget.h>

#include <memory>

namespace karvo {

class TBarPlayer;

class KarvoWidgetPrivate {
public:
    explicit KarvoWidgetPrivate(KarvoWidget& Widget);
    ~KarvoWidgetPrivate();

    // The host of any widget of this project's: its paints, errors and screen image.
    static TWidgetHost& Host(KarvoWidget& Widget) { return Widget.d->FHost; }
    static KarvoWidgetPrivate& Of(KarvoWidget& Widget) { return *Widget.d; }

    // The face core's events as the widget's signals and a screen reader's events.
    void ConnectFace();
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
    TChartFace FFace;
    THost FHost;
    TAccessTracker FSpoken;              // what a screen reader was last told
    std::unique_ptr<TBarPlayer> FPlayer; // made when first asked to play
    int FSelectedSeen = 0;               // the current bar a screen reader was last told of
    bool FClassic = false;
};

// The host of a KarvoWidget, for the programs and tests of this project.
inline TWidgetHost& WidgetHost(KarvoWidget& Widget) {
    return KarvoWidgetPrivate::Host(Widget);
}

} // namespace karvo
