// The events the analytics notices become: the fields of each "send" event in order, with the
// player's figures as they are when the event is built, and the funnel steps once per run.
#include "Engine/Products/API/ProductData.h"
#include "Engine/Tallywise/TallywiseTestSupport.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Tallywise/Impl/Controller/TallywiseEventCommands.h"
#include "Engine/Tallywise/Impl/Model/TallywiseSignature.h"

namespace {

using namespace TallywiseTesting;
using Engine::Analytics::AnalyticsNoticeKey;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Keeps what was queued.
class RecordingQueue : public Quillon::Patterns::Proxy<int>, public ITallywiseProxy {
public:
    void ResponseReceived() override {}
    void AddEventDataToQueue(TallywiseEventData event) override { events.push_back(std::move(event)); }
    void SettingsAnswered() override {}
    std::vector<TallywiseEventData> events;
};

using RequestBuyCommand = TallywiseSendRequestBuyEventCommandOf<Engine::Products::ProductData>;

// Each test starts from one known player and device, and the figures set here are the ones
// kFigures spells out, so a change to either must be made in both.
class TallywiseEventsTest : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        // The commands find their queue by the interface key, so registering the recorder under it
        // makes each event they build land in `events`, with no request sent.
        facade->RegisterProxy<ITallywiseProxy>(queue);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::DeviceInfoProxy>(), device);
        device->Data.DeviceInfo = "Model: m-1 |";
        device->Data.Model = "m-1";
        device->Data.Type = "Desktop";
        device->Data.Os = "Linux 6";
        player->SetExternalId("me-1");
        player->SetSex(Engine::Users::UserSex::Female);
        player->SetAge(31);
        player->SetLevel(4);
        player->SetRating(1200);
        player->SetCoins(50);
        player->SetCredits(7);
        // Two items in the list are what later reads as "uia=#2": the field carries the size of
        // the list, not its contents.
        player->SetItems(std::make_shared<Engine::Users::PlayerItemList>(2));
        player->SetLanguage("fr");
    }

    // "key=value" of each field of the `index`-th event, values as signed; integers marked "#".
    std::vector<std::string> FieldsOf(std::size_t index) const {
        std::vector<std::string> out;
        // Works for "send" events only. The cast throws std::bad_any_cast when Data holds
        // something else, such as the string of a loading step, and `at` throws when fewer events
        // were queued, so tests assert the count first.
        const auto& fields = std::any_cast<const TallywiseFields&>(queue->events.at(index).Data);
        for (const auto& [key, value] : fields)
            out.push_back(key + "=" + (std::holds_alternative<std::int32_t>(value) ? "#" : "") +
                          TallywiseSignature::SignedValueText(value));
        return out;
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        // A loading event keeps its step in Data and has no Method, while the others are told
        // apart by Method, so each kind is read from its own place: "loading:65",
        // "send:user.session".
        for (const auto& event : queue->events)
            steps.push_back(event.Type + ":" +
                            (event.Type == TallywiseEventType::Loading ? std::any_cast<std::string>(event.Data)
                                                                       : event.Method.value_or("")));
        return steps;
    }

    std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
    std::shared_ptr<Engine::App::DeviceInfoProxy> device = std::make_shared<Engine::App::DeviceInfoProxy>();
};

// The order is part of the expectation, since ElementsAreArray compares position by position. The
// level stands at index 3, which the level-up test relies on.
const std::vector<std::string> kFigures = {"eid=me-1", "sex=#1",      "age=#31",   "level=#4",
                                           "rating=#1200", "iscua=#50", "ihcua=#7", "uia=#2"};

// The first list is taken by value, so appending to it leaves the shared kFigures unchanged for
// the next test.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TallywiseEventsTest, TheSessionCarriesTheFiguresThenTheLocaleAndTheDevice) {
    // Only this one command is bound, without the extension, so a single notice gives exactly one
    // event and no funnel step beside it.
    facade->BindCommand<TallywiseSendUserSessionCommand>(AnalyticsNoticeKey::AppLoaded);
    facade->SendNotice(AnalyticsNoticeKey::AppLoaded);
    ASSERT_EQ(queue->events.size(), 1u);
    EXPECT_EQ(queue->events[0].Type, "send");
    EXPECT_EQ(queue->events[0].Method, "user.session");
    // The last field joins two device values with a space: Type "Desktop" and Os "Linux 6" give
    // "Desktop Linux 6".
    EXPECT_THAT(FieldsOf(0), ElementsAreArray(Join(kFigures, {"locale=fr", "deviceInfoString=Model: m-1 |",
                                                              "device=m-1", "os_mobile=Desktop Linux 6"})));
}

TEST_F(TallywiseEventsTest, ALevelUpCarriesTheNewLevelTwiceAndTheRatingOfTheMoment) {
    facade->BindCommand<TallywiseSendLevelUpEventCommand>(AnalyticsNoticeKey::LevelUp);
    // The player still stands at level 4 from SetUp, so a 5 in the event can only come from the
    // value of the notice. The other figures are still read from the player.
    facade->SendNotice(AnalyticsNoticeKey::LevelUp, std::int32_t{5});
    ASSERT_EQ(queue->events.size(), 1u);
    EXPECT_EQ(queue->events[0].Method, "user.level");
    auto expected = Join(kFigures, {"type=#5", "description="});
    // Index 3 of the joined list is the "level=#4" of kFigures. It is replaced because the event
    // reports the level just reached, the same number as in "type".
    expected[3] = "level=#5";
    EXPECT_THAT(FieldsOf(0), ElementsAreArray(expected));
}

