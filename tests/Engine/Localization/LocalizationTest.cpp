/*
 * Runs the localization commands and service against a component whose terms are held in memory,
 * and checks which language ends up current, stored and announced. The fixture registers the
 * common settings first, Install then adds the extension and fetches the service, and Start plays
 * an application start. A language passes several separate tests on its way to the screen: it is
 * in the table, the component has terms for it, the settings allow it, and a font draws its name.
 * The cases fail these one at a time and check the fall back to English. Install has to run before
 * service is used, since the pointer is null until then.
 */
#include <algorithm>
#include <boost/json/object.hpp>

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/LocalStorage/StorageTestSupport.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LanguageConfig.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Localization/Impl/Model/LocalizationService.h"
#include "Engine/Localization/LocalizationExtension.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Platform/Screen/GlyphCoverage.h"

namespace LocalizationTest {

using namespace Engine::Localization;
using Platform::Device::SystemLanguage;

// The public constructor is the one std::make_shared calls in Install.
class TestLocalizationExtension : public LocalizationExtension {
public:
    TestLocalizationExtension() = default;
};

// Only SetLanguage leaves a trace, in the order of the calls. The other methods give fixed,
// harmless answers so that the interface is complete.
class RecordingHostPage : public Quillon::Patterns::Service,
                          public Engine::ExternalInterface::IExternalInterfaceService {
public:
    std::vector<std::string> languages;
    std::optional<std::string> GetUserAgent() override { return std::nullopt; }
    boost::json::object GetInitialData() override { return {}; }
    void OpenUrl(const std::string&, const std::string&) override {}
    void SocialNetworkInitialized() override {}
    void Reload() override {}
    void LikeShow() override {}
    void LikeHide() override {}
    bool ValidateAudio(const std::string&) override { return true; }
    void SetLoadingProgress(float) override {}
    bool IsDoubleWindow() override { return false; }
    void SetLanguage(const std::string& code) override { languages.push_back(code); }
};

// The loaded assets as a list the language change can drop from.
class LoadedAssets : public Quillon::Patterns::Service, public Engine::Assets::IAssetsProxy {
public:
    // The pointers are not owned; the test that fills the list keeps the assets alive while it is
    // used.
    std::vector<Engine::Assets::AssetConfigBase*> loaded;
    // Returns a copy, so a caller can walk the result while TryRemoveAsset erases from the member.
    std::vector<Engine::Assets::AssetConfigBase*> GetList() const override { return loaded; }
    bool TryRemoveAsset(Engine::Assets::AssetConfigBase* asset) override {
        // Assets are matched by address, so two configs with equal contents still count as
        // different ones.
        const auto found = std::find(loaded.begin(), loaded.end(), asset);
        if (found == loaded.end()) return false;
        loaded.erase(found);
        return true;
    }
    std::any TryGetAsset(const Engine::Assets::AssetConfigBase*) const override { return {}; }
    bool TryAddAsset(Engine::Assets::AssetConfigBase*, std::any) override { return false; }
};

class LocalizationTest : public StorageTesting::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        component = std::make_shared<Platform::Localization::ResourceLocalizationComponent>(
            Platform::Storage::ResourceLoader(resources));
        // English and French are the only languages with terms here. A code such as "pt" is
        // therefore in the language table but not registered with the component.
        component->SetLanguage("en", {{"Play", "Play"}, {"SkipsIn", "Skips in {TIME}"}});
        component->SetLanguage("fr", {{"Play", "Jouer"}, {"SkipsIn", "Passe dans {TIME}"}});
        Platform::Localization::LocalizationSlot::Set(component);
        // The settings proxy is in place before Install, so the extension's commands can find it
        // as soon as they run.
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
    }
    void TearDown() override {
        Platform::Localization::LocalizationSlot::Reset();
        StorageFixture::TearDown();
    }
    // Registers the service without the component reloading (its languages live in memory).
    void Install() {
        facade->InstallExtension(std::make_shared<TestLocalizationExtension>());
        service = facade->RetrieveProxy<ILocalizationService>(Quillon::TypeKey::Of<ILocalizationService>());
        // Both languages are put in again after the install, so the terms the tests expect are
        // there whatever the install did to the component.
        component->SetLanguage("en", {{"Play", "Play"}, {"SkipsIn", "Skips in {TIME}"}});
        component->SetLanguage("fr", {{"Play", "Jouer"}, {"SkipsIn", "Passe dans {TIME}"}});
        // Drops the notices sent during the install, so that Keys() and Count() start from the
        // test's own first notice.
        facade->sent.clear();
    }
    void OnDevice(SystemLanguage language) {
        Platform::Device::DeviceFacts facts;
        facts.systemLanguage = language;
        device->SetFacts(facts);
    }
    // The start: the settings' language is the initial code, then the language is chosen.
    void Start() {
        // The initial code is optional. For a device language outside the table and no stored
        // preference, the settings start without a language.
        common->SetLanguage(service->InitialLanguageCode());
        facade->SendNotice(LocalizationNoticeKey::DetermineInitialLanguage);
    }

    std::shared_ptr<Platform::Localization::ResourceLocalizationComponent> component;
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common =
        std::make_shared<Engine::Settings::CommonSettingsProxy>();
    std::shared_ptr<ILocalizationService> service;
};

