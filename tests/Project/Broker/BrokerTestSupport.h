/*
 * Sets up a client that talks to one made-up round server and lets a test drive it from both ends.
 * A test sends a request notice through the facade, and the call's address and fields are built
 * from the settings, player, clock and model values that the set-up registers, so the resulting
 * URL is fully predictable. A reply can come back in two ways: through the in-memory transport
 * after a real request, or straight on the response key with no request at all. The effects are
 * then read from the shared round model, the server list or the recorded notices. The settings'
 * server id must match an entry in the list, otherwise no request leaves.
 */
#pragma once
// The round-server fixture: the HTTP feature over the in-memory transport, the round server's
// module, the round model with its parse steps, the settings and device facts the calls read, a
// fixed server clock, and spies on the notices the replies send.
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/BingoGame/Impl/Controller/RoundParseCommands.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Broker/API/BrokerListProxy.h"
#include "Project/Broker/BrokerExtension.h"
#include "Project/Broker/Impl/Model/BrokerApiService.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <boost/json.hpp>

namespace BrokerTesting {

using namespace CallTesting;
using namespace Project::BingoGame;
using Project::Broker::BrokerApiConfig;
using Project::Broker::BrokerData;
using Project::Broker::BrokerListProxy;

// Time stands still unless a test changes `now`. The timer calls and SetDate do nothing, and the
// date-time getters return default values, so code under test should be checked through the Unix
// time.
class FixedClock : public Quillon::Patterns::Service,
                   public Engine::ServerTime::ISyncronizedServerTimeService {
public:
    // Public so that a test can move the clock. These ten digits become the front part of each
    // request's "r" field.
    std::int64_t now = 1'545'000'000;
    std::int64_t ServerUnixTime() const override { return now; }
    Platform::DateTime ServerDateTime() const override { return {}; }
    Platform::DateTime ServerDateTimeUTC() const override { return {}; }
    void StartTimer() override {}
    void StopTimer() override {}
    void SetDate(std::int64_t, std::int64_t) override {}
};

// Makes a scene current, as the placeholder scene command does.
class TestScene final : public Engine::UI::SceneConfigBase {
public:
    explicit TestScene(std::string name) : SceneConfigBase(std::move(name), {}) {}
};

// The text must hold a JSON object at its top level; an array or a plain value does not fit. The
// result is shared and read-only, the form in which player data travels in notices.
inline Engine::Users::RawDictionary Raw(std::string_view json) {
    return std::make_shared<const boost::json::object>(boost::json::parse(json).as_object());
}

class BrokerFixture : public CallFixture {
protected:
    // The order matters. The base set-up comes first, then the proxies, then the extension, so
    // that anything it looks up while installing is already registered, and last the values and
    // spies that need the extension's own proxies.
    void SetUp() override {
        CallFixture::SetUp();
        Register<Engine::Settings::ServerSettingsProxy>()->SetSheme("http://");
        Register<Engine::Settings::VersionSettingsProxy>()->SetProtocol("2");
        // Picks the list entry with id 1 that is added further down; the two ids have to stay
        // equal for requests to be sent.
        Register<Project::Settings::ProjectSettingsProxy>()->SetBrokerId(1);
        Register<Engine::App::DeviceInfoProxy>()->Data.UniqueDeviceId = "dev-1";
        // Registered under the interface's key, not under FixedClock, because lookups are made by
        // the interface type.
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>(),
                              clock);
        scenes = Register<Engine::UI::SceneProxy>();
        model = Register<RoomStateProxy>();
        facade->InstallExtension(std::make_shared<Project::Broker::BrokerExtension>());
        // The list and the service are registered by the extension, so they can be fetched only
        // after it is installed.
        brokers = facade->RetrieveProxy<BrokerListProxy>(Quillon::TypeKey::Of<BrokerListProxy>());
        service = facade->RetrieveProxy<Project::Broker::BrokerApiService>(
            Quillon::TypeKey::Of<Project::Broker::BrokerApiService>());
        // Ignores the range it is given and returns the same seven digits each time, which makes
        // "r" repeat from request to request while the clock stands still.
        service->SetRandomDraw([](std::int32_t, std::int32_t) { return 1'234'567; });
        brokers->SetData(1, BrokerData{1, "rounds.example", "/broker/1/", "active", 0});
        player->SetAuthKey("key-9");
        player->SetExternalId("me");

