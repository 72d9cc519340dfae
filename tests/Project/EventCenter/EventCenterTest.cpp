// The event centre: the banner queue model, and the six banner commands as the game's extension
// binds them, against stand-ins of the promotion list, the promotion model, the condition query,
// the asset store and the server clock.
#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/EventCenter/API/EventCenterProxy.h"
#include "Engine/Promo/API/PromoModels.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/UI/UITestSupport.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Framework/Quillon.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/EventCenter/API/EventCenterComponentConfig.h"
#include "Project/EventCenter/EventCenterExtension.h"
#include "Support/LogLines.h"
#include "Support/NoticeSpy.h"
#include "Support/Retrieve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace EventCenterTest {

using Engine::EventCenter::BannerEntries;
using Engine::EventCenter::BannerNotice;
using Engine::EventCenter::EventCenterComponentConfigBase;
using Engine::EventCenter::EventCenterNoticeKey;
using Engine::EventCenter::EventCenterProxy;
using Engine::EventCenter::IEventCenterProxy;
using Engine::Promo::PromoConditionNotice;
using Engine::Promo::PromoConfigBase;
using Engine::Promo::PromoData;
using Platform::DateTime;
using Quillon::Patterns::Notice;

// Tests the lobby's rotating promotion banners at three levels: the queue model alone, the banner
// commands bound by the extension, and the game's own banner table. In the command tests
// UpdateEventCenter filters the listed promotions through a condition query and fills the queue,
// ShowNextBanner rotates it and sends ShowBanner, and ShowBanner loads the template and sends
// BannerReady. A tap sends the notice stored with the promotion. The fakes are registered as
// proxies on a facade core that is made for a test and removed after it. The condition answers and
// recorded queries are globals, so SetUp has to clear them.
class EventCenterFacade : public Quillon::Patterns::Facade {};

// PlaceToShow is a new list object on each call and promotions compare it by address, so two calls
// with the same code give different promotions. Tests must keep and copy one record when they mean
// the same promotion.
PromoData Promo(const std::string& code, std::optional<std::string> banner = "Promos_banner_a") {
    PromoData promo;
    promo.Code = code;
    promo.EventBanner = std::move(banner);
    promo.PlaceToShow = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"lobby"});
    return promo;
}

// Reads the queue by turning it once. GetNext moves the head to the back without shrinking the
// queue, so the size is read once at the start, and after that many calls the order is what it was
// before.
std::vector<std::string> Codes(IEventCenterProxy& model) {
    std::vector<std::string> codes;
    for (std::size_t i = model.GetQueueSize(); i > 0; --i)
        codes.push_back(model.GetNext().Code.value_or("?"));
    return codes;
}

// ---- the queue model ----

class EventCenterProxyTest : public LogTesting::LogFixture {
protected:
    // The model is registered before use because it keeps no queue without registration, and the
    // notices it sends on a tap go to this facade, where the spy listens.
    void SetUp() override {
        LogFixture::SetUp();
        facade = Quillon::Patterns::Facade::NewCore<EventCenterFacade>();
        facade->RegisterProxy<IEventCenterProxy>(model);
        spy.Bind<std::string>(*facade, "Tapped");
    }
    void TearDown() override {
        Quillon::Patterns::Facade::RemoveCore<EventCenterFacade>();
        LogFixture::TearDown();
    }
    BannerEntries Entries(const std::vector<PromoData>& promos) {
        BannerEntries entries;
        // Pairs a promotion with the notice its tap sends. The payload is the code, so a recorded
        // tap tells which banner was touched; Code is dereferenced and must be set.
        for (const auto& promo : promos) entries.emplace_back(promo, Notice("Tapped", *promo.Code));
        return entries;
    }

    TestSupport::NoticeSpy spy;
    std::shared_ptr<EventCenterFacade> facade;
    std::shared_ptr<EventCenterProxy> model = std::make_shared<EventCenterProxy>();
    // Kept as members so that a whole test uses the same records. Copies of a share its
    // PlaceToShow object and stay equal to it.
    PromoData a = Promo("A"), b = Promo("B"), c = Promo("C");
};

