// The in-round boosters panel on its shipped template: the charge and its sounds, the
// reservation, automatic use, the level gate, the use and its flights, the best deal and the
// panel's buttons.
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/UITestSupport.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <boost/json.hpp>

namespace UITest {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneLayerConfig;
using Project::Assets::GameAssetConfig;
using Project::BingoGame::BingoGameNoticeKey;
using Project::BingoGame::BoosterType;
using Project::BingoGame::RoomStateData;
using Project::GameUI::ApplyBoosterNotice;
using Engine::Billing::BillingNoticeKey;
using Project::Utils::TransformData;
using namespace Project::UI::Game;
using Sound = Project::Audio::SoundConfig;
using Param = ProjectBoostersPanelAnimatorParameter;

// Opens the boosters panel from its shipped template over real proxies. The tests play the rest of
// the game by sending the notices it listens to, then read the result from the view, its animator
// and the notices the spy recorded.
class BoostersPanelTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        // The same tree goes to the provider and to the store, so the panel and both flight
        // effects resolve to the shipped templates from either place.
        for (auto* asset : {&GameAssetConfig::BoostersPanel(), &GameAssetConfig::BoostersPanelMobile(),
                            &GameAssetConfig::DaubFly(), &GameAssetConfig::InstantFly()}) {
            auto tree = templates.Find("Game/" + asset->Name);
            ASSERT_TRUE(tree) << asset->Name;
            provider->sources[asset] = tree;
            store->stored[asset] = std::any(tree);
        }
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Products::ProductListProxy>(), products);
        // Level 7 lies above the gate at 5, so automatic use is open by default; the gate test
        // lowers the level before it opens the panel.
        player->SetLevel(7);
        // Comparisons of all the recorded keys rely on this list: binding one more notice here can
        // add entries to the exact sequences expected below.
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.BindSimple(*facade, Project::Broker::BrokerApiConfig::ApplyPowerUp().RequestNoticeKey());
        spy.Bind<TutorialStepNotice>(*facade, TutorialNoticeKey::UpdateTutorialStep);
        spy.BindSimple(*facade, BingoGameNoticeKey::UpdateCards);
        spy.Bind<BoosterType>(*facade, BingoGameNoticeKey::ShowUseBoosterAnimationFinished);
        spy.Bind<Engine::Products::ProductDataPtr>(*facade, BillingNoticeKey::Purchase);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
    }
    // Call it after the model, level and products are set, as the tests do, so that the panel
    // starts from them. The last step clears the spy, which keeps notices sent while opening out
    // of the expectations.
    void Open(const Engine::Assets::AssetConfigBase& asset = GameAssetConfig::BoostersPanel()) {
        // Kept in a member because Hide needs the same config that Show was given.
        config = std::make_unique<TestComponentConfig>(
            ExtensionClass::Of<Engine::UI::UIComponentExtension<BoostersPanelMediator>>(), &asset,
            &SceneLayerConfig::Primary());
        Show(*config);
        object = Platform::UI::FindElement(engine, asset.Name).object;
        ASSERT_TRUE(object);
        view = object->GetComponent<BoostersPanelBehaviour>();
        ASSERT_TRUE(view);
        Frames(3);
        spy.Clear();
    }
    // Sends a fresh room state with only the charge filled in. The helper does not write to the
    // model proxy, so what the panel shows comes from the notice.
    void Charge(int charge) {
        auto data = std::make_shared<RoomStateData>();
        data->Charging = charge;
        facade->SendNotice(BingoGameNoticeKey::RoomStateUpdated, data);
    }
    void Reserve(BoosterType type) { facade->SendNotice(BingoGameNoticeKey::BoosterReserved, type); }
    // Returns the configs in the order they were requested. Tests compare addresses, so two sounds
    // match only if they are the same config object.
    std::vector<const Engine::Audio::AudioConfigBase*> Sounds() const {
        std::vector<const Engine::Audio::AudioConfigBase*> sounds;
        for (const auto& n :
             spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request))
            sounds.push_back(n.Config);
        return sounds;
    }
    // Counts the apply requests since the last clear. The spy lists keys as text, so the request
    // key is turned into its text form before the comparison.
    std::size_t Applied() const {
        const auto keys = spy.Keys();
        return static_cast<std::size_t>(
            std::count(keys.begin(), keys.end(),
                       Quillon::NoticeKey(Project::Broker::BrokerApiConfig::ApplyPowerUp().RequestNoticeKey())
                           .ToString()));
    }
    // Looks in the animations layer, where the effects live apart from the panel. The alive check
    // leaves out an element that is destroyed but still listed as a child.
    std::vector<SceneObjectPtr> Flying() const {
        std::vector<SceneObjectPtr> flying;
        for (const auto& child : SceneLayerConfig::AnimationsPrimary().Container()->Children())
            if (child->IsAlive() && (child->Name() == "DaubFly" || child->Name() == "InstantFly"))
                flying.push_back(child);
        return flying;
    }
    // Plays the answer to a used booster, with one placement per target. Targets stand 100 apart
    // from x = 0, so with two of them the second lies at x = 100, the landing point the flight
    // test checks.
    void Result(BoosterType type, int targets) {
        std::vector<TransformData> placements(static_cast<std::size_t>(targets));
        for (int i = 0; i < targets; ++i) {
            placements[static_cast<std::size_t>(i)].Position = {100.0f * static_cast<float>(i), 50, 0};
            placements[static_cast<std::size_t>(i)].LocalScale = {1, 1, 1};
        }
        facade->SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimationResult,
                           ApplyBoosterNotice(type, std::make_shared<Project::GameUI::TargetCellMap>(),
                                              std::make_shared<std::vector<TransformData>>(placements)));
    }
    // Fills the list with booster packs of the "kassa" group that differ in code and price only.
    void Products(std::initializer_list<std::pair<const char*, double>> packs) {
        for (const auto& [code, price] : packs) {
            Engine::Products::ProductData plain;
            plain.Code = code;
            plain.Total = plain.Amount = 12500;
            plain.Type = "boosters";
            plain.Group = "kassa";
            plain.Price = static_cast<float>(price);
            plain.Currency = "USD";
            auto pack = std::make_shared<Project::Products::ProductBoostersData>(plain);
            pack->Boosters["single_daub"] = {0, "single_daub", 3};
            products->SetData(code, pack);
        }
        // A decoy: at 0.50 it is cheaper than the packs the tests add and shares their group, but
        // its type is not "boosters". A search by group and price alone would pick it.
        auto tickets = std::make_shared<Engine::Products::ProductData>();
        tickets->Code = "credits_pack";
        tickets->Type = "credits";
        tickets->Group = "kassa";
        tickets->Price = 0.5f;
        products->SetData("credits_pack", tickets);
    }
    void Click(const std::string& path) { object->Find(path)->GetComponent<Platform::UI::Button>()->Click(); }

    // The proxies exist before SetUp, so a test can change them before it opens the panel.
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player =
        std::make_shared<Project::Users::ProjectPlayerProxy>();
    std::shared_ptr<Project::BingoGame::RoomStateProxy> model =
        std::make_shared<Project::BingoGame::RoomStateProxy>();
    std::shared_ptr<Engine::Products::ProductListProxy> products =
        std::make_shared<Engine::Products::ProductListProxy>();
    std::unique_ptr<TestComponentConfig> config;
    SceneObjectPtr object;
    std::shared_ptr<BoostersPanelBehaviour> view;
};

