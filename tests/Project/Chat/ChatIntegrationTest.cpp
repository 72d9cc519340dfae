// The room chat end to end: the client in-process against heathmoor-server over loopback, on the
// virtual clock. The chat views are not built, so the test sends what they will send: the
// authorisation with the player's first name, and the first message request once authorised.
#include "Client/ClientRunner.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Engine/Clock.h"
#include "Platform/UI/Core/UI.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Chat/API/IChatProxies.h"
#include "Project/ProjectFacade.h"
#include "Project/UI/Impl/View/Chat/ChatMessageData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Support/InProcessGame.h"
#include "Support/NoticeSpy.h"
#include "Support/RequestRecord.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ChatIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using Project::Chat::ChatApiConfig;
using Project::Chat::ChatNoticeKey;
using ::testing::ElementsAre;
namespace json = boost::json;

// What the chat views will do: ask for the messages once authorised.
class AskOnAuthorisationCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& authorized) override {
        if (authorized) SendNotice(ChatApiConfig::GetMessages().RequestNoticeKey());
    }
};

// The server clock's second at each message request the client sends.
struct Asked {
    static inline std::vector<int> seconds;
};
class RecordAskCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        auto clock = GetService<Engine::ServerTime::ISyncronizedServerTimeService>();
        Asked::seconds.push_back(clock ? clock->ServerDateTimeUTC().Second() : -1);
    }
};

class ChatIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    ChatIntegrationTest() : InProcessGameTest("chat-device") {}

    void SetUp() override {
        Asked::seconds.clear();
        InProcessGameTest::SetUp();
        // The device's wall clock moves with the frames, so the server clock's seconds do too.
        underneath = Platform::Clock::Source();
        frameClock = std::make_shared<Platform::FrameClockSource>(underneath);
        Platform::Clock::SetSource(frameClock);
        engine.emplace();
        Platform::UI::Screen::Of(*engine).SetSize(1280, 720);
        scene = Client::BuildClientScene(*engine, 0, Client::PlayAsGuest());
        Until(InLobby);
        ASSERT_TRUE(InLobby());
        Game()->BindCommand<AskOnAuthorisationCommand>(ChatNoticeKey::Authorization);
        Game()->BindCommand<RecordAskCommand>(ChatApiConfig::GetMessages().RequestNoticeKey());
        spy.Bind<std::vector<Project::UI::Data::ChatMessageData>>(*Game(), ChatNoticeKey::MessagesUpdated);
        spy.Bind<std::vector<std::string>>(*Game(), Project::Chat::BlackListNoticeKey::BlackListReceived);
    }
    void TearDown() override {
        if (scene) {
            scene->driver->AskToQuit();
            Until([&] { return engine->HasQuit(); });
        }
        scene.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        engine.reset();
        Platform::Clock::SetSource(underneath);
        Asked::seconds.clear();
        InProcessGameTest::TearDown();
    }
    static std::shared_ptr<Project::ProjectFacade> Game() {
        return Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    }
    std::shared_ptr<Project::Chat::IChatProxy> Chat() {
        auto chat = Get<Project::Chat::IChatProxy>();
        if (!chat) throw std::runtime_error("the chat model is not registered");
        return chat;
    }
    // One frame of game time; the device's wall clock moves with it.
    void Step() {
        auto facility = Engine::Http::WebRequestFacility::Shared();
        if (facility->InFlightCount() > 0) facility->Transport().WaitForActivity(std::chrono::milliseconds(16));
        frameClock->Advance(std::chrono::nanoseconds(1'000'000'000 / 60));
        engine->Step(1.0 / 60);
    }
    void RunSeconds(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) Step();
    }
    // Frames until `done` holds, at most two minutes of game time.
    void Until(const std::function<bool()>& done) {
        for (int frame = 0; frame < 120 * 60 && !done(); ++frame) Step();
    }
    // Frames until no transfer of the game is in flight, so the server has had every request sent.
    void Settle() {
        Until([] { return Engine::Http::WebRequestFacility::Shared()->InFlightCount() == 0; });
    }
    static std::int64_t ServerNow() {
        auto clock = Get<Engine::ServerTime::ISyncronizedServerTimeService>();
        return clock ? clock->ServerUnixTime() : 0;
    }
    // Frames until the server clock reads `second` (Unix seconds) or later, then until the
    // requests that sent have reached the server.
    void UntilServerTime(std::int64_t second) {
        Until([&] { return ServerNow() >= second; });
        Settle();
    }
    // The first server second after `from` that is a tenth second.
    static std::int64_t NextTenth(std::int64_t from) { return (from / 10 + 1) * 10; }
    void EnterRound() {
        Game()->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
        Until([&] {
            auto scenes = Get<Engine::UI::SceneProxy>();
            return scenes && scenes->CurrentScene() && scenes->CurrentScene()->Name() == "ChooseCards";
        });
        ASSERT_EQ(Get<Engine::UI::SceneProxy>()->CurrentScene()->Name(), "ChooseCards");
    }
    // A form posted to the server (every one here has fields, so Control posts it): its reply read
    // as JSON, or as a text when it is not.
    json::value Post(const std::string& path, Platform::Http::FormFields form) {
        const auto result = Control(path, std::move(form));
        EXPECT_EQ(result.statusCode, 200) << path << " " << result.body;
        boost::system::error_code failed;
        auto value = json::parse(result.body, failed);
        return failed ? json::value(result.body) : value;
    }
    // The acts of the chat requests the server received, in order.
    std::vector<std::string> Acts(std::string_view serverName = "chat") {
        std::vector<std::string> acts;
        for (const auto& request : TestSupport::Only(Requests(), serverName)) acts.push_back(request.action);
        return acts;
    }
    std::string Lang() { return Get<Engine::Settings::CommonSettingsProxy>()->Language().value_or(""); }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& line : Chat()->GetData()) texts.push_back(line.Message);
        return texts;
    }
    // The room chat panel authorises with the player's first name as the round's screen shows it,
    // then asks for the lines: wait for both.
    void Authorise() {
        const auto name = Get<Engine::Users::IPlayerProxy>()->GetFirstName();
        ASSERT_TRUE(name && name->starts_with("Guest")) << name.value_or("<none>");
        Until([&] { return Chat()->IsAuthorized() && Chat()->Count() > 0; });
        Settle();
    }
    // Blocks the second test account and waits until the server has answered the block.
    void BlockSecond() {
        const std::size_t blocks = CountOf(Acts(), "blockUser");
        Game()->SendNotice(ChatApiConfig::BlockUser().RequestNoticeKey(), std::string("second-device|gst"));
        Until([&] { return CountOf(Acts(), "blockUser") > blocks; });
        Settle();
    }
    std::size_t CountOf(const std::vector<std::string>& acts, const std::string& act) {
        return static_cast<std::size_t>(std::count(acts.begin(), acts.end(), act));
    }

    TestSupport::NoticeSpy spy;
    std::optional<Platform::GameEngine> engine;
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Platform::IClockSource> underneath;
    std::shared_ptr<Platform::FrameClockSource> frameClock;
};