TEST_F(EventCenterProxyTest, QueueOperations) {
    struct Case {
        const char* name;
        std::function<void(IEventCenterProxy&)> act;
        std::vector<std::string> queue;
        std::vector<std::string> taps;  // what tapping A, B and C sends afterwards
    };
    const Case cases[] = {
        {"SetQueue",
         [&](IEventCenterProxy& m) {
             m.SetQueue(Entries({a, b, c}));
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"SetQueue none keeps the queue",
         [&](IEventCenterProxy& m) {
             m.SetQueue(Entries({a, b}));
             // No value means no change. An empty BannerEntries is a different request and does
             // empty the queue.
             m.SetQueue(std::nullopt);
         },
         {"A", "B"},
         {"A", "B"}},
        {"SetQueue replaces the earlier queue and actions",
         [&](IEventCenterProxy& m) {
             m.SetQueue(Entries({a, b}));
             // The actions are replaced along with the queue, so tapping A or B afterwards sends
             // nothing.
             m.SetQueue(Entries({c}));
         },
         {"C"},
         {"C"}},
        {"AddToQueue ignores the empty record and a queued one",
         [&](IEventCenterProxy& m) {
             m.AddToQueue(a);
             m.AddToQueue(PromoData{});
             // The second add of the same record is dropped, and so is the empty record before it.
             // AddToQueue takes no notice, so the expected taps are empty although two promotions
             // are queued.
             m.AddToQueue(a);
             m.AddToQueue(b);
         },
         {"A", "B"},
         {}},
        {"AddToQueue: equal lists in another object make another promotion",
         [&](IEventCenterProxy& m) {
             PromoData twin = a;
             // The code and the list's contents match, but the list is another object. The twin
             // therefore counts as a second promotion and A is queued twice.
             twin.PlaceToShow = std::make_shared<std::vector<std::string>>(*a.PlaceToShow);
             m.AddToQueue(a);
             m.AddToQueue(twin);
         },
         {"A", "A"},
         {}},
        {"RemoveFromQueue keeps the others' order and drops the action",
         [&](IEventCenterProxy& m) {
             m.SetQueue(Entries({a, b, c}));
             EXPECT_TRUE(m.RemoveFromQueue(b));
         },
         {"A", "C"},
         {"A", "C"}},
        {"RemoveFromQueue of one not queued still drops its action",
         [&](IEventCenterProxy& m) {
             m.SetQueue(Entries({a, b}));
             PromoData other = b;
             // The changed Id makes this record unequal to the queued B, so B stays in the queue
             // and the call returns false. Actions are found by code alone, so B's action is
             // dropped anyway and just A still answers a tap.
             other.Id = 9;
             EXPECT_FALSE(m.RemoveFromQueue(other));
         },
         {"A", "B"},
         {"A"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Every row starts from a new model, so that no queue or action is left over from the row
        // before. The old proxy is removed first to free its key for the new one.
        facade->RemoveProxy(Quillon::TypeKey::Of<IEventCenterProxy>());
        model = std::make_shared<EventCenterProxy>();
        facade->RegisterProxy<IEventCenterProxy>(model);
        spy.Clear();
        row.act(*model);
        EXPECT_EQ(Codes(*model), row.queue);
        // All three codes are tapped in every row; a code without an action sends nothing, so the
        // recorded list shows exactly which actions survived.
        for (const char* code : {"A", "B", "C"}) model->InvokeAction(code);
        EXPECT_EQ(spy.On<std::string>("Tapped"), row.taps);
    }
}

TEST_F(EventCenterProxyTest, GetNextRotatesAndTheTableAnswersKnownCodes) {
    model->SetQueue(Entries({a, b, c}));
    EXPECT_EQ(model->GetNext().Code, "A");
    EXPECT_EQ(model->GetNext().Code, "B");
    // Two calls have moved A and then B to the back, so C is now at the head.
    EXPECT_EQ(Codes(*model), (std::vector<std::string>{"C", "A", "B"}));

    model->SetQueue(BannerEntries{});
    // An empty queue answers with the empty record, not with an error, so callers have to test
    // IsEmpty.
    EXPECT_TRUE(model->GetNext().IsEmpty());
    // This model was built without a banner table, so even a code that other tests use finds no
    // component.
    EXPECT_EQ(model->GetComponent("Promos_banner_a"), nullptr);
    EXPECT_EQ(model->GetComponent(std::nullopt), nullptr);

    // Without registration there is no queue at all.
    EventCenterProxy unregistered;
    unregistered.AddToQueue(a);
    // The add is dropped silently, without an exception.
    EXPECT_EQ(unregistered.GetQueueSize(), 0u);
    EXPECT_TRUE(unregistered.GetNext().IsEmpty());
}

// ---- the commands ----

class TestBanner : public EventCenterComponentConfigBase {
public:
    TestBanner(std::string code, Engine::Assets::ObjectTemplateAssetConfigBase* asset)
        : EventCenterComponentConfigBase(std::move(code), asset) {}
};

// The default answer passes every condition and reports no timed period, so List("A") makes a
// promotion that qualifies. A positive timeLeftSeconds puts it in its timed period.
struct Answer {
    std::int32_t mask = Engine::Promo::PromoCondition::All;
    double timeLeftSeconds = 0;
};
// The condition commands' answers by promotion code, and the queries they were asked.
std::map<std::string, Answer> answers;
// Holds copies, so the entries stay readable after the command that asked has finished.
std::vector<PromoConditionNotice> queries;

class FakeConditionCommand : public Quillon::Patterns::CustomCommand<std::shared_ptr<PromoConditionNotice>> {
public:
    // The answer is written into the query object itself, which the sender shares through the
    // pointer and reads once its send returns.
    void Execute(const std::shared_ptr<PromoConditionNotice>& query) override {
        // Copied before the result fields are filled in, so the tests see the query as it was
        // asked.
        queries.push_back(*query);
        // A code without an entry gets the default answer and therefore passes; a test that wants
        // a failure has to set one.
        const Answer answer = answers[query->PromoCode.value_or("")];
        // Only conditions that were asked for are reported, so a passing promotion is one whose
        // result equals the asked mask.
        query->ConditionsMask = answer.mask & query->CheckConditionsMask;
        query->ActiveTimeLeft = Platform::TimeSpan::FromSeconds(answer.timeLeftSeconds);
    }
};

class FakePromoList : public Quillon::Patterns::Service, public Engine::Promo::IPromoListProxy {
public:
    // Public so that a test can add or clear promotions between two updates; GetList hands back
    // the current state.
    Engine::Promo::PromoList list;
    Engine::Promo::PromoList GetList() const override { return list; }
};

class FakePromoModel : public Quillon::Patterns::Service, public Engine::Promo::IPromoProxy {
public:
    // The map owns the rows and GetPromoConfig lends out bare pointers, so a pointer is valid
    // until its row is erased or replaced.
    std::map<std::string, std::shared_ptr<PromoConfigBase>> configs;
    // The same place that Promo puts into PlaceToShow, and the one the condition query is expected
    // to carry.
    std::string CurrentPlace() const override { return "lobby"; }
    const PromoConfigBase* GetPromoConfig(const std::string& code) const override {
        auto found = configs.find(code);
        return found == configs.end() ? nullptr : found->second.get();
    }
};

class FixedClock : public Quillon::Patterns::Service,
                   public Engine::ServerTime::ISyncronizedServerTimeService {
public:
    // Time stands still unless a test moves this value. That is what makes the switch time and the
    // fifteen-second steps exact.
    DateTime now = DateTime(2026, 3, 2, 10, 0, 0, Platform::DateTimeKind::Utc);
    std::int64_t ServerUnixTime() const override { return 0; }
    DateTime ServerDateTime() const override { return now; }
    DateTime ServerDateTimeUTC() const override { return now; }
    void StartTimer() override {}
    void StopTimer() override {}
    void SetDate(std::int64_t, std::int64_t) override {}
};

using Config = const PromoConfigBase*;

class BannerCommandsTest : public LogTesting::LogFixture {
protected:
    // The order matters: the spies are bound before the extension, the extension's proxy is
    // removed before the test's own is registered, and the fakes are in place before any test
    // sends a notice.
    void SetUp() override {
        LogFixture::SetUp();
        sink = InjectRecorder();
        // Both are globals that outlive the fixture; without the clearing, answers and queries of
        // the previous test would leak into this one.
        answers.clear();
        queries.clear();
        facade = Quillon::Patterns::Facade::NewCore<EventCenterFacade>();
        // Spies first, so that they record in send order.
        spy.Bind<Config>(*facade, "ShowTestPromo");
        spy.Bind<PromoData>(*facade, EventCenterNoticeKey::ShowBanner);
        spy.Bind<BannerNotice>(*facade, EventCenterNoticeKey::BannerReady);
        for (auto key : {EventCenterNoticeKey::HideAllBanners, EventCenterNoticeKey::UpdateEventCenter,
                         EventCenterNoticeKey::ShowNextBanner})
            spy.BindSimple(*facade, key);
        facade->InstallExtension(std::make_shared<Project::EventCenter::EventCenterExtension>());
        // The banner table comes with the game's banner catalogue; here, one banner.
        facade->RemoveProxy(Quillon::TypeKey::Of<IEventCenterProxy>());
        Engine::EventCenter::BannerTable table;
        // The table stores the address of a fixture member. The banner is declared before the
        // model, so it is destroyed after it.
        table.try_emplace(banner.Code(), &banner);
        model = std::make_shared<EventCenterProxy>(std::move(table));
        facade->RegisterProxy<IEventCenterProxy>(model);
        facade->RegisterProxy<Engine::Promo::IPromoListProxy>(promos);
        facade->RegisterProxy<Engine::Promo::IPromoProxy>(promoModel);
        facade->RegisterProxy<Engine::ServerTime::ISyncronizedServerTimeService>(serverClock);
        facade->RegisterProxy<Engine::Assets::IAssetsProxy>(store);
        facade->RegisterProxy<Engine::Assets::IAssetsProviderService>(provider);
        // Loads stay pending until a test calls Complete, which lets it look at the state between
        // the request and the loaded template.
        provider->loadAtOnce = false;
        // The subscript alone adds an entry for the template, so the provider knows it.
        provider->sources[&bannerAsset];
        facade->BindCommand<FakeConditionCommand>(Engine::Promo::PromoNoticeKey::CheckPromoConditions);
    }
    void TearDown() override {
        Quillon::Patterns::Facade::RemoveCore<EventCenterFacade>();
        LogFixture::TearDown();
    }
    // A listed promotion with a game row and the given answer.
    PromoData List(const std::string& code, Answer answer = {},
                   std::optional<std::string> bannerCode = "Promos_banner_a") {
        PromoData promo = Promo(code, std::move(bannerCode));
        // An already listed code keeps its first record here, while the row and the answer below
        // are overwritten. Use a code once per test, or the returned record may differ from the
        // listed one.
        promos->list.try_emplace(code, promo);
        // The row's key is the one the spy is bound to, so a tap on this promotion shows up under
        // ShowTestPromo.
        promoModel->configs[code] =
            std::make_shared<PromoConfigBase>(code, Quillon::NoticeKey("ShowTestPromo"));
        answers[code] = answer;
        return promo;
    }
    void Send(EventCenterNoticeKey key) { facade->SendNotice(key); }
    template <class T>
    void Send(EventCenterNoticeKey key, const T& payload) {
        facade->SendNotice(key, payload);
    }
    std::vector<std::string> Lines() { return LogTesting::KeptLines(*sink); }
    // The codes sent with ShowBanner since the last spy.Clear, in order. They tell what was asked
    // to be shown; a template still being loaded does not hold them back.
    std::vector<std::string> ShownCodes() {
        std::vector<std::string> codes;
        for (const auto& promo : spy.On<PromoData>(EventCenterNoticeKey::ShowBanner))
            codes.push_back(*promo.Code);
        return codes;
    }

    Engine::Assets::ObjectTemplateAssetConfigBase bannerAsset{
        "Promos_banner_a", {"banners"}, "Promos_banner_a"};
    // Takes the address of bannerAsset, which is therefore declared first.
    TestBanner banner{"Promos_banner_a", &bannerAsset};
    std::shared_ptr<LogTesting::RecordingLogger> sink;
    TestSupport::NoticeSpy spy;
    std::shared_ptr<EventCenterFacade> facade;
    std::shared_ptr<EventCenterProxy> model;
    std::shared_ptr<FakePromoList> promos = std::make_shared<FakePromoList>();
    std::shared_ptr<FakePromoModel> promoModel = std::make_shared<FakePromoModel>();
    std::shared_ptr<FixedClock> serverClock = std::make_shared<FixedClock>();
    std::shared_ptr<UITest::FakeAssetStore> store = std::make_shared<UITest::FakeAssetStore>();
    // Built from store, so it has to be declared after it: members are initialised in the order of
    // declaration.
    std::shared_ptr<UITest::FakeAssetProvider> provider = std::make_shared<UITest::FakeAssetProvider>(store);
};

TEST_F(BannerCommandsTest, UpdateEventCenterKeepsThePromotionsThatPassAndHaveABanner) {
    const int all = Engine::Promo::PromoCondition::All;
    List("passes");
    List("noRow");
    // The promotion stays in the list and loses just its game row.
    promoModel->configs.erase("noRow");
    // One missing bit among those asked is enough to drop the promotion, even though the rest
    // pass.
    List("failsLevel", {all & ~Engine::Promo::PromoCondition::Level});
    // The show frequency, the place and the days since install are not asked.
    List("unaskedFail", {1503});
    // A missing banner code and an empty one are treated alike: neither promotion reaches the
    // queue.
    List("noBanner", {}, std::nullopt);
    List("emptyBanner", {}, "");
    Send(EventCenterNoticeKey::UpdateEventCenter);

    EXPECT_EQ(Codes(*model), (std::vector<std::string>{"passes", "unaskedFail"}));
    // Six promotions are listed and five are asked. The two without a banner are among the five,
    // so having no banner does not spare a promotion the query.
    ASSERT_EQ(queries.size(), 5u);  // the promotion without a game row is not asked
    for (const auto& query : queries) {
        EXPECT_EQ(query.CheckConditionsMask, 1503);
        EXPECT_EQ(query.PlaceToShow, "lobby");
    }
    // A tap sends the promotion's show notice with its row.
    Send(EventCenterNoticeKey::InvokeBannerAction, std::string("passes"));
    ASSERT_EQ(spy.On<Config>("ShowTestPromo").size(), 1u);
    // The notice carries the very row object of the promotion model, compared here by address.
    EXPECT_EQ(spy.On<Config>("ShowTestPromo")[0], promoModel->GetPromoConfig("passes"));
}

TEST_F(BannerCommandsTest, APromotionInItsTimedPeriodIsTheOnlyBanner) {
    List("A");
    // Passes the conditions and has 120 seconds left, which puts it in its timed period.
    List("B", {Engine::Promo::PromoCondition::All, 120});
    List("C");
    Send(EventCenterNoticeKey::UpdateEventCenter);
    // A had already passed when B was reached, yet it is dropped: a timed promotion replaces what
    // was gathered before it and ends the walk.
    EXPECT_EQ(Codes(*model), (std::vector<std::string>{"B"}));
    EXPECT_EQ(queries.size(), 2u);  // C is not looked at
}

TEST_F(BannerCommandsTest, WithNothingQualifyingTheQueueEmptiesAndTheBannersHide) {
    List("A");
    Send(EventCenterNoticeKey::UpdateEventCenter);
    // Checks that A really was queued, so that the empty queue further down comes from the second
    // update.
    ASSERT_EQ(model->GetQueueSize(), 1u);
    // A now fails what it is asked. The update then sets an empty queue instead of keeping the
    // former one.
    answers["A"].mask = 0;
    Send(EventCenterNoticeKey::UpdateEventCenter);
    EXPECT_EQ(model->GetQueueSize(), 0u);
    Send(EventCenterNoticeKey::ShowNextBanner);
    // The updates send no notice of their own. It is ShowNextBanner that finds the queue empty and
    // hides the banners, and no ShowBanner is sent.
    EXPECT_EQ(spy.Keys(),
              (std::vector<std::string>{
                  "EventCenterNoticeKey.UpdateEventCenter", "EventCenterNoticeKey.UpdateEventCenter",
                  "EventCenterNoticeKey.ShowNextBanner", "EventCenterNoticeKey.HideAllBanners"}));
}

TEST_F(BannerCommandsTest, ShowNextBannerStampsTheSwitchTimeAndShowsTheHead) {
    List("A");
    List("B");
    Send(EventCenterNoticeKey::UpdateEventCenter);
    Send(EventCenterNoticeKey::ShowNextBanner);
    EXPECT_EQ(model->BannerSwitchTime(), serverClock->now);
    // Moves the clock so that the second stamp differs from the first; with a still clock, a stamp
    // made just once would pass as well.
    serverClock->now = serverClock->now.AddSeconds(15);
    Send(EventCenterNoticeKey::ShowNextBanner);
    EXPECT_EQ(model->BannerSwitchTime(), serverClock->now);
    EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"A", "B"}));
    // ShowBanner has made B the current promotion although its template is still pending, since
    // nothing here completes the load.
    EXPECT_EQ(model->CurrentPromoData().Code, "B");
}

