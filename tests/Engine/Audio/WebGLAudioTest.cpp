// The browser build's audio: streaming through the host page (the fake page), the end found by
// polling, repeat counts, the page-side source's map and events, the path helpers, and the build
// without a host page (hidden outputs).
#include "AudioTestSupport.h"

#include "Engine/Audio/Impl/View/WebGLAudio.h"

#include <gtest/gtest.h>

namespace {

using namespace AudioTesting;
using Platform::HostPage::StandInHostPage;
using TestSupport::HasLine;

class WebGLAudioTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Platform::Audio::StreamingAudioPageSlot::Set(page);
        // This service supplies the address a clip is streamed from; without it a source is still
        // made, but with an empty address.
        facade->RegisterProxy<Engine::Assets::IAssetsHelperService>(
            std::make_shared<Engine::Assets::AssetsHelperService>());
        Install<TestWebGLAudioExtension>();
    }
    void TearDown() override {
        // The base removes the extension, which has to destroy the sounds still playing. The
        // instance map is static, so an entry left in it would carry over into the next test;
        // hence the check after the removal.
        AudioFixture::TearDown();
        EXPECT_TRUE(WebGLStreamingAudioInterop::Instances().empty());
    }
    // Renders each recorded call as text, the operation followed by its arguments in brackets, so
    // that a test can compare name, arguments and number of calls in one go.
    std::vector<std::string> PageCalls(std::string_view operation) const {
        std::vector<std::string> calls;
        for (const auto& call : page->Record().CallsOf(operation)) calls.push_back(Platform::ToString(call));
        return calls;
    }

    std::shared_ptr<StandInHostPage> page = std::make_shared<StandInHostPage>();
};

TEST_F(WebGLAudioTest, ARequestStreamsTheClipFromItsAddressUntilItsEnd) {
    player->SetSoundLevels({100, 80, 100});
    page->SetDuration("http://content.test/content/audio/sounds/click.mp3", 0.5f);
    Request(catalogue.click);
    EXPECT_TRUE(scheduler->asked.empty());  // nothing is downloaded
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Click"}));
    EXPECT_EQ(PageCalls("WebGLStreamingAudioCreate"),
              (std::vector<std::string>{
                  "WebGLStreamingAudioCreate(http://content.test/content/audio/sounds/click.mp3)"}));
    // The page hands out the id, so it is read back from the one source that exists at this point.
    const int id = page->Sources().begin()->first;
    EXPECT_FLOAT_EQ(page->Find(id)->volume, 0.8f);
    EXPECT_TRUE(page->Find(id)->playing);
    EXPECT_EQ(WebGLStreamingAudioInterop::Instances().count(id), 1u);

    // The engine's frames and the page's playback clock are separate: these three frames poll the
    // source but do not move it. The clip lasts 0.5, so it still plays at 0.4, and at 0.8 it is
    // past its end, which the next frame notices.
    Step(3);
    page->Advance(0.4f);
    Step();
    EXPECT_EQ(Playing().size(), 1u);
    page->Advance(0.4f);  // reaches the duration
    Step();
    EXPECT_TRUE(Playing().empty());
    // The page must have let go of its source too; the ending of the engine object alone would
    // leave it behind.
    EXPECT_EQ(page->Find(id), nullptr);
    EXPECT_EQ(PageCalls("WebGLStreamingAudioDestroy"),
              (std::vector<std::string>{"WebGLStreamingAudioDestroy(" + std::to_string(id) + ")"}));

    // A muted group makes no source.
    player->SetSoundLevels({100, 0, 100});
    Request(catalogue.click);
    // The count covers sources already destroyed, so 1 means that the muted request added none.
    EXPECT_EQ(page->CreatedCount(), 1);
}

TEST_F(WebGLAudioTest, RepeatsRewindBeforeEachReplayAndANegativeCountPlaysOnce) {
    struct Row {
        int repeat;
        std::size_t plays;
    };
    // A count of 2 gives the first play and two more. A count of -1, which loops in the mixer
    // build, gives a single play here.
    for (const auto& row : {Row{2, 3}, Row{-1, 1}, Row{0, 1}}) {
        SCOPED_TRACE(row.repeat);
        page->DefaultDuration = 0.2f;
        // The page's record keeps growing over the rows, so each row counts from where the last
        // one stopped.
        const auto playsBefore = page->Record().Count("WebGLStreamingAudioPlay");
        Request(catalogue.daub, row.repeat);
        // Each round brings the clip to its end and lets one frame react. Three plays need three
        // rounds; the other two show that nothing starts again afterwards.
        for (int i = 0; i < 5; ++i) {
            page->Advance(0.2f);
            Step();
        }
        EXPECT_EQ(page->Record().Count("WebGLStreamingAudioPlay") - playsBefore, row.plays);
        EXPECT_TRUE(Playing().empty());
    }
    // Each replay was preceded by a rewind to 0.
    const auto rewinds = page->Record().CallsOf("WebGLStreamingAudioSetCurrentTime");
    // The rows play 3, 1 and 1 times, which makes 5: the first play of each request is preceded by
    // a rewind as well.
    ASSERT_EQ(rewinds.size(), 5u);
    EXPECT_EQ(rewinds[0].arguments[1], "0.000");
}

