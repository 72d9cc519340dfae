/*
 * Drives the lobby's buttons panel from outside and checks both what it shows and what it sends.
 * Input reaches the panel as player data set before it opens, as notices sent through the facade,
 * or as clicks on its buttons. Output is read back from texts, active flags and animator flags,
 * and from the spy, which records requests and popups. SetUp has to bind the spy and store the
 * banner template before Open runs. Tests that loop over cases clear the spy, open the panel,
 * press, then hide it again, so that each case counts from zero.
 */
#include "Project/UI/Impl/View/Components/LobbyButtonsPanel.h"

#include "Engine/Promo/API/PromoNotices.h"
#include "LobbyTestSupport.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanelNoticeKey.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

#include <gtest/gtest.h>

namespace {

using namespace LobbyTesting;
using Engine::EventCenter::BannerNotice;
using Engine::EventCenter::EventCenterNoticeKey;
using Engine::Promo::PromoTimeLeftNotice;
using Engine::Users::PlayerMessageData;
using Engine::Users::PlayerMessageMap;
using Platform::TimeSpan;
using Project::Bonus::TimeBonusNoticeKey;
using Project::UI::EventBannerBehaviour;
using Project::UI::LobbyButtonsPanelBehaviour;
using Project::UI::LobbyButtonsPanelNoticeKey;
using Project::UI::PopupConfig;
using Project::UI::TabbedPopupConfig;

// Adds nothing to its base but a public constructor, so the fixture can hold one as a plain
// member.
class TestBannerConfig : public Engine::EventCenter::EventCenterComponentConfigBase {
public:
    TestBannerConfig(std::string code, Engine::Assets::ObjectTemplateAssetConfigBase* asset)
        : EventCenterComponentConfigBase(std::move(code), asset) {}
};

class LobbyButtonsPanelTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        templates.RegisterJson("Tests/SaleBanner", R"({ "name": "SaleBanner", "rect": { "size": [300, 200] },
            "image": { "color": "#AA3355" }, "behaviours": [{ "class": "EventBannerBehaviour" }] })");
        // The entry is keyed by the asset's address, the same address bannerConfig carries, and
        // its value comes from Find, so the template has to be registered first.
        store->stored[&bannerAsset] = std::any(templates.Find("Tests/SaleBanner"));
        // Bound before any Open, because the panel asks for the player's messages while it is
        // being shown. The type given to Bind has to match the one later passed to On for the same
        // key.
        spy.BindSimple(*facade, Project::Bonus::BonusApiConfig::OpenChest().RequestNoticeKey());
        spy.BindSimple(*facade, LobbyButtonsPanelNoticeKey::GetPlayerMessages);
        spy.Bind<std::string>(*facade, EventCenterNoticeKey::InvokeBannerAction);
        spy.Bind<Project::GameUI::ShowHintNotice>(*facade, Project::UI::ProjectUINoticeKey::ShowHint);
    }
    const UIComponentConfigBase& Config() const { return UIComponentConfig::LobbyButtonsPanel(); }
    // Has to run before a test touches view. A failed assertion here returns from this helper
    // alone, not from the test that called it.
    void Open() {
        ShowComponent(Config());
        view = View<LobbyButtonsPanelBehaviour>(Config());
        ASSERT_NE(view, nullptr);
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        return Find(Config(), path);
    }
    // Gives false for a missing object as well as an inactive one, and looks at the object's own
    // flag, not at its parents.
    bool Active(const std::string& path) const {
        auto object = Part(path);
        return object && object->IsActiveSelf();
    }
    // Dereferences without a check, so the path must exist and its object must carry a Text.
    std::string TextOf(const std::string& path) const {
        return Part(path)->GetComponent<Platform::UI::Text>()->Content();
    }
    bool Param(const std::string& button, const char* name) const {
        return Part(button)->GetComponent<Platform::UI::Animator>()->GetBool(name);
    }
    // The 50 tickets stand before the chest item on purpose: the panel has to pick by subcode.
    // With Chest(4), taking the first item would give 50 and adding up all items 54, where 4 is
    // expected.
    static Engine::Users::ItemListPtr Chest(std::int32_t amount) {
        Engine::Users::PlayerItemData other;
        other.Subcode = "ticket";
        other.Amount = 50;
        Engine::Users::PlayerItemData chest;
        chest.Subcode = "chest";
        chest.Amount = amount;
        return std::make_shared<Engine::Users::PlayerItemList>(Engine::Users::PlayerItemList{other, chest});
    }
    // Ids run from 1 in the order of the list and serve as map keys, so two messages of the same
    // type stay two entries.
    static Engine::Users::MessageMapPtr Messages(std::vector<std::string> types) {
        auto messages = std::make_shared<PlayerMessageMap>();
        std::int32_t id = 0;
        for (auto& type : types) {
            PlayerMessageData message;
            message.Id = ++id;
            message.Type = std::move(type);
            messages->try_emplace(id, message);
        }
        return messages;
    }
    // Every code is announced with the same config, so two banners differ in their code alone. The
    // notice carries a pointer to the fixture's own member.
    void Banner(const std::string& code) {
        facade->SendNotice(EventCenterNoticeKey::BannerReady, BannerNotice{&bannerConfig, code});
    }
    void TimeLeft(const std::string& code, TimeSpan left) {
        facade->SendNotice(Engine::Promo::PromoNoticeKey::TimeLeftChanged, PromoTimeLeftNotice{left, code});
    }
    std::vector<std::string> Invoked() const {
        return spy.On<std::string>(EventCenterNoticeKey::InvokeBannerAction);
    }

    // Declared before bannerConfig, which is built with its address; members are constructed in
    // the order of their declaration.
    Engine::Assets::ObjectTemplateAssetConfigBase bannerAsset{"SaleBanner", {"tests"}, "SaleBanner"};
    TestBannerConfig bannerConfig{"sale_banner", &bannerAsset};
    // Set by each Open and not reset by Hide, so it still holds the last panel's behaviour after
    // the panel is removed.
    std::shared_ptr<LobbyButtonsPanelBehaviour> view;
};

