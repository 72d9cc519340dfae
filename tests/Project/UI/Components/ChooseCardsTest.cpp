// The choose-cards panel on its packaged template over the game's UI: buying through the broker
// check, prices and payoffs by bet, the room-state table with its countdown voices, the tips, the
// shop and ruby buttons, the full-screen buttons, the tutorial mode and the quest sticker.
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Platform/Localization/Localization.h"
#include "Platform/Scene/AlphaGroup.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/BingoGame/Impl/Controller/DaubCommands.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Rooms/API/RoomListProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Components/ChooseCardsViews.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Project/UI/ProjectUITestWorld.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ChooseCardsTest {

using namespace Project::BingoGame;
using Engine::Audio::RequestAudioNotice;
using Project::UI::ChooseCardsBehaviour;
using Project::UI::ChooseCardsState;
using Quillon::NoticeKey;
using namespace ProjectUITest;

// Drives the choose-cards panel by clicks and by notices on the facade, and reads the outcome from
// the panel's parts, the models and the notices a spy recorded. The fixture registers a hall, a
// room with payoffs, the room state and a player; a test adjusts these first and then calls Open,
// which shows the panel and empties the spy. Server replies are sent by hand as response notices,
// so each test decides when they arrive and in what order.
const NoticeKey kAudio(Engine::Audio::AudioNoticeKey::Request);
const NoticeKey kBrokerState(Project::GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey());
const NoticeKey kLogOut(Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey());
const NoticeKey kLogOutReply(Project::Broker::BrokerApiConfig::LogOut().ResponseNoticeKey());
const NoticeKey kCardsReply(Project::Broker::BrokerApiConfig::GetCards().ResponseNoticeKey());

// The quest feature's answer to the condition query, as the test sets it.
Project::Quests::QuestList gActive;
// Writes the answer into the query itself, which sender and command share by pointer. The command
// is bound by type and not as an instance, so it takes its list from the global gActive.
class FakeQuestConditions
    : public Quillon::Patterns::CustomCommand<std::shared_ptr<Project::Quests::QuestConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Project::Quests::QuestConditionNotice>& query) override {
        query->ActiveList = gActive;
    }
};

// The trigger decides the sticker's title: "rounds" leads to quest_rounds_title and "bingo" to
// quest_bingo_title. The target becomes both the {AMOUNT} in that title and the second number of
// the progress text.
Project::Quests::QuestData Quest(std::int32_t id, std::string trigger, std::int32_t target) {
    Project::Quests::QuestData quest;
    quest.Id = id;
    quest.TriggerType = std::move(trigger);
    quest.TriggerValue = target;
    return quest;
}

// The id has to match that of an active quest, since the sticker stays hidden for a quest without
// a progress record.
Project::Users::ProjectPlayerQuestData QuestProgress(std::int32_t id, std::int32_t value) {
    Project::Users::ProjectPlayerQuestData progress;
    progress.QuestId = id;
    progress.Value = value;
    return progress;
}