TEST_F(BannerCommandsTest, ShowBannerAnnouncesTheBannerOnceItsTemplateIsLoaded) {
    const PromoData a = List("A");
    Send(EventCenterNoticeKey::ShowBanner, a);
    // The promotion becomes current as soon as the notice is handled, while BannerReady waits for
    // the template.
    EXPECT_EQ(model->CurrentPromoData(), a);
    EXPECT_TRUE(spy.On<BannerNotice>(EventCenterNoticeKey::BannerReady).empty());
    // Finishes the pending load, and the announcement follows within this call.
    provider->Complete(&bannerAsset);
    auto ready = spy.On<BannerNotice>(EventCenterNoticeKey::BannerReady);
    ASSERT_EQ(ready.size(), 1u);
    // The configuration is the object from the banner table, found through the promotion's
    // EventBanner code.
    EXPECT_EQ(ready[0].Config, &banner);
    EXPECT_EQ(ready[0].PromoCode, "A");

    // Loaded now: the next show is announced at once.
    Send(EventCenterNoticeKey::ShowBanner, a);
    // The spy was not cleared, so this counts both shows. No second Complete was needed.
    EXPECT_EQ(spy.On<BannerNotice>(EventCenterNoticeKey::BannerReady).size(), 2u);
}

TEST_F(BannerCommandsTest, ShowBannerWarnsAndKeepsTheBannerOnScreen) {
    const PromoData a = List("A");
    // Sets the banner on screen directly, without a ShowBanner, so there is no load that could
    // disturb the check for pending ones at the end.
    model->SetCurrentPromoData(a);
    // Its banner code is set but not in the table, which is the third case. The same record serves
    // the case without a model, where the table is never reached.
    const PromoData unknown = List("U", {}, "Promos_banner_unknown");
    struct Case {
        PromoData promo;
        bool withModel;
        std::string warning;
    };
    const Case cases[] = {
        {PromoData{}, true, "The default promoData has been received"},
        {unknown, false, "The EventCenterProxy is null"},
        {unknown, true,
         "A component with the code \"Promos_banner_unknown\" does not exist in the EventCenterProxy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        // The proxy is taken away for this one send and the same object is put back after it, so
        // the current promotion survives for the check after the loop.
        if (!c.withModel) facade->RemoveProxy(Quillon::TypeKey::Of<IEventCenterProxy>());
        Send(EventCenterNoticeKey::ShowBanner, c.promo);
        if (!c.withModel) facade->RegisterProxy<IEventCenterProxy>(model);
        // The log grows over the cases, but the three warnings differ, so an earlier line cannot
        // satisfy a later case.
        EXPECT_TRUE(TestSupport::HasLine(Lines(), c.warning, "W"));
    }
    EXPECT_EQ(model->CurrentPromoData(), a);
    // None of the refused promotions got as far as asking for a template.
    EXPECT_TRUE(provider->pending.empty());
}

TEST_F(BannerCommandsTest, RemoveBanner) {
    // The returned records are kept because removal compares the whole promotion; calling Promo
    // again with the same code would not match.
    const PromoData a = List("A"), b = List("B"), c = List("C");
    Send(EventCenterNoticeKey::UpdateEventCenter);
    Send(EventCenterNoticeKey::ShowNextBanner);  // A on screen; B, C, A queued
    spy.Clear();

    // Not on screen: it leaves the queue and nothing new shows.
    Send(EventCenterNoticeKey::RemoveBanner, b);
    // RemoveBanner has no spy of its own, so an empty list means that it sent none of the watched
    // notices.
    EXPECT_EQ(spy.Keys(), std::vector<std::string>{});
    // C and A remain. A banner on screen stays in the queue, because GetNext moved it to the back.
    EXPECT_EQ(model->GetQueueSize(), 2u);

    // On screen: the next one shows at once.
    Send(EventCenterNoticeKey::RemoveBanner, a);
    // With A gone the queue is not empty, so no update is asked for: ShowNextBanner goes out
    // directly and leads to C.
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"EventCenterNoticeKey.ShowNextBanner",
                                                    "EventCenterNoticeKey.ShowBanner"}));
    EXPECT_EQ(ShownCodes(), std::vector<std::string>{"C"});

    // A removed promotion's banner does nothing when tapped; the same removal again does nothing.
    Send(EventCenterNoticeKey::InvokeBannerAction, std::string("A"));
    // A is neither queued nor current by now, as C is on screen, so repeating the removal must not
    // move on to another banner.
    Send(EventCenterNoticeKey::RemoveBanner, a);
    EXPECT_TRUE(spy.On<Config>("ShowTestPromo").empty());

    // The last one, on screen: the queue is rebuilt before the next banner is asked for.
    promos->list.clear();
    spy.Clear();
    Send(EventCenterNoticeKey::RemoveBanner, c);
    // The removal leaves the queue empty, so the update comes first to give new promotions a
    // chance. The list is empty too, so the ShowNextBanner that follows can just hide the banners.
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"EventCenterNoticeKey.UpdateEventCenter",
                                                    "EventCenterNoticeKey.ShowNextBanner",
                                                    "EventCenterNoticeKey.HideAllBanners"}));
    // The current promotion is reset as well, so the removed one no longer counts as being on
    // screen.
    EXPECT_TRUE(model->CurrentPromoData().IsEmpty());

    Send(EventCenterNoticeKey::RemoveBanner, PromoData{});
    EXPECT_TRUE(TestSupport::HasLine(Lines(), "The default promoData has been received", "W"));
}

