// The popups' shared parts: a button's click, a part shown or hidden, a term on a text, the click
// sound, the answer latch, and a row template's measured size.
#include "Project/UI/Impl/View/Common/PopupParts.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/UI/Impl/View/Common/RowTemplate.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/UITestSupport.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Audio/API/GameAudioConfigs.h"

#include <gtest/gtest.h>

namespace {

namespace PopupParts = Project::UI::PopupParts;

// Adds nothing to the dispatcher; the click helper just needs one to send its notice through.
class Sender : public Quillon::Patterns::NoticeDispatcher {};

class PopupPartsTest : public UITest::UIFixture {
protected:
    // Builds the element under the fixture's canvas. The found object is dereferenced unchecked,
    // so the scene must hold "VeltraUI/Canvas".
    std::shared_ptr<Platform::SceneObject> Make(const char* name) {
        auto canvas = Platform::UI::FindElement(engine, "VeltraUI/Canvas").object;
        return Platform::UI::CreateElement(*canvas, name);
    }
};

TEST_F(PopupPartsTest, AClickCallsTheActionAndAnObjectWithoutAButtonIsLeftAlone) {
    auto object = Make("Button");
    auto button = object->AddComponent<Platform::UI::Button>();
    int clicks = 0;
    PopupParts::OnClick(object, [&clicks] { ++clicks; });
    // This object and the null one share the counter with the real button, so the final 1 also
    // shows that neither call had an effect.
    PopupParts::OnClick(Make("Plain"), [&clicks] { ++clicks; });
    PopupParts::OnClick(nullptr, [&clicks] { ++clicks; });
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupPartsTest, PartsShowHideAndTakeTermsOrLiterals) {
    auto object = Make("Text");
    PopupParts::SetActive(object, false);
    EXPECT_FALSE(PopupParts::IsActive(object));
    PopupParts::SetActive(object, true);
    EXPECT_TRUE(PopupParts::IsActive(object));
    EXPECT_FALSE(PopupParts::IsActive(nullptr));
    PopupParts::SetTerm(object, "settings_title");
    // Nothing in the test adds a Localize, so finding one here means SetTerm put it on the object.
    auto localize = object->GetComponent<Platform::UI::Localize>();
    ASSERT_NE(localize, nullptr);
    EXPECT_EQ(localize->Term(), std::optional<std::string>("settings_title"));
    PopupParts::SetTerm(nullptr, "nothing");
}

TEST_F(PopupPartsTest, TheClickHelperRequestsTheClickSound) {
    // The spy has to be bound before the sound is requested, or the notice would go unrecorded.
    spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    auto sender = std::make_shared<Sender>();
    // Ties the sender to the facade the spy listens on; Destroy() at the end undoes it.
    sender->Initialize(facade.get());
    Project::UI::PlayClickSound(*sender);
    const auto sounds = spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request);
    ASSERT_EQ(sounds.size(), 1u);
    // Compares addresses, cast to the base so that both sides have one type: the notice must carry
    // the very Click() config, not an equal copy.
    EXPECT_EQ(sounds[0].Config,
              static_cast<const Engine::Audio::AudioConfigBase*>(&Project::Audio::SoundConfig::Click()));
    sender->Destroy();
}

TEST_F(PopupPartsTest, OnlyTheFirstAnswerTakesTheLatch) {
    PopupParts::AnswerLatch latch;
    // Asking does not take the latch: the Take() after it still succeeds.
    EXPECT_FALSE(latch.Taken());
    EXPECT_TRUE(latch.Take());
    EXPECT_FALSE(latch.Take());
    EXPECT_TRUE(latch.Taken());
}

TEST_F(PopupPartsTest, ARowTemplateMeasuresAtItsSizeAndLeavesNoCopy) {
    auto& templates = Platform::UI::TemplateRegistry::Shared();
    ASSERT_TRUE(
        templates.RegisterJson("Tests/PopupPartsRow", R"({ "name": "Row", "rect": { "size": [300, 48] } })"));
    auto parent = Make("List");
    EXPECT_EQ(Project::UI::MeasureRowTemplate(templates.Find("Tests/PopupPartsRow"), parent.get()),
              (Platform::Scene::Vector2{300, 48}));
    // The copy may still hang under the parent until a frame has passed, so the child count is
    // read only after one.
    Frames(1);
    EXPECT_EQ(parent->ChildCount(), 0u) << "the measuring copy goes";
    // Without a template or a parent there is nothing to measure, and the size comes back as zero.
    EXPECT_EQ(Project::UI::MeasureRowTemplate(nullptr, parent.get()), (Platform::Scene::Vector2{}));
    EXPECT_EQ(Project::UI::MeasureRowTemplate(templates.Find("Tests/PopupPartsRow"), nullptr),
              (Platform::Scene::Vector2{}));
}

}  // namespace
