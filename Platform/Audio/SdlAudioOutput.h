#pragma once
// The real audio output: SDL's audio device, fed by a Mixer (Mixer.h) with the clips decoded by
// ClipDecoder.h. A clip is decoded the first time it plays and kept while the game keeps the
// clip; one that does not decode logs one warning and plays as silence.
//
// The client opens it with OpenAudioOutput: without a window it runs on SDL's "dummy" driver
// (no sound card needed, as in CI); SDL_AUDIODRIVER, when set, picks the driver in every case
// (a test listens on "disk" with SDL_DISKAUDIOFILE). A device that does not open leaves one
// warning and the silent stand-in.
//
//   Platform::Audio::AudioOutputSlot::Set(Platform::Audio::OpenAudioOutput(!window));
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/Mixer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Platform::Audio {

class SdlAudioOutput final : public IAudioOutput {
public:
    // `driver`: an SDL audio driver's name, or null for SDL's own choice; SDL_AUDIODRIVER wins
    // over both. Null, with the reason, when the device does not open.
    static std::shared_ptr<SdlAudioOutput> Open(const char* driver, std::string& reason);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    PlaybackId PlayClip(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                        int priority) override;
    // By name alone: a clip this output decoded before, else silence.
    PlaybackId Play(std::string_view clip, float volume, bool loop = false, int priority = 128) override;
    void SetVolume(PlaybackId id, float volume) override { _mixer->SetVolume(id, volume); }
    void Stop(PlaybackId id) override { _mixer->Stop(id); }
    void StopClip(std::string_view clip) override { _mixer->StopClip(clip); }
    void StopAll() override { _mixer->StopAll(); }
    bool IsPlaying(std::string_view clip) const override { return _mixer->IsPlaying(clip); }
    bool IsPlaybackActive(PlaybackId id) const override { return _mixer->IsActive(id); }

    const Mixer& Mixing() const { return *_mixer; }
    std::string Driver() const { return _driver; }

private:
    SdlAudioOutput() = default;
    Mixer::Samples Decoded(const std::shared_ptr<const AudioClip>& clip);

    struct Decoding {
        std::weak_ptr<const AudioClip> clip;
        Mixer::Samples samples;  // null: it did not decode
    };

    std::uint32_t _device = 0;
    std::string _driver;
    std::unique_ptr<Mixer> _mixer;
    std::map<const AudioClip*, Decoding> _decoded;
};

// The client's output: the real one, on "dummy" when `headless`, else the stand-in.
std::shared_ptr<IAudioOutput> OpenAudioOutput(bool headless);

}  // namespace Platform::Audio