class ChooseCards : public ProjectUITest::World {
protected:
    void SetUp() override {
        World::SetUp();
        // The list is global and outlives a test, so quests left by the test before would
        // otherwise show up here.
        gActive.clear();
        // The hall code matches the one given to the model, and the hall's RoomType matches the
        // Type of the room registered below. Keep them in step when changing one.
        auto halls = std::make_shared<Project::Halls::HallListProxy>();
        Project::Halls::HallData hall;
        hall.Code = "meadow";
        hall.RoomType = "classic";
        // With this base a price is 100 times the cards times the bet: two cards at bet 3 cost
        // 600.
        hall.Settings.CardBasePrice = 100;
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Halls::HallListProxy>(), halls);
        halls->SetData("meadow", hall);
        auto rooms = std::make_shared<Project::Rooms::RoomListProxy>();
        Project::Rooms::RoomData room;
        room.Id = 1;
        room.Type = "classic";
        // Rows are keyed by bet. Bet 1 fills all five fields, bet 2 only two of them, and the
        // higher bets have no row, which gives the tests a full, a short and a missing row.
        room.Settings.RubyPayoffs =
            std::make_shared<Project::Rooms::RubyPayoffTable>(Project::Rooms::RubyPayoffTable{
                {1, std::vector<std::int32_t>{1, 2, 3, 4, 5}}, {2, std::vector<std::int32_t>{2, 4}}});
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Rooms::RoomListProxy>(), rooms);
        rooms->SetData(1, room);
        model = std::make_shared<RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<RoomStateProxy>(), model);
        model->SetHallCode("meadow");
        player = std::make_shared<Project::Users::ProjectPlayerProxy>();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        // Room lists the player under this same id; with a different one the panel would not find
        // the player in the user list.
        player->SetExternalId("me-1");
        player->SetBrokerId(7);
        // Level 5 and three bingos keep the level gate and the tutorial out of the way. Tests that
        // want either one lower the value before they call Open.
        player->SetLevel(5);
        player->SetBingoCount(3);
        facade->BindCommand<FakeQuestConditions>(Project::Quests::QuestNoticeKey::CheckQuestConditions);
        // A check that the spy is empty covers just the keys bound here and in the test. The
        // replies that tests send themselves are not among them.
        spy.Bind<RequestAudioNotice>(*facade, kAudio);
        spy.Bind<std::int32_t>(*facade, kBrokerState);
        spy.Bind<std::int32_t>(*facade, BingoGameNoticeKey::BuyCards);
        spy.Bind<bool>(*facade, kLogOut);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
        spy.BindSimple(*facade, Engine::FullScreen::FullScreenNoticeKey::ToggleFullScreenMode);
        spy.Bind<Project::UI::Game::TutorialStepNotice>(
            *facade, Project::UI::Game::TutorialNoticeKey::UpdateTutorialStep);
    }

    // Shows the panel, gives it five frames and clears the spy, so notices from opening do not
    // count in a test's expectations. Whatever the panel reads while opening has to be set before
    // the call.
    ChooseCardsBehaviour& Open() {
        facade->SendNotice(UINoticeKey::ShowUIComponent,
                           Engine::UI::UIComponentNotice{&UIComponentConfig::ChooseCards(), nullptr});
        Frames(5);
        auto found = Platform::UI::FindElement(engine, "ChooseCards");
        EXPECT_TRUE(found.object) << found.error;
        view = found.object->GetComponent<ChooseCardsBehaviour>();
        spy.Clear();
        return *view;
    }
    // Paths start at the panel's root. The view is set by Open, so this and the helpers built on
    // it work only after that call.
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        return view->Object()->Find(path);
    }
    std::string TextOf(const std::string& path) const {
        auto object = Part(path);
        auto text = object ? object->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    // Compares the localization term and not the translated text, so most tests need no language
    // loaded.
    std::string TermOf(const std::string& path) const {
        auto object = Part(path);
        auto localize = object ? object->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize && localize->Term() ? *localize->Term() : "<none>";
    }
    // A missing part counts as inactive, so a false result alone does not prove that the part
    // exists.
    bool Active(const std::string& path) const { return Part(path) && Part(path)->IsActiveSelf(); }
    std::vector<std::string> Prices() const {
        std::vector<std::string> prices;
        for (int i = 1; i <= 4; ++i)
            prices.push_back(
                TextOf("PanelChooseCards/CardsLayout/BtnCard" + std::to_string(i) + "/PriceBar/TxtPrice"));
        return prices;
    }
    std::vector<std::string> Payoffs() const {
        std::vector<std::string> texts;
        for (int i = 1; i <= 5; ++i)
            texts.push_back(
                TextOf("PanelRubyAndJackpot/PanelPayoffs/RubyPayoffs/TxtPayoff" + std::to_string(i)));
        return texts;
    }
    std::shared_ptr<Platform::UI::Button> ButtonAt(const std::string& path) const {
        auto object = Part(path);
        return object ? object->GetComponent<Platform::UI::Button>() : nullptr;
    }
    // A room state with `cards` cards, the player listed or not.
    void Room(int cards, bool listed, std::int32_t timeout, bool started = false) {
        auto data = std::make_shared<RoomStateData>();
        // Keys and ids agree and start at 1: two cards get the ids 1 and 2.
        for (int i = 0; i < cards; ++i) (*data->Cards)[i + 1].Id = i + 1;
        if (listed) (*data->UserList)["me-1"] = "";
        data->StartRoundTimeout = timeout;
        data->IsRoundStarted = started;
        // Five bingos end the round and two are made, so the panel should show 5 - 2 = 3
        // remaining.
        data->BingoCountToStopRound = 5;
        data->BingoCount = 2;
        facade->SendNotice(BingoGameNoticeKey::RoomStateUpdated, data);
    }
    // The alpha the screen draws the part with: the product of the alpha groups from it up.
    float DrawnAlpha(const std::string& path) const {
        float alpha = 1;
        // Starts at the button and goes up to the root, skipping disabled groups. Two enabled
        // groups at 0.5 would give 0.25. The path must name a button, since the lookup goes
        // through ButtonAt.
        for (const Platform::SceneObject* o = ButtonAt(path)->Object(); o; o = o->Parent())
            if (auto group = o->GetComponent<Platform::Scene::AlphaGroup>(); group && group->IsEnabled())
                alpha *= group->Alpha();
        return alpha;
    }
    // Returns the config addresses in the order of the requests, so the tests compare sounds by
    // identity and also check their sequence.
    std::vector<const Engine::Audio::AudioConfigBase*> Sounds() const {
        std::vector<const Engine::Audio::AudioConfigBase*> sounds;
        for (const auto& request : spy.On<RequestAudioNotice>(kAudio)) sounds.push_back(request.Config);
        return sounds;
    }
    // Error replies are built with status 200 as well: the panel has to recognise a refusal by the
    // body, not by the HTTP status.
    static Engine::Http::HttpResponsePtr Reply(const std::string& text) {
        return Engine::Http::HttpResponse::FromReply(text, 200, false);
    }

    // The same objects are registered with the facade, so a change made through these pointers is
    // what the panel reads.
    std::shared_ptr<RoomStateProxy> model;
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<ChooseCardsBehaviour> view;
};

