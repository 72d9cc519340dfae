#pragma once
// Decodes a loaded clip (Ogg Vorbis or MP3 bytes, AudioClip.h) into mono float samples at the
// mixer's rate, for the real audio output. The bytes are untrusted: a stream that does not
// decode, or decodes to nothing, gives no samples and the reason; it never throws.
//
//   std::string why;
//   if (auto samples = DecodeClip(*clip, 44100, why)) mixer.Start(...);
//   else Console::Warning(why);
#include "Platform/Audio/AudioClip.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::Audio {

// Mono, in -1..1, at `outputRate` (resampled linearly from the clip's own rate). Stereo clips
// are mixed down: the game's sounds are not placed left or right.
std::optional<std::vector<float>> DecodeClip(const AudioClip& clip, int outputRate, std::string& reason);

// Linear resampling of mono samples; the same samples when the rates agree.
std::vector<float> Resample(std::vector<float> samples, int fromRate, int toRate);

}  // namespace Platform::Audio
