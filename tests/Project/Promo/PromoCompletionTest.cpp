// The game's promotion completion, bonus replies and show commands over the real bus: the
// completion fan-out and its order, the family's rules, the active window, the local count, the
// bonus replies' tables, the show commands' bindings, and the outside address check.
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Http/HttpTestSupport.h"
#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Promo/API/PromoApiConfig.h"
#include "Engine/Promo/API/PromoListProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/Promo/API/OutsideAddress.h"
#include "Project/Promo/API/ProjectPromoApiConfig.h"
#include "Project/Promo/API/PromoCompletion.h"
#include "Project/Promo/API/PromoPopupNotices.h"
#include "Project/Promo/ProjectPromoExtension.h"
#include "Project/UI/API/PromoPopupCommands.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/LogLines.h"
#include "Support/NoticeSpy.h"
#include "Support/Retrieve.h"

#include <boost/json/object.hpp>

#include <map>
#include <optional>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace HttpTesting;
using Engine::Billing::PurchaseData;
using Engine::Billing::PurchaseDataPtr;
using Engine::Promo::CompleteActivePromoNotice;
using Engine::Promo::PromoData;
using Engine::Promo::PromoNoticeKey;
using Platform::DateTime;
using Platform::TimeSpan;
using Project::Promo::PromoCompleteNoticeKey;
using Project::Promo::ProjectPromoNoticeKey;
using Quillon::NoticeKey;
using K = PromoCompleteNoticeKey;

// A clock that stands still. Both date methods return the same field and the timer and SetDate do
// nothing, so time moves when a test assigns now. ServerUnixTime stays 0 and does not follow that
// field.
class SetClock : public Quillon::Patterns::Service, public Engine::ServerTime::ISyncronizedServerTimeService {
public:
    // A fixed UTC start, so ages in seconds give the same dates on every run: a showing 100 s ago
    // is 09:58:20.
    DateTime now = DateTime(2026, 3, 7, 10, 0, 0, Platform::DateTimeKind::Utc);
    std::int64_t ServerUnixTime() const override { return 0; }
    DateTime ServerDateTime() const override { return now; }
    DateTime ServerDateTimeUTC() const override { return now; }
    void StartTimer() override {}
    void StopTimer() override {}
    void SetDate(std::int64_t, std::int64_t) override {}
};

// Works in whole seconds through ticks, so the window limits in the tests are exact and not
// subject to rounding.
TimeSpan Seconds(std::int64_t s) { return TimeSpan::FromTicks(s * TimeSpan::TicksPerSecond); }