        facade->BindCommand<ParseCardsCommand>(BingoGameNoticeKey::ParseCards);
        facade->BindCommand<ParseWinnersCommand>(BingoGameNoticeKey::ParseWinners);
        facade->BindCommand<ParseRoomCommand>(BingoGameNoticeKey::ParseRoom);
        facade->BindCommand<ParseAdditionalRoundInfoCommand>(BingoGameNoticeKey::ParseAdditionalRoundInfo);
        // The type given to each spy is the payload it records, and a test must ask for the same
        // type when reading it back, as with SpiedOn<bool> for UpdatePlayer.
        Spy<std::string>(Engine::UI::UINoticeKey::ShowScene);
        Spy<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer);
        Spy<Engine::Users::RawDictionary>(Engine::Users::PlayerNoticeKey::PrepareToParsePlayer);
        Spy<std::shared_ptr<RoomStateData>>(BingoGameNoticeKey::RoomStateUpdated);
        Spy<std::int32_t>(BingoGameNoticeKey::RubyAmountChanged);
        Spy<std::int32_t>(Quillon::NoticeKey(std::string("CheckBrokerStateRequest")));
        // These notices are recorded by key alone, without a payload. Wrapping each one in
        // NoticeKey gives the list a single element type.
        for (const Quillon::NoticeKey& key :
             {Quillon::NoticeKey(BingoGameNoticeKey::UpdateCards),
              Quillon::NoticeKey(Engine::UI::UINoticeKey::HidePendingScreen),
              Quillon::NoticeKey(Engine::UI::UINoticeKey::ShowPendingScreen),
              Quillon::NoticeKey(Project::UI::ProjectUINoticeKey::ShowRoundOver),
              Quillon::NoticeKey(Project::UI::ProjectUINoticeKey::ShowNoBingoLeft),
              Quillon::NoticeKey(Project::UI::ProjectUINoticeKey::ShowDoubleSession)})
            spy.BindSimple(*facade, key);
    }

    // Sends the request key, then answers the transfer with `reply`.
    template <class... T>
    void Call(const BrokerApiConfig& call, const std::string& reply, const T&... payload) {
        // Earlier traffic is dropped first, so the count below covers this call and whatever the
        // ten frames send.
        transport->ClearSent();
        Frames(10);
        facade->SendNotice(call.RequestNoticeKey(), payload...);
        // A failed ASSERT leaves only this helper, not the test that called it: no reply is given,
        // and the test goes on with its next line.
        ASSERT_EQ(transport->Sent().size(), 1u) << call.Name();
        Reply(reply);
        Frames(2);
    }
    // A field of the last GET's query.
    std::string QueryField(const std::string& name) {
        // Values come back decoded, so "fields=e30%3D" reads as "e30=". "<missing>" stands for no
        // query, a query that cannot be decoded, or an absent name, while a field that is present
        // but empty gives an empty string. If a name occurs twice, the first value wins.
        const std::string url = transport->LastRequest().WireUrl();
        const auto question = url.find('?');
        if (question == std::string::npos) return "<missing>";
        for (const auto& [key, value] :
             Platform::Http::DecodeForm(url.substr(question + 1)).value_or(Fields{}))
            if (key == name) return value;
        return "<missing>";
    }
    // Delivers `reply` on the call's response key as if it came from the network.
    void Deliver(const BrokerApiConfig& call, const std::string& reply) {
        // Goes around the transport: no request is needed and nothing is added to the sent record,
        // so a test can deliver replies that were never asked for or repeat one.
        auto response = HttpResponse::FromReply(reply, 200, false);
        response->AttemptNumber = ++deliveredAttempts;  // each as if a later attempt
        facade->SendNotice(call.ResponseNoticeKey(), response);
    }
    std::size_t Count(const Quillon::NoticeKey& key) const {
        std::size_t n = 0;
        // Keys are compared as text, and each match adds one. A key the spy was not bound to gives
        // 0 even if its notice was sent.
        for (const auto& notice : spy.Notices()) n += notice.key == key.ToString();
        return n;
    }
    void Show(const char* scene) {
        // The scene proxy is given a raw pointer, so the fixture keeps ownership. Holding each
        // scene by unique_ptr keeps its address fixed when the vector grows, and earlier scenes
        // stay alive after a switch.
        sceneConfigs.push_back(std::make_unique<TestScene>(scene));
        scenes->SetCurrentScene(sceneConfigs.back().get());
    }

    // Created with the fixture, before SetUp registers it, so changing `clock->now` in a test
    // changes the time the service reads.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<Engine::UI::SceneProxy> scenes;
    std::shared_ptr<RoomStateProxy> model;
    std::shared_ptr<BrokerListProxy> brokers;
    std::shared_ptr<Project::Broker::BrokerApiService> service;
    std::vector<std::unique_ptr<TestScene>> sceneConfigs;
    // Raised before use, so the first delivered reply is attempt 1001 and the next 1002; no two
    // deliveries in a test share a number.
    std::uint64_t deliveredAttempts = 1000;
};

}  // namespace BrokerTesting
