// The small game calls: what each request sends, the bindings the root extension adds, and what
// the three replies that are read do.
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/Broker/API/BrokerListProxy.h"
#include "Project/GameApi/API/ProjectGameApiCommands.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/GameApi/ProjectGameApiBindings.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <boost/json.hpp>

#include <functional>

namespace {

using namespace CallTesting;
using Engine::UI::PopupProxy;
using Engine::Users::AnotherPlayerNoticeKey;
using Engine::Users::RawAnotherPlayerDataNotice;
using Project::BingoGame::BingoGameNoticeKey;
using Project::Broker::BrokerListProxy;
using Project::GameApi::ProjectGameApiConfig;
using Project::Collections::ProjectCollectionsNoticeKey;
using Project::UI::PopupConfig;
using Popup = const Engine::UI::PopupConfigBase*;

// Installed under the UpdateGame popup's extension type, this empty extension makes that popup
// count as open without building any view.
class OnScreen : public Quillon::Patterns::Extension {};

// Holds nothing but the proxies and commands of ProjectGameApiBindings, so removing this one
// extension must take all of them off the facade again; the bindings test relies on that.
class GameApiTestExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override {
        Project::GameApi::ProjectGameApiBindings::AddProxies(table);
        Project::GameApi::ProjectGameApiBindings::BindCommands(table);
    }
};

// Registers the broker and popup proxies straight on the facade, as the response commands need
// them but the extension under test does not add them. The spies cover the notices that the three
// replies can cause, so an empty spy means that a reply had no effect on the bus.
class ProjectGameApiTest : public CallFixture {
protected:
    void SetUp() override {
        // The base comes first, because the lines below use its facade and its spies.
        CallFixture::SetUp();
        facade->InstallExtension(std::make_shared<GameApiTestExtension>());
        // The test keeps the same pointers that it registers, so it can seed a broker before a
        // call and read afterwards what the command wrote.
        facade->RegisterProxy(Quillon::TypeKey::Of<BrokerListProxy>(), brokers);
        facade->RegisterProxy(Quillon::TypeKey::Of<PopupProxy>(), popups);
        Spy<Popup>(Engine::UI::UINoticeKey::ShowPopup);
        Spy<std::string>(BingoGameNoticeKey::BrokerStateReceived);
        Spy<Engine::Users::RawValue>(ProjectCollectionsNoticeKey::CollectionEpisodeAwards);
        Spy<RawAnotherPlayerDataNotice>(AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer);
    }
    // Sends the call's request key with the payload, then answers the request with `reply`.
    template <class T>
    void Call(const ProjectGameApiConfig& call, const T& payload, const std::string& reply) {
        facade->SendNotice(call.RequestNoticeKey(), payload);
        // A failed ASSERT only leaves Call, not the test that called it. Exactly one request is
        // expected, which holds only while earlier requests have been cleared.
        ASSERT_EQ(transport->Sent().size(), 1u) << call.Name();
        Reply(reply);
        // Without this, a second Call in the same test would count two requests and stop at the
        // check above.
        transport->ClearSent();
        Frames(10);
    }

    std::shared_ptr<BrokerListProxy> brokers = std::make_shared<BrokerListProxy>();
    std::shared_ptr<PopupProxy> popups = std::make_shared<PopupProxy>();
};

// Runs a table of cases through one loop. Each case sends its value by its own lambda and names
// the action, the form field and the exact text expected in it, so numbers, enums, lists and
// objects are all compared as the strings that go out.
TEST_F(ProjectGameApiTest, EachRequestSendsItsValueToTheGameScript) {
    struct Case {
        std::function<void()> send;
        const char* action;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {[&] {
             // The three levels are all different so that a swap shows: the first, 30, must come
             // out as music, the second, 70, as sounds and the third, 50, as voice. The JSON is
             // compared as text, so the order of its keys counts too.
             facade->SendNotice(ProjectGameApiConfig::ChangeSoundLevel().RequestNoticeKey(),
                                Engine::Users::SoundLevelsData{30, 70, 50});
         },
         "changeSoundLevel", "level", R"({"sounds":70,"music":30,"voice":50})"},
        {[&] {
             // The enum value goes out as its number, 1 for BigSize, and not as its name.
             facade->SendNotice(ProjectGameApiConfig::SetChatFont().RequestNoticeKey(),
                                Project::Users::ChatFontSize::BigSize);
         },
         "setChatFont", "chatFont", "1"},
        {[&] {
             facade->SendNotice(ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey(), std::int32_t{7});
         },
         "brokerState", "brokerId", "7"},
        {[&] {
             facade->SendNotice(ProjectGameApiConfig::CollectEpisodeAward().RequestNoticeKey(),
                                std::string("ep 1"));
         },
         "exchangeCollection", "collectionCode", "ep 1"},
        {[&] {
             // The ids travel on the bus as a shared pointer to a vector, and the request joins
             // them with commas into one field.
             facade->SendNotice(
                 ProjectGameApiConfig::GetFriendsInfo().RequestNoticeKey(),
                 std::make_shared<std::vector<std::string>>(std::vector<std::string>{"f1", "f2"}));
         },
         "getFriendsInfo", "ids", "f1,f2"},
        {[&] {
             // This call has no request key in the case table's sense: it is made on the service
             // proxy itself, which the bindings add. Its ids are joined with commas like the
             // friends' ids.
             facade
                 ->RetrieveProxy<Project::GameApi::ProjectGameApiService>(
                     Quillon::TypeKey::Of<Project::GameApi::ProjectGameApiService>())
                 ->NotificationViewed({3, 14, 15});
         },
         "notificationViewed", "notificationId", "3,14,15"},
    };
    for (const auto& c : cases) {
        // Drops the previous case's request, so that the count of one below belongs to this case
        // alone.
        transport->ClearSent();
        Frames(10);
        c.send();
        // Stops the whole test when nothing was sent, since the checks below read the last
        // request.
        ASSERT_EQ(transport->Sent().size(), 1u) << c.action;
        EXPECT_EQ(transport->LastRequest().url, "http://game.example/srv/api.game.php") << c.action;
        EXPECT_EQ(Field("action"), c.action);
        EXPECT_EQ(Field(c.field), c.value) << c.action;
        // The order of the fields matters here: "ak" has to close the form, so a field added after
        // it would fail every case.
        EXPECT_EQ(FieldNames().back(), "ak") << c.action;
    }
}

