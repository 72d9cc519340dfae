// The promotion choice, the generic show and the active windows' timer, on the fixed server clock.
#include "PromoTestSupport.h"

#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/Promo/API/PromoApiConfig.h"
#include "Engine/Promo/API/PromoTimeLeftNotice.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace PromoTesting;
using Engine::Promo::PromoNoticeKey;
using Engine::Promo::PromoTimeLeftNotice;
using Config = const PromoConfigBase*;

// Drives the choice with UpdatePromos notices and reads the result from spied notices: Shown()
// gives the rows sent on "ShowTest", Asked() the condition queries made on the way. SetUp
// registers the rows, while each test lists its own promotions, so a promotion may lack a row or a
// component. A choice records its time in the list and the next choice reads it back, so the order
// of Update calls and clock moves within a test matters. The timer is driven the same way, by
// Tick() after the test has set the clock.
const TestPopup popup;
const TestComponent component;
// Rows by code: "a" to "d" show popups on "ShowTest", "panel" a component on ShowPromo, "bare" has
// no component.
const PromoConfigBase rowA{"a", &popup, Quillon::NoticeKey("ShowTest")};
const PromoConfigBase rowB{"b", &popup, Quillon::NoticeKey("ShowTest")};
const PromoConfigBase rowC{"c", &popup, Quillon::NoticeKey("ShowTest")};
const PromoConfigBase rowPanel{"panel", &component, PromoNoticeKey::ShowPromo};
const PromoConfigBase rowBare{"bare", Quillon::NoticeKey("ShowTest")};

class PromoChoiceTest : public PromoFixture {
protected:
    void SetUp() override {
        // The rows are in place before the base SetUp runs. They are namespace constants, so the
        // stored pointers outlast each test, and try_emplace leaves a code that is already there
        // as it is.
        for (const PromoConfigBase* row : {&rowA, &rowB, &rowC, &rowPanel, &rowBare})
            TestRows().try_emplace(row->Code(), row);
        PromoFixture::SetUp();
        Spy<Config>("ShowTest");
        Spy<std::shared_ptr<PromoConditionNotice>>(PromoNoticeKey::CheckPromoConditions);
        Spy<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::PushPopup);
        Spy<Engine::UI::UIComponentNotice>(Engine::UI::UINoticeKey::ShowUIComponent);
        Spy<std::string>(Engine::Promo::PromoApiConfig::PromoShown().RequestNoticeKey());
        Spy<PromoTimeLeftNotice>(PromoNoticeKey::TimeLeftChanged);
        Spy<PromoData>(Engine::EventCenter::EventCenterNoticeKey::RemoveBanner);
    }
    void Update(const std::string& place) { facade->SendNotice(PromoNoticeKey::UpdatePromos, place); }
    // Accumulates over the whole test: after two choices it holds two codes. A row with another
    // show key, such as "panel", does not appear here.
    std::vector<std::string> Shown() {
        std::vector<std::string> codes;
        for (Config row : SpiedOn<Config>("ShowTest")) codes.push_back(row->Code());
        return codes;
    }
    // Writes each query as code@place, with "null" for a place that is not set, so a missing place
    // differs from an empty one. The code is dereferenced unchecked, so a query must carry one.
    std::vector<std::string> Asked() {
        std::vector<std::string> codes;
        for (const auto& query : SpiedOn<std::shared_ptr<PromoConditionNotice>>(PromoNoticeKey::CheckPromoConditions))
            codes.push_back(*query->PromoCode + "@" + query->PlaceToShow.value_or("null"));
        return codes;
    }
    // Sends the current time without moving the clock; a test that wants time to pass changes
    // clock->now first.
    void Tick() { facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond, clock->now); }
};

