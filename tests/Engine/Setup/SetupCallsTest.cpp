// The start-up calls: their forms, the settings reply's steps and where they stop, the guest
// authorisation, the account call on each platform, and the client version bounds.
#include "Engine/Setup/SetupTestSupport.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/LocalStorage/API/FlushDataNotice.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Settings/API/SettingsCommands.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/Setup/API/SetupNoticeKey.h"
#include "Engine/Setup/Impl/Controller/AuthCommands.h"
#include "Engine/Setup/Impl/Controller/GetClientVersionCommands.h"
#include "Engine/Setup/Impl/Controller/PlayerCommands.h"
#include "Engine/Setup/Impl/Controller/SettingsCommands.h"
#include "Engine/Setup/Impl/Model/SetupApiService.h"
#include "Engine/Setup/Impl/Model/SocialNetworkKeys.h"
#include "Engine/Setup/SetupExtension.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Platform/Codec/Codec.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

#include <regex>

namespace {

using namespace SetupTesting;
using Engine::App::ApplicationNoticeKey;
using Engine::LoadingProgress::LoadingNoticeKey;
using Engine::LoadingProgress::LoadingProgressNotice;
using Engine::LocalStorage::LocalStorageNoticeKey;
using Engine::Settings::RawSettings;
using Engine::Settings::SettingsNoticeKey;
using Engine::Setup::FacebookInitializeRequestNotice;
using Engine::Setup::FacebookNoticeKey;
using Engine::Setup::SetupApiConfig;
using Engine::Setup::SetupNoticeKey;
using Engine::Users::PlayerNoticeKey;
using Engine::Users::RawDictionary;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Gives the extension a key of its own: it is installed as this type, and the last test removes it
// by that type.
class TestSetupExtension : public Engine::Setup::SetupExtension {};

// Gives a key the same text that Sequence reports, so expected orders can be written as lists of
// strings.
std::string Name(const Quillon::NoticeKey& key) {
    return key.ToString();
}

class SetupCallsTest : public SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        facade->InstallExtension(std::make_shared<TestSetupExtension>());
    }
    // Sends the call's request key and runs frames until the request queue, which spaces its
    // requests, has put the call on the wire.
    void Send(const Engine::Http::ApiConfigBase& call) {
        // The count taken first lets one test send several calls: with one request already out,
        // the loop waits for the second.
        const auto before = transport->Sent().size();
        facade->SendNotice(Quillon::NoticeKey(call.RequestNoticeKey()));
        for (int i = 0; i < 100 && transport->Sent().size() == before; ++i) Frame();
        ASSERT_GT(transport->Sent().size(), before) << call.Name() << " sent nothing";
    }
    // Sends the call, forgets what the request sent, and answers it with `body`.
    void Exchange(const Engine::Http::ApiConfigBase& call, const std::string& body,
                  std::int64_t status = 200) {
        Send(call);
        // Cleared between the request and the reply, because a request sends notices too: the
        // settings call puts out its own SetLoadingProgress, which would stand first in Sequence
        // and make the reply's counts one too high.
        spy.Clear();
        Reply(body, status);
    }
    const std::string notLoaded{Engine::Setup::SettingsResponseCommand::NotLoaded};
};

// ---- "getGameData" ----

TEST_F(SetupCallsTest, SettingsCallSendsTheHeldVersionsAndLetsTheBarCreepTo09) {
    Spy<LoadingProgressNotice>(LoadingNoticeKey::SetLoadingProgress);
    versions->SetGameData("12");
    versions->SetTokens("tv001");
    Send(SetupApiConfig::Settings());
    ASSERT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(transport->LastRequest().url, "http://game.example/srv/api.setup.php");
    // ElementsAre checks the order as well as the names. The five common fields lead, then the
    // action, then the call's own fields (here gdv and tv), and decode closes the form.
    EXPECT_THAT(FieldNames(),
                ElementsAre("v", "network", "lang", "vendor", "cpv", "action", "gdv", "tv", "decode"));
    EXPECT_EQ(Field("action"), "getGameData");
    EXPECT_EQ(Field("gdv"), "12");
    EXPECT_EQ(Field("tv"), "tv001");
    EXPECT_EQ(Field("decode"), "true");
    const auto progress = SpiedOn<LoadingProgressNotice>(LoadingNoticeKey::SetLoadingProgress);
    // The request opens the bar at 0 and lets it run up to 0.9. The reply's own notice, which sets
    // 0.9, has not been sent yet, so one notice is expected.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0].Progress, 0.0f);
    EXPECT_FLOAT_EQ(progress[0].ProgressLimit, 0.9f);
}