TEST_F(BoostersPanelTest, ChargesSoundOnlyWhenTheyChangeAndOnlyZeroToThreeCount) {
    Open();
    // Traced: 0 is silent because it matches the starting charge, 1 and 2 sound as charging, 3 as
    // ready, and the second 3 is no change. 7 and -1 lie outside 0 to 3 and are ignored, so the
    // stars stay at 3.
    for (int charge : {0, 1, 2, 3, 3, 7, -1}) Charge(charge);
    EXPECT_EQ(Sounds(), (std::vector<const Engine::Audio::AudioConfigBase*>{
                            &Sound::BoosterCharging(), &Sound::BoosterCharging(), &Sound::BoosterReady()}));
    EXPECT_EQ(view->PanelAnimator()->GetInteger(Param::Stars), 3);
    EXPECT_FALSE(view->IsLocked());
    EXPECT_TRUE(view->AutoUsePanel()->IsActiveSelf());
    // After a use the charge drops to 0, which sounds as charging.
    spy.Clear();
    Charge(0);
    EXPECT_EQ(Sounds(), std::vector<const Engine::Audio::AudioConfigBase*>{&Sound::BoosterCharging()});
    EXPECT_EQ(view->PanelAnimator()->GetInteger(Param::BoosterInfo), BoostersPanelBehaviour::WaitBooster);
}