TEST(LanguageConfigTest, TheSevenLanguagesInTableOrder) {
    EXPECT_EQ(LanguageConfig::GetNames(),
              (std::vector<std::string>{"en", "fr", "it", "es", "de", "pt", "jp"}));
    // The literal is split because a hex escape takes in every hex digit that follows: "\xA7"
    // directly before "ais" would swallow the "a" and no longer be one byte.
    EXPECT_EQ(LanguageConfig::GetTitles()[1],
              "Fran\xC3\xA7"
              "ais");
    EXPECT_EQ(LanguageConfig::Get(SystemLanguage::Japanese), &LanguageConfig::Japanese);
    EXPECT_EQ(LanguageConfig::Get(SystemLanguage::Russian), nullptr);
    EXPECT_EQ(LanguageConfig::GetByName("pt"), &LanguageConfig::Portuguese);
    // The table's code for Japanese is "jp", so the standard code "ja" finds nothing, and null is
    // the answer for an unknown name.
    EXPECT_EQ(LanguageConfig::GetByName("ja"), nullptr);
}

TEST_F(LocalizationTest, TheInitialCodeIsThePreferenceThenTheDeviceLanguage) {
    Install();
    OnDevice(SystemLanguage::Russian);
    // Russian is not in the table and no preference is stored yet, so neither source gives a code.
    EXPECT_FALSE(service->InitialLanguageCode());
    OnDevice(SystemLanguage::German);
    EXPECT_EQ(service->InitialLanguageCode(), "de");
    // Once stored, the preference wins: the device still says German, yet the answer changes from
    // "de" to "it".
    service->SetInitialLanguageCode("it");
    EXPECT_EQ(service->InitialLanguageCode(), "it");
    EXPECT_EQ(preferences->GetString("LanguageCode"), "it");
}

TEST_F(LocalizationTest, TermsAreTranslatedWithNamedParameters) {
    Install();
    service->SetCurrentLanguageCode("fr");
    EXPECT_EQ(service->CurrentLanguageCode(), "fr");
    EXPECT_EQ(preferences->GetString("LanguageCode"), "fr");
    EXPECT_EQ(service->Get("Play"), "Jouer");
    EXPECT_EQ(service->Get("SkipsIn", LocalizationParameters{{"TIME", "00:05"}}), "Passe dans 00:05");
    // An unknown term comes back as it was given. Its placeholder stays too: "{0}" is not replaced
    // by "x", so parameters are applied only to a text that was found.
    EXPECT_EQ(service->Get("quest_{0}_title", LocalizationParameters{{"0", "x"}}), "quest_{0}_title");
    EXPECT_TRUE(service->Has("SkipsIn"));
    EXPECT_FALSE(service->Has("Nope"));
    EXPECT_FALSE(service->IsLanguageRegistered(std::nullopt));
    EXPECT_FALSE(service->IsLanguageRegistered(""));
    EXPECT_TRUE(service->IsLanguageRegistered("en"));
    // Portuguese is in the language table, but being registered depends on the component having
    // terms for it.
    EXPECT_FALSE(service->IsLanguageRegistered("pt"));
}