// Spies on the steps that a settings reply can set off. Sequence shows spied keys and no others,
// so a new step has to be added to SetUp before a test here can see it.
class SettingsReplyTest : public SetupCallsTest {
protected:
    void SetUp() override {
        SetupCallsTest::SetUp();
        Spy<Engine::App::GameData>(ApplicationNoticeKey::ParseGameData);
        Spy<RawSettings>(SettingsNoticeKey::ParseSettings);
        Spy<RawSettings>(SettingsNoticeKey::ParseMobileSettings);
        Spy<LoadingProgressNotice>(LoadingNoticeKey::SetLoadingProgress);
        SpySimple(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
        Spy<FacebookInitializeRequestNotice>(FacebookNoticeKey::InitializeRequest);
    }
    const std::string gameData = Name(ApplicationNoticeKey::ParseGameData);
    const std::string settings = Name(SettingsNoticeKey::ParseSettings);
    const std::string mobile = Name(SettingsNoticeKey::ParseMobileSettings);
    const std::string progress = Name(LoadingNoticeKey::SetLoadingProgress);
    const std::string cache = Name(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
    const std::string social = Name(FacebookNoticeKey::InitializeRequest);
};

TEST_F(SettingsReplyTest, EachReplyGoesAsFarAsItsSectionsAllow) {
    // One reply and how far it gets. The steps run in the order gameData, gameConfig,
    // mobileSettings, bar, cache, social network; a missing gameData or gameConfig ends them at
    // that point, a missing mobileSettings is passed over.
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> sent;
        const char* warning;  // the Warn line, when the reply stops early
        // Either 0 or 1. The same number is expected of kept requests and of received messages,
        // since a reply that stops early leaves one of each.
        int notLoadedLines;
    };
    // Reading the third case: gameData is there and goes out, then the missing gameConfig stops
    // the rest, so one notice, one warning and one error line are left. In the fourth, gameConfig
    // is there but is not reached, as nothing is sent once gameData is missing.
    const std::vector<Case> cases{
        {"complete",
         R"({"gameData":{"halls":{}},"gameConfig":{"A":1},"mobileSettings":{"android":{}}})",
         {gameData, settings, mobile, progress, cache, social},
         nullptr,
         0},
        {"without mobile settings",
         R"({"gameData":{},"gameConfig":{}})",
         {gameData, settings, progress, cache, social},
         nullptr,
         0},
        {"without game config",
         R"({"gameData":{"halls":{}}})",
         {gameData},
         R"(Dictionary has no key "gameConfig". Using the Settings from device)",
         1},
        {"without game data",
         R"({"gameConfig":{}})",
         {},
         R"(Dictionary has no key "gameData". Using the GameData from device)",
         1},
        {"error envelope", R"({"error":{"code":"0111","message":"no"}})", {}, "code:0111", 1},
        {"no body", "<html>busy</html>", {}, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the log, the kept request and the messages of the case
        // before have to go first. Otherwise a second failing case would count 2 where 1 is
        // expected.
        sink->chunks.clear();
        facade->SendNotice(Engine::Http::HttpNoticeKey::ClearBadRequests);
        HttpTesting::Received::messages.clear();
        Exchange(SetupApiConfig::Settings(), c.body);
        EXPECT_THAT(Sequence(), ElementsAreArray(c.sent));
        if (c.warning) {
            EXPECT_EQ(CountLogged("W", c.warning), 1);
        }
        EXPECT_EQ(CountLogged("E", notLoaded), c.notLoadedLines);
        // A reply that stops the start-up keeps the call for RECONNECT, and says so.
        EXPECT_EQ(BadList()->Count(), static_cast<std::size_t>(c.notLoadedLines));
        EXPECT_EQ(HttpTesting::Received::messages.size(), static_cast<std::size_t>(c.notLoadedLines));
    }
}

TEST_F(SettingsReplyTest, AReplyThatDoesNotReadIsAskedForAgainOnReconnect) {
    Exchange(SetupApiConfig::Settings(), "");
    EXPECT_EQ(CountLogged("E", notLoaded), 1);
    ASSERT_EQ(HttpTesting::Received::messages.size(), 1u);
    EXPECT_EQ(BadList()->Count(), 1u);

    // No frame is run between this notice and the check, so the retry has to reach the transport
    // while the notice is being handled. Its body must equal the first one, with the same fields
    // and values.
    facade->SendNotice(Engine::Http::HttpNoticeKey::RetryBadRequest);
    ASSERT_EQ(transport->Sent().size(), 2u);
    EXPECT_EQ(transport->Sent()[1]->Request().WireBody(), transport->Sent()[0]->Request().WireBody());
    spy.Clear();
    Reply(R"({"gameData":{},"gameConfig":{}})");
    EXPECT_THAT(Sequence(), ElementsAre(gameData, settings, progress, cache, social));
    // A good reply takes the call off the list, and the message count stays at the 1 from the
    // first failure.
    EXPECT_TRUE(BadList()->IsEmpty());
    EXPECT_EQ(HttpTesting::Received::messages.size(), 1u);
}

TEST_F(SettingsReplyTest, SectionsTravelAsDictionariesAndTheBarMovesTo09) {
    // An array under mobileSettings is not the same as no section: without the key the notice is
    // skipped, with it the notice still goes out.
    Exchange(SetupApiConfig::Settings(),
             R"({"gameData":{"rooms":{"1":{}}},"gameConfig":{"APP_ID":"a"},"mobileSettings":[1]})");
    const auto data = SpiedOn<Engine::App::GameData>(ApplicationNoticeKey::ParseGameData);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_TRUE(data[0].contains("rooms"));
    const auto config = SpiedOn<RawSettings>(SettingsNoticeKey::ParseSettings);
    ASSERT_EQ(config.size(), 1u);
    ASSERT_TRUE(config[0]);
    EXPECT_EQ(config[0]->at("APP_ID"), "a");
    // A section that is no dictionary reaches its parser as null, which keeps the stored record.
    const auto stores = SpiedOn<RawSettings>(SettingsNoticeKey::ParseMobileSettings);
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_FALSE(stores[0]);
    const auto bar = SpiedOn<LoadingProgressNotice>(LoadingNoticeKey::SetLoadingProgress);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_FLOAT_EQ(bar[0].Progress, 0.9f);
    EXPECT_FLOAT_EQ(bar[0].ProgressLimit, 0.0f);
}

TEST_F(SettingsReplyTest, TheSocialNetworkStartsWithTheSettingsJustParsed) {
    // A value the reply does not contain: a request built before the parser ran would carry
    // stored-app and fail below.
    common->SetAppId("stored-app");
    // The real parser runs beside the spy from SetUp. It has to finish before the social network
    // step, which takes app-9 and pk-9 from the settings it filled.
    facade->BindCommand<Engine::Settings::ParseCommonSettingsCommand>(SettingsNoticeKey::ParseSettings);
    Exchange(SetupApiConfig::Settings(),
             R"({"gameData":{},"gameConfig":{"APP_ID":"app-9","PRIVATE_KEY":"pk-9"}})");
    const auto requests = SpiedOn<FacebookInitializeRequestNotice>(FacebookNoticeKey::InitializeRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].AppId, "app-9");
    EXPECT_EQ(requests[0].PrivateKey, "pk-9");
}

class FailingCacheRemovalCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override { throw std::runtime_error("cannot delete Assets/1.0.2"); }
};

