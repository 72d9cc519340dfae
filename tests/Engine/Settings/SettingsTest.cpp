/*
 * Follows game settings from raw JSON to the typed records and on to storage. A ParseSettings
 * notice reaches the parse commands, which change the records held by the proxies, write their
 * documents to local storage and put secret values into protected storage instead. Initialize goes
 * the other way and fills the records from packaged files, stored files and protected storage. The
 * tests look at both ends: the live record through its proxy, and the stored text, secrets, log
 * lines and notices that the fixture collects.
 */
#include <boost/json/object.hpp>

#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/Settings/API/SettingsCommands.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Settings/SettingsExtension.h"
#include "Engine/Settings/SettingsTestSupport.h"

namespace SettingsTest {

using namespace Engine::Settings;
using namespace SettingsTesting;

// Has a public constructor, which make_shared needs, and a type of its own by which the extension
// can be removed again.
class TestSettingsExtension : public SettingsExtension {
public:
    TestSettingsExtension() = default;
};

class SettingsTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        facade->InstallExtension(std::make_shared<TestSettingsExtension>());
        // The proxies come from the extension, so they can be fetched only after it is installed.
        // The fixture shares ownership, so these pointers stay usable even after the facade lets
        // the proxies go.
        common = facade->RetrieveProxy<CommonSettingsProxy>(Quillon::TypeKey::Of<CommonSettingsProxy>());
        version = facade->RetrieveProxy<VersionSettingsProxy>(Quillon::TypeKey::Of<VersionSettingsProxy>());
        server = facade->RetrieveProxy<ServerSettingsProxy>(Quillon::TypeKey::Of<ServerSettingsProxy>());
        tally = facade->RetrieveProxy<TallywiseSettingsProxy>(Quillon::TypeKey::Of<TallywiseSettingsProxy>());
        mobile = facade->RetrieveProxy<MobileSettingsProxy>(Quillon::TypeKey::Of<MobileSettingsProxy>());
    }
    // Kept apart from SetUp so that a test can first lay out files and preset secrets, or take the
    // storage away, and then run the load. The command is bound to a key used just here.
    void Initialize() {
        facade->BindCommand<InitializeSettingsCommand>(Quillon::NoticeKey("Init"));
        facade->SendNotice(Quillon::NoticeKey("Init"));
    }

    std::shared_ptr<CommonSettingsProxy> common;
    std::shared_ptr<VersionSettingsProxy> version;
    std::shared_ptr<ServerSettingsProxy> server;
    std::shared_ptr<TallywiseSettingsProxy> tally;
    std::shared_ptr<MobileSettingsProxy> mobile;
};

TEST_F(SettingsTest, TheExtensionRegistersTheFiveProxiesAndTheFourParsers) {
    for (const auto& key :
         {Quillon::TypeKey::Of<CommonSettingsProxy>(), Quillon::TypeKey::Of<VersionSettingsProxy>(),
          Quillon::TypeKey::Of<ServerSettingsProxy>(), Quillon::TypeKey::Of<TallywiseSettingsProxy>(),
          Quillon::TypeKey::Of<MobileSettingsProxy>()})
        EXPECT_TRUE(facade->HasProxy(key)) << key.Name();
    EXPECT_TRUE(facade->IsCommandBound(SettingsNoticeKey::ParseSettings,
                                       Quillon::TypeKey::Of<ParseStatisticSettingsCommand>()));
    // The extension leaves the mobile parser unbound, so a test that needs it has to bind it
    // itself.
    EXPECT_FALSE(facade->IsCommandBound(SettingsNoticeKey::ParseMobileSettings,
                                        Quillon::TypeKey::Of<ParseMobileSettingsCommand>()));
    // Removal has to undo the installation, both for the proxies and for the bound commands.
    facade->RemoveExtension(Quillon::TypeKey::Of<TestSettingsExtension>());
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<CommonSettingsProxy>()));
    EXPECT_FALSE(facade->IsCommandBound(SettingsNoticeKey::ParseSettings,
                                        Quillon::TypeKey::Of<ParseCommonSettingsCommand>()));
}