TEST_F(LobbyButtonsPanelTest, RegistrationWiresTheButtonsAndEveryShowAsksForTheMessages) {
    // Set before Open, and no items notice follows in this test, so the 4/10 below can only come
    // from what the player already holds.
    player->SetItems(Chest(4));
    AllowedQuests::count = 2;
    const auto before = Handlers();
    Open();
    // Nine handlers besides the base's own, the active hint area only, the chest from the items.
    const auto after = Handlers();
    EXPECT_NE(after, before);
    EXPECT_EQ(TextOf("BtnBingoChest/ChestProgressPanel/ChestProgressBar/TxtChestProgress"), "4/10");
    EXPECT_TRUE(view->ShowWinsAction && view->ShowQuestsAction && view->ShowGiftsAction &&
                view->ShowBingoChestAction && view->ShowDailyBonusAction);
    // Stays empty until a banner is announced.
    EXPECT_FALSE(view->ShowEventAction);
    EXPECT_EQ(TextOf("BtnQuests/QuestCounter/TxtQuestCounter"), "2");
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(spy.Keys().back(), "LobbyButtonsPanelNoticeKey.GetPlayerMessages");
    // The answer fills the gifts badge.
    EXPECT_FALSE(Active("BtnGifts/GiftCounter"));
    facade->SendNotice(LobbyButtonsPanelNoticeKey::UpdatePlayerMessages,
                       Messages({"gift", "message", "help_request", "help_response"}));
    // Three of the four messages count towards the badge: the gift, the help request and the help
    // response, but not the plain message.
    EXPECT_TRUE(Active("BtnGifts/GiftCounter"));
    EXPECT_EQ(TextOf("BtnGifts/GiftCounter/TxtGiftCounter"), "3");
    EXPECT_TRUE(Param("BtnGifts", "GiftsTrigger"));
    // The quests button's hint area asks for its tooltip through the panel.
    ASSERT_EQ(
        Part("BtnQuests")->GetComponent<Project::UI::HintAreaBehaviour>()->PointerEnterAction != nullptr,
        true);
}

