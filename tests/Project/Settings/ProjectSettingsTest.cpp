/*
 * Drives the project's settings start-up end to end: tests write stored JSON files or choose
 * packaged ones, send the Initialize notice, and read the outcome from the settings proxies. The
 * fixture swaps the engine's storage for the project's, then installs the settings extension on
 * top of it. Whatever a start depends on, such as files, device facts, a localization service or a
 * server override, has to be in place before the notice. The remaining tests cover parsing of the
 * server's configuration reply, the flushes to disk it causes, and the removal of the extensions.
 */
#include <boost/json/object.hpp>

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Settings/API/SettingsCommands.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Settings/SettingsTestSupport.h"
#include "Project/LocalStorage/ProjectLocalStorageExtension.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/Settings/Impl/Controller/ProjectSettingsCommands.h"
#include "Project/Settings/ProjectSettingsExtension.h"

namespace ProjectSettingsTest {

using namespace Engine::Settings;
using namespace Project::Settings;
using namespace SettingsTesting;
using Engine::App::ApplicationNoticeKey;

// A localization service with a fixed answer: the language is "de" whatever is set, so a test can
// tell that the language setting came from here.
class FixedLanguage : public Quillon::Patterns::Service, public Engine::Localization::ILocalizationService {
public:
    using ILocalizationService::Get;
    std::string CurrentLanguageCode() const override { return "de"; }
    void SetCurrentLanguageCode(const std::string&) override {}
    std::optional<std::string> InitialLanguageCode() const override { return "de"; }
    void SetInitialLanguageCode(const std::string&) override {}
    bool IsLanguageRegistered(const std::optional<std::string>&) const override { return true; }
    // Gives the term back unchanged, so no translation data is needed. The using declaration at
    // the top keeps the interface's other Get overloads callable, which this override would
    // otherwise hide.
    std::string Get(std::string_view term,
                    const std::optional<Engine::Localization::LocalizationParameters>&) const override {
        return std::string(term);
    }
    bool Has(std::string_view) const override { return false; }
};

class ProjectSettingsTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // The project's storage extension brings its own storage proxy and flush command, so those
        // of the base fixture are taken out before it is installed.
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::LocalStorage::ILocalStorageProxy>());
        facade->UnbindCommand(Engine::LocalStorage::LocalStorageNoticeKey::FlushData,
                              Quillon::TypeKey::Of<Engine::LocalStorage::FlushDataCommand>());
        Engine::App::ApplicationOptions options;
        options.UriScheme = "https";
        options.Vendor = "android";
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        // Storage goes in before the settings that are read from it and written to it.
        facade->InstallExtension(std::make_shared<Project::LocalStorage::ProjectLocalStorageExtension>());
        facade->InstallExtension(std::make_shared<ProjectSettingsExtension>());
        // Fetched after the installation, because it is the settings extension that registers
        // these proxies.
        common = Get<CommonSettingsProxy>();
        version = Get<VersionSettingsProxy>();
        server = Get<ServerSettingsProxy>();
        game = Get<ProjectSettingsProxy>();
    }
    // The override is set through a free function and outlives the fixture; left in place, it
    // would send the next test's start to the wrong server.
    void TearDown() override {
        SetGameServerOverride(std::nullopt);
        SettingsFixture::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return facade->RetrieveProxy<T>(Quillon::TypeKey::Of<T>());
    }
    void Initialize() { facade->SendNotice(ApplicationNoticeKey::Initialize); }
    // The packaged files of data/, which local storage reads from its registration on.
    void UsePackagedData() {
        // The folder has to be set before the storage extension is installed again, since a
        // storage registered earlier would have read from the previous one. The settings extension
        // stays, so the proxy pointers held by the fixture remain the registered ones.
        Platform::Storage::Folders::SetResources(std::filesystem::path(HEATHMOOR_SOURCE_DIR) / "data");
        facade->RemoveExtension(Quillon::TypeKey::Of<Project::LocalStorage::ProjectLocalStorageExtension>());
        facade->InstallExtension(std::make_shared<Project::LocalStorage::ProjectLocalStorageExtension>());
    }
    // Starts from empty device facts, so every fact except the version returns to its default. It
    // takes effect with the next Initialize.
    void SetApplicationVersion(std::string text) {
        Platform::Device::DeviceFacts facts;
        facts.applicationVersion = std::move(text);
        device->SetFacts(facts);
    }

    std::shared_ptr<CommonSettingsProxy> common;
    std::shared_ptr<VersionSettingsProxy> version;
    std::shared_ptr<ServerSettingsProxy> server;
    std::shared_ptr<ProjectSettingsProxy> game;
};

