// A face whose chart is on a headless host: the chart of a program without a window (the
// Python module, the fuzzers), with the same checked writes and change events as on a screen.
#pragma once

#include <karvo/ChartFace.h>
#include <karvo/platform/HeadlessHost.h>

#include <cstdio>

namespace karvo {

/// The face and its host; writes reach the events as they would on a screen.
class THeadlessFace {
public:
    /// Reports of failed paints go to ErrorOut (none: kept only, in Host().Errors()).
    explicit THeadlessFace(TFaceEvents Events = {}, std::FILE* ErrorOut = nullptr)
        : FFace(std::move(Events)), FHost(FFace, ErrorOut) {}
    THeadlessFace(const THeadlessFace&) = delete;
    THeadlessFace& operator=(const THeadlessFace&) = delete;

    TChartFace& Face() { return FFace; }
    TKarvo& Chart() { return FFace.Chart(); }
    THeadlessHost& Host() { return FHost; }

private:
    // Every writer ends in a repaint request: there the face sends its change events.
    class THost final : public THeadlessHost {
    public:
        THost(TChartFace& Face, std::FILE* ErrorOut)
            : THeadlessHost(Face.Chart(), ErrorOut), FFace(Face) {}
        void RequestRepaint() override {
            THeadlessHost::RequestRepaint();
            FFace.SignalChanges();
        }

    private:
        TChartFace& FFace;
    };

    TChartFace FFace;
    THost FHost;
};

} // namespace karvo