TEST_F(LocalizationTest, AFrenchDeviceWithFrenchAllowedStartsInFrenchWithoutAPopup) {
    Install();
    OnDevice(SystemLanguage::French);
    common->SetAllowedLanguages(std::vector<std::string>{"en", "fr"});
    Start();
    // The exact list also fixes the order: the start sends the language change, and the flush of
    // the stored data follows it. A CannotDetermineLanguage notice would make the comparison fail.
    EXPECT_EQ(facade->Keys(), (std::vector<std::string>{"LocalizationNoticeKey.DetermineInitialLanguage",
                                                        "LocalizationNoticeKey.ChangeLanguage",
                                                        "LocalStorageNoticeKey.FlushData"}));
    EXPECT_EQ(service->CurrentLanguageCode(), "fr");
    EXPECT_EQ(common->Language(), "fr");
    EXPECT_EQ(preferences->GetString("LanguageCode"), "fr");
}

TEST_F(LocalizationTest, WithoutStoredAllowedCodesOnlyEnglishIsAllowed) {
    Install();
    OnDevice(SystemLanguage::French);  // the component has French, but nothing allows it
    Start();
    EXPECT_EQ(facade->Count(LocalizationNoticeKey::CannotDetermineLanguage), 1u);
    // English is put in place directly on this path, without a ChangeLanguage notice, yet it is
    // current and stored as the two checks below show.
    EXPECT_EQ(facade->Count(LocalizationNoticeKey::ChangeLanguage), 0u);
    EXPECT_EQ(service->CurrentLanguageCode(), "en");
    EXPECT_EQ(preferences->GetString("LanguageCode"), "en");
}

TEST_F(LocalizationTest, AnUnknownDeviceLanguageFallsBackToEnglishAndAsksTheNextStartDoesNot) {
    Install();
    OnDevice(SystemLanguage::Russian);
    Start();
    EXPECT_EQ(facade->Keys(), (std::vector<std::string>{"LocalizationNoticeKey.DetermineInitialLanguage",
                                                        "LocalizationNoticeKey.CannotDetermineLanguage"}));
    EXPECT_EQ(service->CurrentLanguageCode(), "en");
    EXPECT_EQ(preferences->GetString("LanguageCode"), "en");
    facade->sent.clear();
    // The first start stored "en", so InitialLanguageCode now returns it instead of nothing. That
    // code is allowed and goes through the normal change, which is why ChangeLanguage is counted
    // once here and was absent before.
    Start();  // the next start: the stored "en" is allowed
    EXPECT_EQ(facade->Count(LocalizationNoticeKey::CannotDetermineLanguage), 0u);
    EXPECT_EQ(facade->Count(LocalizationNoticeKey::ChangeLanguage), 1u);
}

TEST_F(LocalizationTest, TheBrowserBuildChoosesEnglishWithoutAPopup) {
    Engine::App::ApplicationOptions options;
    // The device language is as unknown as in the test above. This option alone turns the popup
    // into a silent choice of English.
    options.IsWebGL = true;
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                          std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
    Install();
    OnDevice(SystemLanguage::Russian);
    Start();
    EXPECT_EQ(facade->Count(LocalizationNoticeKey::CannotDetermineLanguage), 0u);
    EXPECT_EQ(common->Language(), "en");
}

