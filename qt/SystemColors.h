// The chart's system colours taken from a Qt palette, and put into the shared table while a
// Qt face's chart runs: every Qt face follows its palette the same way.
#pragma once

#include <karvo/platform/GraphicControl.h>

#include <array>
#include <cstdint>
#include <exception>
#include <optional>

class QPalette;

namespace karvo {

// The system colours a face paints its chart in, in place of the shared table.
using TSystemColors = std::array<std::uint32_t, 6>;
TSystemColors SystemColorsOf(const QPalette& Palette);

// Puts Colors into the shared system colour table for its lifetime; nothing: the table as is.
class TColorScope {
public:
    explicit TColorScope(const std::optional<TSystemColors>& Colors);
    ~TColorScope();
    TColorScope(const TColorScope&) = delete;
    TColorScope& operator=(const TColorScope&) = delete;

private:
    std::optional<TSystemColors> FSaved;
};

// Runs Action in Colors; what escapes it goes to Host's default handler, never through Qt.
template <typename F>
void GuardedIn(const std::optional<TSystemColors>& Colors, TControlHost& Host, F&& Action) {
    const TColorScope Scope(Colors);
    try {
        Action();
    } catch (const std::exception& E) {
        Host.HandleException(E);
    }
}

} // namespace karvo
