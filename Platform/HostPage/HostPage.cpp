/*
 * Keeps an in-memory set of audio sources that stands in for the browser page. Calls reach a
 * source through its id. An id that isn't in the map makes setters do nothing and getters return
 * 0. Commands are recorded before the lookup, so one sent to a destroyed source still shows in the
 * record, while getters leave no trace. Playing only sets a flag; `Advance` then moves the time
 * and reports the sources that ended.
 */
#include "Platform/HostPage/HostPage.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Platform::HostPage {
namespace {

// Fixed three decimals give recorded numbers one predictable spelling: 0.5 becomes "0.500".
std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

}  // namespace

int StandInHostPage::WebGLStreamingAudioCreate(const std::string& url, StreamingAudioFinished finished,
                                               Platform::SceneObject* /*owner*/) {
    _record.Add("WebGLStreamingAudioCreate", {url});
    // Ids count up from 1 and are not reused after a destroy, which `CreatedCount` relies on.
    const int id = _nextId++;
    Source source;
    source.url = url;
    source.finished = finished;
    // The duration is fixed here, so a later `SetDuration` affects only sources created after it.
    const auto known = _durations.find(url);
    source.duration = known != _durations.end() ? known->second : DefaultDuration;
    _sources.emplace(id, std::move(source));
    return id;
}

float StandInHostPage::WebGLStreamingAudioGetVolume(int id) {
    const auto* source = Live(id);
    return source ? source->volume : 0.0f;
}

void StandInHostPage::WebGLStreamingAudioSetVolume(int id, float volume) {
    _record.Add("WebGLStreamingAudioSetVolume", {std::to_string(id), Text(volume)});
    if (auto* source = Live(id)) source->volume = volume;
}

float StandInHostPage::WebGLStreamingAudioGetCurrentTime(int id) {
    const auto* source = Live(id);
    return source ? source->time : 0.0f;
}

void StandInHostPage::WebGLStreamingAudioSetCurrentTime(int id, float time) {
    _record.Add("WebGLStreamingAudioSetCurrentTime", {std::to_string(id), Text(time)});
    if (auto* source = Live(id)) source->time = time;
}

float StandInHostPage::WebGLStreamingAudioDuration(int id) {
    const auto* source = Live(id);
    return source ? source->duration : 0.0f;
}

void StandInHostPage::WebGLStreamingAudioSet3DPosition(int id, float x, float y, float z) {
    // Asked every frame while a source plays: kept, not recorded.
    if (auto* source = Live(id)) source->position = {x, y, z};
}

void StandInHostPage::WebGLStreamingAudioPlay(int id) {
    _record.Add("WebGLStreamingAudioPlay", {std::to_string(id)});
    if (auto* source = Live(id)) source->playing = true;
}

void StandInHostPage::WebGLStreamingAudioPause(int id) {
    _record.Add("WebGLStreamingAudioPause", {std::to_string(id)});
    if (auto* source = Live(id)) source->playing = false;
}

void StandInHostPage::WebGLStreamingAudioDestroy(int id) {
    _record.Add("WebGLStreamingAudioDestroy", {std::to_string(id)});
    // Destroying a source doesn't call its end callback; an unknown id erases nothing.
    _sources.erase(id);
}

bool StandInHostPage::ValidateAudio(const std::string& url) {
    _record.Add("ValidateAudio", {url});
    return _audioValid;
}

void StandInHostPage::Advance(float seconds) {
    std::vector<std::pair<int, StreamingAudioFinished>> ended;
    for (auto& [id, source] : _sources) {
        if (!source.playing) continue;
        // Clamped to the duration: at 9.5 of 10 seconds, a step of 1 gives 10, not 10.5. A source
        // of duration 0 ends on its first step, even a step of 0.
        source.time = std::min(source.time + seconds, source.duration);
        if (source.time >= source.duration) {
            // Clearing the flag reports the end once. The time stays at the end, so replaying from
            // the start needs a `WebGLStreamingAudioSetCurrentTime` first.
            source.playing = false;
            // Id and callback are copied so that the second loop needs no entry of the map.
            ended.emplace_back(id, source.finished);
        }
    }
    // Called after the walk: a callback may destroy sources.
    for (const auto& [id, finished] : ended)
        if (finished) finished(id);
}

const StandInHostPage::Source* StandInHostPage::Find(int id) const {
    const auto found = _sources.find(id);
    return found == _sources.end() ? nullptr : &found->second;
}

StandInHostPage::Source* StandInHostPage::Live(int id) {
    const auto found = _sources.find(id);
    return found == _sources.end() ? nullptr : &found->second;
}

}  // namespace Platform::HostPage