TEST_F(BannerCommandsTest, TapsAndTheSwitchState) {
    List("A");
    Send(EventCenterNoticeKey::UpdateEventCenter);
    // An empty code stops with a warning before any action is looked up.
    Send(EventCenterNoticeKey::InvokeBannerAction, std::string());
    EXPECT_TRUE(TestSupport::HasLine(Lines(), "Promo code is null or empty", "W"));
    EXPECT_TRUE(spy.On<Config>("ShowTestPromo").empty());

    // Switching is off in a new model and has to be turned on by a notice.
    EXPECT_FALSE(model->AutoSwitch());
    Send(EventCenterNoticeKey::SetAutoSwitchState, true);
    EXPECT_TRUE(model->AutoSwitch());
    Send(EventCenterNoticeKey::ShowNextBanner);
    const auto shown = model->CurrentPromoData();
    Send(EventCenterNoticeKey::SetAutoSwitchState, false);
    EXPECT_FALSE(model->AutoSwitch());
    // Turning the switching off leaves the current banner as it is.
    EXPECT_EQ(model->CurrentPromoData(), shown);
    // The one show comes from ShowNextBanner; changing the switch state shows nothing by itself.
    EXPECT_EQ(spy.On<PromoData>(EventCenterNoticeKey::ShowBanner).size(), 1u);
}

}  // namespace EventCenterTest

