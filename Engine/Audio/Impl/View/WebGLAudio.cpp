/*
 * Plays clips from their addresses through audio sources that live on the host page. The mediator
 * turns a Play notice into a named object with a WebGLAudioBehaviour, whose streaming base creates
 * a page source and reaches it through an interop object by integer id. A shared map from id to
 * interop lets the page's finish callback find its object. The behaviour finds the end of a clip
 * itself, comparing current time with duration once a frame, then replays or takes itself out.
 * Initialize has to come before StartPlayback, because it creates the source.
 */
#include "Engine/Audio/Impl/View/WebGLAudio.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Audio/HiddenAudioOutputs.h"
#include "Platform/HostPage/HostPage.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Storage/Folders.h"

#include <boost/url.hpp>

#include <filesystem>

namespace Engine::Audio {

using Utils::Log;

// ---- the page-side source

namespace {

// The static is built on first use. Its strong references keep an interop alive until Invalidate
// erases the entry, even when the component has let go of it.
std::map<int, std::shared_ptr<WebGLStreamingAudioInterop>>& Map() {
    static std::map<int, std::shared_ptr<WebGLStreamingAudioInterop>> map;
    return map;
}

}  // namespace

std::shared_ptr<WebGLStreamingAudioInterop> WebGLStreamingAudioInterop::Create(std::string url,
                                                                               Platform::SceneObject* owner) {
    std::shared_ptr<WebGLStreamingAudioInterop> interop(new WebGLStreamingAudioInterop());
    interop->m_url = std::move(url);
    interop->_page = Platform::Audio::StreamingAudioPageSlot::Get();
    interop->m_instance = interop->_page->WebGLStreamingAudioCreate(
        interop->m_url, &WebGLStreamingAudioDidFinishCallback, owner);
    interop->m_playing = false;
    // Id 0 stands for no source and is not entered. The page reports back with a bare id, so this
    // entry is the callback's way to the object.
    if (interop->m_instance != 0) Map()[interop->m_instance] = interop;
    return interop;
}

WebGLStreamingAudioInterop::~WebGLStreamingAudioInterop() = default;

float WebGLStreamingAudioInterop::Volume() const {
    return IsValid() ? _page->WebGLStreamingAudioGetVolume(m_instance) : 0.0f;
}
void WebGLStreamingAudioInterop::SetVolume(float volume) {
    if (IsValid()) _page->WebGLStreamingAudioSetVolume(m_instance, volume);
}
float WebGLStreamingAudioInterop::CurrentTime() const {
    return IsValid() ? _page->WebGLStreamingAudioGetCurrentTime(m_instance) : 0.0f;
}
void WebGLStreamingAudioInterop::SetCurrentTime(float time) {
    if (IsValid()) _page->WebGLStreamingAudioSetCurrentTime(m_instance, time);
}
float WebGLStreamingAudioInterop::Duration() const {
    return IsValid() ? _page->WebGLStreamingAudioDuration(m_instance) : 0.0f;
}
void WebGLStreamingAudioInterop::SetPosition3d(float x, float y, float z) {
    if (IsValid()) _page->WebGLStreamingAudioSet3DPosition(m_instance, x, y, z);
}
void WebGLStreamingAudioInterop::Play() {
    if (IsValid()) _page->WebGLStreamingAudioPlay(m_instance);
    m_playing = true;
}
void WebGLStreamingAudioInterop::Pause() {
    if (IsValid()) _page->WebGLStreamingAudioPause(m_instance);
    m_playing = false;
}

void WebGLStreamingAudioInterop::Destroy() {
    if (m_instance != 0) {
        // The page call needs the id, which Invalidate sets to 0, so it has to come first.
        _page->WebGLStreamingAudioDestroy(m_instance);
        Invalidate();
    }
    m_playing = false;
}

void WebGLStreamingAudioInterop::Invalidate() {
    // The map may hold the last reference: this object lives to the end of the call.
    std::shared_ptr<WebGLStreamingAudioInterop> keep;
    if (const auto found = Map().find(m_instance); found != Map().end() && found->second.get() == this) {
        keep = std::move(found->second);
        Map().erase(found);
    }
    // The id is cleared before the handlers run, so a handler that calls Destroy on this object
    // does not reach the page or notify again.
    m_instance = 0;
    // Moved to a local list, so each handler is called once and a handler that subscribes anew
    // does not change the list being walked.
    auto subscribers = std::move(_invalidated);
    _invalidated.clear();
    for (const auto& handler : subscribers)
        if (handler) handler(*this);
}

void WebGLStreamingAudioInterop::WebGLStreamingAudioDidFinishCallback(int id) {
    Log::Debug("WebGLStreamingAudioDidFinishCallback called " + std::to_string(id),
               "WebGLStreamingAudioInterop.cpp", "WebGLStreamingAudioDidFinishCallback");
    const auto found = Map().find(id);
    // An id whose source was already destroyed has no entry, so a late report from the page is
    // ignored.
    if (found == Map().end()) return;
    // A copy of the pointer, because Invalidate erases the map entry that found refers to.
    auto interop = found->second;
    if (interop->m_destroyEnded) interop->Invalidate();
}

const std::map<int, std::shared_ptr<WebGLStreamingAudioInterop>>& WebGLStreamingAudioInterop::Instances() {
    return Map();
}

float WebGLStreamingAudioInterop::linearRolloff(float distance01, float refDistance, float rolloffFactor,
                                                float maxDistance) {
    return Platform::Audio::Rolloff::Linear(distance01, refDistance, rolloffFactor, maxDistance);
}
float WebGLStreamingAudioInterop::inverseRolloff(float distance01, float refDistance, float rolloffFactor,
                                                 float maxDistance) {
    return Platform::Audio::Rolloff::Inverse(distance01, refDistance, rolloffFactor, maxDistance);
}
float WebGLStreamingAudioInterop::expRolloff(float distance01, float refDistance, float rolloffFactor,
                                             float maxDistance) {
    return Platform::Audio::Rolloff::Exponential(distance01, refDistance, rolloffFactor, maxDistance);
}

// ---- path helpers

namespace {

// rfind with position 0 tests only the start of the text, so a long path is not searched through.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Gives the folder that holds the assets folder, with a trailing slash. Trailing slashes are
// stripped first because filename() of a path ending in one is empty and would not match
// AssetsFolder. A resources folder named AssetsFolder inside /games/demo gives /games/demo/.
std::string StringExtension::projectPath() {
    std::filesystem::path data = Platform::Storage::Folders::Resources();
    std::string path = data.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (std::filesystem::path(path).filename() == AssetsFolder)
        path = std::filesystem::path(path).parent_path().string();
    // The slash matters to RelativeToAbsoluteUri: URL resolution drops whatever follows the last
    // slash of the base, so /games/demo would lose demo.
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool StringExtension::IsRelativeStreamingAssets(const std::string& str) {
    return StartsWith(str, std::string(AssetsFolder) + "/" + StreamingAssetsFolder) ||
           StartsWith(str, StreamingAssetsFolder);
}

bool StringExtension::IsRelativeTemp(const std::string& str) {
    return StartsWith(str, TempFolder);
}

bool StringExtension::IsAbsolute(const std::string& str) {
    return StartsWith(str, projectPath());
}

std::string StringExtension::RelativeToAbsoluteUri(const std::string& relativeURL) {
    boost::urls::url base;
    base.set_scheme("file");
    base.set_host("");
    base.set_path(projectPath());
    // The parsed reference views the encoded text, which must outlive it.
    const std::string encoded = boost::urls::encode(relativeURL, boost::urls::pchars + '/' + '?' + '#');
    const auto relative = boost::urls::parse_relative_ref(encoded);
    if (!relative) return std::string(base.buffer());
    boost::urls::url resolved;
    if (!boost::urls::resolve(base, *relative, resolved)) return std::string(base.buffer());
    return std::string(resolved.buffer());
}

std::string StringExtension::FileNameWithExt(const std::string& str, const std::string& newExt) {
    const auto slash = str.find_last_of("/\\");
    const auto dot = str.find_last_of('.');
    // A dot counts only after the last separator: in "v1.2/theme" it belongs to the folder, so
    // newExt is appended. "v1.2/theme.mp3" with ".ogg" gives "v1.2/theme.ogg"; newExt brings its
    // own dot.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension) return str + newExt;
    return str.substr(0, dot) + newExt;
}

// ---- the streaming component

namespace {

// The cast yields null when the page slot holds something other than a host page, and clipURL uses
// that to choose between its two addresses.
bool HasHostPage() {
    return dynamic_cast<Platform::HostPage::IHostPage*>(
               Platform::Audio::StreamingAudioPageSlot::Get().get()) != nullptr;
}

}  // namespace

WebGLStreamingAudio::~WebGLStreamingAudio() = default;

// With a host page the address goes out exactly as the setter stored it. Otherwise the editor
// address is used, made absolute only when it starts with the temp or streaming assets folder.
std::string WebGLStreamingAudio::clipURL() const {
    if (HasHostPage()) return m_clipWebGLRelativeUrl;
    if (StringExtension::IsRelativeTemp(m_clipEditorRelativeUrl) ||
        StringExtension::IsRelativeStreamingAssets(m_clipEditorRelativeUrl))
        return StringExtension::RelativeToAbsoluteUri(m_clipEditorRelativeUrl);
    return m_clipEditorRelativeUrl;
}

void WebGLStreamingAudio::clipURL(const std::string& url) {
    m_clipWebGLRelativeUrl = url;
    // One page source per component: a second write would otherwise leave the first one playing
    // on the page, out of reach.
    DestroyInterop();
    interop = WebGLStreamingAudioInterop::Create(clipURL(), Object());
    // The component owns the interop and the interop holds this handler, so a strong reference
    // here would keep both alive in a cycle.
    std::weak_ptr<WebGLStreamingAudio> self =
        std::static_pointer_cast<WebGLStreamingAudio>(shared_from_this());
    // Used only for comparison, never dereferenced: the handler of an older source must not clear
    // a newer one.
    const auto* made = interop.get();
    interop->SubscribeInvalidated([self, made](WebGLStreamingAudioInterop&) {
        if (auto component = self.lock(); component && component->interop.get() == made)
            component->interop.reset();
    });
    if (m_3D) HandPosition();
}

float WebGLStreamingAudio::Volume() const {
    return interop ? interop->Volume() : 0.0f;
}
void WebGLStreamingAudio::Volume(float volume) {
    if (interop) interop->SetVolume(volume);
}
float WebGLStreamingAudio::CurrentTime() const {
    return interop ? interop->CurrentTime() : 0.0f;
}
void WebGLStreamingAudio::CurrentTime(float time) {
    if (interop) interop->SetCurrentTime(time);
}
float WebGLStreamingAudio::Duration() const {
    return interop ? interop->Duration() : 0.0f;
}
bool WebGLStreamingAudio::IsPlaying() const {
    return interop && interop->IsPlaying();
}
void WebGLStreamingAudio::Play() {
    if (interop) interop->Play();
}
void WebGLStreamingAudio::Pause() {
    if (interop) interop->Pause();
}

void WebGLStreamingAudio::OnEnable() {
    if (m_clipWebGLRelativeUrl.empty()) return;
    // Writing the same address again replaces the source, so enabling starts a new one rather than
    // resuming the paused one.
    clipURL(m_clipWebGLRelativeUrl);
    if (PlayOnStart) Play();
}

void WebGLStreamingAudio::OnDisable() {
    Pause();
}

void WebGLStreamingAudio::LateUpdate() {
    // The position is sent again each frame only while a 3D source plays, so it follows a moving
    // object; clipURL sends the first one.
    if (interop && m_3D && interop->IsPlaying()) HandPosition();
}

void WebGLStreamingAudio::OnDestroy() {
    DestroyInterop();
    m_clipEditorRelativeUrl.clear();
}

void WebGLStreamingAudio::HandPosition() {
    if (!interop || !Object()) return;
    Platform::Scene::Vector3 at;
    if (const auto transform = Object()->GetComponent<Platform::Scene::Transform>())
        at = transform->Position();
    interop->SetPosition3d(at.x, at.y, at.z);
}

void WebGLStreamingAudio::DestroyInterop() {
    // Moved out before Destroy, so the invalidation handler finds the member empty while the old
    // source is being torn down.
    if (auto old = std::move(interop)) old->Destroy();
    interop.reset();
}

// ---- the playing sound

void WebGLAudioBehaviour::Initialize(const std::optional<std::string>& clipUrl, int volume, int repeatCount,
                                     RemoveAction removeAction) {
    if (_initialized) {
        Log::Error("The WebGLAudioBehaviour has already been initialized", "WebGLAudioBehaviour.cpp",
                   "Initialize");
        return;
    }
    _initialized = true;
    // Creates the page source, so it has to precede the volume, which is dropped when there is no
    // source. A missing address is passed on as an empty one.
    clipURL(clipUrl.value_or(""));
    Volume(static_cast<float>(volume) * 0.01f);
    _repeatCount = repeatCount;
    _removeAction = std::move(removeAction);
}

void WebGLAudioBehaviour::StartPlayback() {
    // A running checker means the clip is already playing; a second one would handle the same end
    // twice.
    if (_currentTimeChecker && _currentTimeChecker->IsRunning()) return;
    Play();
    _currentTimeChecker = StartRoutine(CheckCurrentTime());
}

void WebGLAudioBehaviour::SetVolume(int volume) {
    Volume(static_cast<float>(volume) * 0.01f);
}

bool WebGLAudioBehaviour::IsNameEqualTo(const std::optional<std::string>& comparableName) const {
    return comparableName && Object() && *comparableName == Object()->Name();
}

void WebGLAudioBehaviour::AttemptToDestroy() {
    if (!_initialized) return;
    // Makes a second call do nothing. The routine and callback go before the object, so a sound
    // destroyed early never reports an end.
    _initialized = false;
    StopAllRoutines();
    _removeAction = nullptr;
    if (Object()) Object()->Destroy();
}

void WebGLAudioBehaviour::OnDestroy() {
    _removeAction = nullptr;
    _currentTimeChecker.reset();
    // The base call destroys the page source, which would otherwise outlive the component.
    WebGLStreamingAudio::OnDestroy();
}

Platform::Routine WebGLAudioBehaviour::CheckCurrentTime() {
    // Checked once a frame from the next one on, so a clip without a duration ends a frame later.
    do {
        co_await Platform::NextFrame{};
    } while (CurrentTime() < Duration());
    // Also reached when the page source is gone: both times then read 0, and 0 < 0 is false.
    ClipEnded();
}

void WebGLAudioBehaviour::ClipEnded() {
    // The remove callback can release the mediator's reference to this sound; this one keeps it
    // alive until the method returns.
    auto self = std::static_pointer_cast<WebGLAudioBehaviour>(shared_from_this());
    // Rewinds before a replay. Left at the end, the time would make the next check report an end
    // one frame later.
    CurrentTime(0);
    // The count holds the replays still due: 2 gives three plays in all, going 2, 1, 0 before this
    // branch is taken.
    if (_repeatCount <= 0) {
        auto remove = std::move(_removeAction);
        _removeAction = nullptr;
        if (remove) remove(*this);
        AttemptToDestroy();
        return;
    }
    --_repeatCount;
    // This routine ends after this step; the replay gets a new one.
    if (_currentTimeChecker) StopRoutine(*_currentTimeChecker);
    // StartPlayback returns early while the checker it holds is running, so the old one is dropped
    // first.
    _currentTimeChecker.reset();
    StartPlayback();
}

// ---- the mediator

void WebGLAudioMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    AudioMediatorBase::Handlers(table);
    table.Add(AudioNoticeKey::Play, &WebGLAudioMediator::OnPlaybackStarted);
}

void WebGLAudioMediator::OnPlaybackStarted(const WebGLPlayAudioNotice& notice) {
    // A volume of 0 or less returns before the slot is emptied, so the current voice or track is
    // not replaced.
    if (notice.Volume <= 0) return;
    if (!notice.Config) {
        Log::Error("The config of the audio is null", "WebGLAudioMediator.cpp", "OnPlaybackStarted");
        return;
    }
    AddAction add;
    RemoveAction remove;
    ValidateAction validate;
    if (!AssignActionsByGroup(notice.Config->Group(), add, remove, validate)) return;
    // The old voice or track goes before the new sound is added; in the other order this would
    // destroy the new one.
    if (validate) validate();
    auto object = CreateSoundObject(notice.Config->Name());
    if (!object) return;
    auto behaviour = object->AddComponent<WebGLAudioBehaviour>();
    behaviour->Initialize(notice.Url, notice.Volume, notice.RepeatCount, remove);
    // Stored before playback starts, so a stop or volume notice can find the sound from its first
    // frame.
    if (add) add(behaviour);
    behaviour->StartPlayback();
}

}  // namespace Engine::Audio