TEST_F(WebGLAudioTest, ADurationOfZeroEndsTheSoundOnTheNextFrame) {
    // No duration has been set on the page, so position 0 already counts as the end at the first
    // poll.
    Request(catalogue.click);
    EXPECT_EQ(Playing().size(), 1u);
    Step();
    EXPECT_TRUE(Playing().empty());
    // Music ends the same way and moves the playlist on, one track a frame.
    facade->SendNotice(AudioNoticeKey::CurrentSoundtrack);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Music1"}));
    Step();
    // Music2 starts within the frame that ends Music1 but is not polled until the next one.
    // Otherwise its zero duration would end it as well and this frame would run on through the
    // tracks.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Music2"}));
    Stop(nullptr);
}

TEST_F(WebGLAudioTest, VoicesReplaceEachOtherAndStopsDestroyThePageSources) {
    // The page clock is never advanced in this test, so no sound ends by itself and each change
    // comes from a replacement or a stop.
    page->DefaultDuration = 10;
    Request(catalogue.ball);
    Request(catalogue.ball8);
    Request(catalogue.music1);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Ball8", "Music1"}));
    // Three sources were made; the one of Ball7 went when Ball8 replaced it.
    EXPECT_EQ(page->Sources().size(), 2u);
    ChangeVolume(AudioGroup::Voice, 30);
    // The first source left is that of Ball8, requested before the music, and the new level
    // reaches it while it plays.
    EXPECT_FLOAT_EQ(page->Sources().begin()->second.volume, 0.3f);
    Stop(nullptr);
    EXPECT_TRUE(page->Sources().empty());
    EXPECT_TRUE(WebGLStreamingAudioInterop::Instances().empty());
}

TEST_F(WebGLAudioTest, FailuresAreExactLines) {
    facade->SendNotice(AudioNoticeKey::Request, RequestAudioNotice(nullptr));
    EXPECT_TRUE(HasLine(Lines(), "The config of the audio is null", "E"));
    // Here the two notices answer a null config with different lines, while the mixer build logs
    // the same line for both.
    facade->SendNotice(AudioNoticeKey::TryGetAsset, RequestAudioNotice(nullptr));
    EXPECT_TRUE(HasLine(Lines(), "The message is null or not an instance of the RequestAudioMessage", "E"));
    Request(catalogue.noGroup);
    EXPECT_TRUE(HasLine(Lines(), "Invalid audio group with value \"3\"", "E"));
    page->DefaultDuration = 10;
    Request(catalogue.click);
    auto sound = engine.Find("Audio/Click")->GetComponent<WebGLAudioBehaviour>();
    sound->Initialize("elsewhere", 10, 0, nullptr);
    EXPECT_TRUE(HasLine(Lines(), "The WebGLAudioBehaviour has already been initialized", "E"));
    // Neither the request without a group nor the refused second initialisation made a source; the
    // one counted belongs to Click.
    EXPECT_EQ(page->CreatedCount(), 1);

    // Without the address helper the source is made without an address.
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Assets::IAssetsHelperService>());
    Request(catalogue.daub);
    // The last source is the newest, the one just made for Daub.
    EXPECT_EQ(page->Sources().rbegin()->second.url, "");
    Stop(nullptr);
    Uninstall();
    // Cleared between Uninstall and Install, because the playlist takes its tracks when it is
    // registered.
    currentCatalogue = nullptr;
    Install<TestWebGLAudioExtension>();
    facade->SendNotice(AudioNoticeKey::CurrentSoundtrack);
    facade->SendNotice(AudioNoticeKey::NextSoundtrack);
    EXPECT_TRUE(HasLine(Lines(), "The config of the current soundtrack is null", "E"));
    EXPECT_TRUE(HasLine(Lines(), "The config of the next track is null", "E"));
}