TEST_F(SettingsTest, AGameConfigWithOnlyTheLanguageChangesItAloneResetsTheClockAndRewritesTheFourFiles) {
    // These values are set on the record directly, since the JSON below holds neither a time nor
    // an offset. They show what parsing leaves alone and what it passes on to the clock.
    common->SetServerTime(1700000000);
    common->SetServerTimeOffset(180);
    common->SetPname("kept");
    ParseSettings(R"({"LANGUAGE":"fr"})");
    EXPECT_EQ(common->Language(), "fr");
    EXPECT_EQ(common->Pname(), "kept");
    // The clock is set once per parse from the time and offset in the record, even when the
    // message brought neither.
    EXPECT_EQ(clockService->dates, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1700000000, 180}}));
    for (const char* name :
         {"CommonSettingsData", "ServerSettingsData", "VersionSettingsData", "TallywiseSettingsData"})
        EXPECT_NE(Stored(name), "<missing>") << name;
    EXPECT_NE(Stored("CommonSettingsData").find(R"("Language":"fr")"), std::string::npos);
    // Without a VERSIONS_INFO entry there is nothing to announce about versions.
    EXPECT_EQ(facade->Count(Engine::ClientVersion::ClientVersionNoticeKey::Audit), 0u);
}

// The cases build on each other, because each one starts from the record that the previous one
// left. The width goes from 640 to 0 for null and to 2 for 2.5, and it stays 2 for a word and for
// an array. Putting the cases in another order changes the expected values.
TEST_F(SettingsTest, ValuesConvertByTheLooseRulesAndABadOneKeepsItsFieldAndTheRestGoesOn) {
    struct Case {
        const char* json;
        std::int32_t width;
        std::optional<std::string> mode;
    };
    // A start value that differs from all the expected ones, so the first case cannot pass without
    // a real conversion.
    common->SetAppWidth(7);
    for (const auto& c :
         {Case{R"({"APP_WIDTH":"640","MODE":12})", 640, "12"},
          Case{R"({"APP_WIDTH":null,"MODE":true})", 0, "True"},
          Case{R"({"APP_WIDTH":2.5,"MODE":null})", 2, ""}, Case{R"({"APP_WIDTH":"wide","MODE":"m"})", 2, "m"},
          Case{R"({"APP_WIDTH":[1],"MODE":"n"})", 2, "n"}}) {
        ParseSettings(c.json);
        EXPECT_EQ(common->AppWidth(), c.width) << c.json;
        // The mode comes after a bad width in the last two cases and is still taken, so one failed
        // setting does not stop the rest.
        EXPECT_EQ(common->Mode(), c.mode) << c.json;
    }
    // One error each for "wide" and [1]; null and 2.5 convert without a complaint.
    EXPECT_EQ(ErrorLines().size(), 2u);
    EXPECT_TRUE(Logged("The setting \"APP_WIDTH\" cannot be converted, so it keeps its value"));
    EXPECT_TRUE(Logged("SettingsCommands::Execute - "));
}

TEST_F(SettingsTest, TheRecordKeepsTheServersVendorEvenWhenItCannotNameAFile) {
    ParseSettings(R"({"VENDOR":"../../outside"})");
    // The text is kept character for character, dots and slashes included, so a reader cannot
    // assume that it is a plain name.
    EXPECT_EQ(common->Vendor(), "../../outside");  // it also travels as the "vendor" form field
}

TEST_F(SettingsTest, AllowedLanguagesSplitAtEveryCommaAndDefaultToEnglish) {
    EXPECT_EQ(common->AllowedLanguages(), (std::vector<std::string>{"en"}));
    auto copy = common->AllowedLanguages();
    // Changing the list that was handed out must not reach the default held behind the proxy, so
    // it is read again below.
    copy.push_back("xx");
    EXPECT_EQ(common->AllowedLanguages(), (std::vector<std::string>{"en"}));
    struct Case {
        const char* json;
        std::vector<std::string> codes;
    };
    // Codes are neither trimmed nor dropped: "en,,de" gives three entries with a blank one in the
    // middle, and the spaces around " en " stay. Whoever compares codes has to allow for both.
    for (const auto& c :
         {Case{R"({"ALLOWED_LANGUAGES":"en,fr"})", {"en", "fr"}}, Case{R"({"ALLOWED_LANGUAGES":""})", {""}},
          Case{R"({"ALLOWED_LANGUAGES":"en,,de"})", {"en", "", "de"}},
          Case{R"({"ALLOWED_LANGUAGES":" en , fr"})", {" en ", " fr"}}}) {
        ParseSettings(c.json);
        EXPECT_EQ(common->AllowedLanguages(), c.codes) << c.json;
    }
}