TEST_F(SettingsReplyTest, AFailedCacheRemovalIsLoggedAndTheStartUpGoesOn) {
    facade->BindCommand<FailingCacheRemovalCommand>(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
    Exchange(SetupApiConfig::Settings(), R"({"gameData":{},"gameConfig":{}})");
    EXPECT_EQ(CountLogged("E", "cannot delete Assets/1.0.2"), 1);
    // The social network step comes after the cache step, so its one notice shows that the error
    // did not end the sequence.
    EXPECT_EQ(SpiedOn<FacebookInitializeRequestNotice>(FacebookNoticeKey::InitializeRequest).size(), 1u);
}

// ---- "loadUserAuthData" ----

TEST_F(SetupCallsTest, TheGuestOfTheDeviceIsAuthorised) {
    // Both records start on another network, so finding gst afterwards shows that the call changed
    // them.
    common->SetNetwork("fb");
    player->SetNetwork("fb");
    Send(SetupApiConfig::Auth());
    EXPECT_THAT(FieldNames(),
                ElementsAre("v", "network", "lang", "vendor", "cpv", "action", "eid", "gid", "decode"));
    EXPECT_EQ(Field("action"), "loadUserAuthData");
    // The external id is the device id, a bar and the guest network: dev-1 and gst give dev-1|gst.
    EXPECT_EQ(Field("eid"), "dev-1|gst");
    EXPECT_EQ(Field("gid"), "dev-1");
    // No reply has been given yet: the identity and the guest name are in place by the time the
    // request is out.
    EXPECT_EQ(player->GetExternalId(), "dev-1|gst");
    EXPECT_EQ(player->GetNetwork(), "gst");
    EXPECT_EQ(common->Network(), "gst");
    ASSERT_TRUE(player->GetFirstName());
    EXPECT_TRUE(std::regex_match(*player->GetFirstName(), std::regex("Guest [0-9]{1,5}")))
        << *player->GetFirstName();
    // The pattern admits numbers up to 99999 and this line takes that one out, so 99998 is the
    // highest allowed.
    EXPECT_NE(*player->GetFirstName(), "Guest 99999");
}

TEST_F(SetupCallsTest, AnAuthorisationReplySetsTheIdentityStoresTheProfileAndAlwaysEndsAuthorised) {
    Spy<Engine::UsersStorage::ExternalIdList>(
        Engine::UsersStorage::UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey());
    SpySimple(SetupNoticeKey::PlayerAuthorized);
    const std::string store =
        Engine::UsersStorage::UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey();
    const std::string authorized = Name(SetupNoticeKey::PlayerAuthorized);

    // The number 1 under connected is read as true. The reply's network replaces the guest network
    // in both records, and the store request is sent before PlayerAuthorized.
    Exchange(SetupApiConfig::Auth(),
             R"({"idExternal":"dev-1|gst","authKey":"k-7","connected":1,"network":"fb"})");
    EXPECT_THAT(Sequence(), ElementsAre(store, authorized));
    EXPECT_EQ(player->GetAuthKey(), "k-7");
    EXPECT_TRUE(player->GetSocialNetworkConnected());
    EXPECT_EQ(player->GetNetwork(), "fb");
    EXPECT_EQ(common->Network(), "fb");
    const auto lists = SpiedOn<Engine::UsersStorage::ExternalIdList>(store);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_THAT(*lists[0], ElementsAre("dev-1|gst"));

    // A refused or lost authorisation goes on with the identity held.
    for (const char* failed : {R"({"error":{"code":"BAD_PARAMETER"}})", "not json"}) {
        Exchange(SetupApiConfig::Auth(), failed);
        // PlayerAuthorized alone means that no store was asked for, while k-7 from the first reply
        // is still the key.
        EXPECT_THAT(Sequence(), ElementsAre(authorized)) << failed;
        EXPECT_EQ(player->GetAuthKey(), "k-7");
    }
}

// ---- "getUserData" ----

TEST_F(SetupCallsTest, TheAccountCallOnAPhoneSendsTheTokenAndADynamicLinkOnce) {
    player->SetExternalId("dev-1|gst");
    player->SetAuthKey("k-1");
    // The two link sources below share this variable by reference, so clearing the link shows at
    // the next read. They must not be called once this test has returned.
    std::optional<Engine::Setup::SetupCallSources::Parameters> link =
        Engine::Setup::SetupCallSources::Parameters{{"promo", "spring"}, {"from", "mail"}};
    auto& sources = CallSources()->Data;
    sources.accessToken = [](Quillon::Interfaces::IFacade&) { return std::optional<std::string>("tok-1"); };
    sources.dynamicLinkParameters = [&](Quillon::Interfaces::IFacade&) { return link; };
    sources.clearDynamicLinkParameters = [&](Quillon::Interfaces::IFacade&) { link.reset(); };

    Send(SetupApiConfig::Player());
    EXPECT_THAT(FieldNames(), ElementsAre("v", "network", "lang", "vendor", "cpv", "action", "eid", "ak",
                                          "gid", "external_data", "additional_data", "decode"));
    EXPECT_EQ(Field("eid"), "dev-1|gst");
    EXPECT_EQ(Field("ak"), "k-1");
    EXPECT_EQ(Field("gid"), "dev-1");
    EXPECT_EQ(Field("external_data"), "tok-1");
    EXPECT_EQ(Platform::Codec::Base64Decode(Field("additional_data")), R"({"promo":"spring","from":"mail"})");
    // The link is gone although no reply has come, so it is cleared when the request is made. That
    // is why the second Send has nothing to put in additional_data.
    EXPECT_FALSE(link);

    Send(SetupApiConfig::Player());
    EXPECT_EQ(Field("additional_data"), "");
}

TEST_F(SetupCallsTest, TheBrowserBuildSendsTheSessionKeyAsTheDeviceAndItsOwnAdditionalData) {
    // The fixture starts as a phone; with both flags off the call takes its browser form.
    options->Data.IsMobilePlatform = false;
    options->Data.IsEditor = false;
    player->SetExternalId("u-5|fb");
    player->SetAuthKey("k-5");
    player->SetAdditionalData("page-data");
    Send(SetupApiConfig::Player());
    EXPECT_EQ(Field("ak"), "k-5");
    // A phone sends its device id here; the browser repeats the auth key.
    EXPECT_EQ(Field("gid"), "k-5");
    EXPECT_EQ(Field("external_data"), "");
    // Sent as it stands, where the phone's link parameters are wrapped in JSON and Base64.
    EXPECT_EQ(Field("additional_data"), "page-data");
}

class ThrowingParseCommand : public Quillon::Patterns::CustomCommand<RawDictionary> {
public:
    void Execute(const RawDictionary&) override { throw std::invalid_argument("level is not a number"); }
};

TEST_F(SetupCallsTest, EveryAccountReplyCompletesTheBarRefreshesThePlayerAndInitialisesTheUI) {
    Spy<RawDictionary>(PlayerNoticeKey::PrepareToParsePlayer);
    Spy<LoadingProgressNotice>(LoadingNoticeKey::SetLoadingProgress);
    Spy<bool>(PlayerNoticeKey::UpdatePlayer);
    SpySimple(Engine::UI::UINoticeKey::InitializeUI);
    // The three closing steps in order. The four replies below must all end with them; parsed puts
    // the parse step in front for the replies that have an account section.
    const std::vector<std::string> completion{Name(LoadingNoticeKey::SetLoadingProgress),
                                              Name(PlayerNoticeKey::UpdatePlayer),
                                              Name(Engine::UI::UINoticeKey::InitializeUI)};
    std::vector<std::string> parsed{Name(PlayerNoticeKey::PrepareToParsePlayer)};
    parsed.insert(parsed.end(), completion.begin(), completion.end());

    Exchange(SetupApiConfig::Player(), R"({"account":{"level":3,"idExternal":"dev-1|gst"}})");
    EXPECT_THAT(Sequence(), ElementsAreArray(parsed));
    const auto raw = SpiedOn<RawDictionary>(PlayerNoticeKey::PrepareToParsePlayer);
    ASSERT_EQ(raw.size(), 1u);
    // The payload is the inner account object, not the whole reply, so level is found at its top.
    EXPECT_EQ(raw[0]->at("level"), 3);
    const auto bar = SpiedOn<LoadingProgressNotice>(LoadingNoticeKey::SetLoadingProgress);
    EXPECT_FLOAT_EQ(bar.at(0).Progress, 0.95f);
    EXPECT_FLOAT_EQ(bar.at(0).ProgressLimit, 1.0f);
    EXPECT_THAT(SpiedOn<bool>(PlayerNoticeKey::UpdatePlayer), ElementsAre(false));

    // Valid JSON without an account: the parse step is skipped and an error is logged, but the
    // closing steps still run.
    Exchange(SetupApiConfig::Player(), R"({"user":{}})");
    EXPECT_THAT(Sequence(), ElementsAreArray(completion));
    EXPECT_EQ(CountLogged("E", R"(Property name "account" is not found)"), 1);

    Exchange(SetupApiConfig::Player(), R"({"error":{"code":"0111"}})");
    EXPECT_THAT(Sequence(), ElementsAreArray(completion));

    // A parse pass that raises leaves the player as it was, and the start-up still completes.
    facade->BindCommand<ThrowingParseCommand>(PlayerNoticeKey::PrepareToParsePlayer);
    Exchange(SetupApiConfig::Player(), R"({"account":{"level":"x"}})");
    // Binding a second command to a key leaves the spy in place, so PrepareToParsePlayer is still
    // recorded although its parser raises.
    EXPECT_THAT(Sequence(), ElementsAreArray(parsed));
    EXPECT_EQ(CountLogged("E", "level is not a number"), 1);
}

// ---- "getClientVersions" ----

// Reads the bounds at the moment the audit runs.
struct Audited {
    // The command is bound by type and the test holds no instance, so results come back through a
    // static. It outlives the test, which is why both tests that use it clear it first.
    static inline std::vector<std::string> bounds;
};
class RecordAuditCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        // Adds one entry of the form "minimum released allowed". The three bounds are read without
        // a check, so all of them must be set before an audit runs.
        auto v = GetProxy<Engine::Settings::VersionSettingsProxy>();
        Audited::bounds.push_back(v->Minimum()->ToString() + " " + v->Released()->ToString() + " " +
                                  v->Allowed()->ToString());
    }
};

