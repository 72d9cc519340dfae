// The bonus popups over the game's UI: the bingo chest reward's tiles and their timing, the daily
// bonus's two states and its collect, the hourly bonus's collect and countdown.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Project/Utils/API/DisplayFormats.h"

#include <gmock/gmock.h>

#include <cmath>

namespace BonusPopupsTest {

using namespace ProjectUITest;
using Platform::TimeSpan;
using Project::Bonus::BonusApiConfig;
using Project::Bonus::TimeBonusNoticeKey;

// ---- the shared display forms ----

TEST(DisplayFormatsTest, DurationsInBothStylesAndTheTruncatedPercentage) {
    // The long form reads days, hours and minutes once there is a day, otherwise hours, minutes
    // and seconds. The short form follows the same split with colons, so "1:02:03" is a day, two
    // hours and three minutes, not an hour and some minutes.
    struct Case {
        std::int64_t seconds;
        const char* longForm;
        const char* shortForm;
    };
    // 93784 s is 86400 + 2 * 3600 + 3 * 60 + 4: with a day present both forms drop the 4 seconds.
    // 7384 s is the same time without the day, so the seconds come back. 86400 s sits exactly on
    // the border and already counts as a day.
    const Case cases[] = {
        {93784, "1d 02h 03m", "1:02:03"},
        {7384, "02h 03m 04s", "02:03:04"},
        {10798, "02h 59m 58s", "02:59:58"},
        {86400, "1d 00h 00m", "1:00:00"},
        {0, "00h 00m 00s", "00:00:00"},
    };
    for (const auto& c : cases) {
        const auto span = TimeSpan::FromSeconds(static_cast<double>(c.seconds));
        EXPECT_EQ(Project::Utils::FormatLongDuration(span), c.longForm) << c.seconds;
        EXPECT_EQ(Project::Utils::FormatShortDuration(span), c.shortForm) << c.seconds;
    }
    // The share is cut, not rounded: 0.999 gives 99, and 0.57 gives 56 because 0.57 * 100 falls
    // just below 57 in a double. Not-a-number gives 0, and a share too large for 32 bits stops at
    // INT32_MAX.
    EXPECT_EQ(Project::Utils::SharePercent(0.25), 25);
    EXPECT_EQ(Project::Utils::SharePercent(0.999), 99);
    EXPECT_EQ(Project::Utils::SharePercent(0.57), 56);
    EXPECT_EQ(Project::Utils::SharePercent(1.0), 100);
    EXPECT_EQ(Project::Utils::SharePercent(std::nan("")), 0);
    EXPECT_EQ(Project::Utils::SharePercent(1e300), INT32_MAX);
}

// Shared fixture for the popup tests: it puts a player in the facade and starts recording notices
// before a test opens anything. Popups are opened by notice, time moves by stepping the engine,
// and results are read from the scene and the recorded notices.
class BonusPopupsTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The player is registered under the interface's key, so the lookup below has to use that
        // same key even though it asks for the concrete type. The daily bonus tests need the
        // concrete type to set the last bonus time.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        // The helpers and the order checks read what is bound here, so a test that looks for
        // another notice has to bind it first, with the body type it is sent with.
        spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::RemoveComponentState);
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::PopupShown);
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::PopupHidden);
        spy.BindSimple(*facade, BonusApiConfig::CollectDailyBonus().RequestNoticeKey());
        spy.BindSimple(*facade, BonusApiConfig::CollectHourlyBonus().RequestNoticeKey());
    }

    // The notices carry the popup as a pointer to this base, so the conversion is made here once.
    // Shown compares these pointers by address, which relies on each PopupConfig accessor
    // returning the same object every time.
    const Engine::UI::PopupConfigBase* Popup(const PopupConfig& config) const {
        return static_cast<const Engine::UI::PopupConfigBase*>(&config);
    }
    // A popup that has been removed may still be listed by its layer, hence the check that the
    // child is alive. Null means that no live popup of this name is on the layer.
    std::shared_ptr<Platform::SceneObject> Root(const PopupConfig& config, const std::string& name) const {
        for (const auto& child : Popup(config)->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == name) return child;
        return nullptr;
    }
    void Open(const PopupConfig& config) { facade->SendNotice(UINoticeKey::ShowPopup, Popup(config)); }
    // Steps `dt` at a time until `done`, at most `limit` seconds; the seconds it took.
    template <class F>
    double StepUntil(F done, double dt = 0.01, double limit = 10) {
        // The condition is tested before the first step, so one that already holds costs 0 s.
        // Running into the limit is not a failure here: the caller has to check the result. The
        // time returned can be up to one step late, which is why timing checks allow 0.02 s with
        // steps of 0.01.
        double seconds = 0;
        while (!done() && seconds < limit) {
            engine.Step(dt);
            seconds += dt;
        }
        return seconds;
    }
    // Counts by the key's text whatever the body, so it also serves the requests bound without
    // one.
    std::size_t Count(const Quillon::NoticeKey& key) const {
        std::size_t n = 0;
        for (const auto& notice : spy.Notices())
            if (notice.key == key.ToString()) ++n;
        return n;
    }
    // Answers from the recorded notices: it tells that the popup has been shown at some time, not
    // that it is on screen now. The tests ask IsShown for the latter.
    bool Shown(const PopupConfig& config) const {
        for (const auto* shown : spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::PopupShown))
            if (shown == Popup(config)) return true;
        return false;
    }
    static std::string TextOf(const std::shared_ptr<Platform::SceneObject>& object) {
        auto text = object ? object->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
};