// Combines all the sources of a first start: packaged defaults, application options, the version
// and the localization service. The expected values are those of the files in data/, so a change
// there has to be matched here.
TEST_F(ProjectSettingsTest, FirstRunLoadsThePackagedDefaultsAndPutsInTheBuildsValues) {
    UsePackagedData();
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Localization::ILocalizationService>(),
                          std::make_shared<FixedLanguage>());
    Initialize();
    EXPECT_TRUE(ErrorLines().empty());
    // Each document must exist twice after the first start: as the stored record and as a
    // .start.json file beside it.
    for (const char* name : {"CommonSettingsData", "VersionSettingsData", "ServerSettingsData",
                             "TallywiseSettingsData", "MobileSettingsData", "ProjectSettingsData"}) {
        EXPECT_NE(Stored(name), "<missing>") << name;
        EXPECT_TRUE(Platform::Storage::IsFile(DocumentFile(name, std::string(name) + ".start.json"))) << name;
    }
    EXPECT_EQ(clockService->dates.size(), 1u);  // the game's settings file exists
    EXPECT_EQ(version->Deposit(), "1");
    EXPECT_EQ(version->Protocol(), "2");
    EXPECT_EQ(version->GameData(), "");
    EXPECT_EQ(version->Tokens(), "tv001");
    // The fixture's device facts are left alone here; the test below shows how the application
    // version becomes this value.
    EXPECT_EQ(version->Current(), Version(1, 0, 0));
    EXPECT_EQ(common->Pname(), "heathmoor");
    EXPECT_EQ(common->Vendor(), "android");
    EXPECT_EQ(common->Currency(), "USD");
    EXPECT_EQ(common->Network(), "gst");
    EXPECT_EQ(common->Language(), "de");
    EXPECT_EQ(server->Sheme(), "https://");
    EXPECT_EQ(server->HttpServer(), "heathmoor.games.heathmoor.example");
    EXPECT_EQ(server->HttpServerPath(), "/");
    EXPECT_EQ(game->RateUsLink(), "market://details?id=com.heathmoor.bingo");
    // Both links lead to the same store page.
    EXPECT_EQ(game->StoreLink(), game->RateUsLink());
    EXPECT_EQ(game->DailyBonusInterval(), 20);
    Engine::Settings::MobileSettingsProxy& mobile = *Get<MobileSettingsProxy>();
    EXPECT_EQ(mobile.GetDepositsPrefix("android"), "com.heathmoor.bingo.credits.");
    EXPECT_EQ(common->AllowedLanguages().size(), 7u);
}

// Shows the two rules side by side. Currency keeps the stored EUR, and Network, absent from the
// file, is filled with "gst". Pname and Tokens are overwritten although the file has values for
// them, and the stored GameData "42" is emptied, so the build decides those at each start.
TEST_F(ProjectSettingsTest, StoredValuesSurviveWhereTheBuildOnlyFillsGapsAndAreReplacedWhereItDecides) {
    WriteText(DocumentFile("CommonSettingsData", "CommonSettingsData.json"),
              R"({"Currency":"EUR","Pname":"other"})");
    WriteText(DocumentFile("VersionSettingsData", "VersionSettingsData.json"),
              R"({"Tokens":"tv999","GameData":"42"})");
    Initialize();
    EXPECT_EQ(common->Currency(), "EUR");
    EXPECT_EQ(common->Network(), "gst");
    EXPECT_EQ(common->Pname(), "heathmoor");
    EXPECT_EQ(version->Tokens(), "tv001");
    EXPECT_EQ(version->GameData(), "");
    EXPECT_FALSE(common->Language());  // no localization service
    // Without a game settings file the clock is not set from the stored settings.
    EXPECT_TRUE(clockService->dates.empty());
    // Values of a game record for which no file was stored.
    EXPECT_EQ(game->DailyBonusInterval(), 20);
    EXPECT_EQ(game->BrokerId(), 0);
}