TEST_F(ChooseCards, RegistrationFillsPricesAndPayoffsFromTheModelsBetAndShowsTheCardChoice) {
    // Set before opening, so the panel has to take its first bet from the model instead of
    // starting at 1.
    model->SetBet(3);
    Open();
    EXPECT_EQ(Prices(), (std::vector<std::string>{"300", "600", "900", "1200"}));
    EXPECT_EQ(Payoffs(), (std::vector<std::string>{"", "", "", "", ""})) << "bet 3 has no payoff row";
    EXPECT_EQ(TextOf("PanelRubyAndJackpot/PanelBet/TxtBet"), "3");
    EXPECT_EQ(TermOf("TxtTitle"), "selectNumberOfCardsToPlay");
    EXPECT_TRUE(Active("PanelChooseCards"));
    EXPECT_FALSE(Active("PanelTooltips"));
    // The hint area exists and has its message even when the level is high enough; it is only
    // switched off.
    EXPECT_TRUE(view->IncreaseBetHintAreaBehaviour() && !view->IncreaseBetHintAreaBehaviour()->IsEnabled())
        << "level 5 passes the level-2 gate";
    EXPECT_EQ(view->IncreaseBetHintAreaBehaviour()->MessageTerm(), "UnlockFromLevel2");
}

TEST_F(ChooseCards, APointerLeavingABetHintAreaAfterRemovalCallsNothing) {
    // Level 1 is below the gate, so here the hint areas are in use and carry enter and exit
    // actions.
    player->SetLevel(1);
    Open();
    // Holding the areas by shared pointer keeps them alive after the panel is gone, so a late
    // pointer exit can still be played on them.
    std::vector<std::shared_ptr<Project::UI::HintAreaBehaviour>> areas;
    for (const char* path : {"PanelRubyAndJackpot/PanelBet/BtnIncreaseBet",
                             "PanelRubyAndJackpot/PanelBet/BtnDecreaseBet"})
        areas.push_back(Part(path)->GetComponent<Project::UI::HintAreaBehaviour>());
    spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    for (const auto& area : areas) {
        ASSERT_TRUE(area && area->PointerEnterAction && area->PointerExitAction);
        area->OnPointerExit({});
    }
    EXPECT_EQ(spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent).size(), 2u)
        << "while shown, leaving an area hides the hint";

    Hide(UIComponentConfig::ChooseCards());
    Frames(5);
    ASSERT_FALSE(IsShown(UIComponentConfig::ChooseCards()));
    // Drops everything recorded up to the removal, so the last check sees only what the late exits
    // cause.
    spy.Clear();
    for (const auto& area : areas) {
        EXPECT_FALSE(area->PointerEnterAction);
        // A leave action left behind would call the removed mediator (a use after free).
        ASSERT_FALSE(area->PointerExitAction) << "removal leaves an exit action on the area";
        area->OnPointerExit({});
    }
    EXPECT_TRUE(spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent).empty());
}