TEST_F(SetupCallsTest, VersionBoundsAreReplacedBeforeTheAuditAndStored) {
    Audited::bounds.clear();
    facade->BindCommand<RecordAuditCommand>(Engine::ClientVersion::ClientVersionNoticeKey::Audit);
    Spy<Engine::LocalStorage::FlushDataNotice>(LocalStorageNoticeKey::FlushData);
    Send(SetupApiConfig::GetClientVersion());
    EXPECT_THAT(FieldNames(), ElementsAre("v", "network", "lang", "vendor", "cpv", "action", "decode"));
    EXPECT_EQ(Field("action"), "getClientVersions");
    Reply(R"({"VERSIONS_INFO":{"minimum":"1.2","released":"1.4.2","allowed":"2.0.0.1"}})");
    // The audit ran while the reply was handled and already saw all three new bounds: one entry,
    // with versions of two, three and four parts printed as they came.
    EXPECT_THAT(Audited::bounds, ElementsAre("1.2 1.4.2 2.0.0.1"));
    const auto flushed = SpiedOn<Engine::LocalStorage::FlushDataNotice>(LocalStorageNoticeKey::FlushData);
    ASSERT_EQ(flushed.size(), 1u);
    EXPECT_EQ(flushed[0].FileName, "VersionSettingsData");
    // Looks for the pair in the JSON text, so it depends on there being no space after the colon.
    EXPECT_NE(flushed[0].Data.ToJson().find(R"("Released":"1.4.2")"), std::string::npos);
}