// ---- the game's banners and switch ----

namespace EventCenterTest {

TEST(EventCenterComponentConfigTest, TheFourteenBannersInOrderOverTheirTemplates) {
    using Project::EventCenter::EventCenterComponentConfig;
    using Asset = Project::Assets::EventCenterComponentAssetConfig;
    // The expected order is the table's own order, which the loop checks by position. The codes
    // are keys that promotions refer to, so the sixth must keep its spelling even though the
    // accessor beside it is spelled differently.
    const std::pair<const char*, Asset*> rows[] = {
        {"Promos_banner_BoosterPack", &Asset::BoosterPackBanner()},
        {"Promos_banner_ComboOffers", &Asset::ComboOffersBanner()},
        {"Promos_banner_ConnectToFB", &Asset::ConnectToFbBanner()},
        {"Promos_banner_ExclusiveStarterPack", &Asset::ExclusiveStarterPackBanner()},
        {"Promos_banner_FanPage", &Asset::FanPageBanner()},
        {"Promos_banner_FirstTimeBuyerSpacial", &Asset::FirstTimeBuyerSpecialBanner()},
        {"Promos_banner_FreeGift", &Asset::FreeGiftBanner()},
        {"Promos_banner_HotDeal", &Asset::HotDealBanner()},
        {"Promos_banner_LikeUs", &Asset::LikeUsBanner()},
        {"Promos_banner_PlayMobile", &Asset::PlayMobileBanner()},
        {"Promos_banner_RateUs", &Asset::RateUsBanner()},
        {"Promos_banner_Sale", &Asset::SaleBanner()},
        {"Promos_banner_SurpriseSaleBonus", &Asset::SurpriseSaleBonusBanner()},
        {"Promos_banner_UnlimitedBoosters", &Asset::UnlimitedBoostersBanner()},
    };
    auto map = EventCenterComponentConfig::GetMap();
    // Stops the test on a different size, since the loop indexes rows by position and would run
    // past its end with a longer map.
    ASSERT_EQ(map.size(), std::size(rows));
    std::size_t i = 0;
    for (const auto& [code, row] : map) {
        EXPECT_EQ(code, rows[i].first);
        EXPECT_EQ(row->Asset(), rows[i].second) << code;
        ++i;
    }
    EXPECT_EQ(&EventCenterComponentConfig::FirstTimeBuyerSpecial(), *map.Find("Promos_banner_FirstTimeBuyerSpacial"));
    // The accessor's spelling is not a key: a promotion using it would find no banner.
    EXPECT_EQ(map.Find("Promos_banner_FirstTimeBuyerSpecial"), nullptr);
    map.erase("Promos_banner_Sale");  // a copy
    // The erase above touched the caller's copy, so a new call still returns the full table.
    EXPECT_EQ(EventCenterComponentConfig::GetMap().size(), 14u);
    // Every banner ships its template.
    for (const auto& [code, row] : EventCenterComponentConfig::GetMap())
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(HEATHMOOR_SOURCE_DIR) / "data/Components/EventCenter" /
                                            (row->Asset()->Name + ".json")))
            << code;
}