TEST_F(ChooseCards, TheBetMovesPricesPayoffsAndButtonsWithinOneToFive) {
    Open();
    EXPECT_EQ(Prices(), (std::vector<std::string>{"100", "200", "300", "400"}));
    EXPECT_EQ(Payoffs(), (std::vector<std::string>{"1 XP", "2 XP", "3 XP", "4 XP", "5 XP"}));
    EXPECT_FALSE(ButtonAt("PanelRubyAndJackpot/PanelBet/BtnDecreaseBet")->Interactable());
    EXPECT_LT(DrawnAlpha("PanelRubyAndJackpot/PanelBet/BtnDecreaseBet"), 1.0f) << "a disabled button looks disabled";
    EXPECT_EQ(DrawnAlpha("PanelRubyAndJackpot/PanelBet/BtnIncreaseBet"), 1.0f);
    // At bet 1 the marker BetsDisabled shows; the click to bet 2 below turns BetsEnabled on.
    EXPECT_TRUE(Active("PanelRubyAndJackpot/PanelBet/BetsDisabled"));
    EXPECT_FALSE(Active("PanelRubyAndJackpot/PanelBet/BetsEnabled"));

    ButtonAt("PanelRubyAndJackpot/PanelBet/BtnIncreaseBet")->Click();
    EXPECT_EQ(model->Bet(), 2) << "the next card request carries the bet";
    EXPECT_EQ(Prices(), (std::vector<std::string>{"200", "400", "600", "800"}));
    // The fields held five values at bet 1, so the last three must be emptied and not just left
    // alone.
    EXPECT_EQ(Payoffs(), (std::vector<std::string>{"2 XP", "4 XP", "", "", ""}))
        << "a shorter row leaves the rest empty";
    EXPECT_TRUE(Active("PanelRubyAndJackpot/PanelBet/BetsEnabled"));

    // Starting from bet 2, three clicks reach 5 and the other two must change nothing.
    for (int i = 0; i < 5; ++i) ButtonAt("PanelRubyAndJackpot/PanelBet/BtnIncreaseBet")->Click();
    EXPECT_EQ(model->Bet(), 5);
    EXPECT_EQ(TextOf("PanelRubyAndJackpot/PanelBet/TxtBet"), "5");
    EXPECT_FALSE(ButtonAt("PanelRubyAndJackpot/PanelBet/BtnIncreaseBet")->Interactable());
    EXPECT_TRUE(ButtonAt("PanelRubyAndJackpot/PanelBet/BtnDecreaseBet")->Interactable());
    EXPECT_LT(DrawnAlpha("PanelRubyAndJackpot/PanelBet/BtnIncreaseBet"), 1.0f);
    EXPECT_EQ(DrawnAlpha("PanelRubyAndJackpot/PanelBet/BtnDecreaseBet"), 1.0f);
}

TEST_F(ChooseCards, ACardButtonBuysTheLatestCountOnceTheBrokerIsActive) {
    Open();
    const auto card = [&](int n) {
        ButtonAt("PanelChooseCards/CardsLayout/BtnCard" + std::to_string(n))->Click();
    };
    // The click asks for the broker's state with the player's broker id 7 and buys nothing yet;
    // the purchase waits for the answer.
    card(2);
    EXPECT_EQ(
        Sounds(),
        (std::vector<const Engine::Audio::AudioConfigBase*>{&Project::Audio::SoundConfig::BuyCardClick()}));
    EXPECT_EQ(spy.On<std::int32_t>(kBrokerState), std::vector<std::int32_t>{7});
    // This click replaces the waiting count of 2 with 3. The first "active" buys 3 and uses the
    // count up, so the second one finds nothing left to buy.
    card(3);  // before the reply
    facade->SendNotice(BingoGameNoticeKey::BrokerStateReceived, std::string("active"));
    facade->SendNotice(BingoGameNoticeKey::BrokerStateReceived, std::string("active"));  // the 5-second check
    EXPECT_EQ(spy.On<std::int32_t>(BingoGameNoticeKey::BuyCards), std::vector<std::int32_t>{3});

    spy.Clear();
    card(1);
    // Any state other than the awaited one must clear the waiting count; if it stayed, the
    // "active" that follows would buy a card long after the click.
    facade->SendNotice(BingoGameNoticeKey::BrokerStateReceived, std::string("updating"));
    facade->SendNotice(BingoGameNoticeKey::BrokerStateReceived, std::string("active"));
    EXPECT_TRUE(spy.On<std::int32_t>(BingoGameNoticeKey::BuyCards).empty()) << "\"updating\" drops the click";
}