// A text that parses is taken as it is, with "2.5" keeping its two parts. An empty or unparsable
// text gives 0.0.1.
TEST_F(ProjectSettingsTest, TheApplicationVersionBecomesTheCurrentVersion) {
    struct Case {
        const char* text;
        const char* current;
    };
    for (const auto& c : {Case{"2.5", "2.5"}, Case{"", "0.0.1"}, Case{"1.0.0-beta", "0.0.1"}}) {
        SetApplicationVersion(c.text);
        // The starts follow one another on the same proxies. The empty text comes after 2.5 and
        // still has to give 0.0.1, so the fallback replaces an earlier version and does not leave
        // it standing.
        Initialize();
        // Stops the test on a missing version, since the next line dereferences it.
        ASSERT_TRUE(version->Current()) << c.text;
        EXPECT_EQ(version->Current()->ToString(), c.current) << c.text;
    }
    EXPECT_TRUE(Logged("The application version \"1.0.0-beta\" is no version; 0.0.1 stands for it"));
}

TEST_F(ProjectSettingsTest, TheGameServerOverrideReplacesTheDefaultAddress) {
    // The three parts are carried over one by one: the scheme includes "://", the server its port,
    // and the path its slashes at both ends.
    SetGameServerOverride(GameServerAddress{"http://", "127.0.0.1:8080", "/game/"});
    Initialize();
    EXPECT_EQ(server->Sheme(), "http://");
    EXPECT_EQ(server->HttpServer(), "127.0.0.1:8080");
    EXPECT_EQ(server->HttpServerPath(), "/game/");
}