TEST_F(ProjectGameApiTest, ANullListOfFriendsSendsNothing) {
    // A default ExternalIdList is a null pointer, not an empty list. The command has to test it
    // before joining the ids; it logs the problem and makes no request.
    facade->SendNotice(ProjectGameApiConfig::GetFriendsInfo().RequestNoticeKey(),
                       Engine::UsersStorage::ExternalIdList());
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_TRUE(Logged("The list of ids of friends is null"));
}

TEST_F(ProjectGameApiTest, TheBindingsCoverTheEightKeysAndGoAgain) {
    // Five request keys and three response keys, each with the one command it must start. Only the
    // award, broker state and friends replies have a command; the sound level and chat font calls
    // have none for theirs.
    const std::vector<std::pair<std::string, Quillon::TypeKey>> rows = {
        {"CollectEpisodeAwardRequest",
         Quillon::TypeKey::Of<Project::GameApi::CollectEpisodeAwardRequestCommand>()},
        {"SetChatFontRequest", Quillon::TypeKey::Of<Project::GameApi::SetChatFontRequestCommand>()},
        {"CheckBrokerStateRequest", Quillon::TypeKey::Of<Project::GameApi::CheckBrokerStateRequestCommand>()},
        {"GetFriendsInfoRequest", Quillon::TypeKey::Of<Project::GameApi::GetFriendsInfoRequestCommand>()},
        {"ChangeSoundLevelRequest",
         Quillon::TypeKey::Of<Project::GameApi::ChangeSoundLevelsRequestCommand>()},
        {"CollectEpisodeAwardResponse",
         Quillon::TypeKey::Of<Project::GameApi::CollectEpisodeAwardResponseCommand>()},
        {"CheckBrokerStateResponse",
         Quillon::TypeKey::Of<Project::GameApi::CheckBrokerStateResponseCommand>()},
        {"GetFriendsInfoResponse", Quillon::TypeKey::Of<Project::GameApi::GetFriendsInfoResponseCommand>()},
    };
    for (const auto& [key, command] : rows) EXPECT_TRUE(facade->IsCommandBound(key, command)) << key;
    // Removing the extension has to undo each binding and also drop the service proxy, or a later
    // install would meet leftovers.
    facade->RemoveExtension<GameApiTestExtension>();
    for (const auto& [key, command] : rows) EXPECT_FALSE(facade->IsCommandBound(key, command)) << key;
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<Project::GameApi::ProjectGameApiService>()));
}