// ---- bingo chest reward ----

class BingoChestRewardTest : public BonusPopupsTest {
protected:
    // Stands in for the server's reply: each reward's amount is stored under its name as a state
    // of the popup. It has to come before Open, since the tiles are built from these states.
    void Store(const std::vector<std::pair<std::string, std::int32_t>>& rewards) {
        Engine::UI::ComponentStates stored;
        for (const auto& [name, amount] : rewards) stored[name] = amount;
        states->SetComponentStates(Popup(PopupConfig::BingoChestReward()), stored);
    }
    std::shared_ptr<Platform::SceneObject> Window() const {
        auto root = Root(PopupConfig::BingoChestReward(), "BingoChestReward");
        return root ? root->Find("Window") : nullptr;
    }
    // The row also holds the points the tiles fly to, so tiles are picked by name. The result
    // shares ownership of them, and a test that checks their removal has to let go of it first.
    std::vector<std::shared_ptr<Platform::SceneObject>> Tiles() const {
        std::vector<std::shared_ptr<Platform::SceneObject>> tiles;
        if (auto window = Window())
            if (auto row = window->Find("Tiles"))
                for (const auto& child : row->Children())
                    if (child->IsAlive() && child->Name() == "BingoChestRewardElement") tiles.push_back(child);
        return tiles;
    }
    static Platform::Scene::Vector3 WorldOf(const std::shared_ptr<Platform::SceneObject>& object) {
        return object->GetComponent<Platform::Scene::Transform>()->Position();
    }
    // Asks about the whole hierarchy, so a button under a hidden parent counts as not shown, as
    // does a window that is gone.
    bool OkShown() const {
        auto window = Window();
        auto ok = window ? window->Find("BtnOk") : nullptr;
        return ok && ok->IsActiveInHierarchy();
    }
    // Presses the button object itself, without the hit test. The window must still be there, so
    // it has to be called before the popup is removed.
    void PressOk() {
        Window()->Find("BtnOk")->GetComponent<Platform::UI::Button>()->Click();
    }
};