TEST_F(BoostersPanelTest, AReservationCountsOnlyOnceTheShownChargeIsFull) {
    Open();
    Charge(2);
    // At charge 2 the reservation leaves no trace: the animator still waits, the ready panel stays
    // hidden and no hint goes out.
    Reserve(BoosterType::DoubleDaub);
    EXPECT_EQ(view->PanelAnimator()->GetInteger(Param::BoosterInfo), BoostersPanelBehaviour::WaitBooster);
    EXPECT_FALSE(view->BoosterReadyPanel()->IsActiveSelf());
    EXPECT_TRUE(spy.On<TutorialStepNotice>(TutorialNoticeKey::UpdateTutorialStep).empty());

    Charge(3);
    // The same reservation, sent again once the charge shows 3, is the one that counts.
    Reserve(BoosterType::DoubleDaub);
    EXPECT_EQ(view->PanelAnimator()->GetInteger(Param::BoosterInfo), BoostersPanelBehaviour::HasBooster);
    EXPECT_TRUE(view->BoosterReadyPanel()->IsActiveSelf());
    EXPECT_EQ(view->BoosterImage()->Sprite(), "BoosterDoubleDaub");
    const auto steps = spy.On<TutorialStepNotice>(TutorialNoticeKey::UpdateTutorialStep);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0].Show);
    EXPECT_EQ(steps[0].StepCode, TutorialStepCode::Booster);
    EXPECT_EQ(Applied(), 0u);  // automatic use is off

    // None: nothing to reserve.
    spy.Clear();
    // With a full charge, None is still an answer: it moves the animator to NoBoosters, hides the
    // automatic-use switch and takes the hint back.
    Reserve(BoosterType::None);
    EXPECT_EQ(view->PanelAnimator()->GetInteger(Param::BoosterInfo), BoostersPanelBehaviour::NoBoosters);
    EXPECT_FALSE(view->AutoUsePanel()->IsActiveSelf());
    const auto hidden = spy.On<TutorialStepNotice>(TutorialNoticeKey::UpdateTutorialStep);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_FALSE(hidden[0].Show);
    EXPECT_EQ(hidden[0].StepCode, TutorialStepCode::Booster);
}

// The "tap it" hint goes as soon as the charge falls below full (the booster was used), not at
// the round's end; a charge that only climbs sends no hint at all.
TEST_F(BoostersPanelTest, TheBoosterHintHidesWhenTheChargeFallsBelowFull) {
    Open();
    Charge(1);
    Charge(2);
    EXPECT_TRUE(spy.On<TutorialStepNotice>(TutorialNoticeKey::UpdateTutorialStep).empty());
    Charge(3);
    Reserve(BoosterType::SingleDaub);
    // Drops the notice that showed the hint, so the single step expected next can only be the one
    // that hides it.
    spy.Clear();
    Charge(0);
    const auto steps = spy.On<TutorialStepNotice>(TutorialNoticeKey::UpdateTutorialStep);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FALSE(steps[0].Show);
    EXPECT_EQ(steps[0].StepCode, TutorialStepCode::Booster);
    spy.Clear();
    // Going from 0 to 1 is a climb that stays below full, so the hint is not hidden a second time.
    Charge(1);
    EXPECT_TRUE(spy.On<TutorialStepNotice>(TutorialNoticeKey::UpdateTutorialStep).empty());
}

TEST_F(BoostersPanelTest, AutomaticUseAppliesOnceOneAndAHalfSecondsLater) {
    model->SetAutoUseBoosters(true);
    Open();
    EXPECT_TRUE(view->AutoUseToggle()->IsOn());
    Charge(3);
    Reserve(BoosterType::SingleDaub);
    engine.Step(1.0);
    // At 1.4 s nothing has been sent and at 1.6 s one request has. Had this repeat restarted the
    // delay, the use would not be due before 2.5 s and the count at 1.6 s would still be 0.
    Reserve(BoosterType::SingleDaub);  // the next replies repeat the reservation
    engine.Step(0.4);
    EXPECT_EQ(Applied(), 0u);
    engine.Step(0.2);
    EXPECT_EQ(Applied(), 1u);
    // The charge was spent by the automatic use, so another reservation starts no new delay.
    Reserve(BoosterType::SingleDaub);
    Frames(30);
    EXPECT_EQ(Applied(), 1u);  // locked until the charge is full again
    EXPECT_TRUE(view->IsLocked());
    // No room state with a lower charge has been sent since, so the panel itself puts its stars
    // back to 0 when it uses the booster.
    EXPECT_EQ(view->PanelAnimator()->GetInteger(Param::Stars), 0);
}