TEST_F(SettingsTest, SecretsGoToProtectedStorageAndEveryFileHoldsThemEmpty) {
    ParseSettings(
        R"({"PRIVATE_KEY":"pk-1","STATISTIC_SALT":"salt-1","LSIG":"sig-1","IL":"log-1","APP_ID":"app"})");
    EXPECT_EQ(common->PrivateKey(), "pk-1");  // the live record keeps them for its readers
    EXPECT_EQ(tally->StatisticSalt(), "salt-1");
    // A secret is stored under its document name, a dot and its field name. The whole map is
    // compared, so a value that is not secret, such as APP_ID or IL, would fail the test if it
    // landed here.
    EXPECT_EQ(secrets->Secrets(), (std::map<std::string, std::string, std::less<>>{
                                      {"CommonSettingsData.PrivateKey", "pk-1"},
                                      {"TallywiseSettingsData.LoadingLogSignature", "sig-1"},
                                      {"TallywiseSettingsData.StatisticSalt", "salt-1"}}));
    EXPECT_NE(Stored("CommonSettingsData").find(R"("PrivateKey":"")"), std::string::npos);
    // The log id stands in the file in clear, while the salt and the signature beside it are
    // blanked. The match spans neighbouring fields, so it also depends on their order.
    EXPECT_NE(
        Stored("TallywiseSettingsData")
            .find(
                R"("StatisticSalt":"","StatisticServerApi":null,"LoadingLogId":"log-1","LoadingLogSignature":"")"),
        std::string::npos);
    // Searching the whole text catches a secret that slipped into some other field, which the
    // checks of single fields above would miss.
    for (const char* name : {"CommonSettingsData", "TallywiseSettingsData"})
        for (const char* secret : {"pk-1", "salt-1", "sig-1"})
            EXPECT_EQ(Stored(name).find(secret), std::string::npos) << name << " " << secret;
    for (const auto& line : LogLines())
        for (const char* secret : {"pk-1", "salt-1", "sig-1"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;

    // An unchanged secret is not written again; an emptied one leaves protected storage.
    secrets->ClearCalls();
    ParseSettings(R"({"PRIVATE_KEY":"pk-1","STATISTIC_SALT":""})");
    for (const auto& call : secrets->Calls()) EXPECT_NE(call.operation, "Set");
    EXPECT_FALSE(secrets->Secrets().contains("TallywiseSettingsData.StatisticSalt"));
}

TEST_F(SettingsTest, LoadingFillsTheSecretsBackAndTakesClearOnesAsTheyStand) {
    // The two documents come from different places: this one from the package, the next one from a
    // file already in storage.
    Package("Data/CommonSettingsData/CommonSettingsData", R"({"AppId":"packaged","PrivateKey":""})");
    WriteText(DocumentFile("TallywiseSettingsData", "TallywiseSettingsData.json"),
              R"({"StatisticSalt":"clear-salt","LoadingLogSignature":null})");
    secrets->Preset("CommonSettingsData.PrivateKey", "stored-pk");
    // Competes with the salt in the file, to show which of the two wins.
    secrets->Preset("TallywiseSettingsData.StatisticSalt", "other");
    secrets->Preset("TallywiseSettingsData.LoadingLogSignature", "stored-sig");
    Initialize();
    EXPECT_EQ(common->AppId(), "packaged");
    EXPECT_EQ(common->PrivateKey(), "stored-pk");
    // A value present in the file wins over protected storage, so "other" is not used. The
    // signature is null in the file and is therefore filled in with "stored-sig".
    EXPECT_EQ(tally->StatisticSalt(), "clear-salt");
    EXPECT_EQ(tally->LoadingLogSignature(), "stored-sig");
    // Loading writes the packaged record out as a stored document with the key left blank,
    // although the live record holds "stored-pk". The comparison covers the full text, so adding,
    // renaming or moving a field of the record means changing this line too.
    EXPECT_EQ(
        Stored("CommonSettingsData"),
        R"({"Vendor":null,"Network":null,"Pname":null,"Mode":null,"AppName":null,"Proto":null,"AppId":"packaged","PrivateKey":"","AppCode":null,"AppWidth":0,"AppHeight":0,"Language":null,"AllowedLanguages":null,"Timezone":0,"ServerTime":0,"ServerTimeOffset":0,"Community":null,"ShareLink":null,"FaqUrl":null,"DepositsPrefix":null,"Currency":null})");
    EXPECT_FALSE(version->Current());  // nothing stored: the record stays new
}

TEST_F(SettingsTest, MissingStorageOrPayloadLeavesEverythingAsItWas) {
    // With no storage proxy to ask, loading has to leave the record at its defaults and log no
    // error.
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::LocalStorage::ILocalStorageProxy>());
    Initialize();
    EXPECT_EQ(common->GetData(), CommonSettingsData{});
    EXPECT_TRUE(ErrorLines().empty());
    // A default-made payload carries no settings, so the parsers report errors instead of changing
    // records.
    facade->SendNotice(SettingsNoticeKey::ParseSettings, RawSettings());
    const auto errors = ErrorLines();
    // Stops the test here on a wrong count, because the lines below index into the list. They
    // check by position, so the order of logging matters.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Raw data is null"), std::string::npos);
    EXPECT_NE(errors[2].find("Data is null or doesn't match IDictionary<string, object> type"),
              std::string::npos);
    EXPECT_NE(errors[2].find("Execute"), std::string::npos);
    // Nothing was parsed, so no request to write the data out may follow.
    EXPECT_EQ(facade->Count(Engine::LocalStorage::LocalStorageNoticeKey::FlushData), 0u);
}

// Reads the version record when Audit arrives.
class AuditListener : public Quillon::Patterns::Mediator<int> {
public:
    std::shared_ptr<VersionSettingsProxy> version;
    std::vector<std::string> seen;
    // Runs while the notice is being sent, so `seen` holds the state of the record at that moment
    // and not after the parse. Each Audit adds two entries, and "-" stands for a value not yet
    // set.
    void OnAudit() {
        seen.push_back(version->Allowed() ? version->Allowed()->ToString() : "-");
        seen.push_back(version->Deposit().value_or("-"));
    }

protected:
    void OnRegister() override {
        AddContextHandler(Engine::ClientVersion::ClientVersionNoticeKey::Audit, &AuditListener::OnAudit);
    }
    void OnRemove() override {
        RemoveContextHandler(Engine::ClientVersion::ClientVersionNoticeKey::Audit, &AuditListener::OnAudit);
    }
};

TEST_F(SettingsTest, VersionsInfoSendsOneAuditAfterTheBoundsAndBeforeTheOtherVersions) {
    auto listener = std::make_shared<AuditListener>();
    listener->version = version;
    facade->RegisterMediator(Quillon::TypeKey::Of<AuditListener>(), listener);
    ParseSettings(
        R"({"VERSION_DEPOSIT":"7","VERSIONS_INFO":{"minimum":"1.2","released":"1.4.2","allowed":" 1.04.0 "}})");
    // The allowed version is already in place while the deposit is still missing, although
    // VERSION_DEPOSIT comes first in the JSON. The order of work is therefore the parser's own and
    // not that of the message.
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"1.4.0", "-"}));
    EXPECT_EQ(version->Minimum(), Version(1, 2));
    // The record keeps the parsed form and not the text received: " 1.04.0 " loses its spaces and
    // its leading zero.
    EXPECT_EQ(version->GetData().Allowed, "1.4.0");
    EXPECT_EQ(version->Deposit(), "7");
    EXPECT_EQ(facade->Count(Engine::ClientVersion::ClientVersionNoticeKey::Audit), 1u);

    // A versions info that is no dictionary, lacks a bound or holds one that is no version is
    // logged once and changes no bound: no Audit on a mixture of two publications. The rest goes on.
    const char* partial[] = {
        R"("1.0")",
        R"({"minimum":"1.0","released":"1.5"})",
        R"({"released":"1.5","allowed":"9.0"})",
        R"({"minimum":"one","released":"1.5","allowed":"9.0"})",
        R"({"minimum":"1.0","released":2,"allowed":"9.0"})",
        R"({"minimum":"1.0","released":"1.5","allowed":null})",
    };
    // Raised before each use, so the rounds send 13 to 18. A new number each time proves that this
    // round's message was read to the end, and not that an older value remained.
    int src = 12;
    for (const char* info : partial) {
        listener->seen.clear();
        // Counted afresh in each round, since errors pile up over the test and each bad entry may
        // add exactly one.
        const auto errors = ErrorLines().size();
        const std::string text = std::to_string(++src);
        // Each entry is itself a JSON value and is pasted in without quoting. The first round
        // sends {"VERSIONS_INFO":"1.0","VERSION_SRC":"13"}.
        ParseSettings(std::string(R"({"VERSIONS_INFO":)") + info + R"(,"VERSION_SRC":")" + text + "\"}");
        EXPECT_TRUE(listener->seen.empty()) << info;
        // The one Audit is that of the valid message above; a bad entry must not add another.
        EXPECT_EQ(facade->Count(Engine::ClientVersion::ClientVersionNoticeKey::Audit), 1u) << info;
        // All three bounds still come from the valid message, even in rounds where one or two of
        // the new ones could be parsed.
        EXPECT_EQ(version->Minimum(), Version(1, 2)) << info;
        EXPECT_EQ(version->Released(), Version(1, 4, 2)) << info;
        EXPECT_EQ(version->Allowed(), Version(1, 4, 0)) << info;
        EXPECT_EQ(version->Src(), text) << info;
        EXPECT_EQ(ErrorLines().size(), errors + 1) << info;
    }
    facade->RemoveMediator(Quillon::TypeKey::Of<AuditListener>());
}