class PromoCompletionTest : public HttpFixture {
protected:
    // The proxies are registered before the extension is installed, and the spy is bound last.
    // Keep new proxies above the install so that the commands find them from the first notice on.
    void SetUp() override {
        HttpFixture::SetUp();
        // Registered under its interface but held as the concrete type, because the tests need
        // setters such as SetPayerInfo and SetNeedShowReturnPromo.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>(), clock);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Products::ProductListProxy>(), products);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), settings);
        facade->InstallExtension(std::make_shared<Project::Promo::ProjectPromoExtension>());
        // Taken from the facade and not made here, so that what Listed writes is what the commands
        // read.
        list = TestSupport::Retrieve<Engine::Promo::PromoListProxy, Engine::Promo::IPromoListProxy>(*facade);
        // The first two products share the type "boosters" and differ in group, which is what
        // separates buy_boosters from get_boosters in the family test. All three are plain
        // ProductData, without pack or booster contents, and the update commands' test depends on
        // that.
        Product("boosters_5", "boosters", "kassa");
        Product("ftp_boosters", "boosters", "first_time_pack_boosters");
        Product("exclusive_starter_pack", "pack", "exclusive_starter_pack");
        // Reporting is observed at the request notice, whose body is a plain string: the promotion
        // code for the first two keys and the address for OpenUrl. The type given to Bind has to
        // be the one later asked of spy.On.
        for (const NoticeKey& key : {NoticeKey(Engine::Promo::PromoApiConfig::PromoCompleted().RequestNoticeKey()),
                                     NoticeKey(Engine::Promo::PromoApiConfig::PromoShown().RequestNoticeKey()),
                                     NoticeKey(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl)})
            spy.Bind<std::string>(*facade, key);
        spy.Bind<PromoData>(*facade, Engine::EventCenter::EventCenterNoticeKey::RemoveBanner);
        spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
        spy.Bind<Engine::UI::UIComponentStateNotice>(*facade, Engine::UI::UINoticeKey::SetComponentState);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, Engine::UI::UINoticeKey::PushPopupAtTab);
        // Popups opened at once and popups pushed are recorded under separate keys, because the
        // tests tell ShowPopup from PushPopup.
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, Engine::UI::UINoticeKey::ShowPopup);
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, Engine::UI::UINoticeKey::PushPopup);
    }

    // Stores the product under its code. The object made is the base ProductData, so a test that
    // needs pack contents or booster totals has to store the derived type itself.
    void Product(const std::string& code, const std::string& type, const std::string& group) {
        Engine::Products::ProductData data;
        data.Code = code;
        data.Type = type;
        data.Group = group;
        products->SetData(code, std::make_shared<Engine::Products::ProductData>(data));
    }
    // Sets just the product code and the status. The default "completed" is the status that lets a
    // promotion complete; "exists" and "failed" are passed to show that others do not.
    static PurchaseDataPtr Purchase(const std::string& code, const char* status = "completed") {
        auto purchase = std::make_shared<PurchaseData>();
        purchase->ProductCode = code;
        purchase->Status = status;
        return purchase;
    }
    // Takes the name of an action, such as "Purchase" or "MoreGames", which is then fanned out to
    // completion notices. CompleteIfActive below takes the code of one promotion instead and leads
    // straight to the active window check.
    void Complete(const std::string& code, PurchaseDataPtr purchase = nullptr) {
        facade->SendNotice(PromoNoticeKey::CompleteActivePromos,
                           std::make_shared<CompleteActivePromoNotice>(code, std::move(purchase)));
    }
    void CompleteIfActive(const std::string& code) {
        facade->SendNotice(PromoNoticeKey::CompleteIfActivePromo, std::make_shared<CompleteActivePromoNotice>(code));
    }
    // A listed promotion with that window (and banner).
    void Listed(const std::string& code, std::int32_t window, std::string banner = {}) {
        // A window of -1 means the promotion has no time limit and needs no history to be
        // completed; a positive one is a number of seconds from the last showing.
        PromoData promo;
        promo.Code = code;
        promo.ActiveInterval = window;
        // Without a banner the field stays unset, which is the case where no RemoveBanner notice
        // is expected.
        if (!banner.empty()) promo.EventBanner = banner;
        list->SetData(code, promo);
    }
    // Ages are seconds before the clock's present time, so move the clock after this call, not
    // before, if the showing is to grow older. A negative completedAgo stands for never completed
    // and is stored as the Unix epoch, which is earlier than any showing used here.
    void History(const std::string& code, std::int64_t shownAgo, std::int64_t completedAgo = -1) {
        auto history = player->GetPromosHistory();
        // An existing map is extended, so elements for other codes survive; a new one is made when
        // the player has none, as after SetPromosHistory(nullptr).
        if (!history) history = std::make_shared<Engine::Users::PromosHistoryMap>();
        Engine::Users::PlayerPromoHistoryElement element;
        element.PromoCode = code;
        element.ShowCount = 1;
        element.LastShownDate = clock->now - Seconds(shownAgo);
        element.LastCompletedDate = completedAgo < 0 ? DateTime::UnixEpoch() : clock->now - Seconds(completedAgo);
        (*history)[code] = element;
        // Needed for the map made above, which the player does not know of until it is set.
        player->SetPromosHistory(history);
    }
    // Asks about the pair of key and command type, so a spy or another command listening on the
    // same key does not make it true.
    template <class T>
    bool Bound(PromoCompleteNoticeKey key) {
        return facade->IsCommandBound(key, Quillon::TypeKey::Of<T>());
    }
    // Binds a completion directly, for tests that start from an offer already shown without
    // sending its show notice.
    template <class T>
    void Bind(PromoCompleteNoticeKey key) {
        facade->BindCommand<T>(key);
    }
    // The codes reported as completed since the spy was last cleared, in the order they were sent.
    std::vector<std::string> Completed() { return spy.On<std::string>(Engine::Promo::PromoApiConfig::PromoCompleted().RequestNoticeKey()); }
    // The warnings and errors logged.
    std::vector<std::string> Lines() {
        std::vector<std::string> kept;
        // Lower levels are left out so that tests can demand an exact number of lines.
        for (const auto& line : LogTesting::KeptLines(*sink))
            if (line.find("[W]") != std::string::npos || line.find("[E]") != std::string::npos) kept.push_back(line);
        return kept;
    }

    TestSupport::NoticeSpy spy;
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player = std::make_shared<Project::Users::ProjectPlayerProxy>();
    std::shared_ptr<SetClock> clock = std::make_shared<SetClock>();
    std::shared_ptr<Engine::Products::ProductListProxy> products = std::make_shared<Engine::Products::ProductListProxy>();
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> settings =
        std::make_shared<Engine::Settings::CommonSettingsProxy>();
    std::shared_ptr<Engine::Promo::PromoListProxy> list;
};