TEST_F(TallywiseEventsTest, APurchaseRequestCarriesTheProductThenTheFiguresAndNothingWithoutAProduct) {
    facade->BindCommand<RequestBuyCommand>(AnalyticsNoticeKey::BeginCheckout);
    // The notice carries a typed but null pointer, so the command does run and has to return
    // before it reads the product.
    facade->SendNotice(AnalyticsNoticeKey::BeginCheckout, Engine::Products::ProductDataPtr());
    EXPECT_TRUE(queue->events.empty());

    auto product = std::make_shared<Engine::Products::ProductData>();
    product->Code = "credits_1";
    product->Price = 0.99f;
    product->Total = 120;
    product->Tier = "tier_1";
    product->Currency = "USD";
    facade->SendNotice(AnalyticsNoticeKey::BeginCheckout, product);
    ASSERT_EQ(queue->events.size(), 1u);
    EXPECT_EQ(queue->events[0].Method, "deposit.requested");
    // The inner Join puts the product's fields before the figures and the outer one adds the
    // closing pair. The product code appears twice, as "code" and as "type", Total goes out as the
    // integer "amount", and the unset sub-code and description stay in as empty text.
    EXPECT_THAT(FieldsOf(0), ElementsAreArray(Join(Join({"code=credits_1", "subCode=", "cost=0.99", "amount=#120",
                                                         "tier=tier_1", "currency=USD"},
                                                        kFigures),
                                                   {"type=credits_1", "description="})));
    // FieldsOf turns values into text, which would hide a price stored as a string. std::get
    // throws unless the field really holds a float.
    const auto& fields = std::any_cast<const TallywiseFields&>(queue->events[0].Data);
    EXPECT_EQ(std::get<float>(*fields.Find("cost")), 0.99f);  // single precision, not text
}

TEST_F(TallywiseEventsTest, APingCarriesTheIdOnlyAndNeverForThePlayerBeforeTheAccountLoaded) {
    facade->BindCommand<TallywiseUserPingCommand>(Engine::ServerTime::TimeNoticeKey::EveryMinute);
    // "initial" is the id that marks a player whose account is not loaded yet; with it the command
    // queues nothing.
    player->SetExternalId("initial");
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EveryMinute, Platform::DateTime());
    EXPECT_TRUE(queue->events.empty());

    player->SetExternalId("me-1");
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EveryMinute, Platform::DateTime());
    // The second notice shows that pings repeat with each minute, unlike the funnel steps, which
    // go once per run.
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EveryMinute, Platform::DateTime());
    ASSERT_EQ(queue->events.size(), 2u);
    EXPECT_EQ(queue->events[1].Method, "user.ping");
    EXPECT_THAT(FieldsOf(1), ElementsAre("eid=me-1"));
}

// The extension as installed: the session comes before step 65, and each step once per run.
TEST_F(TallywiseEventsTest, FunnelStepsGoOncePerRunAndTheSessionComesFirstOnEveryAppLoaded) {
    // The recorder from SetUp has to leave the key before the extension registers its own queue
    // there. That queue is then swapped for the recorder, so the extension's own command bindings
    // are tested without its sending.
    facade->RemoveProxy(Quillon::TypeKey::Of<ITallywiseProxy>());
    facade->InstallExtension(std::make_shared<TallywiseExtension>());
    facade->RemoveProxy(Quillon::TypeKey::Of<ITallywiseProxy>());
    facade->RegisterProxy<ITallywiseProxy>(queue);
    // Two rounds send eight notices but give six events: the first round yields the session and
    // four steps, the second only the session again.
    for (int i = 0; i < 2; ++i)
        for (auto key : {AnalyticsNoticeKey::AppLoaded, AnalyticsNoticeKey::CanPlay,
                         AnalyticsNoticeKey::SocialNetworkConnected, AnalyticsNoticeKey::SomethingClicked})
            facade->SendNotice(key);
    EXPECT_THAT(Steps(), ElementsAre("send:user.session", "loading:65", "loading:75", "loading:80", "loading:90",
                                     "send:user.session"));
    EXPECT_FALSE(queue->events[1].Method.has_value());

    // The timers are shared by the whole process, so they are reset once the extension is gone and
    // cannot run on into the next test.
    facade->RemoveExtension(Quillon::TypeKey::Of<TallywiseExtension>());
    Engine::Utils::TimerUtil::ResetForTests();
}

}  // namespace

#include "Engine/App/API/NoticeTracking.h"

namespace {

// The notice line shows the kind, the code and a step, never the player's figures of a "send" event.
TEST(TallywiseEventTrackingTest, TheNoticeLineLeavesTheFieldsOut) {
    using Engine::App::NoticeTracking;
    TallywiseFields fields;
    fields["eid"] = std::string("me-1");
    // Data holds a field map here, not a step, so Step prints as null and the id "me-1" appears
    // nowhere in the line.
    EXPECT_EQ(NoticeTracking::Line(Quillon::NoticeKey(std::string("SendEventRequest")),
                                   TallywiseEventData{"send", fields, std::string("user.ping")}),
              R"(SendNotice<TallywiseEventData>(Key:"SendEventRequest", Value:{Type:"send", Method:"user.ping", Step:null}))");
    // With a string in Data the same place shows the step, and the absent method prints as null.
    EXPECT_EQ(NoticeTracking::Line(Quillon::NoticeKey(std::string("x")),
                                   TallywiseEventData{"loading", std::string("65"), std::nullopt}),
              R"(SendNotice<TallywiseEventData>(Key:"x", Value:{Type:"loading", Method:null, Step:"65"}))");
}

}  // namespace