TEST_F(LocalizationTest, AnAllowedCodeTheComponentLacksBecomesEnglishAndTheHostPageHearsOfChanges) {
    auto page = std::make_shared<RecordingHostPage>();
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ExternalInterface::IExternalInterfaceService>(), page);
    Install();
    common->SetAllowedLanguages(std::vector<std::string>{"en", "pt"});
    // Starts the settings on a language that is neither the requested nor the expected one, so the
    // later "en" can only come from the change.
    common->SetLanguage("fr");
    // "pt" is allowed but has no terms, so the change replaces it with "en" in both the settings
    // and the service.
    facade->SendNotice(LocalizationNoticeKey::ChangeLanguage, std::string("pt"));
    EXPECT_EQ(common->Language(), "en");
    EXPECT_EQ(service->CurrentLanguageCode(), "en");
    facade->SendNotice(LocalizationNoticeKey::ChangeLanguage, std::string("en"));  // the same: no page call
    // The page is told the language that was really chosen, "en", and not the requested "pt". Two
    // changes were sent but one call is recorded, because the second one altered nothing.
    EXPECT_EQ(page->languages, (std::vector<std::string>{"en"}));
    EXPECT_EQ(preferences->GetString("LanguageCode"), "en");
}

TEST_F(LocalizationTest, AChangeDropsTheLoadedLocalizedAssetsOnly) {
    Engine::Assets::AssetConfigBase banner;
    // The flag is the only difference between the two configs, so it alone decides that the banner
    // is dropped and the ball stays.
    banner.Localized = true;
    Engine::Assets::AssetConfigBase ball;
    auto assets = std::make_shared<LoadedAssets>();
    assets->loaded = {&banner, &ball};
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Assets::IAssetsProxy>(), assets);
    Install();
    facade->SendNotice(LocalizationNoticeKey::ChangeLanguage, std::string("fr"));
    EXPECT_EQ(assets->loaded, (std::vector<Engine::Assets::AssetConfigBase*>{&ball}));
    EXPECT_EQ(service->CurrentLanguageCode(), "fr");
}

// Fonts without a Japanese one: the language's own name comes out as boxes.
class NoJapaneseFont final : public Platform::Screen::IGlyphCoverage {
public:
    // Only the exact Japanese title counts as not drawn. Other texts pass, so the remaining
    // languages are unaffected.
    bool Draws(const std::string& text) const override { return text != LanguageConfig::Japanese.Title; }
};

class LanguagesShownTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // The coverage is set before Install, so the service never works without it in these
        // tests.
        Platform::Screen::GlyphCoverageSlot::Set(std::make_shared<NoJapaneseFont>());
        Install();
        // Gives Japanese terms after the install. It is then registered like the others, and a
        // refusal can only come from the missing font.
        component->SetLanguage("jp", {{"Play", "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4"}});
    }
    void TearDown() override {
        Platform::Screen::GlyphCoverageSlot::Reset();
        LocalizationTest::TearDown();
    }
};

TEST_F(LanguagesShownTest, ALanguageNoFontDrawsIsNeitherOfferedNorChosenAtStart) {
    EXPECT_TRUE(service->IsLanguageRegistered("jp"));
    EXPECT_FALSE(service->CanShow("jp"));
    EXPECT_TRUE(service->CanShow("fr"));
    EXPECT_FALSE(service->CanShow("pt"));  // no term file
    // The order asked for is kept while two codes fall out for different reasons: "jp" because no
    // font draws it, "pt" because it has no terms.
    EXPECT_EQ(service->Offered({"en", "jp", "fr", "pt"}), (std::vector<std::string>{"en", "fr"}));
    EXPECT_TRUE(Logged("[W] LocalizationService::CanShow - No installed font draws the language \"jp\", so it is not offered"));

    OnDevice(SystemLanguage::Japanese);
    common->SetAllowedLanguages(std::vector<std::string>{"en", "jp"});
    // Japanese is the device language, is allowed and has terms, but it cannot be shown. The start
    // therefore treats it like an undetermined language, takes English and asks the player.
    Start();
    EXPECT_EQ(facade->Count(LocalizationNoticeKey::CannotDetermineLanguage), 1u);
    EXPECT_EQ(service->CurrentLanguageCode(), "en");

    // Asked for anyway, or for a code without terms, the switch stores what the screen shows.
    service->SetCurrentLanguageCode("fr");
    // The first pass moves from French to English. The second starts in English already and shows
    // that an unknown code leaves it there.
    for (const char* code : {"jp", "xx"}) {
        facade->SendNotice(LocalizationNoticeKey::ChangeLanguage, std::string(code));
        EXPECT_EQ(service->CurrentLanguageCode(), "en") << code;
        EXPECT_EQ(common->Language(), "en") << code;
    }
}

