// Private to the widget: plays a chart's tones (KarvoSound.h) on the default audio output.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace karvo {

class TBarPlayer {
public:
    TBarPlayer();
    ~TBarPlayer();
    TBarPlayer(const TBarPlayer&) = delete;
    TBarPlayer& operator=(const TBarPlayer&) = delete;

    // Stops what is playing and plays Samples; false, and nothing heard, without an audio
    // output (or where Qt Multimedia was not built in).
    bool Play(const std::vector<std::int16_t>& Samples);

private:
    struct TOutput;
    std::unique_ptr<TOutput> FOutput;
};

} // namespace karvo
