/*
 * Gives the audio tests one bench on which a request can be followed from a notice to a sounding
 * object. A helper such as Request sends a notice on the facade; the installed extension's code
 * may ask the scheduler for the clip, and the scheduler sends the pending notice back at once if
 * the store holds the asset, or later on Complete. Results are read from the engine's object tree,
 * the mixer and the log sink. SetUp registers the services and sets the catalogue pointer but
 * installs no extension, so a test must call Install itself, after any change to that pointer.
 */
#pragma once
// The audio tests' fixture: the asset fixture's facade and engine, the loaded-assets store, a
// scheduler that answers from the store or when told, a player with all three levels at 100, the
// mixer stand-in, and audio configs over assets of the test's own (the catalogue's entries are
// shared run-long objects). The browser tests install the twin over the fake host page.
#include "Engine/Assets/AssetsTestSupport.h"

#include "Engine/Assets/API/IAssetsProviderService.h"
#include "Engine/Assets/Impl/AssetsHelperService.h"
#include "Engine/Assets/Impl/AssetsProxy.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Audio/API/IPlaylistProxy.h"
#include "Engine/Audio/AudioExtension.h"
#include "Engine/Users/API/PlayerProxy.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/HiddenAudioOutputs.h"
#include "Platform/HostPage/HostPage.h"
#include "Support/Retrieve.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AudioTesting {

using namespace Engine::Audio;
using Engine::Assets::AssetConfigBase;
using Engine::Assets::AssetTypeConfig;

class TestPlayerProxy : public Engine::Users::PlayerProxy {};

// Answers a request at once when the asset is in the store, else when Complete is called.
class FakeScheduler : public Quillon::Patterns::Service, public Engine::Assets::IAssetsProviderService {
public:
    struct Asked {
        AssetConfigBase* asset;
        Quillon::Patterns::Notice pending;
    };
    // Holds the requests that carry a pending notice, in the order asked. One that was answered at
    // once stays listed too, so a later Complete for its asset would send its notice again.
    std::vector<Asked> asked;
    // While this is unset, no asset counts as loaded and each request waits for Complete.
    std::function<bool(AssetConfigBase*)> loaded;

    // With no notice to send back there is nothing to answer, so this overload and the group ones
    // leave no trace in asked.
    void Request(AssetConfigBase*, bool, bool, bool) override {}
    void Request(AssetConfigBase* asset, const Quillon::Patterns::Notice& pending, bool, bool,
                 bool) override {
        // Recorded before sending because the notice is handled within the call and may lead to
        // another request; asked thus keeps the order in which requests arrived.
        asked.push_back({asset, pending});
        if (loaded && loaded(asset)) Send(pending);
    }
    void Request(Engine::Assets::AssetGroupConfigBase*, bool, bool, bool) override {}
    void Request(Engine::Assets::AssetGroupConfigBase*, const Quillon::Patterns::Notice&, bool, bool,
                 bool) override {}
    // Cancelling is ignored: the entry stays in asked, and Complete would still send its notice.
    void CancelSendingNoticeIfPending(const AssetConfigBase*, const Quillon::Patterns::Notice&) override {}
    void CancelSendingNoticeIfPending(const Engine::Assets::AssetGroupConfigBase*,
                                      const Quillon::Patterns::Notice&) override {}
    // Sends the pending notices of the asset asked so far.
    void Complete(AssetConfigBase* asset) {
        // The list is moved out first since a sent notice can cause a new Request, which appends
        // to asked and would upset a loop over it. The clear is needed because a moved-from vector
        // has no guaranteed content. Entries for other assets are dropped as well: with Click and
        // Daub waiting, Complete for Click sends one notice and forgets Daub.
        auto waiting = std::move(asked);
        asked.clear();
        for (auto& entry : waiting)
            if (entry.asset == asset) Send(entry.pending);
    }

private:
    void Send(const Quillon::Patterns::Notice& notice) { SendNotice(notice.Key(), notice.Body()); }
};

// Click alone gets a file name that differs from its asset name, so a test can tell which of the
// two ends up in an address: the browser test expects sounds/click.mp3 while the playing object is
// called Click.
inline AssetConfigBase AudioAsset(const std::string& name, const std::string& folder) {
    return AssetConfigBase(name, AssetTypeConfig::Audio(), std::vector<std::string>{folder},
                           name == "Click" ? "click" : name, ".mp3", false, false);
}

// A test's own catalogue: two sounds, a voice, three tracks, and a config of no group.
struct TestCatalogue {
    // The assets stand before the configs because members are initialised in declaration order and
    // each config is built from one of these assets.
    AssetConfigBase clickAsset = AudioAsset("Click", "sounds");
    AssetConfigBase daubAsset = AudioAsset("Daub", "sounds");
    AssetConfigBase ballAsset = AudioAsset("Ball7", "voices");
    AssetConfigBase ball8Asset = AudioAsset("Ball8", "voices");
    AssetConfigBase music1Asset = AudioAsset("Music1", "music");
    AssetConfigBase music2Asset = AudioAsset("Music2", "music");
    AssetConfigBase music3Asset = AudioAsset("Music3", "music");
    SoundConfigBase click{clickAsset};
    SoundConfigBase daub{daubAsset};
    VoiceConfigBase ball{ballAsset};
    VoiceConfigBase ball8{ball8Asset};
    MusicConfigBase music1{music1Asset};
    MusicConfigBase music2{music2Asset};
    MusicConfigBase music3{music3Asset};
    // The cast yields a group that playback rejects with a line quoting the 3. Sharing clickAsset
    // lets a loaded Click clip serve this config too, so the group is the one thing that can fail.
    struct NoGroup : AudioConfigBase {
        explicit NoGroup(AssetConfigBase& asset) : AudioConfigBase(static_cast<AudioGroup>(3), asset, 5) {}
    } noGroup{clickAsset};