TEST_F(ChatIntegrationTest, AGuestChatsInARoundAndThePollFollowsTheTenthSeconds) {
    EnterRound();
    Authorise();
    ASSERT_TRUE(Chat()->IsAuthorized());
    // One authorisation, then the lines (a poll may already have followed).
    const auto first = Acts();
    ASSERT_GE(first.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(first.begin(), first.begin() + 2), ElementsAre("auth", "getMessages"));
    EXPECT_EQ(CountOf(first, "auth"), 1u);
    ASSERT_EQ(Chat()->Count(), 3u) << "the seeded lines";

    // The poll: only at seconds divisible by ten. Run by the server clock to one second past the
    // third tenth second from now, and let the last poll reach the server: three polls.
    const std::size_t fetched = CountOf(Acts(), "getMessages");
    const std::size_t polled = Asked::seconds.size();
    UntilServerTime(NextTenth(ServerNow()) + 21);
    EXPECT_EQ(CountOf(Acts(), "getMessages"), fetched + 3);
    ASSERT_EQ(Asked::seconds.size(), polled + 3);
    for (std::size_t i = polled; i < Asked::seconds.size(); ++i) EXPECT_EQ(Asked::seconds[i] % 10, 0) << i;

    // The display lines, asked for as the panel will.
    Game()->SendNotice(Engine::UI::UINoticeKey::ShowUIComponent,
                       Engine::UI::UIComponentNotice{&Project::UI::UIComponentConfig::ChatPanel(), nullptr});
    RunSeconds(1);
    Game()->SendNotice(ChatNoticeKey::UpdateMessages);
    const auto updated = spy.On<std::vector<Project::UI::Data::ChatMessageData>>(ChatNoticeKey::MessagesUpdated);
    ASSERT_FALSE(updated.empty());
    ASSERT_EQ(updated.back().size(), 3u);
    EXPECT_NE(updated.back()[0].PreparedMessage.find("<b>Ada:</b>"), std::string::npos);
    EXPECT_NE(updated.back()[1].PreparedMessage.find("<sprite name=\"(bingo)\">"), std::string::npos);

    // A line from someone else arrives at the next tenth second, once.
    Post("_test/chat/message", {{"lang", Lang()}, {"idExternal", "other|fb"}, {"nickName", "Cy"}, {"message", "hi all"}});
    const std::size_t asked = Asked::seconds.size();
    Until([&] { return Chat()->Count() == 4; });
    EXPECT_EQ(Asked::seconds.size(), asked + 1);
    EXPECT_EQ(Asked::seconds.back() % 10, 0);
    UntilServerTime(NextTenth(ServerNow()) + 1);
    ASSERT_EQ(Asked::seconds.size(), asked + 2);
    Settle();
    EXPECT_EQ(Chat()->Count(), 4u);

    // A message of ours is trimmed and merged from the reply at once.
    Game()->SendNotice(ChatApiConfig::SaveMessage().RequestNoticeKey(), std::string(" hello :) "));
    Until([&] { return Chat()->Count() >= 5; });
    ASSERT_EQ(Chat()->Count(), 5u);
    EXPECT_EQ(Chat()->GetData().back().Message, "hello :)");
    EXPECT_EQ(Chat()->GetData().back().ExternalId, Get<Engine::Users::IPlayerProxy>()->GetExternalId());

    // Ignoring a seeded author: the list comes back, the author is fetched, and their lines stop.
    Game()->SendNotice(ChatApiConfig::IgnoreUser().RequestNoticeKey(), std::string("chat-bram|fb"));
    // The author's data goes out after the list has been read, so wait for it at the server.
    const auto afterIgnore = [&] {
        const auto all = Acts("");
        const auto found = std::find(all.begin(), all.end(), "ignoreUser");
        return found == all.end() ? 0 : all.end() - found;
    };
    Until([&] { return afterIgnore() >= 3; });
    Settle();
    const auto acts = Acts("");
    const auto at = std::find(acts.begin(), acts.end(), "ignoreUser");
    ASSERT_NE(at, acts.end());
    ASSERT_GE(acts.end() - at, 3) << "the ignore list and the author's data were not asked for";
    EXPECT_THAT(std::vector<std::string>(at, at + 3), ElementsAre("ignoreUser", "getIgnoredUsers", "getUsersData"));
    const auto received = spy.On<std::vector<std::string>>(Project::Chat::BlackListNoticeKey::BlackListReceived);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_THAT(received[0], ElementsAre("chat-bram|fb"));
    Post("_test/chat/message", {{"lang", Lang()}, {"idExternal", "chat-bram|fb"}, {"nickName", "Bram"}, {"message", "ignored"}});
    const std::size_t beforeIgnored = Asked::seconds.size();
    UntilServerTime(NextTenth(ServerNow()) + 1);
    ASSERT_GT(Asked::seconds.size(), beforeIgnored) << "a poll went out after the ignored line";
    Settle();
    EXPECT_EQ(Chat()->Count(), 5u);

    // A report shows the system message; CONTINUE closes it.
    Game()->SendNotice(ChatApiConfig::ReportUser().RequestNoticeKey(),
                       Project::Chat::ChatReportNotice(Chat()->GetData()[0].Id, "chat-ada|fb"));
    Until([&] {
        auto found = Platform::UI::FindElement(*engine, "YesButton");
        return found.object && found.object->IsActiveInHierarchy();
    });
    ASSERT_TRUE(Platform::UI::FindElement(*engine, "YesButton").object) << "no report message";
    auto message = Platform::UI::FindElement(*engine, "YesButton").object->Parent()->Children();
    std::string shown;
    for (const auto& child : message)
        if (child->Name() == "Message") shown = child->GetComponent<Platform::UI::Text>()->Content();
    EXPECT_EQ(shown, "The message has been reported");
    std::shared_ptr<Platform::SceneObject> yes;
    Platform::UI::Vector2 point;
    ASSERT_FALSE(Client::ClientDriver::WhyNotClickable(*engine, "YesButton", &yes, &point));
    auto& input = Platform::UI::InputSystem::Of(*engine);
    input.PointerMove(point);
    input.PointerDown(point);
    engine->Step(1.0 / 60);
    input.PointerUp(point);
    Until([&] { return !Platform::UI::FindElement(*engine, "YesButton").object; });
    EXPECT_FALSE(Platform::UI::FindElement(*engine, "YesButton").object);

    // Back in the lobby nothing is polled.
    Game()->SendNotice(Engine::UI::UINoticeKey::ShowScene, std::string("Lobby"));
    Until(InLobby);
    Settle();
    const std::size_t before = CountOf(Acts(), "getMessages");
    RunSeconds(60);
    Settle();
    EXPECT_EQ(CountOf(Acts(), "getMessages"), before);
}