TEST_F(SettingsTest, MobileSettingsReplaceAStoreWholeAndIgnoreUnknownVendors) {
    facade->BindCommand<ParseMobileSettingsCommand>(SettingsNoticeKey::ParseMobileSettings);
    MobileSettingsVendorData old;
    old.MarketUrl = "old-market";
    // Gives the store a value that the message below does not mention, to tell replacing from
    // merging.
    mobile->SetData("android", old);
    facade->SendNotice(
        SettingsNoticeKey::ParseMobileSettings,
        Raw(R"({"android":{"APP_ID_MOBILE":"a1","APPSFLYER_DEVELOPER_KEY":"dev-key"},"web":{"APP_ID_MOBILE":"w"},"ios":7})"));
    EXPECT_EQ(mobile->GetAppId("android"), "a1");
    // The old address is gone, because a store named in the message is replaced as a whole and
    // fields left out do not keep their values.
    EXPECT_EQ(mobile->GetMarketUrl("android"), "");
    EXPECT_FALSE(mobile->GetAppId("web"));
    // The entry for this store is a number and not an object, so no record is made for it.
    EXPECT_FALSE(mobile->GetData().Ios);
    // The store's name is part of the secret's key, which keeps the same field of two stores
    // apart.
    EXPECT_EQ(secrets->Secrets().at("MobileSettingsData.Android.AppsFlyerDeveloperKey"), "dev-key");
    EXPECT_NE(Stored("MobileSettingsData").find(R"("AppsFlyerDeveloperKey":"")"), std::string::npos);
    EXPECT_EQ(Stored("MobileSettingsData").find("dev-key"), std::string::npos);
    // A store without a record reads as a default one, so callers get an object either way.
    EXPECT_EQ(mobile->GetData("amazon"), MobileSettingsVendorData{});
}

TEST(VersionTest, ParsesTwoToFourNonNegativeParts) {
    EXPECT_EQ(Version::TryParse("1.4.2")->ToString(), "1.4.2");
    // The fourth part is the revision.
    EXPECT_EQ(Version::TryParse("0.0.1.7")->Revision(), 7);
    // Among the refused texts are a single part, a missing part, a sign, five parts, a letter, a
    // space inside, and 99999999999, which is too large for a 32-bit number.
    for (const char* bad : {"", "1", "1.", ".1", "1.-2", "+1.2", "1.2.3.4.5", "1.x", "99999999999.1", "1 .2"})
        EXPECT_FALSE(Version::TryParse(bad)) << bad;
    // A part that is absent sorts below a part that is zero, so 1.4 and 1.4.0 are different
    // versions.
    EXPECT_LT(Version(1, 4), Version(1, 4, 0));
    // Parts compare as numbers: 4 is less than 10, although as text "1.10" would come before
    // "1.4.2".
    EXPECT_LT(Version(1, 4, 2), Version(1, 10));
}

}  // namespace SettingsTest