// The completion keys are bound to the spy alone, so this test sees which notices go out and in
// what order, whatever the completion commands would make of them.
TEST_F(PromoCompletionTest, APurchaseFansOutInOrderAfterTheFirstPurchasesHotDealAndOtherCodesAsTheyName) {
    // These eight keys carry the purchase as their body, while the two bound next carry none and
    // need BindSimple.
    for (int key : {0, 4, 5, 6, 7, 8, 9, 10}) spy.Bind<PurchaseDataPtr>(*facade, static_cast<K>(key));
    spy.BindSimple(*facade, K::MoreGamesPromoComplete);
    spy.BindSimple(*facade, K::PlayMobilePromoComplete);
    spy.BindSimple(*facade, ProjectPromoNoticeKey::ShowHotDealCompletedPromo);
    // Takes away the real command and leaves the spy on the key, so the notice is recorded without
    // the popup's own conditions being run.
    facade->UnbindCommand(ProjectPromoNoticeKey::ShowHotDealCompletedPromo,
                          Quillon::TypeKey::Of<Project::UI::ShowHotDealCompletedCommand>());
    // A local copy, so a change to Count takes effect when it is passed back to SetPayerInfo.
    auto payer = player->GetPayerInfo();
    payer.Count = 1;
    player->SetPayerInfo(payer);
    // Returns the names since the last call and clears the spy, so calls must follow the notices
    // they check. The part up to the first dot is cut:
    // "PromoCompleteNoticeKey.MoreGamesPromoComplete" becomes "MoreGamesPromoComplete".
    auto keys = [&] {
        std::vector<std::string> names;
        for (const auto& notice : spy.Notices())
            if (notice.key.rfind("PromoCompleteNoticeKey.", 0) == 0 || notice.key.find("HotDealCompleted") != std::string::npos)
                names.push_back(notice.key.substr(notice.key.find('.') + 1));
        spy.Clear();
        return names;
    };
    // With a payer count of 1 the hot deal's popup notice leads, followed by the eight
    // completions: nine names. The order is part of the contract, because it is also the order in
    // which completions are reported.
    Complete("Purchase", Purchase("boosters_5"));
    EXPECT_EQ(keys(), (std::vector<std::string>{"ShowHotDealCompletedPromo", "BuyBoostersPromoComplete",
                                                "HotDealPromoComplete", "StarterPackPromoComplete",
                                                "LimitedTimeBundlePromoComplete", "FirstTimeBuyerPromoComplete",
                                                "HumpDaySalePromoComplete", "BoostersSuperPackPromoComplete",
                                                "GetBoostersPromoComplete"}));
    payer.Count = 2;
    player->SetPayerInfo(payer);
    // At a count of 2 the purchase is no longer the first, so the popup notice drops out and the
    // eight completions remain.
    Complete("Purchase", Purchase("boosters_5"));
    EXPECT_EQ(keys().size(), 8u);
    // Sends nothing at all, which is why the next check lists just the two names that follow it.
    Complete("Purchase");  // no purchase
    Complete("MoreGames");
    Complete("PlayMobile");
    EXPECT_EQ(keys(), (std::vector<std::string>{"MoreGamesPromoComplete", "PlayMobilePromoComplete"}));
    // Codes outside the fan-out are dropped silently and do not fall through to the purchase
    // completions.
    for (const char* code : {"Like", "InviteFriend", "NewQuests", ""}) Complete(code);
    EXPECT_TRUE(keys().empty());
}

