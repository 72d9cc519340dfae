// The round info panel over its shipped templates: the counters a room state writes, the booster
// icons that only ShowBoosterInRoundInfo lights, the targets it answers within the send, the
// patterns button, and on phones the chat button and its hint area gated at level 2.
#include "Engine/Audio/API/AudioNotices.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Engine/UI/UITestSupport.h"
#include "Engine/Users/API/PlayerProxy.h"
#include "Platform/Localization/Localization.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Game/RoundInfoPanelViews.h"
#include "Project/Utils/API/SceneUtil.h"

#include <gtest/gtest.h>

namespace UITest {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneLayerConfig;
using Project::Assets::UIComponentAssetConfig;
using Project::BingoGame::BingoGameNoticeKey;
using Project::BingoGame::BoosterArray;
using Project::BingoGame::BoosterType;
using Project::BingoGame::PreRewardsNoticeKey;
using Project::BingoGame::PreRewardsScoreShownNotice;
using Project::BingoGame::RoomStateData;
using Project::GameUI::ActivateBoosterNotice;
using namespace Project::UI::Game;

// Adds nothing to PlayerProxy; it gives the fixture a player that it can create and whose level
// the phone case sets.
class PanelPlayer : public Engine::Users::PlayerProxy {};

// A case opens one of three panel templates with its mediator, sends game notices through the
// facade and then reads the texts, the icon colours and the notices that the spy recorded. The
// model and the player are registered before the panel opens, so a case can prepare them first and
// check what registration makes of them. Open clears the spy at its end, which leaves the case
// with the notices that it causes itself.
class RoundInfoPanelTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto localization = std::make_shared<Platform::Localization::ResourceLocalizationComponent>();
        // One term is enough: the counter fills {AMOUNT}, so two bingos left are expected to read
        // "2 bingos left".
        localization->SetLanguage("en", {{"bingosLeft", "{AMOUNT} bingos left"}});
        (void)localization->SetCurrentLanguage("en");
        // The slot is static and thus shared by the tests in the process, which is why TearDown
        // empties it again.
        Platform::Localization::LocalizationSlot::Set(localization);
        for (auto* asset :
             {&UIComponentAssetConfig::RoundInfoPanel(), &UIComponentAssetConfig::RoundInfoPanelMobile(),
              &UIComponentAssetConfig::RoundInfoPanelMobileGame()}) {
            // These templates are found under "Components/", and each tree is then filed under the
            // address of its asset config, the same one that Open is given.
            auto tree = Platform::UI::TemplateRegistry::Shared().Find("Components/" + asset->Name);
            ASSERT_TRUE(tree) << asset->Name;
            provider->sources[asset] = tree;
            store->stored[asset] = std::any(tree);
        }
        // Registered under its concrete type, and kept here so that a case can fill the booster
        // list before registration reads it.
        model = std::make_shared<Project::BingoGame::RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
        player = std::make_shared<PanelPlayer>();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        // The spy is told each notice's payload type, and On has to be called with the same type
        // to read the notices back.
        spy.Bind<std::shared_ptr<ActivateBoosterNotice>>(
            *facade, BingoGameNoticeKey::ShowActivateBoosterAnimationResult);
        spy.Bind<PreRewardsScoreShownNotice>(*facade, PreRewardsNoticeKey::ScoreShownResult);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
        spy.Bind<Engine::UI::UIComponentNotice>(*facade, UINoticeKey::ShowUIComponent);
        spy.Bind<Project::GameUI::ShowHintNotice>(*facade, Project::UI::ProjectUINoticeKey::ShowHint);
        spy.Bind<const UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    }
    void TearDown() override {
        // Empties the slot before the base fixture is torn down, so the localization of this test
        // does not reach the next one.
        Platform::Localization::LocalizationSlot::Set(nullptr);
        UIFixture::TearDown();
    }

    // Each call builds a new config and destroys the previous one, so a shown panel has to be
    // hidden before the next Open. The mediator is the template parameter, while the view is
    // fetched by its base class for all three screens.
    template <class TMediator>
    RoundInfoPanelBehaviour& Open(const Engine::Assets::AssetConfigBase& asset) {
        config = std::make_unique<TestComponentConfig>(
            ExtensionClass::Of<Engine::UI::UIComponentExtension<TMediator>>(), &asset,
            &SceneLayerConfig::Primary());
        Show(*config);
        object = Platform::UI::FindElement(engine, asset.Name).object;
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions can be used only in
        // functions that return void.
        EXPECT_TRUE(object);
        view = object ? object->GetComponent<RoundInfoPanelBehaviour>() : nullptr;
        EXPECT_TRUE(view);
        // Registration may send notices of its own; dropping them lets a case compare exact lists
        // and counts.
        spy.Clear();
        return *view;
    }
    RoundInfoPanelBehaviour& OpenDesktop() {
        return Open<RoundInfoPanelMediator<>>(UIComponentAssetConfig::RoundInfoPanel());
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const { return object->Find(path); }
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->VisibleText() : "<none>";
    }
    // Judged by the red channel alone: exactly 1 counts as lit, and a greyed icon has to have a
    // lower value.
    bool Lit(const std::string& icon) const {
        return Part(icon)->GetComponent<Platform::UI::Image>()->GetColor().r == 1.0f;
    }
    // Users and cards are fixed at 7 and 4, while the bingos left follow from stop minus claimed.
    // Leaving out the last argument sends an empty booster list, which is a case of its own for
    // the icons.
    void Room(int stop, int claimed, std::vector<BoosterType> activated = {}) {
        auto data = std::make_shared<RoomStateData>();
        data->BingoCountToStopRound = stop;
        data->BingoCount = claimed;
        data->UsersCount = 7;
        data->CardsCount = 4;
        *data->ActivatedBoosters = std::move(activated);
        facade->SendNotice(BingoGameNoticeKey::RoomStateUpdated, data);
    }
    // Sent as a shared array, the whole list at once; the panel takes it as the full set of lit
    // boosters and not as an addition.
    void Boosters(BoosterArray boosters) {
        facade->SendNotice(BingoGameNoticeKey::ShowBoosterInRoundInfo,
                           std::make_shared<BoosterArray>(std::move(boosters)));
    }
    // Uses the project's own conversion on the part's rect, so the expected placement has the same
    // form as the one that the panel answers with.
    Project::Utils::TransformData PlacementOf(const std::string& path) const {
        return Project::Utils::TransformUtil::Convert(*Platform::UI::RectOf(*Part(path)));
    }

    std::shared_ptr<Project::BingoGame::RoomStateProxy> model;
    std::shared_ptr<PanelPlayer> player;
    std::unique_ptr<TestComponentConfig> config;
    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<RoundInfoPanelBehaviour> view;
};