TEST_F(LobbyButtonsPanelTest, TheChestOpensFromTenItems) {
    struct Case {
        const char* name;
        Engine::Users::ItemListPtr items;
        bool openable;
        const char* bar;
    };
    // Nine and ten pin the threshold from both sides. The bar's text is left out for the openable
    // cases, where the progress panel is hidden.
    for (const Case& c :
         {Case{"9", Chest(9), false, "9/10"}, Case{"10", Chest(10), true, nullptr},
          Case{"25", Chest(25), true, nullptr},
          Case{"no chest item", std::make_shared<Engine::Users::PlayerItemList>(), false, "0/10"}}) {
        SCOPED_TRACE(c.name);
        // Cleared before Open, not after it: the request for messages that Open causes stays in
        // the list, so Keys().back() below has an entry even when no chest is opened.
        spy.Clear();
        Open();
        facade->SendNotice(Engine::Users::PlayerNoticeKey::ItemsChanged,
                           Engine::Users::PlayerNotice<Engine::Users::ItemListPtr>(c.items, std::nullopt));
        EXPECT_EQ(Active("BtnBingoChest/ChestOpenText"), c.openable);
        EXPECT_EQ(Active("BtnBingoChest/ChestProgressPanel"), !c.openable);
        EXPECT_EQ(Param("BtnBingoChest", "ChestTrigger"), c.openable);
        if (c.bar) {
            EXPECT_EQ(TextOf("BtnBingoChest/ChestProgressPanel/ChestProgressBar/TxtChestProgress"), c.bar);
        }
        // The press counts as a click in every case; only the last recorded key tells whether the
        // chest was requested.
        Click(Config(), "BtnBingoChest");
        EXPECT_EQ(Clicks(), 1u);
        EXPECT_EQ(spy.Keys().back() == "OpenChestRequest", c.openable);
        Hide(Config());
        // Gives the removal a few frames to finish before the next case opens the panel anew.
        Frames(5);
    }
}

TEST_F(LobbyButtonsPanelTest, TheQuestsBadgeCountsAtMostThreeAndAnEmptyOfferLeavesThePressToTheHint) {
    AllowedQuests::count = 5;
    Open();
    EXPECT_EQ(TextOf("BtnQuests/QuestCounter/TxtQuestCounter"), "3");
    EXPECT_TRUE(Active("BtnQuests/QuestCounter"));
    EXPECT_TRUE(Param("BtnQuests", "QuestsTrigger"));
    auto area = Part("BtnQuests")->GetComponent<Project::UI::HintAreaBehaviour>();
    // While quests are on offer the hint area is switched off and the press belongs to the button;
    // with none on offer the two change places.
    EXPECT_FALSE(area->IsEnabled());
    Click(Config(), "BtnQuests");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(Popups(), std::vector<const Engine::UI::PopupConfigBase*>{&PopupConfig::AvailableQuests()});

    AllowedQuests::count = 0;
    // Changing the count sends nothing by itself; on this notice the panel reads it again.
    facade->SendNotice(Project::Users::ProjectPlayerNoticeKey::QuestsUpdated);
    EXPECT_FALSE(Active("BtnQuests/QuestCounter"));
    EXPECT_FALSE(Param("BtnQuests", "QuestsTrigger"));
    EXPECT_TRUE(area->IsEnabled());
    // Drops the click and the popup of the first press, which would otherwise fail the two checks
    // for nothing.
    spy.Clear();
    Click(Config(), "BtnQuests");
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(LobbyButtonsPanelTest, GiftsOpenTheSocialOfferForGuestsAndTheGiftCenterByTheWaitingGifts) {
    struct Case {
        const char* name;
        const char* network;
        bool connected;
        std::vector<std::string> messages;
        const char* tab;  // null: BeSocial
    };
    // Either condition alone leads to the social offer: the first case is connected but on the
    // guest network, the second is on another network but not connected. Both have a gift waiting,
    // which makes no difference. The last two cases differ only in their messages: one that counts
    // opens Accept, plain ones open Send.
    for (const Case& c : {Case{"guest", "gst", true, {"gift"}, nullptr},
                          Case{"not connected", "fb", false, {"gift"}, nullptr},
                          Case{"one help response", "fb", true, {"help_response"}, "Accept"},
                          Case{"only messages", "fb", true, {"message", "message"}, "Send"}}) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        player->SetNetwork(std::string(c.network));
        player->SetSocialNetworkConnected(c.connected);
        player->SetMessages(Messages(c.messages));
        Open();
        Click(Config(), "BtnGifts");
        EXPECT_EQ(Clicks(), 1u);
        if (c.tab) {
            // Fatal, because the next lines index the first entry.
            ASSERT_EQ(TabPopups().size(), 1u);
            EXPECT_EQ(TabPopups()[0].Config, &TabbedPopupConfig::GiftCenter());
            EXPECT_EQ(TabPopups()[0].TabName, c.tab);
        } else {
            EXPECT_EQ(Popups(), std::vector<const Engine::UI::PopupConfigBase*>{&PopupConfig::BeSocial()});
        }
        Hide(Config());
        Frames(5);
    }
    // Wins: the profile at its main tab.
    spy.Clear();
    Open();
    Click(Config(), "BtnWins");
    ASSERT_EQ(TabPopups().size(), 1u);
    EXPECT_EQ(TabPopups()[0].Config, &TabbedPopupConfig::Profile());
    EXPECT_EQ(TabPopups()[0].TabName, "Main");
}

