// The client in-process against heathmoor-server: the first click in the lobby downloads the first
// track as ".ogg", caches it and plays it at the music level, and the second track follows after
// the first one's length in game time; a click sound is fetched from the content server; a volume
// change reaches the game server with all three levels.
#include "Client/ClientRunner.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/IAssetsHelperService.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/SdlAudioOutput.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Support/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdlib.h>

namespace AudioIntegrationTest {

using Engine::Audio::AudioGroup;
using Engine::Audio::AudioNoticeKey;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using Project::Audio::BallVoiceConfig;
using Project::Audio::MusicConfig;
using Project::Audio::SoundConfig;

class AudioIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    AudioIntegrationTest() : InProcessGameTest("audio-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        Platform::Audio::AudioOutputSlot::Set(mixer);
    }
    void TearDown() override {
        InProcessGameTest::TearDown();
        Platform::Audio::AudioOutputSlot::Reset();
        // The catalogue's entries outlive the game: leave them unloaded.
        for (const auto& [number, track] : MusicConfig::Map()) track->Asset()->SetLoadingProgress(0);
        SoundConfig::Click().Asset()->SetLoadingProgress(0);
    }

    static std::shared_ptr<Project::ProjectFacade> Game() {
        return Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    }
    template <class T>
    static std::shared_ptr<T> Registered() {
        return Game()->RetrieveProxy<T>(Quillon::TypeKey::Of<T>());
    }

    // The committed clip's length, read as the client reads it.
    static double TrackLength(const std::string& path) {
        std::ifstream in(std::filesystem::path(HEATHMOOR_SOURCE_DIR) / "Server/content/audio" / path,
                         std::ios::binary);
        const auto header = Platform::Audio::ReadClipHeader(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        return header ? header->Length : 0;
    }
    bool Fetched(const std::string& path) { return !TestSupport::Only(Requests(), "content", {path}).empty(); }
    bool HasPlayed(const std::string& clip) const {
        const auto played = mixer->PlayedClips();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }

    std::shared_ptr<Platform::Audio::StandInAudioOutput> mixer =
        std::make_shared<Platform::Audio::StandInAudioOutput>();
};

TEST_F(AudioIntegrationTest, TheFirstClickInTheLobbyStartsThePlaylistAndVolumeChangesReachTheServer) {
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    EXPECT_TRUE(mixer->PlayedClips().empty());  // no music before the first click

    // The first click, as the UI root sends it.
    Registered<Engine::App::ApplicationOptionsProxy>()->SetApplicationAsActivated(true);
    Game()->SendNotice(AudioNoticeKey::TryValidate);
    RunUntil(engine, [&] { return HasPlayed("01.ogg"); });
    ASSERT_TRUE(HasPlayed("01.ogg"));
    const double firstStarted = engine.Time();
    EXPECT_TRUE(Fetched("audio/music/01.ogg"));
    const auto levels =
        Game()
            ->RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>())
            ->GetSoundLevels();
    ASSERT_EQ(mixer->Playing().size(), 1u);
    EXPECT_FLOAT_EQ(mixer->Playing()[0].volume, static_cast<float>(levels.Music) / 100.0f);
    EXPECT_EQ(mixer->Playing()[0].priority, 0);

    // Cached under its digest in the content version's folder.
    const auto helper = Game()->RetrieveProxy<Engine::Assets::IAssetsHelperService>(
        Quillon::TypeKey::Of<Engine::Assets::IAssetsHelperService>());
    const auto cachePath = helper->GetCachePath(*MusicConfig::Music1().Asset());
    ASSERT_TRUE(cachePath);
    RunUntil(engine, [&] { return std::filesystem::exists(*cachePath); });
    EXPECT_EQ(std::filesystem::file_size(*cachePath),
              std::filesystem::file_size(std::filesystem::path(HEATHMOOR_SOURCE_DIR) /
                                         "Server/content/audio/music/01.ogg"));

    // After the first track's length in game time (and the second's download) the second plays.
    const double firstLength = TrackLength("music/01.ogg");
    RunUntil(engine, [&] { return HasPlayed("02.ogg"); });
    ASSERT_TRUE(HasPlayed("02.ogg"));
    EXPECT_GE(engine.Time() - firstStarted, firstLength);
    EXPECT_LT(engine.Time() - firstStarted, firstLength + 1.0);
    EXPECT_EQ(mixer->Playing().size(), 1u);

    // A button's click sound.
    Game()->SendNotice(AudioNoticeKey::Request, Engine::Audio::RequestAudioNotice(&SoundConfig::Click()));
    RunUntil(engine, [&] { return HasPlayed("click.ogg"); });
    EXPECT_TRUE(Fetched("audio/sounds/click.ogg"));