TEST_F(BoostersPanelTest, BelowLevelFiveTheSwitchIsOffAndOnlyHints) {
    // Both values are set before the panel opens, so it has to settle the conflict between the
    // stored choice and the level while it starts up.
    player->SetLevel(4);
    model->SetAutoUseBoosters(true);
    Open();
    auto* toggle = view->AutoUseToggle();
    auto button = object->Find("AutoUsePanel/AutoUseToggle")->GetComponent<Platform::UI::Button>();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(model->AutoUseBoosters());  // the model keeps the player's choice
    auto* hint = view->GetHintArea();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->IsEnabled());
    EXPECT_EQ(hint->MessageTerm(), "AvailableFromLevel5");

    // Level 5 itself opens the gate. The test leaves the proxy's level at 4, so the panel must act
    // on the number in the notice.
    facade->SendNotice(Engine::Users::PlayerNoticeKey::LevelChanged,
                       Engine::Users::PlayerNotice<std::int32_t>(5, std::nullopt));
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(hint->IsEnabled());
}

TEST_F(BoostersPanelTest, SwitchingAutomaticUseEitherWayUsesAReadyBooster) {
    model->SetAutoUseBoosters(true);
    Open();
    // No reservation is sent: the full charge alone makes the booster ready for the switch to use.
    Charge(3);
    spy.Clear();
    Click("AutoUsePanel/AutoUseToggle");
    EXPECT_FALSE(model->AutoUseBoosters());
    EXPECT_FALSE(view->AutoUseToggle()->IsOn());
    EXPECT_EQ(Sounds(),
              (std::vector<const Engine::Audio::AudioConfigBase*>{&Sound::Click(), &Sound::BoosterAppear()}));
    // The request is there without any engine step, so this use does not wait for the delay of
    // automatic use.
    EXPECT_EQ(Applied(), 1u);
    // Nothing ready: the switch only switches.
    Click("AutoUsePanel/AutoUseToggle");
    EXPECT_TRUE(model->AutoUseBoosters());
    EXPECT_EQ(Applied(), 1u);
}

TEST_F(BoostersPanelTest, APressFliesOneEffectPerTargetThenUpdatesTheCards) {
    Open();
    // A press on the locked panel is dropped, not kept: the later count of exactly one request
    // belongs to the second press.
    Click("BoosterReadyPanel");
    EXPECT_EQ(Applied(), 0u);  // locked before the charge is full
    Charge(3);
    Reserve(BoosterType::DoubleDaub);
    spy.Clear();
    Click("BoosterReadyPanel");
    EXPECT_EQ(Sounds(), std::vector<const Engine::Audio::AudioConfigBase*>{&Sound::BoosterAppear()});
    EXPECT_EQ(Applied(), 1u);

    spy.Clear();
    // The test stands in for the card side here, which reports where the targets are; only then do
    // effects appear.
    Result(BoosterType::DoubleDaub, 2);
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 2u);
    // The second effect is followed because its target, x = 100, differs from the zero position.
    auto rect = Platform::UI::RectOf(*flying[1]);
    EXPECT_FLOAT_EQ(rect->Position().x, Platform::UI::RectOf(*view->BoosterReadyPanel())->Position().x);
    engine.Step(0.05);
    EXPECT_LT(rect->LocalScale.x, 0.5f);  // it grows from 0.2
    // Together with the 0.05 s above this passes the end of the flight, so the effect rests on its
    // target.
    engine.Step(view->AnimFlyDuration());
    EXPECT_FLOAT_EQ(rect->Position().x, 100);
    // The finished notice comes before the card update. The whole list is compared, so one request
    // or sound more would fail the test.
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"BingoGameNoticeKey.ShowUseBoosterAnimationFinished",
                                                    "BingoGameNoticeKey.UpdateCards"}));
    // Landing and clearing are separate steps: the effects stay on their targets and are gone 0.25
    // s later.
    EXPECT_EQ(Flying().size(), 2u);
    engine.Step(0.25);
    EXPECT_TRUE(Flying().empty());

    // A kind without a flight updates the cards at once.
    spy.Clear();
    // Three targets yet no effect, and the finished notice is missing too; it goes with the
    // flights only.
    Result(BoosterType::ColumnDaub, 3);
    EXPECT_EQ(spy.Keys(), std::vector<std::string>{"BingoGameNoticeKey.UpdateCards"});
    EXPECT_TRUE(Flying().empty());
}