TEST_F(BingoChestRewardTest, CreditsAndTwoBoostersFlyInThenOutToTheirPoints) {
    Store({{"credits", 150}, {"double_xp", 2}, {"single_daub", 3}});
    Open(PopupConfig::BingoChestReward());
    // The times below count from this moment, not from Open.
    StepUntil([&] { return Shown(PopupConfig::BingoChestReward()); });
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    // The reply's order, amounts with "×", icons from the template's list.
    EXPECT_EQ(TextOf(tiles[0]->Find("Amount")), "150\u00D7");
    EXPECT_EQ(TextOf(tiles[1]->Find("Amount")), "2\u00D7");
    EXPECT_EQ(tiles[0]->Find("Icon")->GetComponent<Platform::UI::Image>()->Sprite(), "ticket_win");
    EXPECT_EQ(tiles[2]->Find("Icon")->GetComponent<Platform::UI::Image>()->Sprite(), "single_daub");
    // The tiles are all built by now but stay hidden until their turn.
    for (const auto& tile : tiles) EXPECT_FALSE(tile->IsActiveSelf());
    // Each tile shows when its move starts: 1.0, 1.3 and 1.6 s after the popup has shown.
    double at = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Each wait returns the time since the one before, so the sum gives the time since the
        // popup was shown: 1.0, then 0.3 more for each further tile.
        at += StepUntil([&] { return tiles[i]->IsActiveSelf(); });
        EXPECT_NEAR(at, 1.0 + 0.3 * static_cast<double>(i), 0.02) << i;
    }
    // OK follows at 1.5 s plus 0.3 s for each tile: 2.4 s for three here, 1.8 s for one and 1.5 s
    // for none in the tests below.
    at += StepUntil([&] { return OkShown(); });
    EXPECT_NEAR(at, 2.4, 0.02);
    // The slots: 1.5 units apart, the first 0.375 units left of the finish point... for three
    // tiles 1.125 units left; one unit is the template's 38 at the kit's scale.
    const auto finish = WorldOf(Window()->Find("Tiles/FinishPoint"));
    // Distances are checked in world space, so the template's 38 has to be multiplied by the
    // window's overall scale.
    const float unit = 38 * Window()->GetComponent<Platform::Scene::Transform>()->LossyScale().x;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // For three tiles the offsets are -1.125, 0.375 and 1.875 units from the finish point.
        EXPECT_NEAR(WorldOf(tiles[i]).x, finish.x + (-1.125f + 1.5f * static_cast<float>(i)) * unit, 0.5f) << i;
        EXPECT_NEAR(WorldOf(tiles[i]).y, finish.y, 0.5f);
    }
    PressOk();
    // OK goes away with the press, before any step, so it cannot be pressed again while the tiles
    // fly out.
    EXPECT_FALSE(OkShown());
    // The last tile has to be seen active before its hiding is awaited; if it were still hidden,
    // the second wait would end at once and the positions would be read before the flight. It
    // leaves last, so once it hides the others have arrived too.
    StepUntil([&] { return tiles[2]->IsActiveSelf(); }, 0.01, 3);
    StepUntil([&] { return !tiles[2]->IsActiveSelf(); }, 0.01, 3);
    const auto credits = WorldOf(Window()->Find("Tiles/AndCreditsPoint"));
    const auto boosters = WorldOf(Window()->Find("Tiles/AndBoostersPoint"));
    EXPECT_NEAR(WorldOf(tiles[0]).x, credits.x, 0.5f);
    EXPECT_NEAR(WorldOf(tiles[1]).x, boosters.x, 0.5f);
    EXPECT_NEAR(WorldOf(tiles[2]).x, boosters.x, 0.5f);
    // The account is not refreshed while the tiles fly, but when the popup hides.
    EXPECT_TRUE(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).empty());
    Frames(20);
    EXPECT_FALSE(IsShown(*Popup(PopupConfig::BingoChestReward())));
    // Hidden: one refresh, before PopupHidden; removal drops the named states.
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
    // The keys are in the order the notices were sent, so the earlier position is the earlier
    // notice.
    const auto keys = spy.Keys();
    const auto refresh = std::find(keys.begin(), keys.end(), Quillon::NoticeKey(Engine::Users::PlayerNoticeKey::UpdatePlayer).ToString());
    const auto hidden = std::find(keys.begin(), keys.end(), Quillon::NoticeKey(UINoticeKey::PopupHidden).ToString());
    EXPECT_LT(refresh, hidden);
    EXPECT_TRUE(states->GetComponentStates(Popup(PopupConfig::BingoChestReward())).empty());
    EXPECT_TRUE(Tiles().empty());
}