// Everything is listed without a window, so a completion here depends on the purchase alone: its
// status first, then the product's type or group.
TEST_F(PromoCompletionTest, TheFamilyCompletesOnlyWhatItsRuleNamesAndUnbindsOnlyOnAPass) {
    for (const char* code : {"buy_boosters", "get_boosters", "exclusive_starter_pack", "first_time_buyer_special"})
        Listed(code, -1);
    struct Case {
        const char* name;
        PurchaseDataPtr purchase;
        std::vector<std::string> completed;
    };
    // Expected codes stand in fan-out order, so get_boosters comes last. For "ftp_boosters" the
    // type completes buy_boosters, any completed purchase completes first_time_buyer_special, and
    // the group adds get_boosters. A product missing from the catalogue has no type or group to
    // match, yet still counts for the first time buyer.
    const Case cases[] = {
        {"a booster pack", Purchase("boosters_5"), {"buy_boosters", "first_time_buyer_special"}},
        {"a first time booster pack", Purchase("ftp_boosters"),
         {"buy_boosters", "first_time_buyer_special", "get_boosters"}},
        {"the starter pack", Purchase("exclusive_starter_pack"), {"exclusive_starter_pack", "first_time_buyer_special"}},
        {"a product the catalogue lacks", Purchase("nowhere"), {"first_time_buyer_special"}},
        {"an exists purchase", Purchase("ftp_boosters", "exists"), {}},
        {"a failed purchase", Purchase("ftp_boosters", "failed"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bound again for each case, because a completion in the case before has removed its own
        // command.
        Bind<Project::Promo::BuyBoostersPromoCompleteCommand>(K::BuyBoostersPromoComplete);
        Bind<Project::Promo::GetBoostersPromoCompleteCommand>(K::GetBoostersPromoComplete);
        Bind<Project::Promo::StarterPackPromoCompleteCommand>(K::StarterPackPromoComplete);
        Bind<Project::Promo::FirstTimeBuyerPromoCompleteCommand>(K::FirstTimeBuyerPromoComplete);
        spy.Clear();
        // Goes through the fan-out and not to a single key, so each bound command sees each
        // purchase and has to turn down those that are not its own.
        Complete("Purchase", c.purchase);
        EXPECT_EQ(Completed(), c.completed);
        auto completed = [&](const char* code) {
            return std::find(c.completed.begin(), c.completed.end(), code) != c.completed.end();
        };
        // A command that turned the purchase down must stay bound, or a later matching purchase
        // could not complete the offer.
        EXPECT_EQ(Bound<Project::Promo::BuyBoostersPromoCompleteCommand>(K::BuyBoostersPromoComplete),
                  !completed("buy_boosters"));
        EXPECT_EQ(Bound<Project::Promo::GetBoostersPromoCompleteCommand>(K::GetBoostersPromoComplete),
                  !completed("get_boosters"));
        EXPECT_EQ(Bound<Project::Promo::StarterPackPromoCompleteCommand>(K::StarterPackPromoComplete),
                  !completed("exclusive_starter_pack"));
    }
}

// Sends the completion key directly, without the fan-out, so the payer count plays no part.
TEST_F(PromoCompletionTest, TheHotDealCompletionOpensItsPopupToCollect) {
    Listed("rewards_collect_first_buy", -1);
    Bind<Project::Promo::HotDealPromoCompleteCommand>(K::HotDealPromoComplete);
    facade->SendNotice(K::HotDealPromoComplete, Purchase("boosters_5"));
    // The state has to be set before the popup is shown, so that it opens ready to collect; the
    // report goes last.
    EXPECT_THAT(spy.Keys(), ::testing::ElementsAre("UINoticeKey.SetComponentState", "UINoticeKey.ShowPopup",
                                                   "PromoCompletedRequest"));
    const auto state = spy.On<Engine::UI::UIComponentStateNotice>(Engine::UI::UINoticeKey::SetComponentState).at(0);
    // Configurations are compared by address: the notice must point to the shared HotDealPromo
    // object, not to an equal copy.
    EXPECT_EQ(state.Config, &Project::UI::PopupConfig::HotDealPromo());
    EXPECT_EQ(state.StateName, "State");
    // The value travels in a std::any, and the cast throws unless the stored type is exactly
    // HotDealState. Storing a plain integer would fail here.
    EXPECT_EQ(std::any_cast<Project::Promo::HotDealState>(state.StateValue), Project::Promo::HotDealState::Collect);
    EXPECT_FALSE(Bound<Project::Promo::HotDealPromoCompleteCommand>(K::HotDealPromoComplete));
}

// One code is used throughout, with its listing and history rebuilt per case. The report depends
// on the window, while the banner's removal does not.
TEST_F(PromoCompletionTest, ACompletionCountsOnlyInsideTheActiveWindowAndDropsTheBannerEitherWay) {
    struct Case {
        const char* name;
        std::int32_t window;
        std::int64_t shownAgo, completedAgo;
        bool history, completes;
    };
    // The limit is inclusive: 100 s after the showing still counts, 101 s does not. In the fourth
    // case the completion at 50 s ago is later than the showing at 60 s ago, so this showing is
    // already used up although 3600 s have not passed. With a window but no history there is no
    // showing to measure from.
    const Case cases[] = {
        {"no window", -1, 0, 0, false, true},
        {"shown 100 s ago in a 100 s window", 100, 100, -1, true, true},
        {"shown 101 s ago in a 100 s window", 100, 101, -1, true, false},
        {"completed 50 s ago in a 3600 s window", 3600, 60, 50, true, false},
        {"no history element", 3600, 0, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left; otherwise the case without an element would find an
        // old one.
        player->SetPromosHistory(nullptr);
        Listed("hump_day_sale", c.window, "Promos_banner_Sale");
        if (c.history) History("hump_day_sale", c.shownAgo, c.completedAgo);
        spy.Clear();
        CompleteIfActive("hump_day_sale");
        EXPECT_EQ(Completed().size(), c.completes ? 1u : 0u);
        // Expected once even when nothing is reported, so that an expired offer's banner does not
        // linger.
        EXPECT_EQ(spy.On<PromoData>(Engine::EventCenter::EventCenterNoticeKey::RemoveBanner).size(), 1u);
    }
    // A code without a banner removes none; an unlisted code is an empty promotion.
    spy.Clear();
    // The unlisted code yields neither a report nor a banner removal, so one report in total is
    // expected from the two calls.
    Listed("rate_us", -1);
    CompleteIfActive("rate_us");
    CompleteIfActive("unlisted");
    EXPECT_EQ(Completed(), std::vector<std::string>{"rate_us"});
    EXPECT_TRUE(spy.On<PromoData>(Engine::EventCenter::EventCenterNoticeKey::RemoveBanner).empty());
}

// The local history must change without waiting for the server, since that is what stops a
// repeated completion.
TEST_F(PromoCompletionTest, AMarkedCompletionCountsInTheLocalHistoryAtOnce) {
    Listed("buy_boosters", 3600);
    History("buy_boosters", 10);
    // Separates the completion from the setup: the offer was shown at 09:59:50 and is completed at
    // 10:00:05, so the stored date can be told from the earlier clock value.
    clock->now = clock->now + Seconds(5);
    CompleteIfActive("buy_boosters");
    const auto completed = player->GetPromosHistory();  // held: Find points into it
    ASSERT_TRUE(completed);
    const auto element = completed->Find("buy_boosters");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->CompleteCount, 1);
    EXPECT_EQ(element->LastCompletedDate, clock->now);
    // A second completion in the same window is not reported again.
    CompleteIfActive("buy_boosters");
    // The stored completion at 10:00:05 is now later than the showing at 09:59:50, so the window
    // check turns the second call away. The spy was not cleared, so this is the total for both.
    EXPECT_EQ(Completed().size(), 1u);
    // A blank element is not counted.
    auto history = player->GetPromosHistory();
    (*history)["rate_us"] = Engine::Users::PlayerPromoHistoryElement{};
    // The element is present but default-built, without a code or dates. With no window on rate_us
    // the completion gets past the active check, so the count is left at 0 by the blank element
    // and not by an expired offer.
    player->SetPromosHistory(history);
    Listed("rate_us", -1);
    CompleteIfActive("rate_us");
    EXPECT_EQ(player->GetPromosHistory()->Find("rate_us")->CompleteCount, 0);
}

// Both words lead to a refresh, since either may follow a granted collect; the player's data then
// shows the truth. Anything else is logged and changes nothing.
TEST_F(PromoCompletionTest, TheHotDealReplyConvertsOnlyTrueAndFalse) {
    using Engine::Http::HttpResponse;
    // Sending the response key with a ready reply runs the reply's handling without a request or a
    // server.
    const auto key = Project::Promo::ProjectPromoApiConfig::CollectHotDealAward().ResponseNoticeKey();
    struct Case {
        std::string text;
        bool refresh;
        const char* line;  // a part of the one log line, or none
    };
    // Case does not matter, but there is no looser conversion: "1" is refused like "yes". An error
    // object and an empty text are caught earlier and have log lines of their own.
    const Case cases[] = {
        {R"({"error":{"code":"0111","message":"no session"}})", false, "code:0111"},
        {"", false, "Response is null"},
        {"true", true, nullptr},
        {"True", true, nullptr},
        {"false", true, nullptr},  // what a retry answers after a lost reply to a granted collect
        {"FALSE", true, nullptr},
        {"yes", false, "neither true nor false"},
        {"1", false, "neither true nor false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        spy.Clear();
        // Without this the lines of earlier cases would be counted too, and the check for exactly
        // one would fail.
        sink->chunks.clear();
        facade->SendNotice(key, HttpResponse::FromReply(c.text, 200, false));
        // Comparing with a vector of one false checks two things: the refresh is sent once, and
        // its body is false.
        EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), c.refresh ? std::vector<bool>{false}
                                                                                          : std::vector<bool>{});
        const auto lines = Lines();
        if (c.line) {
            // Must stop the test here, because the next statement reads the first line.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_THAT(lines[0], ::testing::HasSubstr(c.line));
        } else {
            // Reading lines[0] is sound because the message is built when the expectation fails,
            // and then there is at least one line.
            EXPECT_TRUE(lines.empty()) << lines[0];
        }
    }
}

// Three outcomes are told apart: granted, which reports and refreshes; refused, which refreshes;
// and failed, which does neither.
TEST_F(PromoCompletionTest, TheReturnReplyCountsOnlyWhatArrived) {
    using Engine::Http::HttpResponse;
    const auto key = Project::Promo::ProjectPromoApiConfig::CollectReturnPromoAward().ResponseNoticeKey();
    struct Case {
        const char* name;
        std::shared_ptr<HttpResponse> reply;
        bool granted;
        bool refreshed;
    };
    // An empty reply with status 200 counts as granted here, unlike in the hot deal's reply, where
    // it is a null response. The network failure has an empty text as well, so the text alone
    // cannot decide. A page with status 503 and an error object with status 200 both count as
    // failures.
    const Case cases[] = {
        {"granted", HttpResponse::FromReply("true", 200, false), true, true},
        {"an empty 200 reply", HttpResponse::FromReply("", 200, false), true, true},
        {"refused", HttpResponse::FromReply("false", 200, false), false, true},
        {"a network failure", HttpResponse::FromReply("", 0, true), false, false},
        {"an error page", HttpResponse::FromReply("<html>busy</html>", 503, false), false, false},
        {"an error code", HttpResponse::FromReply(R"({"error":{"code":"0111"}})", 200, false), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        facade->SendNotice(key, c.reply);
        if (c.granted) {
            // The completion is reported before the player is refreshed, and ElementsAre allows no
            // further notice in between or after.
            EXPECT_THAT(spy.Keys(), ::testing::ElementsAre("PromoCompletedRequest", "PlayerNoticeKey.UpdatePlayer"));
            EXPECT_EQ(Completed(), std::vector<std::string>{"return"});
        } else if (c.refreshed) {
            EXPECT_THAT(spy.Keys(), ::testing::ElementsAre("PlayerNoticeKey.UpdatePlayer"));
        } else {
            // Nothing may be sent after a failure, not even a refresh, because the reply says
            // nothing about the gift.
            EXPECT_TRUE(spy.Empty());
        }
    }
}

// The reply to the first try was lost after the server granted; the queue's retry answers "false".
TEST_F(PromoCompletionTest, AReturnFalseWhileThePlayerHoldsTheGiftIsSettledByTheRefreshedPlayer) {
    using Engine::Http::HttpResponse;
    const auto key = Project::Promo::ProjectPromoApiConfig::CollectReturnPromoAward().ResponseNoticeKey();
    // Plays the refreshed player's arrival: the flag goes into the proxy and the raw reply, then
    // the notice is sent. With nullopt the reply carries just the credits, and the proxy keeps its
    // old flag.
    const auto refreshed = [&](std::optional<bool> flag) {
        boost::json::object raw{{"credits", 716}};
        if (flag) {
            raw["needShowReturnPromo"] = *flag;
            player->SetNeedShowReturnPromo(*flag);
        }
        facade->SendNotice(Engine::Users::PlayerNoticeKey::PrepareToParsePlayer,
                           Engine::Users::RawDictionary(std::make_shared<const boost::json::object>(raw)));
    };
    // Both passes begin with the same "false" reply. What separates them is the flag in the
    // refreshed player: lowered means the gift was taken by the lost try, still raised means it
    // was refused.
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "granted by the lost try" : "really refused");
        // Raised again per pass, because the pass before ended with the flag lowered, and the
        // question stays open only while the player still holds the gift.
        player->SetNeedShowReturnPromo(true);
        spy.Clear();
        sink->chunks.clear();
        facade->SendNotice(key, HttpResponse::FromReply("false", 200, false));
        EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
        EXPECT_TRUE(Completed().empty()) << "nothing is reported before the player shows it";
        refreshed(std::nullopt);  // a reply that does not name the flag decides nothing
        EXPECT_TRUE(Completed().empty());
        // For the taken pass this lowers the flag and "return" is reported now; for the other it
        // stays raised and the refusal is logged.
        refreshed(!taken);
        EXPECT_EQ(Completed(), taken ? std::vector<std::string>{"return"} : std::vector<std::string>{});
        if (!taken) {
            const auto lines = Lines();
            ASSERT_FALSE(lines.empty());
            // Takes the last line, since the refusal is logged when the refreshed player arrives
            // and other lines may come before it.
            EXPECT_THAT(lines.back(), ::testing::HasSubstr("Can't take a reward"));
        }
        // In the refused pass the flag falls only now, after the matter was closed, and must not
        // be taken for a late grant: the total stays 0. In the taken pass it stays 1.
        refreshed(false);  // settled once
        EXPECT_EQ(Completed().size(), taken ? 1u : 0u);
    }
}