TEST_F(ChooseCards, AGoodCardsReplyHidesTheTutorialTicksTheButtonAndRaisesTheRow) {
    Open();
    facade->SendNotice(kCardsReply, Reply(R"({"error":{"code":"0108","message":"Not enough tickets"}})"));
    EXPECT_TRUE(spy.Notices().empty()) << "an error reply leaves the panel";
    // The reply below names no cards, so the count comes from the model: two entries tick the
    // two-card button. The ids 4 and 9 make sure that the number of cards decides and not an id.
    for (int id : {4, 9}) (*model->GetData()->Cards)[id].Id = id;
    facade->SendNotice(kCardsReply, Reply(R"({"cards":{}})"));
    const auto steps = spy.On<Project::UI::Game::TutorialStepNotice>(
        Project::UI::Game::TutorialNoticeKey::UpdateTutorialStep);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].StepCode, Project::UI::Game::TutorialStepCode::HideAll);
    EXPECT_FALSE(steps[0].Show);
    for (int n = 1; n <= 4; ++n) {
        const std::string button = "PanelChooseCards/CardsLayout/BtnCard" + std::to_string(n);
        // The bought button alone stays visible, with its tick, and yet none of the four can be
        // pressed.
        EXPECT_EQ(Active(button), n == 2) << n;
        EXPECT_EQ(Active(button + "/CheckImage"), n == 2) << n;
        EXPECT_FALSE(ButtonAt(button)->Interactable()) << n;
    }
    EXPECT_TRUE(Active("PanelTooltips"));
    EXPECT_FALSE(Active("PanelRubyAndJackpot"));
    // Gives the row time to finish its animation, which ends 100 units up and at double size.
    Frames(11);
    auto row = Platform::UI::RectOf(*Part("PanelChooseCards/CardsLayout"));
    EXPECT_EQ(row->AnchoredPosition(), (Platform::Scene::Vector2{0, 100}));
    EXPECT_EQ(row->LocalScale.x, 2.0f);
    EXPECT_FALSE(view->IsBoughtCardsAnimationRunning());
}