TEST(EventCenterExtensionTest, TheGamesProxyHoldsTheBannerTableAndTheSwitchFollowsTheFrameworksCommands) {
    // This test has no fixture, so it makes the core itself and has to remove it on its last line.
    auto facade = Quillon::Patterns::Facade::NewCore<EventCenterFacade>();
    facade->InstallExtension(std::make_shared<Project::EventCenter::EventCenterExtension>());
    const auto model = TestSupport::Retrieve<IEventCenterProxy>(*facade);
    // Shows that the extension's own proxy comes with the banner table already filled, unlike the
    // one the command tests put in its place.
    EXPECT_EQ(model->GetComponent(std::string("Promos_banner_FanPage")),
              &Project::EventCenter::EventCenterComponentConfig::FanPage());
    EXPECT_EQ(model->GetComponent(std::string("Promos_banner_FirstTimeBuyerSpecial")), nullptr);
    // The census lists the command types bound to each key. Collecting them for EverySecond shows
    // that a single command runs on the tick; a second one there would fail the comparison.
    const auto census = facade->TakeCensus();
    std::vector<std::string> second;
    for (const auto& entry : census.commands)
        if (entry.key == Quillon::NoticeKey(Engine::ServerTime::TimeNoticeKey::EverySecond))
            for (const auto& type : entry.types) second.push_back(type.Name());
    EXPECT_EQ(second, std::vector<std::string>{"UpdateEventCenterCommand"});
    Quillon::Patterns::Facade::RemoveCore<EventCenterFacade>();
}