TEST_F(PromoCompletionTest, TheShowCommandsBindTheirCompletionOnceAndReportTheShowing) {
    using Project::Promo::PromoConfig;
    // Declared as a pointer to the base, which is the body type these notices are sent with. The
    // null cases further down cast for the same reason, as a bare nullptr has no such type.
    const Engine::Promo::PromoConfigBase* ftb = &PromoConfig::FirstTimeBuyerSpecialPromo();
    facade->SendNotice(ProjectPromoNoticeKey::ShowFirstTimeBuyerPromo, ftb);
    // Shown twice on purpose: binding an already bound completion must do no harm, and the shop is
    // still opened both times.
    facade->SendNotice(ProjectPromoNoticeKey::ShowFirstTimeBuyerPromo, ftb);
    EXPECT_TRUE(Bound<Project::Promo::FirstTimeBuyerPromoCompleteCommand>(K::FirstTimeBuyerPromoComplete));
    const auto tabs = spy.On<Engine::UI::UIComponentTabNotice>(Engine::UI::UINoticeKey::PushPopupAtTab);
    ASSERT_EQ(tabs.size(), 2u);
    // The offer has no popup of its own here; it leads to the shop's "Tickets" tab.
    EXPECT_EQ(tabs[0].Config, &Project::UI::TabbedPopupConfig::Shop());
    EXPECT_EQ(tabs[0].TabName, "Tickets");
    spy.Clear();
    const Engine::Promo::PromoConfigBase* hotDeal = &PromoConfig::HotDealPromo();
    facade->SendNotice(ProjectPromoNoticeKey::ShowHotDealPromo, hotDeal);
    // The state precedes the popup, as in the completion, but the popup is pushed and not shown at
    // once. This showing is reported after the popup, whereas the rate-us command below reports
    // first.
    EXPECT_THAT(spy.Keys(), ::testing::ElementsAre("UINoticeKey.SetComponentState", "UINoticeKey.PushPopup",
                                                   "PromoShownRequest"));
    EXPECT_TRUE(Bound<Project::Promo::HotDealPromoCompleteCommand>(K::HotDealPromoComplete));
    spy.Clear();
    const Engine::Promo::PromoConfigBase* rateUs = &PromoConfig::RateUsPromo();
    facade->SendNotice(ProjectPromoNoticeKey::ShowRateUsPromo, rateUs);
    EXPECT_THAT(spy.Keys(), ::testing::ElementsAre("PromoShownRequest", "UINoticeKey.PushPopup"));
    spy.Clear();
    sink->chunks.clear();
    facade->SendNotice(ProjectPromoNoticeKey::ShowRateUsPromo, static_cast<const Engine::Promo::PromoConfigBase*>(nullptr));
    facade->SendNotice(ProjectPromoNoticeKey::ShowFirstTimeBuyerPromo,
                       static_cast<const Engine::Promo::PromoConfigBase*>(nullptr));
    // A null configuration stops the command before any popup or report and leaves one log line
    // per notice.
    EXPECT_TRUE(spy.Empty());
    // The two messages differ in the first letter of "PromoConfig", so the match also shows which
    // command logged which line.
    EXPECT_THAT(Lines(), ::testing::ElementsAre(::testing::HasSubstr("The PromoConfig is null"),
                                                ::testing::HasSubstr("The promoConfig is null")));
}