TEST_F(ChooseCards, TapsWhileTheCardsAreAskedForBuyNothingMoreUntilTheReply) {
    const NoticeKey cardsRequest(Project::Broker::BrokerApiConfig::GetCards().RequestNoticeKey());
    // Binds the real command, so a BuyCards notice leads on to a getCards request. The other tests
    // only record the notice.
    facade->BindCommand<BuyCardsCommand>(BingoGameNoticeKey::BuyCards);
    spy.Bind<std::int32_t>(*facade, cardsRequest);
    // Far above the 100 or 200 that these taps cost at bet 1, so credits cannot be what stops a
    // purchase.
    player->SetCredits(100000);
    Open();
    // Each click is followed at once by an "active" state, so only the outstanding getCards
    // request can hold a further tap back.
    const auto tap = [&](int n) {
        ButtonAt("PanelChooseCards/CardsLayout/BtnCard" + std::to_string(n))->Click();
        facade->SendNotice(BingoGameNoticeKey::BrokerStateReceived, std::string("active"));
    };
    tap(1);
    tap(1);  // "getCards" is out: a slow line
    tap(2);
    EXPECT_EQ(spy.On<std::int32_t>(cardsRequest), std::vector<std::int32_t>{1});
    EXPECT_EQ(spy.On<std::int32_t>(kBrokerState).size(), 1u) << "the refused taps ask nothing";
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(ButtonAt("PanelChooseCards/CardsLayout/BtnCard" + std::to_string(n))->Interactable())
            << n;

    // A refusal leaves the choice open again: the next tap buys what it names.
    facade->SendNotice(kCardsReply, Reply(R"({"error":{"code":"0108","message":"Not enough tickets"}})"));
    tap(2);
    EXPECT_EQ(spy.On<std::int32_t>(cardsRequest), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(ChooseCards, TheRoomStateDrivesTheStatesAndTheCountdownSpeaksItsLastTenSeconds) {
    Open();
    // Before a countdown has begun, a timeout of -1 means waiting for players. Once one is
    // running, a negative value no longer leads back to that state, as the -3 below shows.
    Room(2, true, -1);
    EXPECT_EQ(TermOf("TxtTitle"), "waiting_players");
    EXPECT_EQ(TermOf("PanelTooltips/TxtTooltip"), "youHaveJustBought");
    EXPECT_TRUE(Active("PanelChooseCards/CardsLayout/BtnCard2/CheckImage"));

    // One second above the range that has voices, so the countdown shows without a sound.
    Room(2, true, 11);
    EXPECT_EQ(TermOf("TxtTitle"), "game_stars_in");
    EXPECT_TRUE(Active("PanelCountdown"));
    EXPECT_EQ(TextOf("PanelCountdown/TxtCountdown"), "11");
    EXPECT_TRUE(Sounds().empty());
    // From 10 down to 0 makes eleven voices, one for each state sent, since zero has its own.
    for (int t = 10; t >= 0; --t) Room(2, true, t);
    std::vector<const Engine::Audio::AudioConfigBase*> voices;
    for (int t = 10; t >= 0; --t) voices.push_back(Project::Audio::CountdownVoiceConfig::Get(t));
    EXPECT_EQ(Sounds(), voices);
    Room(2, true, -3);
    EXPECT_EQ(TextOf("PanelCountdown/TxtCountdown"), "0") << "a negative timeout keeps the countdown";
    auto animator = Part("PanelCountdown/ReadyGo")->GetComponent<Platform::UI::Animator>();
    // The text stops at 0, but the animator gets the timeout unchanged.
    EXPECT_EQ(animator->GetInteger(ChooseCardsBehaviour::ReadyGoTiggerName), -3);

    // The player is not in the list and the round has started, so the panel reports a running game
    // and the bingos still to come.
    Room(3, false, 0, true);
    EXPECT_EQ(TermOf("TxtTitle"), "game_in_progress");
    EXPECT_TRUE(Active("PanelBingoRemaining"));
    EXPECT_EQ(TextOf("PanelBingoRemaining/TxtBingoRemains"), "3");
    Room(3, false, 0, false);  // cards, not listed, not started: unchanged
    EXPECT_TRUE(Active("PanelBingoRemaining"));

    spy.Clear();
    ButtonAt("BtnCancel")->Click();
    EXPECT_EQ(spy.On<bool>(kLogOut), std::vector<bool>{false});
    facade->SendNotice(kLogOutReply, Reply(R"({"error":{"code":"0201"}})"));
    EXPECT_TRUE(Active("PanelChooseCards")) << "any log-out reply returns to the card choice";
    EXPECT_EQ(TermOf("TxtTitle"), "selectNumberOfCardsToPlay");
}

TEST_F(ChooseCards, ACancelWhileWaitingForPlayersBringsBackEveryCardButton) {
    Open();
    // The wait for players hides the other buttons, which the assertion below confirms, so the
    // reply has something to undo.
    Room(2, true, -1);  // waiting: the card choice with the bought card ticked
    ASSERT_FALSE(Active("PanelChooseCards/CardsLayout/BtnCard1"));
    ButtonAt("BtnCancel")->Click();
    facade->SendNotice(kLogOutReply, Reply(R"({"logOut":true})"));
    // No frame runs between the reply and these checks, so the reset has to happen within the
    // notice: buttons, ticks, the payoff panel and the row's size.
    for (int n = 1; n <= 4; ++n) {
        const std::string button = "PanelChooseCards/CardsLayout/BtnCard" + std::to_string(n);
        EXPECT_TRUE(Active(button)) << n;
        EXPECT_TRUE(ButtonAt(button)->Interactable()) << n;
        EXPECT_FALSE(Active(button + "/CheckImage")) << n;
    }
    EXPECT_TRUE(Active("PanelRubyAndJackpot"));
    EXPECT_EQ(Platform::UI::RectOf(*Part("PanelChooseCards/CardsLayout"))->LocalScale.x, 1.0f);
}

TEST_F(ChooseCards, TipsWrapAndTheShopAndRubyButtonsOpenTheirTabs) {
    Open();
    Room(1, false, 0, true);  // the tips show while a round runs without the player
    EXPECT_EQ(TermOf("PanelTooltips/TxtTooltip"), "chooseCardsTooltip1");
    // There are four tips: going back from the first reaches the fourth, and two steps on from
    // there pass the first and end at the second.
    ButtonAt("PanelTooltips/BtnTipPrevious")->Click();
    EXPECT_EQ(TermOf("PanelTooltips/TxtTooltip"), "chooseCardsTooltip4");
    ButtonAt("PanelTooltips/BtnTipNext")->Click();
    ButtonAt("PanelTooltips/BtnTipNext")->Click();
    EXPECT_EQ(TermOf("PanelTooltips/TxtTooltip"), "chooseCardsTooltip2");

    spy.Clear();
    ButtonAt("BtnBoosters")->Click();
    ButtonAt("PanelRubyAndJackpot/PanelPayoffs/BtnRubyInfo")->Click();
    const auto tabs = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].Config, &TabbedPopupConfig::Shop());
    EXPECT_EQ(tabs[0].TabName, "Boosters");
    EXPECT_EQ(tabs[1].Config, &TabbedPopupConfig::Patterns());
    EXPECT_EQ(tabs[1].TabName, "3");
    const auto sounds = Sounds();  // the shop popup plays its own sound too
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), &Project::Audio::SoundConfig::Click()), 2);
}