// Without credits the first booster takes the credits point, so that point is not tied to the
// reward's name.
TEST_F(BingoChestRewardTest, BoostersOnlySendTheFirstToTheCreditsPoint) {
    Store({{"gift_box", 1}, {"unknown_booster", 4}});
    Open(PopupConfig::BingoChestReward());
    StepUntil([&] { return Shown(PopupConfig::BingoChestReward()); });
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    // A reward without an icon entry: no sprite, the amount still shows.
    EXPECT_EQ(tiles[1]->Find("Icon")->GetComponent<Platform::UI::Image>()->Sprite(), "");
    EXPECT_EQ(TextOf(tiles[1]->Find("Amount")), "4\u00D7");
    StepUntil([&] { return OkShown(); });
    const auto credits = WorldOf(Window()->Find("Tiles/AndCreditsPoint"));
    PressOk();
    StepUntil([&] { return tiles[0]->IsActiveSelf(); });
    StepUntil([&] { return !tiles[0]->IsActiveSelf(); });
    EXPECT_NEAR(WorldOf(tiles[0]).x, credits.x, 0.5f);
    EXPECT_NEAR(WorldOf(tiles[0]).y, credits.y, 0.5f);
}

TEST_F(BingoChestRewardTest, OneTileSitsAtTheFinishPointAndOkClosesAtOnce) {
    Store({{"credits", 40}});
    Open(PopupConfig::BingoChestReward());
    StepUntil([&] { return Shown(PopupConfig::BingoChestReward()); });
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 1u);
    // 1.5 s plus 0.3 s for the single tile.
    EXPECT_NEAR(StepUntil([&] { return OkShown(); }), 1.8, 0.02);
    EXPECT_NEAR(WorldOf(tiles[0]).x, WorldOf(Window()->Find("Tiles/FinishPoint")).x, 0.5f);
    PressOk();
    // No closing animation: the close is asked for at once.
    Frames(5);
    EXPECT_FALSE(IsShown(*Popup(PopupConfig::BingoChestReward())));
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(), 1u);
}