// Broker 7 starts as "running" with a host. The first reply changes its state and asks for the
// popup; the second arrives with the popup open and adds no further request, though the state
// itself is announced both times.
TEST_F(ProjectGameApiTest, AnUpdatingRoundServerOpensTheUpdatePopupUnlessItIsOpen) {
    Project::Broker::BrokerData broker;
    broker.Id = 7;
    broker.Host = "rounds.example";
    broker.State = "running";
    brokers->SetData(7, broker);

    // The id comes as the string "7" here and as the number 7 in the second call; both forms must
    // find the same broker.
    Call(ProjectGameApiConfig::CheckBrokerState(), std::int32_t{7}, R"({"brokerId":"7","state":"updating"})");
    EXPECT_EQ(brokers->GetData(7).State, "updating");
    // The reply carries no host, so the old one surviving shows that the entry is updated and not
    // replaced.
    EXPECT_EQ(brokers->GetData(7).Host, "rounds.example");
    ASSERT_EQ(SpiedOn<Popup>(Engine::UI::UINoticeKey::ShowPopup).size(), 1u);
    // Popups are compared by address, which works because UpdateGame returns a reference to the
    // same object each time.
    EXPECT_EQ(SpiedOn<Popup>(Engine::UI::UINoticeKey::ShowPopup)[0], &PopupConfig::UpdateGame());

    // Now on screen: its extension is installed.
    facade->InstallExtension(*PopupConfig::UpdateGame().ExtensionType(), std::make_shared<OnScreen>());
    Call(ProjectGameApiConfig::CheckBrokerState(), std::int32_t{7}, R"({"brokerId":7,"state":"updating"})");
    // The spy keeps notices across calls, so a count still at one means that the second reply
    // added none.
    EXPECT_EQ(SpiedOn<Popup>(Engine::UI::UINoticeKey::ShowPopup).size(), 1u);
    EXPECT_EQ(SpiedOn<std::string>(BingoGameNoticeKey::BrokerStateReceived),
              (std::vector<std::string>{"updating", "updating"}));
}

TEST_F(ProjectGameApiTest, ABrokerStateReplyChangesNothingWithoutBothKeysOrAWholeId) {
    // The replies lack the state, lack the id, and carry an id that is not a number, in that
    // order. None may send a spied notice or create a broker entry, and the last one also leaves a
    // log line.
    for (const char* reply :
         {R"({"brokerId":7})", R"({"state":"updating"})", R"({"brokerId":"seven","state":"x"})"})
        Call(ProjectGameApiConfig::CheckBrokerState(), std::int32_t{7}, reply);
    EXPECT_TRUE(spy.Empty());
    EXPECT_TRUE(brokers->GetList().empty());
    EXPECT_TRUE(Logged("is not a whole number"));

    Call(ProjectGameApiConfig::CheckBrokerState(), std::int32_t{9}, R"({"brokerId":9,"state":"running"})");
    EXPECT_EQ(brokers->GetData(9).State, "running");  // an unknown server gets an entry of its state
    EXPECT_EQ(brokers->GetData(9).Host, "");
    // The state "running" is stored but opens no popup.
    EXPECT_TRUE(SpiedOn<Popup>(Engine::UI::UINoticeKey::ShowPopup).empty());
}

TEST_F(ProjectGameApiTest, TheAwardGoesToTheCollectionsUnconverted) {
    Call(ProjectGameApiConfig::CollectEpisodeAward(), std::string("ep"), R"({"award":{"coins":"50"}})");
    const auto awards =
        SpiedOn<Engine::Users::RawValue>(ProjectCollectionsNoticeKey::CollectionEpisodeAwards);
    ASSERT_EQ(awards.size(), 1u);
    // The coins are still the string "50". Had the award been converted on the way, the number 50
    // would appear here without quotes.
    EXPECT_EQ(boost::json::serialize(*awards[0]), R"({"coins":"50"})");

    // A reply without "award" and a reply with an error each log their own message, and neither
    // sends a notice, so the count at the end is still the one from the first reply.
    Call(ProjectGameApiConfig::CollectEpisodeAward(), std::string("ep"), R"({"other":1})");
    EXPECT_TRUE(Logged("Response is null"));
    Call(ProjectGameApiConfig::CollectEpisodeAward(), std::string("ep"), R"({"error":{"code":"NO"}})");
    EXPECT_TRUE(Logged("{code:NO}"));
    EXPECT_EQ(SpiedOn<Engine::Users::RawValue>(ProjectCollectionsNoticeKey::CollectionEpisodeAwards).size(),
              1u);
}

// Each member of "friends" gives one notice with its key as the external id. Friend "a" has an
// object and arrives with its data; friend "b" has plain text and arrives with a null RawData, so
// a receiver must check the pointer first.
TEST_F(ProjectGameApiTest, EveryFriendMemberGoesToTheParseChainEvenWithoutAnObject) {
    const auto ids = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"});
    Call(ProjectGameApiConfig::GetFriendsInfo(), ids, R"({"friends":{"a":{"level":3},"b":"text"}})");
    const auto parsed =
        SpiedOn<RawAnotherPlayerDataNotice>(AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].ExternalId, "a");
    // An ASSERT, because the next check dereferences the pointer.
    ASSERT_TRUE(parsed[0].RawData);
    EXPECT_EQ(parsed[0].RawData->at("level"), 3);
    EXPECT_EQ(parsed[1].ExternalId, "b");
    EXPECT_FALSE(parsed[1].RawData);

    // An array has no ids as keys, so it yields no notices and the count stays at the two from the
    // first reply.
    Call(ProjectGameApiConfig::GetFriendsInfo(), ids, R"({"friends":[1,2]})");
    EXPECT_EQ(SpiedOn<RawAnotherPlayerDataNotice>(AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer).size(),
              2u);
}

}  // namespace