    // The keys are the track numbers the playlist steps through, starting at 1. The values point
    // into this catalogue, which must therefore outlive the playlist.
    Playlist Tracks() const { return {{1, &music1}, {2, &music2}, {3, &music3}}; }
};

// The playlist proxy is bound by type, so a test cannot pass it an argument; this pointer hands
// the tracks over instead. It is read at registration, so a change takes effect at the next
// Install.
inline TestCatalogue* currentCatalogue = nullptr;

class TestPlaylistProxy : public PlaylistProxy {
protected:
    void OnRegister() override {
        // Data is filled before the base method runs, so that the base registers with the tracks,
        // or with an empty playlist, already in place.
        Data = currentCatalogue ? currentCatalogue->Tracks() : Playlist{};
        PlaylistProxy::OnRegister();
    }
};

class TestAudioExtension : public AudioExtension {
protected:
    // The base method is not called, so the test playlist takes the place of whatever the base
    // would bind here.
    void AddProxies(Quillon::Patterns::BindingTable& table) override {
        table.AddProxy<IPlaylistProxy, TestPlaylistProxy>();
    }
};

class TestWebGLAudioExtension : public WebGLAudioExtension {
protected:
    void AddProxies(Quillon::Patterns::BindingTable& table) override {
        table.AddProxy<IPlaylistProxy, TestPlaylistProxy>();
    }
};

class AudioFixture : public AssetTesting::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        currentCatalogue = &catalogue;
        Platform::Audio::AudioOutputSlot::Set(mixer);
        facade->RegisterProxy<Engine::Assets::IAssetsProxy>(std::make_shared<Engine::Assets::AssetsProxy>());
        store = TestSupport::Retrieve<Engine::Assets::IAssetsProxy>(*facade);
        facade->RegisterProxy<Engine::Assets::IAssetsProviderService>(scheduler);
        // The store is asked anew at each request, so a clip loaded halfway through a test counts
        // from then on.
        scheduler->loaded = [this](AssetConfigBase* asset) { return store->ContainsAsset(asset); };
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        player->SetSoundLevels({100, 100, 100});
    }
    void TearDown() override {
        // The extension goes first, while the output slots, the catalogue and the engine it works
        // with are still there. The slots are global and are reset so that the next test does not
        // inherit this one's mixer or page.
        if (installed) facade->RemoveExtension(installed->first);
        installed.reset();
        Platform::Audio::AudioOutputSlot::Reset();
        Platform::Audio::StreamingAudioPageSlot::Reset();
        currentCatalogue = nullptr;
        AssetsFixture::TearDown();
    }

    template <class TExtension>
    void Install() {
        // The key is noted before installing, so TearDown tries the removal even if installing
        // throws. A second Install without Uninstall between them would overwrite the key, and the
        // first extension would stay installed.
        installed.emplace(Quillon::TypeKey::Of<TExtension>(), true);
        facade->InstallExtension(Quillon::TypeKey::Of<TExtension>(), std::make_shared<TExtension>());
    }
    void Uninstall() {
        if (installed) facade->RemoveExtension(installed->first);
        installed.reset();
    }

    // Puts a clip of that length into the store for the asset.
    void Load(AssetConfigBase& asset, double seconds) {
        auto clip = std::make_shared<Platform::Audio::AudioClip>();
        clip->Name = asset.Name;
        clip->Length = seconds;
        asset.SetLoadingProgress(100);
        // A std::any gives its content back only for the exact type put in, so the pointer is
        // converted to one to a const clip here; a pointer to a non-const clip would not match a
        // cast to that type.
        store->TryAddAsset(&asset, std::any(std::shared_ptr<const Platform::Audio::AudioClip>(clip)));
    }
    void LoadAll(double seconds = 1.0) {
        for (auto* asset :
             {&catalogue.clickAsset, &catalogue.daubAsset, &catalogue.ballAsset, &catalogue.ball8Asset,
              &catalogue.music1Asset, &catalogue.music2Asset, &catalogue.music3Asset})
            Load(*asset, seconds);
    }

    void Request(const AudioConfigBase& config, int repeatCount = 0) {
        facade->SendNotice(AudioNoticeKey::Request, RequestAudioNotice(&config, repeatCount));
    }
    void Stop(const AudioConfigBase* config) {
        // A null config is the request to stop everything that plays.
        facade->SendNotice(AudioNoticeKey::Stop, StopPayload(config));
    }
    void ChangeVolume(AudioGroup group, int volume) {
        // The level runs from 0 to 100 and reaches the mixer as a fraction, 40 as 0.4. Group
        // values can be combined as flags to change several at once.
        facade->SendNotice(AudioNoticeKey::ChangeVolume, VolumeNotice{group, volume});
    }
    // Frames of a tenth of a second.
    void Step(int count = 1) { engine.StepFrames(count, 0.1); }

    // The names of the playing-sound objects under the "Audio" container, in start order.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        if (auto container = engine.Find("Audio"))
            for (const auto& child : container->Children())
                if (child->IsAlive()) names.push_back(child->Name());
        return names;
    }
    std::vector<std::string> Lines() const { return LogTesting::KeptLines(*sink); }

    TestCatalogue catalogue;
    std::shared_ptr<Platform::Audio::StandInAudioOutput> mixer =
        std::make_shared<Platform::Audio::StandInAudioOutput>();
    std::shared_ptr<Engine::Assets::IAssetsProxy> store;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<TestPlayerProxy> player = std::make_shared<TestPlayerProxy>();
    std::optional<std::pair<Quillon::TypeKey, bool>> installed;
};

}  // namespace AudioTesting