// The bingos left are 3 to stop minus 1 claimed, so 2. The count is right as soon as the notice
// returns, while the text is written later and needs frames to pass.
TEST_F(RoundInfoPanelTest, TheRoomStateWritesTheCountersAndTheRoundOverStepHidesTheBingosLeft) {
    OpenDesktop();
    EXPECT_FALSE(Part("TxtNextRoundIn")->IsActiveSelf()) << "registration shows no bingos left";
    Room(3, 1);
    EXPECT_EQ(TextOf("TxtUsersCount"), "7");
    EXPECT_EQ(TextOf("TxtCardsCount"), "4");
    EXPECT_TRUE(Part("TxtNextRoundIn")->IsActiveSelf());
    ASSERT_NE(view->BingoLeft(), nullptr);
    EXPECT_EQ(view->BingoLeft()->Count(), 2);
    Frames(12);  // the counter writes its value a second later
    EXPECT_EQ(TextOf("BingoLeft/TxtBingosLeft"), "2 bingos left");

    // The notice sets the count to 0 and hides both the caption and the counter within the send;
    // no frames run before the checks.
    facade->SendNotice(PreRewardsNoticeKey::ShowRoundOver);
    EXPECT_EQ(view->BingoLeft()->Count(), 0);
    EXPECT_FALSE(Part("TxtNextRoundIn")->IsActiveSelf());
    EXPECT_FALSE(Part("BingoLeft")->IsActiveSelf());

    // The amount carries an "x" in front and the payoff does not, while zero and negative values
    // give dashes in both.
    struct Case {
        int value;
        const char* amount;
        const char* payoff;
    };
    // The values run in this order on one open panel: -1 follows 3, so the dashes have to replace
    // a number already shown, and 150 has to replace the dashes again.
    for (const auto& c :
         {Case{0, "--", "--"}, Case{3, "x3", "3"}, Case{-1, "--", "--"}, Case{150, "x150", "150"}}) {
        facade->SendNotice(BingoGameNoticeKey::RubyAmountChanged, std::int32_t{c.value});
        facade->SendNotice(BingoGameNoticeKey::RubyPayoffChanged, std::int32_t{c.value});
        EXPECT_EQ(TextOf("TxtRubyAmount"), c.amount) << c.value;
        EXPECT_EQ(TextOf("TxtRubyPayoff"), c.payoff) << c.value;
    }
}

