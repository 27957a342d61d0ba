// The shown bars as sound: one tone per bar, left to right, its pitch rising with the value.
// Pure arithmetic on samples; whoever plays or stores them does so.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace karvo {

class TKarvo;

inline constexpr int SoundSampleRate = 22050; ///< samples per second, mono
inline constexpr double ToneSeconds = 0.2;    ///< each bar's slot in the sound
inline constexpr double LowestPitch = 220;    ///< Hz of the value 0; UpperLimit two octaves up

/// The pitch of Value on a scale of 0 to UpperLimit: LowestPitch * 4^(Value / UpperLimit),
/// the value held to 0..UpperLimit. 0 (a click, no tone) for a value that is NaN or infinite,
/// or a limit that is not a finite number above 0.
double BarPitch(float Value, float UpperLimit);

/// BarPitch of each shown bar's first value, left to right. On a logarithmic scale the pitch
/// rises by its decades instead, LowestPitch at LowerLimit (and below it), a click for a NaN or
/// infinite value, and every bar a click when the scale has no room.
std::vector<double> BarPitches(const TKarvo& Chart);

/// Signed 16-bit samples at SoundSampleRate: per pitch ToneSeconds of sound, a sine with soft
/// edges followed by a short silence, or for 0 a click of a few milliseconds and silence.
std::vector<std::int16_t> SynthesizeTones(std::span<const double> Pitches);

/// A RIFF WAVE file (PCM, mono, 16 bits, SoundSampleRate) of Samples.
std::vector<unsigned char> WaveFile(std::span<const std::int16_t> Samples);

} // namespace karvo