// The popup follows a purchase just made, so it must appear even though the offer was shown
// moments ago and belongs to another place.
TEST_F(PromoCompletionTest, TheHotDealCompletedPopupIgnoresFrequencyAndPlaceAndRunsOnce) {
    // Passes every condition but the show frequency and the place ("login" only, just chosen).
    PromoData promo;
    promo.Code = "rewards_collect_first_buy";
    promo.PlaceToShow = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"login"});
    // The incompatibility and weekday lists are set but empty, while the audience has to name
    // "all". The square brackets make the ranges inclusive, so level 5, set below, lies within the
    // upper limit of 32767.
    promo.Incompatibility = std::make_shared<std::vector<std::string>>();
    promo.Audience = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"all"});
    promo.Weekdays = std::make_shared<std::vector<std::string>>();
    promo.LevelLeftBracket = u'[';
    promo.LevelRightBracket = u']';
    promo.LevelTo = 32767;
    promo.DaysAfterInstallLeftBracket = u'[';
    promo.DaysAfterInstallRightBracket = u']';
    promo.DaysAfterInstallTo = 32767;
    promo.MaxCompleteCount = -1;
    list->SetData(*promo.Code, promo);
    // Marks the offer as shown just now, which an ordinary frequency check would hold against it.
    list->SavePromoShownTime(*promo.Code);
    player->SetLevel(5);
    facade->SendNotice(ProjectPromoNoticeKey::ShowHotDealCompletedPromo);
    EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::ShowPopup).size(), 1u);
    // The same notice again opens nothing: the count stays at 1 because the command serves a
    // single run.
    facade->SendNotice(ProjectPromoNoticeKey::ShowHotDealCompletedPromo);
    EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::ShowPopup).size(), 1u);
}

