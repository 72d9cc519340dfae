// The language choice over the game's UI: the close button, the row order and states, the rows
// made one by one on game time, a tap, OK and close.
#include "Project/UI/Popups/SettingsPopupsTestSupport.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UIControls.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"

namespace SettingsPopupsTest {

// Drives the language popup through its real buttons and compares the rows it builds with the
// languages the settings allow. A test puts the allowed list and the current language into the
// shared settings proxy, opens the popup and runs frames, because rows appear over time. Rows()
// turns the scene objects back into plain values, while Sent() and Clicks() read from the spy
// which language was requested and how many click sounds were asked for. Both go back to the start
// of the test, so a second opening adds to them.
class ChooseLanguagePopupTest : public PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        auto* row = &Project::Assets::PopupAssetConfig::ChooseLanguageElement();
        // The rows have a template of their own, apart from the popup's. It is stored under the
        // address of its config, so the same config object has to be used for the lookup.
        provider->sources[row] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*row));
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>(), common);
        spy.Bind<std::string>(*facade, Engine::Localization::LocalizationNoticeKey::ChangeLanguage);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    }
    const PopupConfig& popup = PopupConfig::ChooseLanguage();
    void OpenWith(std::vector<std::string> allowed, const std::string& current) {
        // Both values are in the proxy before the popup opens, since the rows, the tick and the
        // close button depend on them.
        common->SetAllowedLanguages(std::move(allowed));
        common->SetLanguage(current);
        Open(popup, 10);  // the show animation has ended and every row is made
    }
    struct Row {
        std::string code;
        bool ticked, comingSoon, flag;
        std::string name;
        bool operator==(const Row&) const = default;
    };
    // Gives an empty list when the popup has no language container, so a test can also ask before
    // any row exists.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        auto list = Part(popup, "Window/Languages");
        if (!list) return rows;
        for (const auto& child : list->Children()) {
            // A row that has been destroyed can still be among the children, and would otherwise
            // be counted next to its replacement when the list is rebuilt.
            if (!child->IsAlive()) continue;
            auto box = child->Find("BtnCheckBox");
            auto toggle = box ? box->GetComponent<Engine::UI::ToggleButton>() : nullptr;
            auto name = child->Find("TxtLanguageName");
            auto text = name ? name->GetComponent<Platform::UI::Text>() : nullptr;
            rows.push_back({child->Name().substr(std::string("language_").size()),
                            box && box->IsActiveSelf() && toggle && toggle->IsOn(),
                            child->Find("TxtComingSoon") && child->Find("TxtComingSoon")->IsActiveSelf(),
                            child->Find("ImgFlag") && child->Find("ImgFlag")->IsActiveSelf(),
                            text ? text->Content() : "<none>"});
        }
        return rows;
    }
    std::vector<std::string> Sent() const {
        return spy.On<std::string>(Engine::Localization::LocalizationNoticeKey::ChangeLanguage);
    }
    std::size_t Clicks() const {
        std::size_t n = 0;
        for (const auto& r : spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request))
            if (r.Config == &Project::Audio::SoundConfig::Click()) ++n;
        return n;
    }
    std::shared_ptr<Engine::Settings::CommonSettingsProxy> common = std::make_shared<Engine::Settings::CommonSettingsProxy>();
};