// Settings stored from another game server keep none of its addresses, so the start-up's first
// requests do not go to a server that may be gone; a start against the same server keeps them.
class StoredServerTest : public ProjectSettingsTest {
protected:
    // Starts against 127.0.0.1:57929 with settings stored from `storedServer`; the stored addresses
    // all hold "old". Returns the addresses after the start, in the order stored.
    std::vector<std::optional<std::string>> StartWithSettingsFrom(const std::string& storedServer) {
        // Scheme and path equal those of the override below, so only host and port decide whether
        // the stored server counts as the same one.
        WriteText(DocumentFile("ServerSettingsData", "ServerSettingsData.json"),
                  R"({"Sheme":"http://","HttpServer":")" + storedServer +
                      R"(","HttpServerPath":"/","StaticServerSrc":"old:1","StaticServerSrcPath":"/old/"})");
        WriteText(DocumentFile("CommonSettingsData", "CommonSettingsData.json"),
                  R"({"FaqUrl":"http://old/faq/","Community":"http://old/c/"})");
        WriteText(DocumentFile("TallywiseSettingsData", "TallywiseSettingsData.json"),
                  R"({"StatisticCid":"cid","StatisticServerApi":"http://old/stats/"})");
        WriteText(DocumentFile("ProjectSettingsData", "ProjectSettingsData.json"),
                  R"({"ChatUrl":"http://old/chat/","BrokerId":3,"ShareLink":"http://old/app/"})");
        // Comes after the files are written, because Initialize reads them and compares the stored
        // server with this override.
        SetGameServerOverride(GameServerAddress{"http://", "127.0.0.1:57929", "/"});
        Initialize();
        // What is not an address stays either way.
        EXPECT_EQ(Get<TallywiseSettingsProxy>()->StatisticCid(), "cid");
        EXPECT_EQ(game->BrokerId(), 3);
        // The server in use is the override's in both cases; only the other addresses depend on
        // where the settings came from.
        EXPECT_EQ(server->HttpServer(), "127.0.0.1:57929");
        return {server->StaticServerSrc(),
                server->StaticServerSrcPath(),
                common->FaqUrl(),
                common->Community(),
                Get<TallywiseSettingsProxy>()->StatisticServerApi(),
                game->ChatUrl(),
                game->ShareLink()};
    }
};

TEST_F(StoredServerTest, AStartAgainstAnotherGameServerDropsTheStoredAddressesOfTheOldOne) {
    // Seven default-constructed optionals: the dropped addresses must be absent, not empty
    // strings. The two servers share the host and differ in the port, 33757 against 57929, and
    // that is enough to count as another server.
    EXPECT_EQ(StartWithSettingsFrom("127.0.0.1:33757"), std::vector<std::optional<std::string>>(7));
    EXPECT_TRUE(
        Logged("The settings stored from http://127.0.0.1:33757/ keep none of its addresses: this "
               "start talks to http://127.0.0.1:57929/"));
}

// The counterpart: with an equal address all seven values come through, which shows that the drop
// above is due to the server and not to the restart.
TEST_F(StoredServerTest, AStartAgainstTheSameGameServerKeepsTheStoredAddresses) {
    EXPECT_EQ(StartWithSettingsFrom("127.0.0.1:57929"),
              (std::vector<std::optional<std::string>>{"old:1", "/old/", "http://old/faq/", "http://old/c/",
                                                       "http://old/stats/", "http://old/chat/",
                                                       "http://old/app/"}));
}

// Parses the game's part of the configuration reply. The broker id is set beforehand and is not in
// the reply, so it shows that a missing key leaves the present value alone.
TEST_F(ProjectSettingsTest, TheGameConfigParsesAfterTheEnginesParsersAndFlushesTheGameRecord) {
    game->SetBrokerId(4);
    struct Case {
        const char* tutorial;
        bool on;
    };
    // Off is meant by exactly "false", "0" and the empty string; every other value tried here is
    // on. The comparison is case-sensitive, so "FALSE" turns the tutorial on, as does "no".
    for (const auto& c : {Case{"\"false\"", false}, Case{"\"0\"", false}, Case{"\"no\"", true},
                          Case{"1", true}, Case{"\"\"", false}, Case{"\"FALSE\"", true}}) {
        ParseSettings(std::string(R"({"TUTORIAL_ENABLED":)") + c.tutorial +
                      R"(,"CHAT_URL":"http://chat","APPLICATION":"app-link"})");
        EXPECT_EQ(game->TutorialEnabled(), c.on) << c.tutorial;
    }
    EXPECT_EQ(game->BrokerId(), 4);
    EXPECT_EQ(game->ChatUrl(), "http://chat");
    EXPECT_EQ(game->ShareLink(), "app-link");
    // Compares the whole stored record, so a new or reordered field changes this text.
    // TutorialEnabled is true because "FALSE" was the last case parsed, and links that were never
    // set are written as null.
    EXPECT_EQ(
        Stored("ProjectSettingsData"),
        R"({"ChatUrl":"http://chat","BrokerId":4,"EventCenterUpdateInterval":0,"NewAchievementsEnabled":false,)"
        R"("SpottersEnabled":false,"TournamentEnabled":false,"TournamentMinLevel":0,"TutorialEnabled":true,)"
        R"("UnlockLevelSpotters":0,"UseCountries":false,"InviteFriendBonus":0,"InvitedFriendBonus":0,)"
        R"("InviteFriendBonusCurrency":null,"ShareLink":"app-link","RateUsLink":null,"StoreLink":null,)"
        R"("DailyBonusInterval":20,"CardsLayout":0})");
    // Five flushes per reply, the game's last.
    facade->sent.clear();
    // An empty reply changes no setting, yet each record is still flushed.
    ParseSettings("{}");
    std::vector<std::string> flushed;
    for (const auto& notice : facade->sent)
        if (notice.key == Quillon::NoticeKey(Engine::LocalStorage::LocalStorageNoticeKey::FlushData))
            flushed.push_back(std::any_cast<Engine::LocalStorage::FlushDataNotice>(notice.payload).FileName);
    // Order and number both count, so a further parser that flushes has to be added to this list.
    // The mobile settings are not among the records flushed.
    EXPECT_EQ(flushed,
              (std::vector<std::string>{"CommonSettingsData", "ServerSettingsData", "VersionSettingsData",
                                        "TallywiseSettingsData", "ProjectSettingsData"}));
}

// Removes the extensions in the reverse order of installation, settings before the storage below
// them. The fixture still holds its own pointers to the proxies, so the checks ask the facade for
// its registrations and not whether the objects are alive.
TEST_F(ProjectSettingsTest, RemovingTheExtensionsTakesEverythingAway) {
    facade->RemoveExtension(Quillon::TypeKey::Of<ProjectSettingsExtension>());
    facade->RemoveExtension(Quillon::TypeKey::Of<Project::LocalStorage::ProjectLocalStorageExtension>());
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<ProjectSettingsProxy>()));
    // The engine's settings proxies go together with the project's, as one extension registers
    // both.
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<CommonSettingsProxy>()));
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<Engine::LocalStorage::ILocalStorageProxy>()));
    // A command left bound would still answer an Initialize notice after its proxies are gone.
    EXPECT_FALSE(facade->IsCommandBound(ApplicationNoticeKey::Initialize,
                                        Quillon::TypeKey::Of<InitializeProjectSettingsCommand>()));
    EXPECT_FALSE(facade->IsCommandBound(Engine::LocalStorage::LocalStorageNoticeKey::FlushData,
                                        Quillon::TypeKey::Of<Engine::LocalStorage::FlushDataCommand>()));
}

}  // namespace ProjectSettingsTest