TEST_F(SetupCallsTest, AVersionReplyThatDoesNotReadChangesNothing) {
    Audited::bounds.clear();
    facade->BindCommand<RecordAuditCommand>(Engine::ClientVersion::ClientVersionNoticeKey::Audit);
    Spy<Engine::LocalStorage::FlushDataNotice>(LocalStorageNoticeKey::FlushData);
    // A known minimum to compare with. The last two bodies have a good minimum of 1.2, so storing
    // the bounds one by one as they are read would show up as 1.2 instead of 1.0.
    versions->SetMinimum(Engine::Settings::Version(1, 0));
    for (const char* body : {R"({"other":1})", R"({"VERSIONS_INFO":"1.2"})",
                             R"({"VERSIONS_INFO":{"minimum":"1.2","released":"1.4"}})",
                             R"({"VERSIONS_INFO":{"minimum":"1.2","released":"1.x","allowed":"2.0"}})"}) {
        Exchange(SetupApiConfig::GetClientVersion(), body);
        EXPECT_EQ(versions->Minimum()->ToString(), "1.0") << body;
    }
    // One line for the four bodies: the first lacks the key, the others have it.
    EXPECT_EQ(CountLogged("W", R"(Dictionary has no key "VERSIONS_INFO". Using the Setting from device)"), 1);
    EXPECT_TRUE(Audited::bounds.empty());
    EXPECT_TRUE(SpiedOn<Engine::LocalStorage::FlushDataNotice>(LocalStorageNoticeKey::FlushData).empty());
}

