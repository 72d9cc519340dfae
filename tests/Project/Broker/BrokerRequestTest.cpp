// The round server's requests: the address, the common fields and each call's values, the local
// refusals, and the round-server list from the data file and the game data.
#include "Project/Broker/BrokerTestSupport.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Broker/Impl/Controller/BrokerListCommands.h"
#include "Project/Broker/Impl/Controller/BrokerRequestCommands.h"
#include "Project/Broker/Impl/Controller/BrokerResponseCommands.h"

#include <functional>

namespace {

using namespace BrokerTesting;
using Project::Broker::BrokerApiService;
using Project::GameUI::CardsStateMap;
using Project::GameUI::UpdateCellNotice;

// Adds nothing to the fixture and only gives these tests a suite name of their own. GoogleTest
// builds a new fixture for each test, so a changed setting, clock or list entry does not carry
// over to the next one.
class BrokerRequestTest : public BrokerFixture {};

// The payload 4 comes back as cardsCount, while roomId and bet are read from the round model, so
// both must be set before the notice is sent. Nothing here sets a hall, and the call then carries
// hallId=-1.
TEST_F(BrokerRequestTest, ACardPurchaseIsAGetToTheSettingsRoundServerWithTheCommonFieldsFirst) {
    model->SetRoomId(3);
    model->SetBet(2);
    player->SetBrokerId(2);  // the player's own round server does not choose the address
    facade->SendNotice(BrokerApiConfig::GetCards().RequestNoticeKey(), std::int32_t{4});
    ASSERT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(transport->LastRequest().method, Platform::Http::HttpMethod::Get);
    // The whole string is compared, so field order counts as well as the values. "r" is the server
    // time followed by the draw, joined as text: 1545000000 and 1234567 give 15450000001234567.
    // The device id fills both udid and gid.
    EXPECT_EQ(
        transport->LastRequest().WireUrl(),
        "http://rounds.example/broker/1/getCards?pv=2&r=15450000001234567&CSID=key-9&udid=dev-1&gid=dev-1"
        "&json=true&hallId=-1&cardsCount=4&roomId=3&bet=2");
}

TEST_F(BrokerRequestTest, EachCallSendsItsValuesInOrder) {
    // One call of the table: `send` runs later, inside the loop, and `query` holds the call's
    // name, a question mark and its own fields. The question mark must be there, because the loop
    // puts the common fields in its place.
    struct Case {
        std::function<void()> send;
        const char* query;  // after the common fields
    };
    // At both levels 10 is listed before 9, while the expected JSON has 9 first. This pins
    // ascending numeric order; sorted as text, "10" would come before "9".
    CardsStateMap states{{10, {{10, 1}, {9, -1}}}, {9, {{0, 1}}}};
    const Case cases[] = {
        {[&] { facade->SendNotice(BrokerApiConfig::GetRoomState().RequestNoticeKey()); },
         "getRoomState?requestName=getRoomState"},
        {[&] { facade->SendNotice(BrokerApiConfig::UpdateUserData().RequestNoticeKey(), true); },
         "updateUserData?setUdid=1"},
        {[&] { facade->SendNotice(BrokerApiConfig::GetUserData().RequestNoticeKey(), false); },
         "getUserData?setUdid=0"},
        {[&] { facade->SendNotice(BrokerApiConfig::LogOut().RequestNoticeKey(), false); }, "logOut?force=0"},
        {[&] {
             // 8589934597 is 2^33 + 5, so an id cut to 32 bits anywhere on the way would show up
             // as cardId=5. The "fields" value ends in %3D because the "=" of the encoded text is
             // escaped in a query.
             facade->SendNotice(BrokerApiConfig::Bingo().RequestNoticeKey(), std::int64_t{8'589'934'597});
         },
         "bingo?cardId=8589934597&fields=e30%3D"},
        {[&] { facade->SendNotice(BrokerApiConfig::ApplyPowerUp().RequestNoticeKey()); },
         "applyPowerUp?fields=e30%3D"},
        {[&] {
             // The round id is not part of the payload: the call reads it from the model, so it
             // has to be set before the send. Being inside the lambda, this runs when the loop
             // reaches the case, not when the table is built.
             model->SetRoundId(41);
             facade->SendNotice(BrokerApiConfig::GetUserAward().RequestNoticeKey());
         },
         "getUserAward?roundId=41"},
        {[&] {
             // The first argument, 2, appears nowhere in the expected query; the card id, cell,
             // states and automark do, in that order. The negative automark is sent as it is.
             facade->SendNotice(BrokerApiConfig::UpdateCell().RequestNoticeKey(),
                                UpdateCellNotice(2, 8'589'934'597, 24, states, -3));
         },
         // {"9":{"0":1},"10":{"9":-1,"10":1}}
         "updateCell?cardId=8589934597&cellId=24&fields=eyI5Ijp7IjAiOjF9LCIxMCI6eyI5IjotMSwiMTAiOjF9fQ%3D%3D&"
         "automark=-3"},
    };
    const std::string common = "?pv=2&r=15450000001234567&CSID=key-9&udid=dev-1&gid=dev-1&json=true";
    for (const auto& c : cases) {
        // The record is emptied before the frames run, so a transfer started during those ten
        // frames would also be counted and fail the size check below.
        transport->ClearSent();
        Frames(10);
        c.send();
        ASSERT_EQ(transport->Sent().size(), 1u) << c.query;
        std::string expected = std::string("http://rounds.example/broker/1/") + c.query;
        const auto question = expected.find('?');
        // Only the first question mark is replaced: "logOut?force=0" becomes "logOut", the common
        // fields starting with their own question mark, then "&force=0". The call's fields
        // therefore always follow the common ones.
        expected.replace(question, 1, common + "&");
        EXPECT_EQ(transport->LastRequest().WireUrl(), expected);
    }
    // An empty card list still gives a value, not an empty string. It is the same text the bingo
    // and applyPowerUp cases carry, here before the query escapes its "=".
    EXPECT_EQ(BrokerApiService::EncodeFields(Project::Broker::BrokerCardList{}), "e30=");
}

TEST_F(BrokerRequestTest, TheRandomPartKeepsSevenDigitsAtBothEndsOfTheDraw) {
    for (std::int32_t digits : {1'000'000, 9'999'999}) {
        // The service keeps this function beyond the loop pass, so `digits` is captured by value.
        // The range checks inside run at the moment the service draws.
        service->SetRandomDraw([digits](std::int32_t min, std::int32_t max) {
            EXPECT_EQ(min, 1'000'000);
            // The upper bound is exclusive: 9'999'999 is the largest draw, so the random part is
            // seven digits long at both ends and "r" keeps its 17 digits.
            EXPECT_EQ(max, 10'000'000);
            return digits;
        });
        transport->ClearSent();
        Frames(10);
        facade->SendNotice(BrokerApiConfig::GetGameState().RequestNoticeKey());
        EXPECT_EQ(QueryField("r"), "1545000000" + std::to_string(digits));
    }
}

TEST_F(BrokerRequestTest, AnUnknownSettingsRoundServerIsRefusedLocallyWithoutTraffic) {
    facade
        ->RetrieveProxy<Project::Settings::ProjectSettingsProxy>(
            Quillon::TypeKey::Of<Project::Settings::ProjectSettingsProxy>())
        ->SetBrokerId(5);
    facade->SendNotice(BrokerApiConfig::GetCards().RequestNoticeKey(), std::int32_t{1});
    // The refusal does not end the call: the response step still runs, with a null response, which
    // is why the log and the player notice below are expected although nothing was sent.
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_TRUE(Logged("A request has not been executed cause the URL of the server is invalid: [http://]"));
    EXPECT_TRUE(Logged("Response is null"));
    // The purchase reply still refreshes the player.
    EXPECT_EQ(SpiedOn<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
}

TEST_F(BrokerRequestTest, ALogOutStopsThePollingBeforeAnyReply) {
    model->SetUpdatable(true);
    facade->SendNotice(BrokerApiConfig::LogOut().RequestNoticeKey(), true);
    // No reply is given in this test, so the flag must already be cleared by the request step
    // itself.
    EXPECT_FALSE(model->Updatable());
    EXPECT_EQ(QueryField("force"), "1");
}

TEST_F(BrokerRequestTest, TheGameDataMergesIntoTheListLaterEntriesWinningAndBadOnesSkipped) {
    brokers->SetData(7, BrokerData{7, "old.example", "/", "active", 0});
    // Entries "a" and "b" share id 2, once as a number and once as text, and both forms are
    // accepted. "c" has no id, "d" has one that is not a number and "e" is not an object, so none
    // of the three adds to the list.
    const auto gameData = boost::json::parse(R"({"brokers":{
        "a":{"id":2,"host":"first.example","path":"/a/","state":"active","users_online":"12"},
        "b":{"id":"2","host":"second.example","path":"/b/","state":"updating"},
        "c":{"host":"no-id.example"},
        "d":{"id":"three","host":"bad.example"},
        "e":"not an entry",
        "f":{"id":4,"host":5,"path":null}}})")
                              .as_object();
    facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, gameData);
    // The later entry replaces the earlier one whole, not field by field: the 12 users online from
    // "a" are gone, and the count is 0 because "b" names none.
    EXPECT_EQ(brokers->GetData(2), (BrokerData{2, "second.example", "/b/", "updating", 0}));
    // A numeric host is turned into text, and a null path or a missing state becomes an empty
    // string, so such an entry is kept as long as its id can be read.
    EXPECT_EQ(brokers->GetData(4), (BrokerData{4, "5", "", "", 0}));
    EXPECT_EQ(brokers->GetData(7).Host, "old.example");  // not named by the game data: stays
    EXPECT_EQ(brokers->GetList().size(), 4u);            // 1, 7, 2, 4
    EXPECT_TRUE(Logged("Value is null"));

    // Game data without a "brokers" member is logged and does not throw.
    facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, boost::json::object{});
    EXPECT_TRUE(Logged("List is null"));
}

TEST_F(BrokerRequestTest, TheModuleBindsItsCallsAndRemovesThemAll) {
    using namespace Project::Broker;
    // Pairs of a notice key and the command expected on it. The replies to getUserData and
    // updateUserData share one command, so a change to that command affects both calls.
    const std::vector<std::pair<std::string, Quillon::TypeKey>> rows = {
        {BrokerApiConfig::StartNoobRound().RequestNoticeKey(),
         Quillon::TypeKey::Of<StartNoobRoundRequestCommand>()},
        {BrokerApiConfig::UpdateCell().RequestNoticeKey(), Quillon::TypeKey::Of<UpdateCellRequestCommand>()},
        {BrokerApiConfig::GetUserData().ResponseNoticeKey(),
         Quillon::TypeKey::Of<GetUserDataResponseCommand>()},
        {BrokerApiConfig::UpdateUserData().ResponseNoticeKey(),
         Quillon::TypeKey::Of<GetUserDataResponseCommand>()},
        {BrokerApiConfig::GetRoomState().ResponseNoticeKey(),
         Quillon::TypeKey::Of<GetRoomStateResponseCommand>()},
    };
    // Checking the bindings first gives the second loop its meaning: without this, a key that was
    // never bound would pass as removed.
    for (const auto& [key, command] : rows) EXPECT_TRUE(facade->IsCommandBound(key, command)) << key;
    facade->RemoveExtension<BrokerExtension>();
    for (const auto& [key, command] : rows) EXPECT_FALSE(facade->IsCommandBound(key, command)) << key;
    // The fixture still holds shared pointers to both objects, so this checks that the facade has
    // forgotten them, not that they were destroyed.
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<BrokerListProxy>()));
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<BrokerApiService>()));
}

}  // namespace
