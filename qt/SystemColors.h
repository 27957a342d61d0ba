// The chart's system colours taken from a Qt palette: every Qt face follows its palette the
// same way, and hands the colours to its chart through its host.
#pragma once

#include <karvo/platform/GraphicControl.h>

#include <exception>

class QPalette;

namespace karvo {

// The classic table with the entries the chart draws in taken from Palette.
TSystemColors SystemColorsOf(const QPalette& Palette);

// Runs Action; what escapes it goes to Host's default handler, never through Qt.
template <typename F> void GuardedIn(TControlHost& Host, F&& Action) {
    try {
        Action();
    } catch (const std::exception& E) {
        Host.HandleException(E);
    }
}

} // namespace karvo