TEST_F(BoostersPanelTest, EachFlightClearsItsOwnElementsAndCancelClearsThemAll) {
    Open();
    // No charge or reservation is needed here, since the flight starts from the result notice
    // alone.
    Result(BoosterType::SingleDaub, 1);
    const auto first = Flying();
    engine.Step(0.3);
    Result(BoosterType::InstantWin, 2);
    ASSERT_EQ(Flying().size(), 3u);
    // The first flight lands and clears: only its own element goes.
    engine.Step(view->AnimFlyDuration() - 0.3 + 0.25);
    EXPECT_FALSE(first[0]->IsAlive());
    auto second = Flying();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->Name(), "InstantFly");

    // The elements are gone as soon as the notice returns, without an engine step.
    facade->SendNotice(BingoGameNoticeKey::CancelAnimations);
    EXPECT_TRUE(Flying().empty());
    spy.Clear();
    Frames(20);
    EXPECT_TRUE(spy.Keys().empty());  // a cancelled flight reports nothing

    // Removal takes the flights with it.
    Result(BoosterType::SingleDaub, 2);
    // Hidden in mid-flight: the effects hang in another layer, so they do not vanish just because
    // the panel does.
    Hide(*config);
    Frames(5);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(BoostersPanelTest, TheRoundOverResetsTheAnimatorAndHidesTheLights) {
    Open();
    Charge(3);
    EXPECT_TRUE(view->Lights()->IsActiveSelf());
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowRoundOver);
    EXPECT_EQ(view->PanelAnimator()->GetInteger(Param::Stars), 0);
    EXPECT_EQ(view->PanelAnimator()->GetInteger(Param::BoosterInfo), BoostersPanelBehaviour::WaitBooster);
    EXPECT_FALSE(view->Lights()->IsActiveSelf());
    // The parameters change at once, but the animator moves to its new state only when the engine
    // steps.
    engine.Step(0.02);
    EXPECT_EQ(view->PanelAnimator()->CurrentState(), "Reset");
}

TEST_F(BoostersPanelTest, TheBestDealIsTheCheapestKassaPackAndItsButtonBuysIt) {
    // The cheapest pack stands in the middle, so neither the first nor the last entry passes by
    // luck.
    Products({{"pack_a", 4.99}, {"pack_b", 1.99}, {"pack_c", 9.99}});
    Open();
    EXPECT_EQ(view->BestDealAmount()->VisibleText(), "12,500");
    EXPECT_EQ(view->BestDealPrice()->VisibleText(), "1.99 USD");
    Click("BtnBestDeal");
    const auto bought = spy.On<Engine::Products::ProductDataPtr>(BillingNoticeKey::Purchase);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]->Code, "pack_b");
    EXPECT_FLOAT_EQ(bought[0]->Price, 1.99f);
    EXPECT_EQ(Sounds(), std::vector<const Engine::Audio::AudioConfigBase*>{&Sound::Click()});
}

TEST_F(BoostersPanelTest, WithoutProductsTheBestDealKeepsItsTextsAndBuysNothing) {
    Open();
    // Whatever the template holds is read first and compared after the press, so the test does not
    // depend on its wording.
    const std::string shown = view->BestDealAmount()->VisibleText();
    EXPECT_TRUE(view->BestDealProductCode().empty());
    Click("BtnBestDeal");
    EXPECT_TRUE(spy.On<Engine::Products::ProductDataPtr>(BillingNoticeKey::Purchase).empty());
    EXPECT_EQ(view->BestDealAmount()->VisibleText(), shown);
}

TEST_F(BoostersPanelTest, TheShopAndInfoButtonsOpenTheirBoosterTabs) {
    Open();
    Click("BtnBuyBoosters");
    // Both buttons open a popup at a named tab, and the order of the presses fixes the order of
    // the records.
    Click("BtnInfoBoosters");
    const auto tabs = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].Config, &Project::UI::TabbedPopupConfig::Shop());
    EXPECT_EQ(tabs[0].TabName, "Boosters");
    EXPECT_EQ(tabs[1].Config, &Project::UI::TabbedPopupConfig::Patterns());
    EXPECT_EQ(tabs[1].TabName, "1");
}

TEST_F(BoostersPanelTest, TheCountAndTheNoBoostersMarkFollowTheCount) {
    Open(GameAssetConfig::BoostersPanelMobile());
    EXPECT_EQ(view->BoostersNum()->VisibleText(), "0");
    EXPECT_TRUE(view->NoBoostersObject()->IsActiveSelf());
    // The mark shows for counts of 0 and below, while the number is printed as it comes, so -2
    // reads "-2". The count travels in the notice; the proxy is not changed.
    for (const auto& [count, marked] :
         std::vector<std::pair<int, bool>>{{3, false}, {5, false}, {0, true}, {-2, true}}) {
        facade->SendNotice(Project::Users::ProjectPlayerNoticeKey::BoosterCountChanged,
                           Engine::Users::PlayerNotice<std::int32_t>(count, std::nullopt));
        EXPECT_EQ(view->BoostersNum()->VisibleText(), std::to_string(count));
        EXPECT_EQ(view->NoBoostersObject()->IsActiveSelf(), marked) << count;
    }
}

}  // namespace UITest