// The model's list has to be filled before the panel opens, since it is registration that is
// expected to show it.
TEST_F(RoundInfoPanelTest, OnlyShowBoosterInRoundInfoLightsTheIconsAndAnEmptyRoomListGreysThem) {
    *model->ActivatedBoosters() = {BoosterType::DoublePayout};
    OpenDesktop();
    EXPECT_TRUE(Lit("IconDoublePayout")) << "registration shows the model's boosters";
    EXPECT_FALSE(Lit("IconDoubleXp"));

    // Two gift boxes give a count of 2, and the StarXp in the list does not add to it.
    // DoublePayout is not listed, so its icon goes grey although registration had lit it.
    Boosters({BoosterType::GiftBox, BoosterType::GiftBox, BoosterType::DoubleXp, BoosterType::StarXp});
    EXPECT_TRUE(Lit("IconGiftBox"));
    EXPECT_TRUE(Lit("IconDoubleXp"));
    EXPECT_FALSE(Lit("IconDoublePayout"));
    EXPECT_EQ(view->GiftBoxCount(), 2);
    EXPECT_TRUE(Part("GiftBoxCounter")->IsActiveSelf());
    EXPECT_EQ(TextOf("GiftBoxCounter/TxtGiftBoxCount"), "2");

    // Also shows that a list with something in it leaves the icons as they were, since the gift
    // box stays lit.
    Room(3, 0, {BoosterType::DoublePayout});  // a listed booster is not shown from the room state
    EXPECT_TRUE(Lit("IconGiftBox"));
    EXPECT_FALSE(Lit("IconDoublePayout"));
    Room(3, 0);  // an empty list greys every icon and hides the counter
    for (const char* icon : {"IconGiftBox", "IconDoubleXp", "IconDoublePayout"})
        EXPECT_FALSE(Lit(icon)) << icon;
    EXPECT_FALSE(Part("GiftBoxCounter")->IsActiveSelf());
}

