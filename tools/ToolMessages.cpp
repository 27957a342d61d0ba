/*
 * Builds each message from a prefix kept per thread and a progress flag shared by all threads.
 */
#include "ToolMessages.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace {
thread_local std::string Place;
std::atomic<bool> ProgressLineShown{false};
} // namespace

void SetProgressLineShown(bool Shown) {
    ProgressLineShown = Shown;
}

void SayError(std::string_view Message) {
    // The line is joined first so that a single fputs writes it.
    const std::string Line = std::string(ProgressLineShown ? "\r\033[K" : "") +
                             "karvo-render: " + Place + std::string(Message) + "\n";
    std::fputs(Line.c_str(), stderr);
    std::fflush(stderr);
}

// The outer place is kept and put back by the destructor, so places nest.
TMessagePlace::TMessagePlace(std::string Where) : FOuter(std::exchange(Place, std::move(Where))) {}

TMessagePlace::~TMessagePlace() {
    Place = std::move(FOuter);
}