// The address comes from the settings, so it is checked before it is handed to the platform.
TEST_F(PromoCompletionTest, TheCommunityLinkOpensOnlyWhenItIsAWebOrStoreAddress) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/community/", true}, {"http://127.0.0.1:8080/content/community/", true},
        {"market://details?id=app", true},        {"amzn://apps/android?p=app", true},
        {"itms-apps://itunes.apple.com/app", true}, {"", true},  // the open-URL command logs the empty one
        {"javascript:alert(1)", false},           {"file:///etc/passwd", false},
        {"http:///nohost", false},                {"https://exa mple.com", false},
        {"community", false},                     {"intent://x#Intent;end", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        spy.Clear();
        sink->chunks.clear();
        // The command reads the setting when the notice arrives, so changing it between cases is
        // enough.
        settings->SetCommunity(std::string(c.url));
        facade->SendNotice(ProjectPromoNoticeKey::ShowCommunityPromo,
                           static_cast<const Engine::Promo::PromoConfigBase*>(&Project::Promo::PromoConfig::CommunityPromo()));
        const auto opened = spy.On<std::string>(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        // Opening the community link is not reported as a showing, whether the address passes or
        // not.
        EXPECT_TRUE(spy.On<std::string>(Engine::Promo::PromoApiConfig::PromoShown().RequestNoticeKey()).empty());
        if (!c.opens) {
            // A refusal leaves exactly one line, and it names the promotion in quotes.
            EXPECT_THAT(Lines(), ::testing::ElementsAre(::testing::HasSubstr("\"community\"")));
        }
    }
}