TEST_F(ChatIntegrationTest, OnlyAnAdministratorBlocksAndABlockedAccountCannotSave) {
    EnterRound();
    Authorise();
    // A second account, logged in by the test itself and authorised on the chat.
    const auto login = Post("api.setup.php", {{"v", "1.0.0"}, {"network", "gst"}, {"lang", Lang()},
                                              {"vendor", "web"}, {"cpv", "1"}, {"action", "loadUserAuthData"}, {"decode", "true"},
                                              {"gid", "second-device"}, {"eid", "second-device|gst"}});
    ASSERT_TRUE(login.is_object() && login.as_object().contains("authKey")) << json::serialize(login);
    const std::string key(login.at("authKey").as_string());
    const Platform::Http::FormFields common{{"authKey", key}, {"idExternal", "second-device|gst"},
                                            {"network", "gst"}, {"lang", Lang()}};
    const auto as = [&](Platform::Http::FormFields extra, const std::string& act) {
        Platform::Http::FormFields form{{"act", act}};
        form.insert(form.end(), common.begin(), common.end());
        form.insert(form.end(), extra.begin(), extra.end());
        const auto reply = Post("chat/", std::move(form));
        EXPECT_TRUE(reply.is_object()) << act << ": " << json::serialize(reply);
        return reply.is_object() ? reply : json::value(json::object{{"error", "not an object"}});
    };
    Post("_test/account", {{"id", "second-device|gst"}, {"keys", R"({"firstName":"Second"})"}});
    EXPECT_TRUE(as({{"nickName", "Second"}}, "auth").as_object().contains("id"));
    EXPECT_FALSE(as({{"message", "before"}}, "saveMessage").as_object().contains("error"));

    BlockSecond();
    EXPECT_FALSE(as({{"message", "still here"}}, "saveMessage").as_object().contains("error"))
        << "a player's block is refused";

    const std::string me = Get<Engine::Users::IPlayerProxy>()->GetExternalId().value_or("");
    Post("_test/account", {{"id", me}, {"keys", R"({"admin":1})"}});
    BlockSecond();
    const auto refused = as({{"message", "blocked now"}}, "saveMessage");
    ASSERT_TRUE(refused.as_object().contains("error"));
    EXPECT_EQ(refused.at("error").at("code").as_string(), "BLOCKED");
}

}  // namespace ChatIntegrationTest
