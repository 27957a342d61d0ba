/*
 * Turns the chart into sound: BarPitches gives one pitch per shown bar, SynthesizeTones renders
 * each in a time slot of equal length, and WaveFile wraps the samples as 16-bit mono PCM. A pitch
 * of 0 marks a bar that has none; it still takes its slot, as a click, so the order and timing of
 * the bars are kept.
 */
#include <karvo/KarvoSound.h>

#include <karvo/Karvo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace karvo {

namespace {

constexpr double Amplitude = 0.3 * 32767;
constexpr double ToneFraction = 0.85; // of the slot; the rest is silence between tones
constexpr double EdgeSeconds = 0.01;  // fade in and out, so no tone starts with a pop
constexpr double ClickSeconds = 0.004;

void PutLittleEndian(std::vector<unsigned char>& Out, std::uint32_t Value, int Bytes) {
    for (int I = 0; I < Bytes; ++I)
        Out.push_back(static_cast<unsigned char>((Value >> (8 * I)) & 0xFF));
}

void PutTag(std::vector<unsigned char>& Out, std::string_view Tag) {
    for (const char C : Tag)
        Out.push_back(static_cast<unsigned char>(C));
}

} // namespace

// Maps zero to the limit onto two octaves, so equal steps in value are equal musical intervals:
// half the limit gives 4^0.5 = 2 times LowestPitch. Finite values outside are clamped, so a
// negative one sounds LowestPitch; only a non-finite input or a limit not above zero returns 0.
double BarPitch(float Value, float UpperLimit) {
    if (!std::isfinite(Value) || !std::isfinite(UpperLimit) || !(UpperLimit > 0)) return 0;
    const double Share = std::clamp(double(Value) / double(UpperLimit), 0.0, 1.0);
    return LowestPitch * std::pow(4.0, Share);
}

std::vector<double> BarPitches(const TKarvo& Chart) {
    std::vector<double> Pitches;
    if (Chart.LogScale()) {
        // Stays empty when computing the scale raises EMathError, and every bar then gets 0 and
        // clicks.
        std::optional<TValueScale> Scale;
        try {
            Scale = Chart.ValueScale();
        } catch (const EMathError&) {
        }
        for (int I = 0; I < Chart.ShownBars(); ++I) {
            const float V = Chart.BarList()[I].FirstSerie;
            Pitches.push_back(
                Scale && std::isfinite(V) ? LowestPitch * std::pow(4.0, Scale->Share(V)) : 0);
        }
        return Pitches;
    }
    for (int I = 0; I < Chart.ShownBars(); ++I)
        Pitches.push_back(BarPitch(Chart.BarList()[I].FirstSerie, Chart.UpperLimit()));
    return Pitches;
}

std::vector<std::int16_t> SynthesizeTones(std::span<const double> Pitches) {
    const auto Slot = static_cast<std::size_t>(std::lround(ToneSeconds * SoundSampleRate));
    const auto Tone =
        static_cast<std::size_t>(std::lround(ToneSeconds * ToneFraction * SoundSampleRate));
    const double Edge = EdgeSeconds * SoundSampleRate;
    const double Click = ClickSeconds * SoundSampleRate;
    // Zero-filled, so whatever a tone or click leaves of its slot is silence.
    std::vector<std::int16_t> Samples(Slot * Pitches.size(), 0);
    for (std::size_t P = 0; P < Pitches.size(); ++P) {
        std::int16_t* Out = Samples.data() + P * Slot;
        if (Pitches[P] <= 0) {
            // A decaying square burst: heard as a tick, with no pitch to mislead.
            for (std::size_t I = 0; I < std::size_t(Click); ++I) {
                // The sign flips every 8 samples while the level falls linearly towards 0.
                const double Level = Amplitude * (1 - double(I) / Click);
                Out[I] = static_cast<std::int16_t>(std::lround((I / 8) % 2 ? -Level : Level));
            }
            continue;
        }
        for (std::size_t I = 0; I < Tone; ++I) {
            // Rises from 0 over the first Edge samples and falls over the last; the smaller ramp
            // wins, capped at 1.
            const double Gain = std::min({1.0, double(I) / Edge, double(Tone - I) / Edge});
            const double Phase = 2 * std::numbers::pi * Pitches[P] * double(I) / SoundSampleRate;
            Out[I] = static_cast<std::int16_t>(std::lround(Amplitude * Gain * std::sin(Phase)));
        }
    }
    return Samples;
}

std::vector<unsigned char> WaveFile(std::span<const std::int16_t> Samples) {
    const auto DataBytes = static_cast<std::uint32_t>(Samples.size() * 2);
    std::vector<unsigned char> Out;
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data header; the size field below
    // leaves out its own 4 bytes and the tag before it, hence 36.
    Out.reserve(44 + DataBytes);
    PutTag(Out, "RIFF");
    PutLittleEndian(Out, 36 + DataBytes, 4);
    PutTag(Out, "WAVE");
    PutTag(Out, "fmt ");
    PutLittleEndian(Out, 16, 4);
    PutLittleEndian(Out, 1, 2); // PCM
    PutLittleEndian(Out, 1, 2); // mono
    PutLittleEndian(Out, SoundSampleRate, 4);
    PutLittleEndian(Out, SoundSampleRate * 2, 4); // bytes per second
    PutLittleEndian(Out, 2, 2);                   // bytes per frame
    PutLittleEndian(Out, 16, 2);
    PutTag(Out, "data");
    PutLittleEndian(Out, DataBytes, 4);
    for (const std::int16_t S : Samples)
        PutLittleEndian(Out, static_cast<std::uint16_t>(S), 2);
    return Out;
}

} // namespace karvo