// The steps build on one another: products and boosters stored early are still there later, and
// .at(n) picks the nth notice because the spy is not cleared. Inserting a send between them shifts
// those positions.
TEST_F(PromoCompletionTest, TheUpdateCommandsBuildThePopupsOffers) {
    using namespace Project::UI;
    // These commands are bound by hand, since in this test no popup is opened that could bind
    // them.
    facade->BindCommand<UpdateStarterPackPromoCommand>(ProjectPromoNoticeKey::UpdateStarterPack);
    facade->BindCommand<UpdateLimitedTimeBundlePromoCommand>(ProjectPromoNoticeKey::UpdateLimitedTimeBundlePack);
    facade->BindCommand<GetBoostersPromoUpdateBoostersCommand>(Project::Promo::GetBoostersPromoNoticeKey::UpdateBoosters);
    facade->BindCommand<GetBoostersPromoUpdateBoosterProductsCommand>(
        Project::Promo::GetBoostersPromoNoticeKey::UpdateBoosterProducts);
    spy.Bind<Project::Promo::StarterPackNotice>(*facade, ProjectPromoNoticeKey::StarterPackUpdated);
    spy.Bind<Project::Promo::LimitedTimeBundlePackNotice>(*facade, ProjectPromoNoticeKey::LimitedTimeBundlePackUpdated);
    spy.Bind<std::map<std::string, std::int32_t>>(*facade, Project::Promo::GetBoostersPromoNoticeKey::BoostersUpdated);
    spy.Bind<Project::BingoGame::BoosterOfferList>(*facade,
                                                   Project::Promo::GetBoostersPromoNoticeKey::BoosterProductsUpdated);
    // Ids are left at 0, so an id other than 0 found later must have come from the item list.
    auto boostersOf = [](std::initializer_list<std::pair<const char*, int>> amounts) {
        Project::Users::BoosterMap map;
        for (const auto& [code, amount] : amounts) map[code] = Project::Users::PlayerBoosterData{0, code, amount};
        return map;
    };
    // No pack: nothing is sent.
    facade->SendNotice(ProjectPromoNoticeKey::UpdateStarterPack);
    // SetUp did store a product in the group "exclusive_starter_pack", but as plain ProductData.
    // The group alone is not enough; the product has to be a ProductPackData.
    EXPECT_TRUE(spy.On<Project::Promo::StarterPackNotice>(ProjectPromoNoticeKey::StarterPackUpdated).empty());

    Engine::Products::ProductData origin;
    origin.Code = "starter";
    origin.Group = "exclusive_starter_pack";
    origin.Price = 4.99f;
    origin.PriceOld = 9.99f;
    origin.Currency = "USD";
    auto pack = std::make_shared<Project::Products::ProductPackData>(origin);
    pack->Boosters = std::make_shared<Project::Products::ProductBoostersData>(origin);
    // Three codes fall into the starter offer's categories and "ruby" falls into none, so it shows
    // what is done with a code that has no category.
    pack->Boosters->Boosters = boostersOf({{"single_daub", 3}, {"double_xp", 2}, {"instant_win", 1}, {"ruby", 7}});
    pack->Credits = std::make_shared<Project::Products::ProductCreditsData>(origin);
    pack->Credits->Amount = 500;
    products->SetData("starter", pack);
    origin.Code = "bundle";
    origin.Group = "limited_time_bundle_pack";
    // Copied from the starter pack, so both offers have the same contents and differ in what their
    // commands make of them. The group is what leads each command to its own product.
    auto bundle = std::make_shared<Project::Products::ProductPackData>(*pack);
    bundle->Code = "bundle";
    bundle->Group = "limited_time_bundle_pack";
    products->SetData("bundle", bundle);
    facade->SendNotice(ProjectPromoNoticeKey::UpdateStarterPack);
    facade->SendNotice(ProjectPromoNoticeKey::UpdateLimitedTimeBundlePack);
    const auto starter = spy.On<Project::Promo::StarterPackNotice>(ProjectPromoNoticeKey::StarterPackUpdated).at(0);
    // The codes are folded into categories: single_daub gives Basic 3, double_xp Advanced 2,
    // instant_win Unique 1. The amount is 3 + 2 + 1 = 6; the 7 of ruby are left out, otherwise it
    // would be 13.
    EXPECT_EQ(starter.Boosters, (std::map<std::string, float>{{"Advanced", 2}, {"Basic", 3}, {"Unique", 1}}));
    EXPECT_EQ(starter.BoosterAmount, 6);
    EXPECT_EQ(starter.CreditsAmount, 500);
    EXPECT_FLOAT_EQ(starter.PriceOld, 9.99f);
    const auto limited =
        spy.On<Project::Promo::LimitedTimeBundlePackNotice>(ProjectPromoNoticeKey::LimitedTimeBundlePackUpdated).at(0);
    ASSERT_EQ(limited.Boosters.size(), 4u);  // unchanged, codes outside the categories too
    EXPECT_EQ(limited.Boosters.Find("ruby")->Amount, 7);
    EXPECT_EQ(limited.Boosters.Find("single_daub")->Amount, 3);

    // The player's missing boosters are added at 0 with their item's id.
    auto items = std::make_shared<Engine::Items::ItemListProxy>();
    // The booster is known by the item's SubCode, "gift_box", and not by its Code "gift".
    Engine::Items::ItemData gift;
    gift.Id = 4;
    gift.Code = std::string("gift");
    gift.SubCode = std::string("gift_box");
    items->SetData(4, gift);
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Items::ItemListProxy>(), items);
    // The player starts with one booster, so every other name in the result has been added by the
    // command.
    player->SetBoosters(std::make_shared<Project::Users::BoosterMap>(boostersOf({{"single_daub", 5}})));
    facade->SendNotice(Project::Promo::GetBoostersPromoNoticeKey::UpdateBoosters);
    const auto amounts =
        spy.On<std::map<std::string, std::int32_t>>(Project::Promo::GetBoostersPromoNoticeKey::BoostersUpdated).at(0);
    // The held amount of 5 is kept, and the item's gift_box joins the missing boosters at 0.
    EXPECT_EQ(amounts, (std::map<std::string, std::int32_t>{{"double_daub", 0}, {"double_payout", 0}, {"double_xp", 0},
                                                            {"gift_box", 0}, {"instant_win", 0}, {"single_daub", 5}}));
    // The additions go into the player's own map as well as into the notice. double_xp has no item
    // in the list, so its id stays 0.
    EXPECT_EQ(player->GetBoosters()->Find("gift_box")->Id, 4);
    EXPECT_EQ(player->GetBoosters()->Find("double_xp")->Id, 0);

    // The cards: dearest first, the amount before the bonus rounded halves to even.
    const auto key = Project::Promo::GetBoostersPromoNoticeKey::BoosterProductsUpdated;
    facade->SendNotice(Project::Promo::GetBoostersPromoNoticeKey::UpdateBoosterProducts);
    // "ftp_boosters" from SetUp is in the right group but is plain ProductData, so it makes no
    // card. The empty list is still sent, which makes it notice 0 and the filled one notice 1.
    EXPECT_TRUE(spy.On<Project::BingoGame::BoosterOfferList>(key).at(0).empty());  // sent empty too
    // Stored in neither rising nor falling order of price, so the sorted result cannot come from
    // the order of insertion or of the codes.
    for (const auto& [code, price, tag] : {std::tuple{"a", 9.99f, "best_deal"}, std::tuple{"b", 4.99f, ""},
                                           std::tuple{"c", 19.99f, "most_popular"}}) {
        Engine::Products::ProductData data;
        data.Code = code;
        data.Group = "first_time_pack_boosters";
        data.Price = price;
        data.Total = 300;
        data.Tag = tag;
        // Stored as ProductBoostersData, the type that makes a card; compare the plain product
        // skipped above.
        products->SetData(code, std::make_shared<Project::Products::ProductBoostersData>(data));
    }
    facade->SendNotice(Project::Promo::GetBoostersPromoNoticeKey::UpdateBoosterProducts);
    const auto cards = spy.On<Project::BingoGame::BoosterOfferList>(key).at(1);
    ASSERT_EQ(cards.size(), 3u);
    // The order is by price: 19.99, 9.99, 4.99. All three have a total of 300, so the amounts
    // differ through the bonus alone: 200 with half as much again makes 300.
    EXPECT_EQ(cards[0].Code, "c");
    EXPECT_EQ(cards[0].Amount, 200);
    EXPECT_EQ(cards[0].Tag, Project::BingoGame::ShopElementTag::MostPopular);
    EXPECT_EQ(cards[1].Code, "a");
    // A fraction is rounded to a whole number: 300 / 1.4 is about 214.29 and gives 214.
    EXPECT_EQ(cards[1].Amount, 214);
    EXPECT_EQ(cards[1].Tag, Project::BingoGame::ShopElementTag::BestDeal);
    EXPECT_EQ(cards[2].Code, "b");
    EXPECT_EQ(cards[2].Amount, 226);
    EXPECT_EQ(cards[2].Tag, Project::BingoGame::ShopElementTag::Default);
}

}  // namespace
