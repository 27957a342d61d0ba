#include "ToolMessages.h"

#include <cstdio>
#include <utility>

namespace {
thread_local std::string Place;
}

void SayError(std::string_view Message) {
    const std::string Line = "karvo-render: " + Place + std::string(Message) + "\n";
    std::fputs(Line.c_str(), stderr);
    std::fflush(stderr);
}

TMessagePlace::TMessagePlace(std::string Where) : FOuter(std::exchange(Place, std::move(Where))) {}

TMessagePlace::~TMessagePlace() {
    Place = std::move(FOuter);
}