TEST_F(LobbyButtonsPanelTest, TheDailyBonusCountsDownThenOpensTheWheel) {
    Open();
    // This and the next notice stand on both sides of a full day: 24 hours read 1:00:00, one
    // second less reads 23:59:59.
    facade->SendNotice(TimeBonusNoticeKey::DailyBonusUpdated, TimeSpan(24, 0, 0));
    EXPECT_EQ(TextOf("BtnMiniGames/DailyBonusTimer/TxtDailyBonusTimer"), "1:00:00");
    facade->SendNotice(TimeBonusNoticeKey::DailyBonusUpdated, TimeSpan(23, 59, 59));
    EXPECT_EQ(TextOf("BtnMiniGames/DailyBonusTimer/TxtDailyBonusTimer"), "23:59:59");
    EXPECT_TRUE(Active("BtnMiniGames/DailyBonusTimer"));
    EXPECT_FALSE(Active("BtnMiniGames/CounterBonus"));
    EXPECT_FALSE(Param("BtnMiniGames", "MiniGameTrigger"));

    // Carries no time. It swaps the timer for the counter, and the same button now opens the
    // wheel.
    facade->SendNotice(TimeBonusNoticeKey::DailyBonusReady);
    EXPECT_FALSE(Active("BtnMiniGames/DailyBonusTimer"));
    EXPECT_TRUE(Active("BtnMiniGames/CounterBonus"));
    EXPECT_EQ(TextOf("BtnMiniGames/CounterBonus/TxtCounterBonus"), "1");
    EXPECT_TRUE(Param("BtnMiniGames", "MiniGameTrigger"));
    Click(Config(), "BtnMiniGames");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(Popups(), std::vector<const Engine::UI::PopupConfigBase*>{&PopupConfig::DailyWheel()});
}

TEST_F(LobbyButtonsPanelTest, ABonusPressBeforeItIsReadyTellsTheWholeSecondsLeftWithoutASound) {
    struct Case {
        const char* name;
        TimeSpan sinceLast;  // how long ago the last bonus was taken (20 hours between two)
        const char* time;
    };
    // The server clock carries a fraction of a second; the player is told whole seconds.
    const auto fraction = TimeSpan(1234567);
    // The time left is 20 hours less sinceLast. First case: 20:00:00 less 14:52:51 and a fraction
    // is just under 05:07:09, told as 05:07:08. Second: the last bonus lies ten hours ahead of the
    // clock, so 30 hours less a fraction remain, told as 1.05:59:59. Third: 21 hours have passed,
    // and the hour overdue is told as zero, not as a negative time.
    for (const Case& c : {Case{"five hours left", TimeSpan(14, 52, 51) + fraction, "05:07:08"},
                          Case{"a day and more", TimeSpan(0, -10, 0, 0) + fraction, "1.05:59:59"},
                          Case{"overdue", TimeSpan(21, 0, 0), "00:00:00"}}) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        // A fixed clock keeps the differences exact, however long the test takes.
        clock->now = Engine::Utils::TimeUtil::ToDateTime(1'700'000'000);
        player->SetLastDailyBonusTime(clock->now - c.sinceLast);
        Open();
        // Puts the panel into its waiting state. Its one hour differs from each expected text,
        // which shows that the message is worked out from the last bonus time and the clock, not
        // from this notice.
        facade->SendNotice(TimeBonusNoticeKey::DailyBonusUpdated, TimeSpan(1, 0, 0));
        Click(Config(), "BtnMiniGames");
        EXPECT_EQ(Clicks(), 0u);
        const auto messages = spy.On<Engine::UI::SystemMessageData>(UINoticeKey::ShowSystemMessage);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].MessageTerm, "COME_BACK_IN");
        EXPECT_TRUE(messages[0].CloseButtonVisible);
        // Checked first, because the next line reads through it.
        ASSERT_TRUE(messages[0].MessageParams);
        EXPECT_EQ(messages[0].MessageParams->at("TIME"), c.time);
        Hide(Config());
        Frames(5);
    }
}