TEST_F(SetupCallsTest, TheExtensionBindsTheEightCommandsAndTakesThemAway) {
    using namespace Engine::Setup;
    using Quillon::TypeKey;
    // Key and command type are checked as a pair, so a command bound to another call's key counts
    // as missing.
    const std::vector<std::pair<std::string, TypeKey>> bindings{
        {SetupApiConfig::Settings().RequestNoticeKey(), TypeKey::Of<SettingsRequestCommand>()},
        {SetupApiConfig::Player().RequestNoticeKey(), TypeKey::Of<PlayerRequestCommand>()},
        {SetupApiConfig::Auth().RequestNoticeKey(), TypeKey::Of<AuthRequestCommand>()},
        {SetupApiConfig::GetClientVersion().RequestNoticeKey(),
         TypeKey::Of<GetClientVersionRequestCommand>()},
        {SetupApiConfig::Settings().ResponseNoticeKey(), TypeKey::Of<SettingsResponseCommand>()},
        {SetupApiConfig::Player().ResponseNoticeKey(), TypeKey::Of<PlayerResponseCommand>()},
        {SetupApiConfig::Auth().ResponseNoticeKey(), TypeKey::Of<AuthResponseCommand>()},
        {SetupApiConfig::GetClientVersion().ResponseNoticeKey(),
         TypeKey::Of<GetClientVersionResponseCommand>()},
    };
    const auto bound = [&] {
        int count = 0;
        for (const auto& [key, type] : bindings)
            count += facade->IsCommandBound(Quillon::NoticeKey(key), type);
        return count;
    };
    EXPECT_EQ(bound(), 8);
    EXPECT_TRUE(facade->HasProxy(TypeKey::Of<SetupApiService>()));
    // Removal goes by the installed type. It has to undo the proxies as well as the commands,
    // including the call sources that the account test fills in.
    facade->RemoveExtension(TypeKey::Of<TestSetupExtension>());
    EXPECT_EQ(bound(), 0);
    EXPECT_FALSE(facade->HasProxy(TypeKey::Of<SetupApiService>()));
    EXPECT_FALSE(facade->HasProxy(TypeKey::Of<SetupCallSourcesProxy>()));
}

}  // namespace
