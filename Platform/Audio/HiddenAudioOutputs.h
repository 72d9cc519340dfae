#pragma once
// The streaming page of a build without a host page: each page source is a hidden audio output
// (an AudioSource bypassing effects, listener effects and reverb zones) added to the owning
// object, kept by the output's own id. Create loads the clip from the address when it names a
// local file (a path or a "file://" address); any other address, or a file that is not a clip,
// leaves the output without a clip, so its duration is 0. The end callback is never called: the
// caller polls the current time against the duration.
//
// The distance attenuation formulas live here too, since the 3D placement uses the inverse one.
#include "Platform/Audio/AudioSource.h"
#include "Platform/Device/StandIn.h"
#include "Platform/HostPage/HostPage.h"

#include <map>
#include <memory>

namespace Platform::Audio {

// Each over (distance fraction 0..1, reference distance, rolloff factor, maximum distance), with
// d = max(reference, fraction * maximum).
struct Rolloff {
    static float Linear(float distance01, float refDistance, float rolloffFactor, float maxDistance);
    static float Inverse(float distance01, float refDistance, float rolloffFactor, float maxDistance);
    static float Exponential(float distance01, float refDistance, float rolloffFactor, float maxDistance);
};

class HiddenAudioOutputs final : public HostPage::IStreamingAudioPage {
public:
    int WebGLStreamingAudioCreate(const std::string& url, HostPage::StreamingAudioFinished finished,
                                  Platform::SceneObject* owner) override;
    float WebGLStreamingAudioGetVolume(int id) override;
    void WebGLStreamingAudioSetVolume(int id, float volume) override;
    float WebGLStreamingAudioGetCurrentTime(int id) override;
    void WebGLStreamingAudioSetCurrentTime(int id, float time) override;
    float WebGLStreamingAudioDuration(int id) override;
    void WebGLStreamingAudioSet3DPosition(int id, float x, float y, float z) override;
    void WebGLStreamingAudioPlay(int id) override;
    void WebGLStreamingAudioPause(int id) override;
    void WebGLStreamingAudioDestroy(int id) override;

    // The live output of an id, or null.
    std::shared_ptr<AudioSource> Output(int id) const;
    std::size_t Count() const { return _outputs.size(); }

private:
    std::map<int, std::weak_ptr<AudioSource>> _outputs;
};

using StreamingAudioPageSlot = PlatformSlot<HostPage::IStreamingAudioPage, HiddenAudioOutputs>;

}  // namespace Platform::Audio