TEST_F(PromoChoiceTest, TheHighestPriorityPassWithAComponentIsShownAndItsTimeRecorded) {
    Listed("a", [](PromoData& p) { p.Priority = 5; });
    // Has no row, so it is left out before any condition is asked.
    Listed("unlisted-row-less");
    // The highest priority of them, and its conditions are asked, but its row has no component to
    // show, so it cannot win.
    Listed("bare", [](PromoData& p) { p.Priority = 99; });
    Listed("b", [](PromoData& p) { p.Priority = 7; });
    // Its 9 would beat b's 7, but a player without purchases is no active_payer. That leaves b
    // with 7 against a with 5.
    Listed("c", [](PromoData& p) {
        p.Priority = 9;
        p.Audience = Texts({"active_payer"});
    });
    Update("lobby");
    EXPECT_EQ(Shown(), std::vector<std::string>{"b"});
    // Every listed promotion with a row is asked, at the place, in list order.
    EXPECT_EQ(Asked(), (std::vector<std::string>{"a@lobby", "bare@lobby", "b@lobby", "c@lobby"}));
    EXPECT_EQ(list->GetPromoShownTime("b"), clock->now);
    // a passed too but was not chosen, so no time is recorded for it; that is why the next Update
    // can still pick it.
    EXPECT_EQ(list->GetPromoShownTime("a"), DateTime::MinValue());
    EXPECT_EQ(model->CurrentPlace(), "lobby");

    // Within 15 minutes b is not chosen again; the next one is.
    clock->now = clock->now + Seconds(60);
    Update("lobby");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(PromoChoiceTest, ATieGoesToTheEarlierInTheList) {
    // b is listed before a, so an order by code would give the other answer.
    Listed("b", [](PromoData& p) { p.Priority = 5; });
    Listed("a", [](PromoData& p) { p.Priority = 5; });
    Update("lobby");
    EXPECT_EQ(Shown(), std::vector<std::string>{"b"});
}

TEST_F(PromoChoiceTest, AnEmptyPlaceTakesTheLastOne) {
    Listed("a", [](PromoData& p) { p.PlaceToShow = Texts({"login"}); });
    Update("");  // no place named yet: the place condition fails everywhere
    EXPECT_EQ(Asked(), std::vector<std::string>{"a@null"});
    EXPECT_TRUE(Shown().empty());
    // The empty place is not stored as a place: the value stays unset until "login" is named.
    EXPECT_EQ(model->Place(), std::nullopt);
    Update("login");
    // Now the empty place stands for "login", so the query reads a@login a second time.
    Update("");
    EXPECT_EQ(model->CurrentPlace(), "login");
    EXPECT_EQ(Asked(), (std::vector<std::string>{"a@null", "a@login", "a@login"}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"a"});  // the second time the show frequency holds it back
}

TEST_F(PromoChoiceTest, ShowPromoPushesAPopupOrShowsAComponentAndReportsTheShowing) {
    // Sent directly, with no promotion listed: the generic show needs the row alone, and the
    // showing of "a" is reported all the same.
    facade->SendNotice(PromoNoticeKey::ShowPromo, static_cast<Config>(&rowA));
    ASSERT_EQ(SpiedOn<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::PushPopup).size(), 1u);
    EXPECT_EQ(SpiedOn<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::PushPopup)[0], &popup);

    Listed("panel", [](PromoData& p) { p.Priority = 1; });
    // The choice sends the row on its own show key, so this one ends in the same generic show as
    // the direct notice above.
    Update("lobby");  // a row whose show key is ShowPromo
    const auto components = SpiedOn<Engine::UI::UIComponentNotice>(Engine::UI::UINoticeKey::ShowUIComponent);
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0].Config, &component);
    EXPECT_EQ(components[0].Container, nullptr);

    // Nothing can be put on screen for this row, yet its showing is reported as the third code.
    facade->SendNotice(PromoNoticeKey::ShowPromo, static_cast<Config>(&rowBare));
    EXPECT_EQ(SpiedOn<std::string>(Engine::Promo::PromoApiConfig::PromoShown().RequestNoticeKey()),
              (std::vector<std::string>{"a", "panel", "bare"}));

    // A null row ends at the warning: no call is made, so the count stays at 3.
    facade->SendNotice(PromoNoticeKey::ShowPromo, static_cast<Config>(nullptr));
    EXPECT_EQ(CountLogged("W", "The PromoConfig is null"), 1);
    EXPECT_EQ(SpiedOn<std::string>(Engine::Promo::PromoApiConfig::PromoShown().RequestNoticeKey()).size(), 3u);
}

TEST_F(PromoChoiceTest, TheTimerAnnouncesRunningWindowsAndDropsTheBannersOfEndedOnes) {
    Listed("a", [](PromoData& p) {
        p.ActiveInterval = 3600;
        p.EventBanner = "Promos_banner_Sale";
    });
    Listed("noBanner", [](PromoData& p) { p.ActiveInterval = 3600; });
    Listed("none", [](PromoData& p) { p.EventBanner = "x"; });
    // An interval of -1 has no end to count down to: neither time left nor a RemoveBanner comes
    // for it, although it has a banner.
    Listed("always", [](PromoData& p) {
        p.ActiveInterval = -1;
        p.EventBanner = "x";
    });
    // Has both a window and a banner but gets no history below, so there is no showing to count
    // from.
    Listed("unshown", [](PromoData& p) {
        p.ActiveInterval = 3600;
        p.EventBanner = "x";
    });
    // Shown 3000.5 s ago: of a 3600 s window 599.5 s remain.
    for (const char* code : {"a", "noBanner", "none", "always"}) History(code, Seconds(3000.5));

    Tick();
    auto left = SpiedOn<PromoTimeLeftNotice>(PromoNoticeKey::TimeLeftChanged);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].PromoCode, "a");
    EXPECT_DOUBLE_EQ(left[0].TimeLeft.TotalSeconds(), 599.5);
    EXPECT_EQ(left[1].PromoCode, "noBanner");

    clock->now = clock->now + Seconds(1);
    Tick();
    left = SpiedOn<PromoTimeLeftNotice>(PromoNoticeKey::TimeLeftChanged);
    // The spy still holds the two notices of the first tick, so index 2 is "a" again, one second
    // later.
    ASSERT_EQ(left.size(), 4u);
    EXPECT_DOUBLE_EQ(left[2].TimeLeft.TotalSeconds(), 598.5);

    // Over: every second a RemoveBanner for the one with a banner, and no time left.
    clock->now = clock->now + Seconds(600);
    // 3000.5 + 1 + 600 = 3601.5 s since the showing, past the 3600 s window. "noBanner" is over as
    // well but has no banner to remove, so the two ticks give two notices, both for "a".
    Tick();
    Tick();
    EXPECT_EQ(SpiedOn<PromoTimeLeftNotice>(PromoNoticeKey::TimeLeftChanged).size(), 4u);
    const auto removed = SpiedOn<PromoData>(Engine::EventCenter::EventCenterNoticeKey::RemoveBanner);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].Code, "a");
    // The notice carries the whole record as the list holds it, not just the code.
    EXPECT_EQ(removed[1], list->GetData("a"));
}

}  // namespace