TEST_F(ChooseCards, OnlyTheBrowserBuildOffersFullScreen) {
    Open();
    EXPECT_TRUE(Active("BtnBoosters"));
    EXPECT_FALSE(Active("BtnFullScreen"));
    // The default options are not those of a browser, so this notice must leave the boosters
    // button where it is.
    facade->SendNotice(Engine::FullScreen::FullScreenNoticeKey::SetFullScreenMode, false);
    EXPECT_TRUE(Active("BtnBoosters")) << "outside the browser the flag counts as full screen";

    Engine::App::ApplicationOptions browser;
    browser.IsWebGL = true;
    // The old proxy is removed first because the new one takes the same key. The panel is already
    // open, so it has to look up the options again when a full-screen notice comes, not remember
    // them from opening.
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                          std::make_shared<Engine::App::ApplicationOptionsProxy>(browser));
    facade->SendNotice(Engine::FullScreen::FullScreenNoticeKey::SetFullScreenMode, false);
    // In a browser outside full screen, the full-screen button is offered and the boosters button
    // is hidden; entering full screen brings the boosters button back.
    EXPECT_FALSE(Active("BtnBoosters"));
    ASSERT_TRUE(Active("BtnFullScreen"));
    ButtonAt("BtnFullScreen")->Click();
    EXPECT_EQ(spy.Keys().back(), "FullScreenNoticeKey.ToggleFullScreenMode");
    facade->SendNotice(Engine::FullScreen::FullScreenNoticeKey::SetFullScreenMode, true);
    EXPECT_TRUE(Active("BtnBoosters"));
}

TEST_F(ChooseCards, InTheTutorialOnlyTheFirstTwoCardButtonsAndNoBetButtonCanBePressed) {
    // The proxy and a bingo count of 0 together stand for a player in the tutorial. Both have to
    // be in place before Open.
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::UI::Game::TutorialProxy>(),
                          std::make_shared<Project::UI::Game::TutorialProxy>());
    player->SetBingoCount(0);
    // At bet 2 both bet buttons would normally work, so finding them locked can only come from the
    // tutorial. At bet 1 the decrease button is locked anyway.
    model->SetBet(2);
    Open();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(ButtonAt("PanelChooseCards/CardsLayout/BtnCard" + std::to_string(n))->Interactable(),
                  n <= 2)
            << n;
    EXPECT_FALSE(ButtonAt("PanelRubyAndJackpot/PanelBet/BtnIncreaseBet")->Interactable());
    EXPECT_FALSE(ButtonAt("PanelRubyAndJackpot/PanelBet/BtnDecreaseBet")->Interactable());
    // A click on a locked button must not even reach the broker check.
    ButtonAt("PanelChooseCards/CardsLayout/BtnCard4")->Click();
    EXPECT_TRUE(spy.On<std::int32_t>(kBrokerState).empty());
}