TEST_F(ChooseLanguagePopupTest, AllowedLanguagesComeFirstTheOtherBuiltInsAreComingSoon) {
    // `close` says whether the current language is among the allowed ones. If it is not, the popup
    // has no close button and the player has to choose.
    struct Case {
        const char* name;
        std::vector<std::string> allowed;
        const char* current;
        bool close;
        std::vector<Row> rows;
    };
    // Allowed codes keep their given order, and the built-in ones left over follow as coming soon.
    // With "en" and "de" allowed, the rest are "fr", "es" and "it". A current language that is not
    // allowed moves the tick to "en", or leaves no row ticked when "en" is not allowed either.
    const Case cases[] = {
        {"en, de; current de", {"en", "de"}, "de", true,
         {{"en", false, false, true, "English"}, {"de", true, false, true, "Deutsch"},
          {"fr", false, true, true, "Français"}, {"es", false, true, true, "Español"}, {"it", false, true, true, "Italiano"}}},
        {"current not allowed, en allowed", {"de", "en"}, "fr", false,
         {{"de", false, false, true, "Deutsch"}, {"en", true, false, true, "English"},
          {"fr", false, true, true, "Français"}, {"es", false, true, true, "Español"}, {"it", false, true, true, "Italiano"}}},
        {"current not allowed, en not allowed", {"de"}, "fr", false,
         {{"de", false, false, true, "Deutsch"}, {"en", false, true, true, "English"},
          {"fr", false, true, true, "Français"}, {"es", false, true, true, "Español"}, {"it", false, true, true, "Italiano"}}},
        // pt is allowed but no flag; xx is not in the table: an empty name.
        {"pt and an unknown code", {"pt", "xx", "en", "fr", "es", "de", "it"}, "pt", true,
         {{"pt", true, false, false, "Português"}, {"xx", false, false, false, ""}, {"en", false, false, true, "English"},
          {"fr", false, false, true, "Français"}, {"es", false, false, true, "Español"}, {"de", false, false, true, "Deutsch"},
          {"it", false, false, true, "Italiano"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWith(c.allowed, c.current);
        EXPECT_EQ(Active(popup, "Window/BtnClose"), c.close);
        const auto rows = Rows();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(c.rows[i].code);
            EXPECT_EQ(rows[i].code, c.rows[i].code);
            EXPECT_EQ(rows[i].ticked, c.rows[i].ticked);
            EXPECT_EQ(rows[i].comingSoon, c.rows[i].comingSoon);
            EXPECT_EQ(rows[i].flag, c.rows[i].flag);
            EXPECT_EQ(rows[i].name, c.rows[i].name);
        }
        Press(popup, "Window/BtnOk");  // without a tap: the preselected code
        Frames(5);
        // Earlier cases have already sent their codes, so only the last one counts. In the third
        // case no row is ticked, and OK still sends "en".
        EXPECT_EQ(Sent().back(), c.close ? std::string(c.current) : std::string("en"));
        EXPECT_FALSE(IsShown(popup));
    }
}

// Every packaged language has its terms; the fonts draw all but Japanese.
class NoJapaneseGlyphs : public Quillon::Patterns::Service, public Engine::Localization::ILocalizationService {
public:
    using ILocalizationService::Get;
    std::string CurrentLanguageCode() const override { return "en"; }
    void SetCurrentLanguageCode(const std::string&) override {}
    std::optional<std::string> InitialLanguageCode() const override { return "en"; }
    void SetInitialLanguageCode(const std::string&) override {}
    bool IsLanguageRegistered(const std::optional<std::string>&) const override { return true; }
    // Returns the term itself, so texts need no language data.
    std::string Get(std::string_view term, const std::optional<Engine::Localization::LocalizationParameters>&) const override {
        return std::string(term);
    }
    bool Has(std::string_view) const override { return true; }
    // The one answer that matters to the test: "jp" cannot be drawn, so it must not be offered
    // even when the allowed list names it.
    bool CanShow(const std::string& code) const override { return code != "jp"; }
};

TEST_F(ChooseLanguagePopupTest, OnlyShownLanguagesAreOfferedAndTheServedListReplacesThePackagedOne) {
    facade->RegisterProxy<Engine::Localization::ILocalizationService>(std::make_shared<NoJapaneseGlyphs>());
    // Splits the codes by their coming soon mark and keeps the row order: `first` holds the
    // offered ones, `second` the rest.
    const auto codes = [&] {
        std::vector<std::string> offered, soon;
        for (const auto& row : Rows()) (row.comingSoon ? soon : offered).push_back(row.code);
        return std::make_pair(offered, soon);
    };
    // Before the server's settings: the packaged list, less Japanese.
    OpenWith({"en", "fr", "it", "es", "de", "pt", "jp"}, "jp");
    // "jp" is missing although it is both allowed and current. The tick therefore falls back to
    // "en", which the OK press further down relies on.
    EXPECT_EQ(codes().first, (std::vector<std::string>{"en", "fr", "it", "es", "de", "pt"}));
    EXPECT_FALSE(Active(popup, "Window/BtnClose"));  // the language on screen is not one it offers

    // The served list arrives while the choice is open: its rows follow it.
    common->SetAllowedLanguages(std::vector<std::string>{"en", "de"});
    common->SetLanguage("de");
    // The new list is already in the proxy and the notice carries only an empty object, so the
    // notice is just the signal to read the proxy again.
    facade->SendNotice(Engine::Settings::SettingsNoticeKey::ParseSettings,
                       std::make_shared<const boost::json::object>());
    Frames(10);
    EXPECT_EQ(codes().first, (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(codes().second, (std::vector<std::string>{"fr", "es", "it"}));
    EXPECT_FALSE(Active(popup, "Window/BtnClose"));  // a choice opened without a usable language stays one
    Press(popup, "Window/BtnOk");  // the tick stays where it was, on an offered language
    Frames(5);
    // The current language has become "de" in the meantime, but the rebuild must not move the
    // tick, so OK sends "en".
    EXPECT_EQ(Sent().back(), "en");

    // A served list that leaves out the language on screen takes the way out away.
    OpenWith({"en", "fr"}, "fr");
    EXPECT_TRUE(Active(popup, "Window/BtnClose"));
    // Only the list changes; the current language is still "fr", which now drops to coming soon.
    // The close button, available a moment ago, has to go.
    common->SetAllowedLanguages(std::vector<std::string>{"en", "de"});
    facade->SendNotice(Engine::Settings::SettingsNoticeKey::ParseSettings,
                       std::make_shared<const boost::json::object>());
    Frames(10);
    EXPECT_FALSE(Active(popup, "Window/BtnClose"));
    EXPECT_EQ(codes().first, (std::vector<std::string>{"en", "de"}));
    Press(popup, "Window/BtnOk");  // the tick on French went back to English
    Frames(5);
    EXPECT_EQ(Sent().back(), "en");
}

TEST_F(ChooseLanguagePopupTest, RowsAreMadeOneEvery50thOfASecondAfterTheShow) {
    // Opened by hand, because OpenWith() runs frames until every row is made and would hide the
    // steps in between.
    common->SetAllowedLanguages(std::vector<std::string>{"en"});
    common->SetLanguage("en");
    facade->SendNotice(UINoticeKey::ShowPopup, popup.AsPopup());
    Frames(1, 0.1);  // showing: no rows yet
    EXPECT_TRUE(Rows().empty());
    Frames(2, 0.1);
    const auto shown = Rows().size();
    // The exact number depends on when the show animation ended within these two frames, so the
    // test only asks that some rows, but not all five, are there.
    EXPECT_GE(shown, 1u);
    EXPECT_LT(shown, 5u);
    Frames(10, 0.02);
    // At most four rows were still due, which takes 4 * 0.02 = 0.08 s, well within these ten
    // frames. The five are "en" and the four other built-in languages.
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(ChooseLanguagePopupTest, ATapTicksOnlyItsRowAndOnlyOkSends) {
    OpenWith({"en", "de"}, "en");
    Press(popup, "Window/Languages/language_fr");  // coming soon: nothing, no sound
    EXPECT_EQ(Clicks(), 0u);
    // The tap moves the tick and plays one click, but the language is not sent before OK.
    Press(popup, "Window/Languages/language_de");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(Sent().empty());
    auto rows = Rows();
    // Guards the two indexed reads below. The rows follow the allowed order, so 0 is "en" and 1 is
    // "de".
    ASSERT_GE(rows.size(), 2u);
    EXPECT_FALSE(rows[0].ticked);
    EXPECT_TRUE(rows[1].ticked);
    // Closing drops the choice: "de" is ticked at this point, and still nothing may be sent.
    Press(popup, "Window/BtnClose");
    Frames(5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(IsShown(popup));
    OpenWith({"en", "de"}, "en");
    Press(popup, "Window/Languages/language_de");
    Press(popup, "Window/BtnOk");
    Frames(5);
    // Compares everything sent since the test began, so it also confirms that the first, closed
    // round added nothing.
    EXPECT_EQ(Sent(), std::vector<std::string>{"de"});
}

}  // namespace SettingsPopupsTest
