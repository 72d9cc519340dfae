// The game's audio extension: its bindings, the music start rule (the later of the first click
// and the first lobby), the browser build's validation through the host page, and the report of
// a volume change to the game server.
#include "Engine/Audio/AudioTestSupport.h"

#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/Audio/ProjectAudioExtension.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Support/CensusMatchers.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

namespace {

using namespace AudioTesting;
using Project::Audio::MusicConfig;
using Project::Audio::ProjectAudioExtension;
using Project::Audio::ProjectWebGLAudioExtension;
using Project::Audio::SoundConfig;

// Drives the audio extensions with notices sent through the fixture's facade and reads the outcome
// from the mixer, the application options, the sent notices or the fake page. TryValidate looks at
// the activation flag and the current scene; when both allow it, playback validity is settled and
// a CurrentSoundtrack notice gets the playlist's track requested. A test therefore installs its
// extension and sets scene and flag before it sends TryValidate. The catalogue's asset entries are
// shared by the tests, which is why teardown resets their loading progress.
struct TestScene : Engine::UI::SceneConfigBase {
    explicit TestScene(std::string name) : SceneConfigBase(std::move(name), {}) {}
};

// The host page bridge of a browser build, over the fake page.
class PageBridge : public Quillon::Patterns::Service,
                   public Engine::ExternalInterface::IExternalInterfaceService {
public:
    explicit PageBridge(std::shared_ptr<Platform::HostPage::StandInHostPage> page) : _page(std::move(page)) {}
    std::optional<std::string> GetUserAgent() override { return std::nullopt; }
    boost::json::object GetInitialData() override { return {}; }
    void OpenUrl(const std::string&, const std::string&) override {}
    void SocialNetworkInitialized() override {}
    void Reload() override {}
    void LikeShow() override {}
    void LikeHide() override {}
    // The one call passed on to the page; the other methods do nothing or return an empty answer,
    // as these tests need nothing from them.
    bool ValidateAudio(const std::string& url) override { return _page->ValidateAudio(url); }
    void SetLoadingProgress(float) override {}
    bool IsDoubleWindow() override { return false; }
    void SetLanguage(const std::string&) override {}

private:
    std::shared_ptr<Platform::HostPage::StandInHostPage> _page;
};

class ProjectAudioTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The proxy is also kept as a member, so a test can change the current scene after the
        // extension is installed.
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::SceneProxy>(), scenes);
        facade->RegisterProxy<Engine::Assets::IAssetsHelperService>(
            std::make_shared<Engine::Assets::AssetsHelperService>());
    }
    void TearDown() override {
        AudioFixture::TearDown();
        // The catalogue's entries are run-long: leave them unloaded for the next test.
        for (const auto& [number, track] : MusicConfig::Map()) track->Asset()->SetLoadingProgress(0);
        SoundConfig::Click().Asset()->SetLoadingProgress(0);
    }
    // CurrentSoundtrack is the visible sign that a validation went through: a TryValidate that is
    // turned down sends none, so the count stays at 0.
    std::size_t Validations() { return facade->Count(AudioNoticeKey::CurrentSoundtrack); }

    std::shared_ptr<Engine::UI::SceneProxy> scenes = std::make_shared<Engine::UI::SceneProxy>();
    // The two scenes differ in nothing but their names, so the start rule has to tell them apart
    // by name.
    TestScene preloader{"Preloader"};
    TestScene lobby{"Lobby"};
};

TEST_F(ProjectAudioTest, BindingsInOrderOverTheGamesPlaylist) {
    // Kept in a variable because the installed bindings are read from the extension object itself.
    auto extension = std::make_shared<ProjectAudioExtension>();
    facade->InstallExtension(Quillon::TypeKey::Of<ProjectAudioExtension>(), extension);
    std::vector<std::string> rows;
    // A binding without a key gives the bare type name, as "IPlaylistProxy"; one with a key gives
    // both, as "RequestAudioCommand AudioNoticeKey.Request".
    for (const auto& row : extension->InstalledBindings().Rows())
        rows.push_back(row.type.Name() + (row.key.ToString().empty() ? "" : " " + row.key.ToString()));
    // The order is part of the check. ChangeVolume stands here twice, with
    // ProjectChangeVolumeCommand behind ChangeVolumeCommand, and the report of a volume change has
    // to carry the level already written.
    EXPECT_EQ(rows, (std::vector<std::string>{"IPlaylistProxy", "RequestAudioCommand AudioNoticeKey.Request",
                                              "TryGetAudioAssetCommand AudioNoticeKey.TryGetAsset",
                                              "ChangeVolumeCommand AudioNoticeKey.ChangeVolume",
                                              "CurrentSoundtrackCommand AudioNoticeKey.CurrentSoundtrack",
                                              "NextSoundtrackCommand AudioNoticeKey.NextSoundtrack",
                                              "ProjectChangeVolumeCommand AudioNoticeKey.ChangeVolume",
                                              "TryValidateAudioCommand AudioNoticeKey.TryValidate",
                                              "AudioMediator"}));
    auto playlist = TestSupport::Retrieve<IPlaylistProxy>(*facade);
    // Current() does not advance the list, so the first Next() gives the second track; after the
    // third it wraps round to the first.
    EXPECT_EQ(playlist->Current(), &MusicConfig::Music1());
    EXPECT_EQ(playlist->Next(), &MusicConfig::Music2());
    EXPECT_EQ(playlist->Next(), &MusicConfig::Music3());
    EXPECT_EQ(playlist->Next(), &MusicConfig::Music1());
    facade->RemoveExtension(Quillon::TypeKey::Of<ProjectAudioExtension>());
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<IPlaylistProxy>()));
}

