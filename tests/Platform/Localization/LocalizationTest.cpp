/*
 * Checks how placeholders in a text are filled and how a localization component loads, switches
 * and looks up languages. The fixture tests write small JSON files under a temporary packaged
 * root, build a component over that root and compare its answers and the warnings logged.
 * Languages.json gives the codes, and each code's own file maps terms to texts. The last test
 * instead reads the term files shipped with the program and holds every language to English's
 * terms and placeholders.
 */
#include "Platform/Localization/Localization.h"

#include "Platform/Storage/StorageTestSupport.h"

#include <regex>

namespace {

namespace fs = std::filesystem;
using namespace Platform::Localization;
using StorageTest::Warnings;
using StorageTest::WriteRaw;

TEST(ApplyParametersTest, FillsNamedPlaceholdersAndLeavesEverythingElse) {
    // FRIEND's value holds a placeholder itself, so a second pass over the filled text would show
    // up as "Ann 5:00".
    const TermParameters parameters{{"TIME", "5:00"}, {"FRIEND", "Ann {TIME}"}, {"A_1", "x"}};
    // Each pair is a text and its expected result. Names must match exactly, so a leading space or
    // lower case leaves the braces alone. In "{{TIME}}" only the inner "{TIME}" is a placeholder;
    // the outer braces stay, giving "{5:00}".
    const std::pair<const char*, const char*> cases[] = {
        {"Come back in {TIME}", "Come back in 5:00"},
        {"{FRIEND} sent {FRIEND}", "Ann {TIME} sent Ann {TIME}"},  // values are not searched again
        {"{A_1}{TIME}", "x5:00"},
        {"{CARDS} cards", "{CARDS} cards"},  // no value given
        {"{0}/{1} and {} and { TIME} and {time}", "{0}/{1} and {} and { TIME} and {time}"},
        {"unclosed {TIME", "unclosed {TIME"},
        {"{{TIME}}", "{5:00}"},
        {"", ""},
    };
    for (const auto& [text, filled] : cases) EXPECT_EQ(ApplyParameters(text, parameters), filled) << text;
    EXPECT_EQ(ApplyParameters("{TIME}", {}), "{TIME}");
}

class LocalizationComponentTest : public StorageTest::StorageFixture {
protected:
    fs::path Root() const { return _roots.Base() / "packaged"; }
    void Write(const std::string& name, const std::string& text) {
        WriteRaw(Root() / "Localization" / name, text);
    }
    // Write the files before calling this: one test never calls LoadSources and still expects its
    // texts to be found.
    ResourceLocalizationComponent Component() const {
        return ResourceLocalizationComponent(Platform::Storage::ResourceLoader(Root()));
    }
};

TEST_F(LocalizationComponentTest, LoadsTheListedLanguagesAndTranslatesInTheCurrentOne) {
    // "en" is listed twice on purpose: the repeat must be dropped without a warning, and the first
    // code listed becomes the current language.
    Write("Languages.json", R"(["en", "fr", "en"])");
    Write("en.json", R"({"Play": "Play", "COME_BACK_IN": "Come back in {TIME}"})");
    Write("fr.json", R"({"Play": "Jouer"})");
    auto component = Component();
    component.LoadSources();
    EXPECT_EQ(component.LanguageCodes(), (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(component.CurrentLanguage(), "en");
    EXPECT_EQ(component.Translate("Play"), "Play");

    EXPECT_TRUE(component.SetCurrentLanguage("fr"));
    EXPECT_EQ(component.Translate("Play"), "Jouer");
    EXPECT_EQ(component.Translate("COME_BACK_IN"), std::nullopt);  // French lacks it
    // HasTerm looks beyond the current language: French is current, and the term counts because
    // English has it.
    EXPECT_TRUE(component.HasTerm("COME_BACK_IN"));
    EXPECT_FALSE(component.HasTerm("Unknown"));
    // A term is missing when at least one loaded language lacks it, here French.
    EXPECT_EQ(component.MissingTerms(), (std::set<std::string, std::less<>>{"COME_BACK_IN"}));

    component.LoadSources();  // a reload keeps the current language while it is enabled
    EXPECT_EQ(component.CurrentLanguage(), "fr");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(LocalizationComponentTest, ALanguageWithoutTextsNeverBecomesCurrent) {
    Write("Languages.json", R"(["en", "pt"])");
    Write("en.json", R"({"Play": "Play"})");
    auto component = Component();
    EXPECT_FALSE(component.HasLanguage("pt"));  // its file is missing
    EXPECT_FALSE(component.SetCurrentLanguage("pt"));
    EXPECT_FALSE(component.SetCurrentLanguage(""));
    EXPECT_EQ(component.CurrentLanguage(), "en");
    EXPECT_EQ(component.Translate("Play"), "Play");

    // Texts given directly make the language selectable without a file.
    component.SetLanguage("pt", {{"Play", "Jogar"}});
    EXPECT_TRUE(component.SetCurrentLanguage("pt"));
    EXPECT_EQ(component.Translate("Play"), "Jogar");
    // Removing the current language must not leave it selected, so the component falls back to the
    // remaining "en".
    component.RemoveLanguage("pt");
    EXPECT_EQ(component.CurrentLanguage(), "en");
}

TEST_F(LocalizationComponentTest, DamagedSourcesAreLeftOutWithAWarning) {
    Write("Languages.json", R"(["en", "fr", "de", 7, "../x"])");
    Write("en.json", R"({"Play": "Play", "Count": 3, "List": ["a"]})");
    // The raw string ends before any closing brace, so this object is unclosed and the file fails
    // to parse.
    Write("fr.json", R"({"Play": "Jouer")");
    // Valid JSON, but an array where an object of terms is expected, so the whole language is
    // dropped.
    Write("de.json", R"(["Spielen"])");
    auto component = Component();
    component.LoadSources();
    EXPECT_EQ(component.LanguageCodes(), std::vector<std::string>{"en"});
    EXPECT_EQ(component.Translate("Play"), "Play");
    EXPECT_FALSE(component.HasTerm("Count"));
    EXPECT_EQ(Warnings().size(), 5u);  // fr, de, the number, the path, en's two skipped terms

    // An unreadable list empties the component; the languages of the earlier load are not kept.
    Write("Languages.json", "not json");
    component.LoadSources();
    EXPECT_TRUE(component.LanguageCodes().empty());
    EXPECT_EQ(component.CurrentLanguage(), "");
    EXPECT_EQ(component.Translate("Play"), std::nullopt);
}

// The packaged term files: the seven languages, each with a text for every term English has,
// and the same placeholders in every translation of a term.
TEST(PackagedTermsTest, EveryLanguageHasEveryTermWithTheSamePlaceholders) {
    ResourceLocalizationComponent component;
    const std::vector<std::string> codes{"en", "fr", "it", "es", "de", "pt", "jp"};
    ASSERT_EQ(component.LanguageCodes(), codes);

    const std::regex placeholder(R"(\{[A-Za-z_][A-Za-z0-9_]*\})");
    // Collects names into a set, so a translation may reorder or repeat placeholders but not add,
    // drop or rename one.
    auto placeholders = [&](const std::string& text) {
        std::set<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    const std::string terms[] = {"connectionLostTitle",
                                 "connectionLostMessage",
                                 "RECONNECT",
                                 "Caution",
                                 "QuitGame",
                                 "quit",
                                 "Coming_Soon",
                                 "good_news",
                                 "systemdialog_game_updated_description_mobile",
                                 "fullscreen_hint",
                                 "normalScreen_hint",
                                 "Guest",
                                 "COME_BACK_IN"};
    for (const auto& code : codes) {
        ASSERT_TRUE(component.SetCurrentLanguage(code));
        for (const auto& term : terms) {
            const auto text = component.Translate(term);
            ASSERT_TRUE(text) << code << " lacks " << term;
            EXPECT_FALSE(text->empty()) << code << " " << term;
        }
    }
    // Every English term in every language, with English's placeholders.
    auto english = Platform::Storage::ResourceLoader().LoadText("Localization/en");
    ASSERT_TRUE(english);
    // The "re" delimiter is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string early.
    const std::regex key(R"re("([^"]+)":)re");
    std::size_t count = 0;
    for (auto it = std::sregex_iterator(english->begin(), english->end(), key); it != std::sregex_iterator();
         ++it) {
        const std::string term = (*it)[1];
        ++count;
        // The inner loop leaves the last code current, so English must be selected again before
        // its placeholders are read.
        ASSERT_TRUE(component.SetCurrentLanguage("en"));
        const auto expected = placeholders(*component.Translate(term));
        for (const auto& code : codes) {
            component.SetCurrentLanguage(code);
            const auto text = component.Translate(term);
            ASSERT_TRUE(text) << code << " lacks " << term;
            EXPECT_EQ(placeholders(*text), expected) << code << " " << term;
        }
    }
    // Guards against an empty pass: if the pattern stopped matching keys, the loop above would
    // check nothing and still succeed.
    EXPECT_GT(count, 100u);
    EXPECT_TRUE(component.MissingTerms().empty());
}

}  // namespace