TEST_F(ChooseCards, TheQuestStickerShowsTheChosenQuestsProgress) {
    // Real texts are needed here because the test also checks that {AMOUNT} is replaced in the
    // title.
    auto terms = std::make_shared<Platform::Localization::ResourceLocalizationComponent>();
    terms->SetLanguage(
        "en", {{"quest_rounds_title", "Play {AMOUNT} rounds"}, {"quest_bingo_title", "Win {AMOUNT} bingos"}});
    (void)terms->SetCurrentLanguage("en");
    Platform::Localization::LocalizationSlot::Set(terms);
    struct Case {
        std::int32_t current, value, target;
        std::string progress, term, amount;
        float fill;  // of the bar's full width
    };
    // The fill is value / target held between 0 and 1: 2/8 gives 0.25, 7/5 is cut to 1 and -2/4 is
    // raised to 0. The progress text keeps the raw numbers.
    const std::vector<Case> cases{
        {12, 7, 5, "7/5", "quest_rounds_title", "5", 1.0f},  // chosen by the current id; past the target
        {0, 2, 8, "2/8", "quest_bingo_title", "8", 0.25f},   // no current id: the first active quest
        {0, 3, 0, "3/0", "quest_bingo_title", "0", 1.0f},    // a target of 0 fills the bar
        {0, -2, 4, "-2/4", "quest_bingo_title", "4", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        auto quests = std::make_shared<Project::Quests::QuestListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Quests::QuestListProxy>(), quests);
        quests->SetCurrentQuestId(c.current);
        // Both quests share target and value, so only the title tells which was chosen. Quest 12
        // comes second in the list, so picking it proves the choice by id and not by position.
        gActive = {Quest(11, "bingo", c.target), Quest(12, "rounds", c.target)};
        auto progress = std::make_shared<Project::Users::QuestMap>();
        (*progress)[12] = QuestProgress(12, c.value);
        (*progress)[11] = QuestProgress(11, c.value);
        player->SetQuests(progress);
        Open();
        EXPECT_TRUE(Active("QuestSticker"));
        EXPECT_EQ(TextOf("QuestSticker/TxtQuestProgress"), c.progress);
        EXPECT_EQ(TermOf("QuestSticker/TxtUseQuest"), c.term);
        EXPECT_EQ(TextOf("QuestSticker/TxtUseQuest"),
                  (c.term == "quest_rounds_title" ? "Play " : "Win ") + c.amount +
                      (c.term == "quest_rounds_title" ? " rounds" : " bingos"));
        // The line is measured against the width of its background, so the expectation holds for
        // any size the template gives the bar.
        const float full = Platform::UI::RectOf(*Part("QuestSticker/ProgressBack"))->Size().x;
        EXPECT_FLOAT_EQ(Platform::UI::RectOf(*Part("QuestSticker/ProgressBack/ProgressLine"))->Size().x,
                        full * c.fill);
        // The panel is closed after each case, so the next Open has to fill the sticker from the
        // new data. The quest list goes too, since the next case registers its own under the same
        // key.
        facade->SendNotice(
            UINoticeKey::HideUIComponent,
            static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::ChooseCards()));
        Frames(5);
        facade->RemoveProxy(Quillon::TypeKey::Of<Project::Quests::QuestListProxy>());
    }
    // The slot is shared beyond this test, so the terms are taken out again for the tests that
    // follow.
    Platform::Localization::LocalizationSlot::Reset();
}

TEST_F(ChooseCards, NoStickerWithoutAnActiveQuestOrItsProgress) {
    // Neither the active quests nor the progress records are empty, but they have no id in common:
    // the record is for 3 and the quest is 11.
    auto progress = std::make_shared<Project::Users::QuestMap>();
    (*progress)[3] = QuestProgress(3, 1);
    player->SetQuests(progress);
    gActive = {Quest(11, "bingo", 5)};  // no progress record for 11
    Open();
    EXPECT_FALSE(Active("QuestSticker"));
}

}  // namespace ChooseCardsTest
