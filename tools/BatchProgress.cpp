/*
 * Keeps one status line current from a thread of its own, while Done merely raises an atomic
 * counter that the thread reads at each turn. The constructor starts the thread only when the line
 * is shown; the destructor stops and joins it before erasing the line, so that no late write can
 * bring it back.
 */
#include "BatchProgress.h"

#include "ToolMessages.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace {

// A few times a second: fast enough to look alive, slow enough to cost nothing.
constexpr auto Interval = std::chrono::milliseconds(250);

void Put(const std::string& Text) {
    std::fputs(Text.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace

bool ShowsBatchProgress(bool Quiet) {
    return !Quiet && isatty(STDERR_FILENO) == 1;
}

std::string TBatchProgress::Line(long Done, long Total, double Seconds) {
    std::string Text = std::to_string(Done) + " of " + std::to_string(Total) + " charts";
    if (Done <= 0 || Seconds <= 0) return Text;
    const double Rate = double(Done) / Seconds;
    Text += ", " + std::to_string(std::lround(Rate)) + " charts/s";
    if (Done >= Total) return Text;
    // Rounded up, so unfinished work never shows 0 s: 500 of 2000 in 10 s is 50 a second, and the
    // other 1500 need 30 s.
    const long Left = std::lround(std::ceil(double(Total - Done) / Rate));
    if (Left < 60) return Text + ", " + std::to_string(Left) + " s left";
    return Text + ", " + std::to_string(Left / 60) + " min " + std::to_string(Left % 60) +
           " s left";
}

TBatchProgress::TBatchProgress(bool Show, long Total)
    : FTotal(Total), FStart(std::chrono::steady_clock::now()) {
    if (!Show) return;
    SetProgressLineShown(true);
    FThread = std::thread([this] { Run(); });
}

TBatchProgress::~TBatchProgress() {
    if (!FThread.joinable()) return;
    {
        const std::lock_guard Lock(FMutex);
        // Set under the mutex: otherwise the notice could fall between Run's check of the flag and
        // its wait, and the end would come an interval late.
        FStopping = true;
    }
    FStop.notify_all();
    FThread.join();
    SetProgressLineShown(false);
    Put("\r\033[K");
}

void TBatchProgress::Run() {
    std::unique_lock Lock(FMutex);
    // Writes once before the first wait; the wait gives up the mutex, which lets the destructor
    // set the flag.
    do {
        const double Seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
        // Back to the line's start, the line, and the rest of the old one erased.
        Put("\rkarvo-render: " + Line(FDone.load(std::memory_order_relaxed), FTotal, Seconds) +
            "\033[K");
    } while (!FStop.wait_for(Lock, Interval, [&] { return FStopping; }));
}