TEST_F(LanguagesShownTest, TheServedSettingsKeepTheLanguageOnScreenAndAskAgainWhenTheyForbidIt) {
    struct Case {
        const char* what;
        const char* shown;
        std::vector<std::string> allowed;
        const char* served;  // the settings' language as the reply set it
        std::size_t asked;   // CannotDetermineLanguage
    };
    // The language on screen wins over the served one in each row. In the third row French is
    // shown, the reply allows only "en" and "de" and serves "en": the settings go back to "fr" and
    // the player is asked once. The last row is asked about for another reason, since "jp" is
    // allowed but not drawn.
    const Case cases[] = {
        {"allowed, the served language differs", "fr", {"en", "fr"}, "en", 0},
        {"allowed and the same", "fr", {"en", "fr"}, "fr", 0},
        {"forbidden", "fr", {"en", "de"}, "en", 1},
        {"allowed but not drawn", "jp", {"en", "jp"}, "jp", 1},
    };
    for (const auto& c : cases) {
        // Sets the language directly instead of sending ChangeLanguage, which would turn "jp" into
        // English and make the last row impossible.
        service->SetCurrentLanguageCode(c.shown);
        common->SetAllowedLanguages(c.allowed);
        common->SetLanguage(c.served);
        facade->sent.clear();
        // The object is empty because the case has already put the served values into the
        // settings. The pointer only has to be non-null for the command to act.
        facade->SendNotice(Engine::Settings::SettingsNoticeKey::ParseSettings,
                           std::make_shared<const boost::json::object>());
        EXPECT_EQ(common->Language(), c.shown) << c.what;  // the stored language is the one on screen
        EXPECT_EQ(service->CurrentLanguageCode(), c.shown) << c.what;
        EXPECT_EQ(facade->Count(LocalizationNoticeKey::CannotDetermineLanguage), c.asked) << c.what;
    }
    // No settings in the reply: nothing changes.
    common->SetLanguage("de");
    // The screen still shows "jp" from the last case, so a command that acted here would overwrite
    // the "de" set above.
    facade->SendNotice(Engine::Settings::SettingsNoticeKey::ParseSettings, Engine::Settings::RawSettings());
    EXPECT_EQ(common->Language(), "de");
}

TEST_F(LocalizationTest, TextRequestsAnswerWithTheTextAndRefuseAnEmptyTerm) {
    Install();
    facade->SendNotice(LocalizationNoticeKey::RequestLocalizedText, std::string("Play"));
    // The request is recorded first and the answer second, so index 1 below is the answer.
    ASSERT_EQ(facade->sent.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(facade->sent[1].payload), "Play");
    facade->SendNotice(LocalizationNoticeKey::RequestLocalizedText, std::string());
    EXPECT_TRUE(Logged("[W] LocalizationCommands::Execute - The term is null or empty"));
}

TEST_F(LocalizationTest, WithoutTheServiceEachCommandLogsAndDoesNothing) {
    Install();
    // The service is removed after the install, so the commands stay registered and still run.
    // Removing it is what sends them down their error path.
    facade->RemoveProxy(Quillon::TypeKey::Of<ILocalizationService>());
    facade->SendNotice(LocalizationNoticeKey::DetermineInitialLanguage);
    facade->SendNotice(LocalizationNoticeKey::ChangeLanguage, std::string("fr"));
    facade->SendNotice(LocalizationNoticeKey::RequestLocalizedText, std::string("Play"));
    const auto errors = ErrorLines();
    // One error for each of the three notices: a command that stayed silent or logged twice would
    // change the count.
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& line : errors)
        EXPECT_NE(line.find("The LocalizationService is not registered"), std::string::npos);
    // Nothing set a language in this test, so the settings still have none after both the start
    // and the change.
    EXPECT_FALSE(common->Language());
}

}  // namespace LocalizationTest