// The answers are read straight after SendNotice with no frame in between, so the panel has to
// send them from within its handler. Whoever asks can then use the target at once.
TEST_F(RoundInfoPanelTest, FlyingEffectsAreAnsweredWithinTheSendWithTheIconsAndThePayoffText) {
    OpenDesktop();
    struct Case {
        BoosterType type;
        const char* target;
    };
    // StarXp has no target of its own here and flies to the gift box icon; the other four go to
    // the icon of their own name.
    for (const auto& c : {Case{BoosterType::StarXp, "IconGiftBox"}, Case{BoosterType::GiftBox, "IconGiftBox"},
                          Case{BoosterType::DoublePayout, "IconDoublePayout"},
                          Case{BoosterType::DoubleXp, "IconDoubleXp"}, Case{BoosterType::Ruby, "IconRuby"}}) {
        SCOPED_TRACE(c.target);
        spy.Clear();
        facade->SendNotice(BingoGameNoticeKey::ShowActivateBoosterAnimation,
                           std::make_shared<ActivateBoosterNotice>(42, 7, c.type));
        const auto answers = spy.On<std::shared_ptr<ActivateBoosterNotice>>(
            BingoGameNoticeKey::ShowActivateBoosterAnimationResult);
        ASSERT_EQ(answers.size(), 1u);
        // The card, the cell and the type have to come back as they were sent, so that the asker
        // can match the answer to its effect.
        EXPECT_EQ(answers[0]->CardId(), 42);
        EXPECT_EQ(answers[0]->CellId(), 7);
        EXPECT_EQ(answers[0]->GetBoosterType(), c.type);
        EXPECT_EQ(answers[0]->TargetTransformData(), PlacementOf(c.target));
    }
    // Guards the comparisons above: if the parts all had one placement, a wrong target would pass
    // unnoticed.
    EXPECT_NE(PlacementOf("IconGiftBox"), PlacementOf("IconRuby"));

    spy.Clear();
    // Two flags are set and IsNoMisses is left as it is, so an answer that set all the flags or
    // lost one would fail.
    PreRewardsScoreShownNotice scores;
    scores.IsDoubleXp = true;
    scores.IsSingleCard = true;
    // Both maps have a key of -1 beside 10, and its entry has to pass through unchanged like the
    // other.
    scores.Scores = {{10, 120}, {-1, 40}};
    scores.Order = {{10, 1}, {-1, 0}};
    facade->SendNotice(PreRewardsNoticeKey::ScoreShown, scores);
    const auto results = spy.On<PreRewardsScoreShownNotice>(PreRewardsNoticeKey::ScoreShownResult);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].IsDoubleXp);
    EXPECT_FALSE(results[0].IsNoMisses);
    EXPECT_TRUE(results[0].IsSingleCard);
    EXPECT_EQ(results[0].Scores, scores.Scores);
    EXPECT_EQ(results[0].Order, scores.Order);
    EXPECT_EQ(results[0].DoubleXPTargetTransformData, PlacementOf("IconDoubleXp"));
    // The rubies of the score fly to the payoff text, not to the ruby icon that the ruby booster
    // above is sent to.
    EXPECT_EQ(results[0].RubyTargetTransformData, PlacementOf("TxtRubyPayoff"));
}

// The recorded keys are compared as a whole list, so the click sound has to come before the popup
// and no other bound notice may be sent.
TEST_F(RoundInfoPanelTest, PatternsOpensAtItsMainTabAfterTheClickAndRemovalUnhooksThePanel) {
    OpenDesktop();
    Part("BtnPatterns")->GetComponent<Platform::UI::Button>()->OnPointerClick({});
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"AudioNoticeKey.Request", "UINoticeKey.ShowPopupAtTab"}));
    EXPECT_EQ(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).at(0).Config,
              &Project::Audio::SoundConfig::Click());
    const auto tab = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab).at(0);
    // Configs are compared by address: the notice has to carry the shared Patterns config itself.
    EXPECT_EQ(tab.Config, &Project::UI::TabbedPopupConfig::Patterns());
    EXPECT_EQ(tab.TabName, "0");

    // The panel is taken down over several frames, so they have to run before the extension can be
    // expected to be gone.
    Hide(*config);
    Frames(30);
    EXPECT_FALSE(Installed<Engine::UI::UIComponentExtension<RoundInfoPanelMediator<>>>());
    spy.Clear();
    // Both notices were handled by the open panel. After removal the room state has to pass
    // without a handler touching the old view, and the booster effect has to stay unanswered.
    Room(3, 1);
    facade->SendNotice(BingoGameNoticeKey::ShowActivateBoosterAnimation,
                       std::make_shared<ActivateBoosterNotice>(1, 1, BoosterType::GiftBox));
    EXPECT_TRUE(
        spy.On<std::shared_ptr<ActivateBoosterNotice>>(BingoGameNoticeKey::ShowActivateBoosterAnimationResult)
            .empty());
}