TEST_F(ProjectAudioTest, BothTwinsLeaveTheFacadeAsTheyFoundIt) {
    const auto before = facade->TakeCensus();
    facade->InstallExtension(std::make_shared<ProjectWebGLAudioExtension>());
    // Checked between install and removal, so that an install which did nothing could not pass the
    // comparison with the first census.
    EXPECT_THAT(facade->TakeCensus(), CensusSupport::HoldsExtension<ProjectWebGLAudioExtension>());
    facade->RemoveExtension<ProjectWebGLAudioExtension>();
    EXPECT_THAT(facade->TakeCensus(), CensusSupport::CensusEquals(before));
    // The second twin goes onto the same facade, and its result is compared with the census from
    // before either install, so leftovers of both would show.
    facade->InstallExtension(std::make_shared<ProjectAudioExtension>());
    facade->RemoveExtension<ProjectAudioExtension>();
    EXPECT_THAT(facade->TakeCensus(), CensusSupport::CensusEquals(before));
}

TEST_F(ProjectAudioTest, MusicStartsAtTheLaterOfTheFirstClickAndTheFirstLobby) {
    Install<ProjectAudioExtension>();
    // The track is loaded up front, so it can play within the TryValidate notice itself, with no
    // download to wait for.
    Load(*MusicConfig::Music1().Asset(), 30);

    // A click in the preloader marks the application activated but starts nothing.
    scenes->SetCurrentScene(&preloader);
    options->SetApplicationAsActivated(true);
    facade->SendNotice(AudioNoticeKey::TryValidate);
    EXPECT_EQ(Validations(), 0u);
    // No value means that validity has not been settled yet, which is different from the false
    // that follows the successful start below.
    EXPECT_EQ(options->IsAudioPlaybackValid(), std::nullopt);

    // The lobby before any click starts nothing either.
    options->SetApplicationAsActivated(false);
    scenes->SetCurrentScene(&lobby);
    facade->SendNotice(AudioNoticeKey::TryValidate);
    EXPECT_EQ(Validations(), 0u);

    options->SetApplicationAsActivated(true);
    facade->SendNotice(AudioNoticeKey::TryValidate);
    EXPECT_EQ(options->IsAudioPlaybackValid(), false);  // audio is fetched as ".ogg" from now on
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Music1"}));
    // Moves the clip off its start, so the position 0.0 checked below can come from nothing but a
    // restart.
    Step(5);

    // A second validation requests the current track again, which restarts it.
    facade->SendNotice(AudioNoticeKey::TryValidate);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Music1"}));
    // PlayedClips() is the history and holds both starts, while Playing() holds what sounds now:
    // one source, not two on top of each other.
    EXPECT_EQ(mixer->PlayedClips(), (std::vector<std::string>{"Music1", "Music1"}));
    EXPECT_EQ(engine.Find("Audio/Music1")->GetComponent<Platform::Audio::AudioSource>()->CurrentTime(), 0.0);
    // The track was loaded by hand, and its catalogue entry outlives this test.
    store->TryRemoveAsset(MusicConfig::Music1().Asset());
}

TEST_F(ProjectAudioTest, AVolumeChangeReportsAllThreeLevelsAfterWritingThem) {
    Install<ProjectAudioExtension>();
    // Three different values, so a report with levels in the wrong fields would fail; the voice
    // level goes from 50 to 10 and the other two stay.
    player->SetSoundLevels({70, 60, 50});
    ChangeVolume(AudioGroup::Voice, 10);
    const auto key =
        Quillon::NoticeKey(Project::GameApi::ProjectGameApiConfig::ChangeSoundLevel().RequestNoticeKey());
    // Exactly one report, so the loop below compares once and cannot pass by finding nothing.
    ASSERT_EQ(facade->Count(key), 1u);
    for (const auto& notice : facade->sent) {
        if (notice.key != key) continue;
        EXPECT_EQ(std::any_cast<Engine::Users::SoundLevelsData>(notice.payload),
                  (Engine::Users::SoundLevelsData{70, 60, 10}));
    }
}

TEST_F(ProjectAudioTest, TheBrowserBuildAsksTheHostPageAboutTheClickSound) {
    auto page = std::make_shared<Platform::HostPage::StandInHostPage>();
    // The same page object serves the audio slot and the bridge, so its record shows both the
    // question about the click and the address of the music.
    Platform::Audio::StreamingAudioPageSlot::Set(page);
    facade->RegisterProxy<Engine::ExternalInterface::IExternalInterfaceService>(
        std::make_shared<PageBridge>(page));
    Install<ProjectWebGLAudioExtension>();
    scenes->SetCurrentScene(&lobby);
    options->SetApplicationAsActivated(true);

    page->SetAudioValid(false);
    facade->SendNotice(AudioNoticeKey::TryValidate);
    ASSERT_EQ(page->Record().CallsOf("ValidateAudio").size(), 1u);
    // Before validity is settled the address ends in ".mp3", so the page is asked about that
    // format.
    EXPECT_EQ(page->Record().CallsOf("ValidateAudio")[0].arguments[0],
              "http://content.test/content/audio/sounds/click.mp3");
    EXPECT_EQ(options->IsAudioPlaybackValid(), false);
    // The track asked for right after is already addressed as ".ogg".
    EXPECT_EQ(page->Sources().begin()->second.url, "http://content.test/content/audio/music/01.ogg");

    page->SetAudioValid(true);
    // An earlier answer is not final: the page is asked again, false becomes true, and the same
    // track moves from "01.ogg" to "01.mp3".
    facade->SendNotice(AudioNoticeKey::TryValidate);
    EXPECT_EQ(options->IsAudioPlaybackValid(), true);
    EXPECT_EQ(page->Sources().begin()->second.url, "http://content.test/content/audio/music/01.mp3");
    Stop(nullptr);
}

}  // namespace