TEST_F(BingoChestRewardTest, NoStatesGiveNoTilesAndAPopupRemovedMidRowRunsNothingMore) {
    Open(PopupConfig::BingoChestReward());
    StepUntil([&] { return Shown(PopupConfig::BingoChestReward()); });
    EXPECT_TRUE(Tiles().empty());
    // With no tiles the base wait of 1.5 s remains, and OK still comes, so an empty reward can be
    // closed.
    EXPECT_NEAR(StepUntil([&] { return OkShown(); }), 1.5, 0.02);
    PressOk();
    Frames(10);
    EXPECT_FALSE(IsShown(*Popup(PopupConfig::BingoChestReward())));

    Store({{"credits", 10}, {"double_xp", 1}});
    Open(PopupConfig::BingoChestReward());
    StepUntil([&] { return Shown(PopupConfig::BingoChestReward()); });
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    // 1.1 s falls between the first tile's start at 1.0 s and the second's at 1.3 s, so the popup
    // is removed with a move still pending.
    engine.Step(1.1);
    // A weak pointer watches the second tile without keeping it alive; clearing the list drops the
    // test's own shares.
    std::weak_ptr<Platform::SceneObject> second = tiles[1];
    tiles.clear();
    facade->SendNotice(UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(Popup(PopupConfig::BingoChestReward())));
    Frames(20);
    EXPECT_FALSE(IsShown(*Popup(PopupConfig::BingoChestReward())));
    // Either the tile has been freed, or something still holds it but it is no longer alive in the
    // scene. The order matters: lock() is used once expired() has ruled out null.
    EXPECT_TRUE(second.expired() || !second.lock()->IsAlive());
    EXPECT_TRUE(states->GetComponentStates(Popup(PopupConfig::BingoChestReward())).empty());
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

// ---- daily bonus ----

class DailyBonusTest : public BonusPopupsTest {
protected:
    std::shared_ptr<Platform::SceneObject> Window() const {
        auto root = Root(PopupConfig::DailyBonus(), "DailyBonus");
        return root ? root->Find("Window") : nullptr;
    }
    bool Active(const std::string& path) const {
        auto window = Window();
        auto part = window ? window->Find(path) : nullptr;
        return part && part->IsActiveInHierarchy();
    }
    // Needs an open window with its message. A term that is not set reads as empty.
    std::string Term() const {
        auto localize = Window()->Find("Message")->GetComponent<Platform::UI::Localize>();
        return localize->Term().value_or("");
    }
    // Sets the time back from the present, so the wait left depends on the clock when the popup
    // opens. The tests call it before Open.
    void LastBonusAgo(TimeSpan ago) { player->SetLastDailyBonusTime(Platform::DateTime::UtcNow() - ago); }
};

TEST_F(DailyBonusTest, OpensReadyOnceTheIntervalHasPassed) {
    // The interval is 20 hours; the extra second puts the last bonus just beyond it.
    LastBonusAgo(TimeSpan::FromHours(20) + TimeSpan::FromSeconds(1));
    Open(PopupConfig::DailyBonus());
    Frames(5);
    EXPECT_EQ(Term(), "4_TICKETS");
    EXPECT_TRUE(Active("BtnCollect"));
    EXPECT_FALSE(Active("BtnClose"));
}

TEST_F(DailyBonusTest, WaitsWithTheLongCountdownAndTurnsReadyInPlace) {
    // 20 h less 19 h 0 min 30 s leaves 59 min 30 s. The half minute keeps "00h 59m" true while the
    // test runs, and the seconds are left out of the check because they move.
    LastBonusAgo(TimeSpan::FromHours(19) + TimeSpan::FromSeconds(30));
    Open(PopupConfig::DailyBonus());
    Frames(5);
    EXPECT_EQ(Term(), "COME_BACK_IN");
    EXPECT_THAT(TextOf(Window()->Find("Message")), ::testing::HasSubstr("00h 59m"));
    EXPECT_FALSE(Active("BtnCollect"));
    EXPECT_TRUE(Active("BtnClose"));
    // The notice's time replaces the one worked out at opening: 26 hours reads as a day and two
    // hours. The text is checked without a step, so the popup must update while the notice is
    // being sent.
    facade->SendNotice(TimeBonusNoticeKey::DailyBonusUpdated, TimeSpan::FromHours(26));
    EXPECT_THAT(TextOf(Window()->Find("Message")), ::testing::HasSubstr("1d 02h 00m"));
    facade->SendNotice(TimeBonusNoticeKey::DailyBonusReady);
    EXPECT_EQ(Term(), "4_TICKETS");
    EXPECT_TRUE(Active("BtnCollect"));
    EXPECT_FALSE(Active("BtnClose"));
}

TEST_F(DailyBonusTest, CollectAsksOnceHidesTheMessageAndClosesTwoSecondsLater) {
    LastBonusAgo(TimeSpan::FromHours(21));
    Open(PopupConfig::DailyBonus());
    StepUntil([&] { return Shown(PopupConfig::DailyBonus()); });
    auto tickets = Window()->Find("Tickets")->GetComponent<Platform::UI::Animator>();
    Window()->Find("BtnCollect")->GetComponent<Platform::UI::Button>()->Click();
    EXPECT_EQ(Count(BonusApiConfig::CollectDailyBonus().RequestNoticeKey()), 1u);
    EXPECT_FALSE(Active("Message"));
    // The trigger is read before the engine steps again, so this shows what the click itself set.
    EXPECT_TRUE(tickets->GetBool("CollectTrigger"));
    // Stops just short of the two seconds to show that the popup is still up; the wait below then
    // gives the close up to a second more.
    engine.Step(1.9);
    EXPECT_TRUE(IsShown(*Popup(PopupConfig::DailyBonus())));
    StepUntil([&] { return !IsShown(*Popup(PopupConfig::DailyBonus())); }, 0.05, 1);
    EXPECT_FALSE(IsShown(*Popup(PopupConfig::DailyBonus())));
}

// ---- hourly bonus ----

class HourlyBonusTest : public BonusPopupsTest {
protected:
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto root = Root(PopupConfig::HourlyBonus(), "HourlyBonus");
        return root ? root->Find("Window/" + path) : nullptr;
    }
    bool Active(const std::string& path) const {
        auto part = Part(path);
        return part && part->IsActiveInHierarchy();
    }
};

