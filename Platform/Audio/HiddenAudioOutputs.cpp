/*
 * Serves the streaming-audio page calls with AudioSource components, found by id. The owning scene
 * object keeps each component, while the map holds only weak references, so an entry can outlive
 * its output until the next create or a destroy removes it. Every call by id goes through Output,
 * which treats an unknown, expired or dead output alike: getters answer 0 and the other calls do
 * nothing.
 */
#include "Platform/Audio/HiddenAudioOutputs.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Platform::Audio {

// With a reference of 1, a maximum of 500 and a factor of 1, the fraction 0.5 gives d = 250 and 1
// - 249/499, about 0.5. A factor of 0.5 would fall only to 0.5 at the maximum. The two distances
// must differ, as their difference is the divisor.
float Rolloff::Linear(float distance01, float refDistance, float rolloffFactor, float maxDistance) {
    const float d = std::max(refDistance, distance01 * maxDistance);
    return 1 - (std::min(d, maxDistance) - refDistance) / (maxDistance - refDistance) * rolloffFactor;
}

// With a reference of 1, a maximum of 500 and a factor of 1, the fraction 0.01 gives d = 5 and an
// attenuation of 1/5.
float Rolloff::Inverse(float distance01, float refDistance, float rolloffFactor, float maxDistance) {
    const float d = std::max(refDistance, distance01 * maxDistance);
    return refDistance / ((d - refDistance) * rolloffFactor + refDistance);
}

// The factor is the power of the falloff: at five times the reference distance, 1 gives 0.2 and 2
// gives 0.04. The reference must not be 0, since d is divided by it.
float Rolloff::Exponential(float distance01, float refDistance, float rolloffFactor, float maxDistance) {
    const float d = std::max(refDistance, distance01 * maxDistance);
    return std::pow(d / refDistance, -rolloffFactor);
}

namespace {

// The clip of a local file address, or null.
std::shared_ptr<const AudioClip> LoadLocal(const std::string& url) {
    std::string path = url;
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    if (path.find("://") != std::string::npos) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto slash = path.find_last_of('/');
    return MakeClip(slash == std::string::npos ? path : path.substr(slash + 1), std::move(bytes));
}

}  // namespace

int HiddenAudioOutputs::WebGLStreamingAudioCreate(const std::string& url, HostPage::StreamingAudioFinished,
                                                  Platform::SceneObject* owner) {
    // 0 can stand for failure because no output has that id.
    if (!owner || !owner->IsAlive()) return 0;
    auto output = owner->AddComponent<AudioSource>();
    output->BypassEffects = true;
    output->BypassListenerEffects = true;
    output->BypassReverbZones = true;
    if (!url.empty())
        if (auto clip = LoadLocal(url)) output->SetClip(std::move(clip));
    // Forget the outputs whose objects went away on their own.
    std::erase_if(_outputs, [](const auto& entry) { return entry.second.expired(); });
    _outputs.emplace(output->Id(), output);
    return output->Id();
}

std::shared_ptr<AudioSource> HiddenAudioOutputs::Output(int id) const {
    const auto found = _outputs.find(id);
    if (found == _outputs.end()) return nullptr;
    auto output = found->second.lock();
    return output && output->IsAlive() ? output : nullptr;
}

float HiddenAudioOutputs::WebGLStreamingAudioGetVolume(int id) {
    const auto output = Output(id);
    return output ? output->Volume() : 0.0f;
}

void HiddenAudioOutputs::WebGLStreamingAudioSetVolume(int id, float volume) {
    if (const auto output = Output(id)) output->SetVolume(volume);
}

float HiddenAudioOutputs::WebGLStreamingAudioGetCurrentTime(int id) {
    const auto output = Output(id);
    return output ? static_cast<float>(output->CurrentTime()) : 0.0f;
}

void HiddenAudioOutputs::WebGLStreamingAudioSetCurrentTime(int id, float time) {
    if (const auto output = Output(id)) output->SetCurrentTime(time);
}

float HiddenAudioOutputs::WebGLStreamingAudioDuration(int id) {
    const auto output = Output(id);
    return output && output->Clip() ? static_cast<float>(output->Clip()->Length) : 0.0f;
}

void HiddenAudioOutputs::WebGLStreamingAudioSet3DPosition(int id, float x, float y, float z) {
    const auto output = Output(id);
    if (!output) return;
    // The curve does not depend on the position, so it is built on the first placement and kept;
    // later calls only move the sound and set the same 3D values again.
    if (output->RolloffCurve.empty()) {
        // Fine steps near the listener, where the inverse curve falls fastest.
        for (int step = 0; step < 100; ++step) {
            const float t = static_cast<float>(step) * 0.001f;
            output->RolloffCurve.emplace_back(t, Rolloff::Inverse(t, 1, 1, 500));
        }
        // Five coarse points, 0.1 to 0.9, follow the hundred fine ones that end at 0.099. The
        // attenuation there is already small: 0.02 at 0.1 and about 0.002 at 0.9.
        for (float t = 0.1f; t <= 1.0f; t += 0.2f)
            output->RolloffCurve.emplace_back(t, Rolloff::Inverse(t, 1, 1, 500));
    }
    output->MinDistance = 1;
    output->MaxDistance = 500;
    output->SpatialBlend = 1;
    output->DopplerLevel = 0;
    output->Position = {x, y, z};
}

void HiddenAudioOutputs::WebGLStreamingAudioPlay(int id) {
    if (const auto output = Output(id)) output->Play();
}

void HiddenAudioOutputs::WebGLStreamingAudioPause(int id) {
    if (const auto output = Output(id)) output->Pause();
}

void HiddenAudioOutputs::WebGLStreamingAudioDestroy(int id) {
    if (const auto output = Output(id)) {
        output->Stop();
        output->Destroy();
    }
    // Erased even when the output is already gone, so a stale entry leaves the map too.
    _outputs.erase(id);
}

}  // namespace Platform::Audio
