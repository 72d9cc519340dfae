/*
 * Plays audio clips through an SDL device. Opening it starts SDL's audio, builds the mixer and
 * hands the mixer's address to the device callback, which asks for blocks of samples on SDL's own
 * thread while the game starts and stops playbacks from outside. A clip passes through a cache of
 * decoded samples, keyed by the clip's address, on its way to the mixer.
 */
#include "Platform/Audio/SdlAudioOutput.h"

#include "Platform/Audio/ClipDecoder.h"
#include "Platform/Console/Console.h"

#include <SDL.h>

#include <fmt/format.h>

#include <cstdlib>

namespace Platform::Audio {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kBlockFrames = 1024;  // about 23 ms: a click starts without a lag a player hears

// On SDL's audio thread.
void MixInto(void* mixer, Uint8* stream, int length) {
    // SDL gives the length in bytes: 8192 bytes / (4 bytes * 2 channels) = 1024 frames.
    const auto frames = static_cast<std::size_t>(length) / (sizeof(float) * kChannels);
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames, kChannels);
}

}  // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open(const char* driver, std::string& reason) {
    // The hint has to be set before SDL's audio starts, because the driver is picked at that
    // point.
    if (driver && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = fmt::format("SDL's audio does not start: {0}", SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->_mixer = std::make_unique<Mixer>(kRate);
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kBlockFrames;
    wanted.callback = &MixInto;
    wanted.userdata = output->_mixer.get();
    SDL_AudioSpec obtained{};
    // SDL converts to whatever the device takes, so the mixer always writes this one format.
    output->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (output->_device == 0) {
        reason = fmt::format("the audio device does not open: {0}", SDL_GetError());
        // The destructor does nothing while `_device` is 0, so this path has to undo
        // SDL_InitSubSystem itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) output->_driver = name;
    // A device opens paused; the callback starts to run from here on.
    SDL_PauseAudioDevice(output->_device, 0);
    return output;
}

// The device closes before `_mixer` is destroyed, since the callback holds a raw pointer to the
// mixer.
SdlAudioOutput::~SdlAudioOutput() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mixer::Samples SdlAudioOutput::Decoded(const std::shared_ptr<const AudioClip>& clip) {
    // Forget the clips the game let go of, so their samples go with them.
    std::erase_if(_decoded, [](const auto& entry) { return entry.second.clip.expired(); });
    // The sweep above also keeps this lookup right: a new clip may get the address of a dead one
    // and would otherwise find its samples.
    if (const auto found = _decoded.find(clip.get()); found != _decoded.end()) return found->second.samples;
    std::string why;
    Mixer::Samples samples;
    if (auto decoded = DecodeClip(*clip, _mixer->Rate(), why))
        samples = std::make_shared<const std::vector<float>>(std::move(*decoded));
    else
        Console::Warning(fmt::format("The audio clip {0} does not decode and plays as silence: {1}", clip->Name, why));
    // A failed decode is kept too, with null samples, so that the next play neither decodes nor
    // warns again.
    _decoded.emplace(clip.get(), Decoding{clip, samples});
    return samples;
}

PlaybackId SdlAudioOutput::PlayClip(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                    int priority) {
    if (!clip || clip->Name.empty()) return 0;
    return _mixer->Start(clip->Name, Decoded(clip), volume, loop, priority);
}

PlaybackId SdlAudioOutput::Play(std::string_view clip, float volume, bool loop, int priority) {
    Mixer::Samples samples;
    // The key is a raw pointer, so `expired` is tested before the name is read through it.
    for (const auto& [address, decoding] : _decoded)
        if (!decoding.clip.expired() && address->Name == clip) samples = decoding.samples;
    return _mixer->Start(clip, std::move(samples), volume, loop, priority);
}

std::shared_ptr<IAudioOutput> OpenAudioOutput(bool headless) {
    std::string why;
    if (auto output = SdlAudioOutput::Open(headless ? "dummy" : nullptr, why)) return output;
    Console::Warning(fmt::format("No sound: {0}; the game plays on without it", why));
    return std::make_shared<StandInAudioOutput>();
}

}  // namespace Platform::Audio