TEST_F(HourlyBonusTest, CollectsOnceWhenShownThenShowsTheShortCountdown) {
    Open(PopupConfig::HourlyBonus());
    StepUntil([&] { return Shown(PopupConfig::HourlyBonus()); });
    // No button is pressed: being shown is what sends the request.
    EXPECT_EQ(Count(BonusApiConfig::CollectHourlyBonus().RequestNoticeKey()), 1u);
    EXPECT_TRUE(Part("Tickets")->GetComponent<Platform::UI::Animator>()->GetBool("CollectTrigger"));
    EXPECT_TRUE(Active("Tickets"));
    EXPECT_FALSE(Active("BtnClose"));
    EXPECT_FALSE(Active("ComeBack"));
    // This update arrives while the tickets still cover the countdown, and its time must be there
    // when the countdown appears. 10798 s is two seconds under three hours.
    facade->SendNotice(TimeBonusNoticeKey::HourlyBonusUpdated, TimeSpan::FromSeconds(10798));
    // Just past the two seconds after which the tickets give way to the countdown and the close
    // button.
    engine.Step(2.01);
    EXPECT_FALSE(Active("Tickets"));
    EXPECT_TRUE(Active("BtnClose"));
    EXPECT_TRUE(Active("ComeBack"));
    EXPECT_THAT(TextOf(Part("ComeBack")), ::testing::HasSubstr("02:59:58"));
    // Zero or less changes nothing.
    for (const auto left : {TimeSpan::Zero(), TimeSpan::FromSeconds(-5)}) {
        // A time that has run out leaves the last text standing, so the countdown does not show
        // zero or a negative time.
        facade->SendNotice(TimeBonusNoticeKey::HourlyBonusUpdated, left);
        EXPECT_THAT(TextOf(Part("ComeBack")), ::testing::HasSubstr("02:59:58"));
    }
    Frames(30);
    // Neither the updates nor the further frames may send a second request.
    EXPECT_EQ(Count(BonusApiConfig::CollectHourlyBonus().RequestNoticeKey()), 1u);
}

TEST_F(HourlyBonusTest, ClosedWithinTwoSecondsStopsTheWaitButTheRequestWentOut) {
    Open(PopupConfig::HourlyBonus());
    StepUntil([&] { return Shown(PopupConfig::HourlyBonus()); });
    // Sent before any further step, so the two-second wait is still running when the popup goes.
    facade->SendNotice(UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(Popup(PopupConfig::HourlyBonus())));
    Frames(30);
    EXPECT_FALSE(IsShown(*Popup(PopupConfig::HourlyBonus())));
    // Closing early does not take the request back, nor does it send another.
    EXPECT_EQ(Count(BonusApiConfig::CollectHourlyBonus().RequestNoticeKey()), 1u);
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

}  // namespace BonusPopupsTest