// Runs both phone screens at levels 1 and 2, the last locked level and the first open one. The
// button and its hint area are opposites: one of them is active and the other is not.
TEST_F(RoundInfoPanelTest, OnPhonesTheChatButtonOpensFromLevelTwoAndBelowItsHintAreaAsks) {
    struct Case {
        bool game;
        int level;
    };
    for (const auto& c : {Case{false, 1}, Case{false, 2}, Case{true, 1}, Case{true, 2}}) {
        SCOPED_TRACE(std::string(c.game ? "game" : "choose cards") + " at level " + std::to_string(c.level));
        // Set before Open, so that registration already finds the level that the case is about.
        player->SetLevel(c.level);
        auto& panel =
            c.game
                ? Open<RoundInfoPanelMobileGameMediator>(UIComponentAssetConfig::RoundInfoPanelMobileGame())
                : Open<RoundInfoPanelMobileMediator>(UIComponentAssetConfig::RoundInfoPanelMobile());
        // A cast to a reference throws std::bad_cast on a mismatch, so a panel without the chat
        // part fails here and not later through a bad pointer.
        auto& chat = dynamic_cast<RoundInfoPanelChatBehaviour&>(panel);
        EXPECT_EQ(chat.IsBtnChatInteractable(), c.level >= 2);
        auto area = Part("BtnChat/HintArea")->GetComponent<Project::UI::HintAreaBehaviour>();
        ASSERT_NE(area, nullptr);
        // The area that the view holds and the one found in the tree have to be one object, or the
        // taps below would go to an area that the panel does not control.
        EXPECT_EQ(chat.GetHintAreaBehaviour(), area.get());
        EXPECT_EQ(area->IsEnabled(), c.level < 2);
        EXPECT_EQ(area->MessageTerm(), "UnlockFromLevel2");

        // A press followed by leaving the area: the press asks for the hint and the exit asks for
        // its removal.
        area->OnPointerDown({});
        area->OnPointerExit({});
        const auto hints = spy.On<Project::GameUI::ShowHintNotice>(Project::UI::ProjectUINoticeKey::ShowHint);
        ASSERT_EQ(hints.size(), c.level < 2 ? 1u : 0u);
        if (!hints.empty()) {
            EXPECT_EQ(hints[0].Message(), "UnlockFromLevel2");
        }
        // Expected at both levels, even at level 2 where no hint was shown: leaving the area is
        // not gated by the level.
        EXPECT_EQ(spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent),
                  std::vector<const UIComponentConfigBase*>{&Project::UI::UIComponentConfig::Hint()});

        spy.Clear();
        Part("BtnChat")->GetComponent<Platform::UI::Button>()->OnPointerClick({});
        const auto shown = spy.On<Engine::UI::UIComponentNotice>(UINoticeKey::ShowUIComponent);
        // Of the four rounds just one, the choose cards screen at level 2, opens the chat through
        // this notice.
        if (!c.game && c.level >= 2) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Config, &Project::UI::UIComponentConfig::ChatFullScreen());
        } else {
            EXPECT_TRUE(shown.empty()) << "a locked button, or the game screen's own template action";
        }

        Hide(*config);
        Frames(30);
        // The area was taken as a shared pointer before Hide, so its callbacks can still be read
        // after the panel is gone.
        EXPECT_FALSE(area->PointerEnterAction) << "removal clears the hint callbacks";
        EXPECT_FALSE(area->PointerExitAction);
        spy.Clear();
    }
}

}  // namespace UITest