TEST_F(WebGLAudioTest, TheInteropsMapEventsAndEndCallback) {
    auto object = engine.CreateObject("Streaming");
    auto streaming = object->AddComponent<WebGLStreamingAudio>();
    streaming->clipURL("http://content.test/a.ogg");
    // Keeping this pointer lets the test ask the first interop whether it is still valid after the
    // component has moved on to another.
    const auto first = streaming->interop;
    ASSERT_TRUE(first && first->IsValid());
    EXPECT_EQ(streaming->clipURL(), "http://content.test/a.ogg");  // read back as written

    // A second address replaces the page source instead of leaving the first one behind.
    streaming->clipURL("http://content.test/b.ogg");
    EXPECT_FALSE(first->IsValid());
    EXPECT_EQ(page->Sources().size(), 1u);
    EXPECT_EQ(WebGLStreamingAudioInterop::Instances().size(), 1u);

    // The end callback invalidates only a source that asks for it; invalidation clears the
    // component's interop.
    const int id = streaming->interop->Id();
    // The flag m_destroyEnded has not been set yet, so the callback leaves the source in place,
    // ready to be played again.
    WebGLStreamingAudioInterop::WebGLStreamingAudioDidFinishCallback(id);
    EXPECT_TRUE(streaming->interop);
    streaming->interop->m_destroyEnded = true;
    streaming->Play();
    page->SetDuration("x", 0);
    page->Advance(1.0f);  // the page reports the end
    EXPECT_EQ(streaming->interop, nullptr);
    EXPECT_TRUE(WebGLStreamingAudioInterop::Instances().empty());
    // Once the interop is gone the component must still be usable: the duration reads as 0 and
    // Play does nothing.
    EXPECT_EQ(streaming->Duration(), 0.0f);
    streaming->Play();  // nothing to play now
    object->Destroy();
}

TEST(StringExtensionTest, PathHelpers) {
    const std::string project = StringExtension::projectPath();
    // Callers append relative paths directly, so the closing slash is part of the contract.
    EXPECT_EQ(project.back(), '/');
    EXPECT_EQ(project + "data",
              (std::filesystem::path(HEATHMOOR_SOURCE_DIR) / "data").lexically_normal().string());
    // The streaming folder is recognised at the start of the path or directly below data, and not
    // in data alone.
    EXPECT_TRUE(StringExtension::IsRelativeStreamingAssets("streaming/a.ogg"));
    EXPECT_TRUE(StringExtension::IsRelativeStreamingAssets("data/streaming/a.ogg"));
    EXPECT_FALSE(StringExtension::IsRelativeStreamingAssets("data/a.ogg"));
    EXPECT_TRUE(StringExtension::IsRelativeTemp("temp/x.mp3"));
    // A leading slash makes the path absolute, so it no longer counts as relative to the project.
    EXPECT_FALSE(StringExtension::IsRelativeTemp("/temp/x.mp3"));
    EXPECT_TRUE(StringExtension::IsAbsolute(project + "x"));
    EXPECT_EQ(StringExtension::RelativeToAbsoluteUri("streaming/a b.ogg"),
              "file://" + project + "streaming/a%20b.ogg");
    // What gets replaced runs from the last dot of the file name. A dot in a folder does not
    // count, so a.b/click gains an extension, and x.tar.gz loses just its .gz.
    EXPECT_EQ(StringExtension::FileNameWithExt("audio/click.mp3", ".ogg"), "audio/click.ogg");
    EXPECT_EQ(StringExtension::FileNameWithExt("a.b/click", ".ogg"), "a.b/click.ogg");
    EXPECT_EQ(StringExtension::FileNameWithExt("x.tar.gz", ".zip"), "x.tar.zip");
}

TEST_F(WebGLAudioTest, WithoutAHostPageTheSoundsPlayOnHiddenOutputs) {
    Stop(nullptr);
    // The extension was installed while the page was still set, so this also shows that the choice
    // between page and hidden output is made when a sound is created.
    Platform::Audio::StreamingAudioPageSlot::Reset();  // the build without a host page
    Request(catalogue.click);
    auto object = engine.Find("Audio/Click");
    ASSERT_TRUE(object);
    auto output = object->GetComponent<Platform::Audio::AudioSource>();
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->BypassEffects);
    EXPECT_EQ(output->Clip(), nullptr);  // the settings give no address, so nothing loads
    // No clip: no duration, so the sound ends on the next frame.
    Step();
    EXPECT_TRUE(Playing().empty());
    // The page object still exists and records, so an empty record proves that no call reached it.
    EXPECT_TRUE(page->Record().Calls().empty());
}

}  // namespace