TEST_F(LobbyButtonsPanelTest, BannersAndTheirCountdownFollowTheEventCentre) {
    Open();
    const auto container = Part("BtnEvent");
    Banner("sale");
    ASSERT_NE(view->EventBanner, nullptr);
    EXPECT_EQ(view->EventBanner->PromoCode, "sale");
    EXPECT_EQ(view->EventBanner->Object()->Parent(), container.get());
    Click(Config(), "BtnEvent");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(Invoked(), std::vector<std::string>{"sale"});

    // The same code keeps banner and countdown.
    TimeLeft("sale", TimeSpan(1, 2, 5));
    // Kept to compare identity afterwards: equal pointers prove that nothing was rebuilt.
    const auto banner = view->EventBanner;
    const auto countdown = view->EventBannerTimer;
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->TimerText()->Content(), "02:05");
    Banner("sale");
    EXPECT_EQ(view->EventBanner, banner);
    EXPECT_EQ(view->EventBannerTimer, countdown);
    // One countdown, written again; other codes are ignored.
    TimeLeft("sale", TimeSpan(0, 0, 59));
    // Sent after the 59 seconds, so if it were taken by mistake the text would read 10:00.
    TimeLeft("other", TimeSpan(0, 10, 0));
    EXPECT_EQ(view->EventBannerTimer, countdown);
    EXPECT_EQ(countdown->TimerText()->Content(), "00:59");

    // Another code replaces the banner and drops the countdown; its own countdown comes anew.
    Banner("hot_deal");
    // The old banner needs a frame to leave the container before the children are counted.
    Frames(1);
    EXPECT_EQ(view->EventBanner->PromoCode, "hot_deal");
    EXPECT_EQ(view->EventBannerTimer, nullptr);
    EXPECT_EQ(container->ChildCount(), 2u);  // the caption and the new banner
    TimeLeft("hot_deal", TimeSpan(0, 3, 0));
    ASSERT_NE(view->EventBannerTimer, nullptr);

    // Under a second left: both go, the action stays.
    TimeLeft("hot_deal", TimeSpan::FromSeconds(0.4));
    Frames(1);
    EXPECT_EQ(view->EventBanner, nullptr);
    EXPECT_EQ(view->EventBannerTimer, nullptr);
    EXPECT_EQ(container->ChildCount(), 1u);
    spy.Clear();
    // With no banner left to see, the press still invokes the last code.
    Click(Config(), "BtnEvent");
    EXPECT_EQ(Invoked(), std::vector<std::string>{"hot_deal"});

    Banner("sale");
    TimeLeft("sale", TimeSpan(0, 3, 0));
    // Goes further than a countdown running out: the event action is cleared as well.
    facade->SendNotice(EventCenterNoticeKey::HideAllBanners);
    Frames(1);
    EXPECT_EQ(view->EventBanner, nullptr);
    EXPECT_EQ(view->EventBannerTimer, nullptr);
    EXPECT_FALSE(view->ShowEventAction);
    EXPECT_EQ(container->ChildCount(), 1u);
}

TEST_F(LobbyButtonsPanelTest, RemovalLeavesNoHandlerActionOrBanner) {
    // Taken before Open, as the state that removal has to restore.
    const auto before = Handlers();
    Open();
    Banner("sale");
    TimeLeft("sale", TimeSpan(0, 3, 0));
    // Held by the test, so its two actions can still be read once the panel is gone.
    const auto area = Part("BtnQuests")->GetComponent<Project::UI::HintAreaBehaviour>();
    // Weak, so the test does not itself keep the banner alive.
    const std::weak_ptr<Platform::SceneObject> banner = view->EventBanner->Object()->shared_from_this();
    Hide(Config());
    Frames(5);
    EXPECT_FALSE(Installed<Engine::UI::UIComponentExtension<Project::UI::LobbyButtonsPanelMediator>>());
    EXPECT_EQ(Handlers(), before);
    EXPECT_FALSE(area->PointerEnterAction);
    EXPECT_FALSE(area->PointerExitAction);
    // Either outcome passes: the object is freed, or something still refers to it but it is no
    // longer alive in the scene.
    EXPECT_TRUE(banner.expired() || !banner.lock()->IsAlive());
}

}  // namespace