    // A volume change goes to the game server with all three levels.
    Game()->SendNotice(AudioNoticeKey::ChangeVolume, Engine::Audio::VolumeNotice{AudioGroup::Music, 40});
    std::optional<std::string> sent;
    RunUntil(engine, [&] {
        for (const auto& request : TestSupport::Only(Requests(), "", {"changeSoundLevel"}))
            sent = request.Field("level");
        return sent.has_value();
    });
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, "{\"sounds\":" + std::to_string(levels.Sound) +
                         ",\"music\":40,\"voice\":" + std::to_string(levels.Voice) + "}");
    EXPECT_FLOAT_EQ(mixer->Playing().front().volume, 0.4f);

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_TRUE(mixer->Playing().empty());
}

// The real output on SDL's "disk" driver, which writes what the device would play into a file: a
// button's click and a called ball's voice reach it as sound, and a muted sounds group as silence.
// The engine stands still while the device plays, so a clip is heard whole before game time ends it.
class AudioDeviceIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    AudioDeviceIntegrationTest() : InProcessGameTest("audio-disk-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        file = folders.Base() / "device.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::string why;
        output = Platform::Audio::SdlAudioOutput::Open(nullptr, why);
        ASSERT_TRUE(output) << why;
        Platform::Audio::AudioOutputSlot::Set(output);
    }
    void TearDown() override {
        InProcessGameTest::TearDown();
        Platform::Audio::AudioOutputSlot::Reset();
        output.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        SoundConfig::Click().Asset()->SetLoadingProgress(0);
        BallVoiceConfig::Get(12)->Asset()->SetLoadingProgress(0);
    }

    // Where the device's file ends now: taken before a sound is asked for, so a short clip the
    // device mixes at once is not already behind the place the listening starts from.
    std::uintmax_t Mark() const { return std::filesystem::file_size(file); }
    // What the device writes over the next `seconds` of its own time, as bytes of the file (after
    // two blocks more, so the last block of the span is written whole).
    std::string Heard(double seconds) { return HeardSince(Mark(), seconds); }
    // The same, from an earlier mark on.
    std::string HeardSince(std::uintmax_t from, double seconds) {
        const auto& mixer = output->Mixing();
        const auto frames = static_cast<std::uint64_t>(seconds * mixer.Rate()) + 2048;
        EXPECT_TRUE(mixer.WaitForFrames(mixer.FramesMixed() + frames, std::chrono::seconds(30)));
        std::ifstream in(file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool Silent(const std::string& bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == 0; });
    }
    void Request(const Engine::Audio::AudioConfigBase& config) {
        auto game = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        game->SendNotice(AudioNoticeKey::Request, Engine::Audio::RequestAudioNotice(&config));
    }
    void SetLevel(AudioGroup group, int level) {
        auto game = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        game->SendNotice(AudioNoticeKey::ChangeVolume, Engine::Audio::VolumeNotice{group, level});
    }

    std::filesystem::path file;
    std::shared_ptr<Platform::Audio::SdlAudioOutput> output;
};

TEST_F(AudioDeviceIntegrationTest, AClickAndACalledBallAreHeardAndAMutedSoundIsNot) {
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    SetLevel(AudioGroup::Music, 0);
    SetLevel(AudioGroup::Sound, 100);
    SetLevel(AudioGroup::Voice, 100);
    RunUntil(engine, [&] { return output->Mixing().Count() == 0; });
    ASSERT_TRUE(Silent(Heard(0.1)));

    auto mark = Mark();
    Request(SoundConfig::Click());
    RunUntil(engine, [&] { return output->Mixing().Count() > 0; });
    EXPECT_FALSE(Silent(HeardSince(mark, 0.1))) << "the click";
    RunUntil(engine, [&] { return output->Mixing().Count() == 0; });

    mark = Mark();
    Request(*BallVoiceConfig::Get(12));
    RunUntil(engine, [&] { return output->Mixing().Count() > 0; });
    EXPECT_FALSE(Silent(HeardSince(mark, 1.0))) << "the ball B 12";
    RunUntil(engine, [&] { return output->Mixing().Count() == 0; });

    SetLevel(AudioGroup::Sound, 0);
    mark = Mark();
    Request(SoundConfig::Click());
    TestSupport::RunSeconds(engine, 0.5);
    EXPECT_EQ(output->Mixing().Count(), 0u);
    EXPECT_TRUE(Silent(HeardSince(mark, 0.2))) << "the muted click";
}

}  // namespace AudioIntegrationTest