TEST_F(BannerCommandsTest, TheSwitchMovesEveryFifteenSecondsWhileSwitchingIsOn) {
    // Takes away the fixture's spy on ShowNextBanner. This test counts ShowBanner notices through
    // ShownCodes, so it does not need it.
    facade->UnbindCommand(EventCenterNoticeKey::ShowNextBanner, Quillon::TypeKey::Of<TestSupport::SimpleSpyCommand>());
    // Moves the clock before sending, so the payload and the clock agree on the new second. The
    // steps are single seconds, as the switch compares the elapsed time on each tick.
    auto tick = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            serverClock->now = serverClock->now + Platform::TimeSpan::FromSeconds(1);
            facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond, serverClock->now);
        }
    };
    List("one");
    tick(30);  // switching is off until the lobby turns it on
    EXPECT_TRUE(ShownCodes().empty());
    Send(EventCenterNoticeKey::UpdateEventCenter);
    // Shows the banner and stamps the switch time, from which the fifteen seconds are counted.
    Send(EventCenterNoticeKey::ShowNextBanner);
    Send(EventCenterNoticeKey::SetAutoSwitchState, true);
    // Fourteen seconds after the stamp is one short, so nothing new is shown until the next tick.
    tick(14);
    EXPECT_EQ(ShownCodes(), std::vector<std::string>{"one"});
    tick(1);
    EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"one", "one"}));  // one banner: shown again

    List("two");
    List("three");
    Send(EventCenterNoticeKey::UpdateEventCenter);
    // The last switch happened on the latest tick, so the count starts from zero here and 45
    // seconds hold exactly three switches, at 15, 30 and 45.
    spy.Clear();
    tick(45);
    EXPECT_EQ(ShownCodes().size(), 3u);
    const auto cycle = ShownCodes();
    tick(15);
    // With three banners queued, the fourth show has to be the first of the cycle again.
    EXPECT_EQ(ShownCodes().back(), cycle.front());  // back to the first
    // Three different codes in three shows mean that no banner was skipped or repeated. The order
    // among them is left open.
    EXPECT_EQ(std::set<std::string>(cycle.begin(), cycle.end()).size(), 3u);

    spy.Clear();
    Send(EventCenterNoticeKey::SetAutoSwitchState, false);
    // With switching on, 60 seconds would have brought four shows.
    tick(60);
    EXPECT_TRUE(ShownCodes().empty());
    Send(EventCenterNoticeKey::SetAutoSwitchState, true);
    serverClock->now = serverClock->now + Platform::TimeSpan::FromSeconds(600);  // a jump of minutes
    tick(1);
    // Many intervals have passed since the last stamp, but a tick shows one banner at most; missed
    // switches are not made up for.
    EXPECT_EQ(ShownCodes().size(), 1u);
    tick(14);
    // The late switch stamped the current time, so a new full interval began there and 14 seconds
    // are again too few.
    EXPECT_EQ(ShownCodes().size(), 1u);
}

}  // namespace EventCenterTest
