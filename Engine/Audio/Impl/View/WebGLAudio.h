#pragma once
// The browser build's playing sounds. A WebGLStreamingAudio component streams one clip through
// the host page (or, without a page, through a hidden audio output, StreamingAudioPageSlot); its
// WebGLStreamingAudioInterop is the page-side source, kept in a static map by id while valid. A
// WebGLAudioBehaviour is the streaming component as the audio mediator's playing sound: it finds
// the clip's end by polling the current time against the duration once a frame, rewinds and
// replays while its repeat count lasts (a negative count plays once), then takes itself out and
// destroys its object. A duration of 0 (nothing loaded) ends the sound on the next frame.
#include "Engine/Audio/Impl/View/AudioMediatorBase.h"
#include "Platform/Engine/Routine.h"
#include "Platform/Engine/SceneObject.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::HostPage {
class IStreamingAudioPage;
}

namespace Engine::Audio {

class WebGLStreamingAudioInterop {
public:
    using InvalidatedHandler = std::function<void(WebGLStreamingAudioInterop&)>;

    // Creates the page-side source of the address on the owning object and, when the page made
    // one, enters it into the map under its id.
    static std::shared_ptr<WebGLStreamingAudioInterop> Create(std::string url, Platform::SceneObject* owner);
    ~WebGLStreamingAudioInterop();
    WebGLStreamingAudioInterop(const WebGLStreamingAudioInterop&) = delete;
    WebGLStreamingAudioInterop& operator=(const WebGLStreamingAudioInterop&) = delete;

    int Id() const { return m_instance; }
    const std::string& Url() const { return m_url; }
    bool IsValid() const { return m_instance != 0; }
    bool IsPlaying() const { return m_playing; }
    float Volume() const;
    void SetVolume(float volume);
    float CurrentTime() const;
    void SetCurrentTime(float time);
    float Duration() const;
    void SetPosition3d(float x, float y, float z);
    void Play();
    void Pause();
    void Destroy();
    // Leaves the map, becomes invalid, raises invalidated and drops its subscribers.
    void Invalidate();
    void SubscribeInvalidated(InvalidatedHandler handler) { _invalidated.push_back(std::move(handler)); }

    // When set, the source invalidates itself when the page reports the clip's end.
    bool m_destroyEnded = false;

    // The page's end callback.
    static void WebGLStreamingAudioDidFinishCallback(int id);
    // The valid interops by id.
    static const std::map<int, std::shared_ptr<WebGLStreamingAudioInterop>>& Instances();

    static float linearRolloff(float distance01, float refDistance, float rolloffFactor, float maxDistance);
    static float inverseRolloff(float distance01, float refDistance, float rolloffFactor, float maxDistance);
    static float expRolloff(float distance01, float refDistance, float rolloffFactor, float maxDistance);

private:
    WebGLStreamingAudioInterop() = default;

    std::shared_ptr<Platform::HostPage::IStreamingAudioPage> _page;
    int m_instance = 0;
    std::string m_url;
    bool m_playing = false;
    std::vector<InvalidatedHandler> _invalidated;
};

// The project folders the path helpers know, relative to the project folder (the parent of the
// packaged data folder).
struct StringExtension {
    static constexpr const char* AssetsFolder = "data";
    static constexpr const char* StreamingAssetsFolder = "streaming";
    static constexpr const char* TempFolder = "temp";

    static std::string projectPath();
    static bool IsRelativeStreamingAssets(const std::string& str);
    static bool IsRelativeTemp(const std::string& str);
    static bool IsAbsolute(const std::string& str);
    static std::string RelativeToAbsoluteUri(const std::string& relativeURL);
    static std::string FileNameWithExt(const std::string& str, const std::string& newExt);
};

class WebGLStreamingAudio : public Platform::Component {
public:
    ~WebGLStreamingAudio() override;

    // The address the page source is made with. A build with a host page reads back the address
    // written; one without reads the settings' address, made absolute when it is relative to the
    // temporary or the streaming folder.
    std::string clipURL() const;
    // Stores the address and makes a new page source for it (the previous one is destroyed).
    void clipURL(const std::string& url);

    float Volume() const;
    void Volume(float volume);
    float CurrentTime() const;
    void CurrentTime(float time);
    float Duration() const;
    bool IsPlaying() const;
    void Play();
    void Pause();

    std::shared_ptr<WebGLStreamingAudioInterop> interop;
    bool PlayOnStart = false;
    bool m_3D = true;
    std::string m_clipWebGLRelativeUrl;
    std::string m_clipEditorRelativeUrl;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandPosition();
    void DestroyInterop();
};

class WebGLAudioBehaviour : public WebGLStreamingAudio, public IAudioBehaviour {
public:
    using RemoveAction = std::function<void(WebGLAudioBehaviour&)>;

    void Initialize(const std::optional<std::string>& clipUrl, int volume, int repeatCount,
                    RemoveAction removeAction);
    void StartPlayback();
    void SetVolume(int volume) override;
    bool IsNameEqualTo(const std::optional<std::string>& comparableName) const override;
    void AttemptToDestroy() override;

    int RepeatCount() const { return _repeatCount; }

protected:
    void OnDestroy() override;

private:
    Platform::Routine CheckCurrentTime();
    void ClipEnded();

    bool _initialized = false;
    int _repeatCount = 0;
    RemoveAction _removeAction;
    std::optional<Platform::RoutineHandle> _currentTimeChecker;
};

class WebGLAudioMediator final : public AudioMediatorBase<WebGLAudioBehaviour> {
public:
    void OnPlaybackStarted(const WebGLPlayAudioNotice& notice);

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
};

}  // namespace Engine::Audio
