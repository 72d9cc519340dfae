// Every term the game asks for has a text in all seven term files, with the parameters its
// callers fill: a raw key on screen, or a "{AMOUNT}" nobody fills, fails here.
//
// The terms asked for come from three places:
// - the templates under data/: the "localize" terms and the hint areas' "hintText"/"hintTitle";
// - the catalogues: the term table (its plain terms), the league table, the booster table, the
//   quest types of the quest sticker, the card choice's tips;
// - the sources of Engine/ and Project/: the literals handed to the calls that take a term. A
//   literal that only starts a term ("quest_" + type) is a family of terms, which must be listed
//   in Families(), so a new one fails here until its terms are known.
#include "Platform/Localization/Localization.h"
#include "Platform/Localization/PluralForms.h"
#include "Project/Boosters/API/BoosterConfig.h"
#include "Project/Quests/API/QuestData.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"
#include "Project/UI/Impl/View/Components/ChooseCardsViews.h"

#include <gtest/gtest.h>

#include <boost/describe/enum.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace TermCoverageTest {

namespace fs = std::filesystem;
namespace json = boost::json;
using Parameters = std::set<std::string>;

const fs::path kRoot(HEATHMOOR_SOURCE_DIR);
const char* const kLanguages[] = {"en", "fr", "it", "es", "de", "pt", "jp"};

// The placeholders of a text: "{NAME}" of the named parameters and "{0}" of the formats.
Parameters PlaceholdersOf(const std::string& text) {
    static const std::regex placeholder(R"(\{([A-Za-z_][A-Za-z0-9_]*|[0-9]+)\})");
    Parameters found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[0].str());
    return found;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The terms callers fill parameters into, and which: every language's text holds exactly these.
// A term of a template or of the code that is not listed takes none.
const std::map<std::string, Parameters>& FilledParameters() {
    static const std::map<std::string, Parameters> filled = [] {
        std::map<std::string, Parameters> table{
            {"COME_BACK_IN", {"{TIME}"}},                   // the lobby's chest and bonus messages
            {"hourlyBonusIn", {"{TIME}"}},                  // the status bar's timer
            {"bingosLeft", {"{AMOUNT}"}},                   // the balls' counter, the cards' popup text
            {"places", {"{PLACE}"}},                        // a card's bingo place from the 4th on
            {"youHaveJustBought", {"{CARDS}"}},             // the card choice's tip after a purchase
            {"collectionProgress", {"{AMOUNT}", "{MAX}"}},  // the collection puzzle's caption
            {"leaguePercent", {"{PERCENT}"}},               // the standings' header
            {"rewardsCardsPlayed", {"{CARDS}"}},            // the rewards' tourney points tab
            {"shopCurrency", {"{CURRENCY}"}},               // the shop tabs' currency line
            {"rewardsQuestProgress", {"{AMOUNT}", "{MAX}"}},  // the rewards' quests tab
            {"AskForMessage", {"{AMOUNT}"}},                // a help request's app request: the product
            {"endRewardHaveNotReached", {"{PERCENT}"}},     // the end rewards' share missed
            {"endRewardNoPlaceRank", {"{AMOUNT}", "{MAX}"}},  // the end rewards' place of all
            {"endRewardPlace", {"{PLACE}"}},                // the end rewards' place line
            {"collectionEndsIn", {"{TIME}"}},               // the active collection's countdown
            // The gift centre's rows of several senders.
            {"RequestGiftDescription", {"{AMOUNT}", "{FRIEND}", "{GIFT}"}},
            {"RequestHelpDescription", {"{AMOUNT}", "{FRIEND}"}},
            {"endedDaysAgo", {"{AMOUNT}"}},                 // the profile history's days since the end
            {"profileHistoryReward", {"{TICKETS}", "{CHESTS}"}},  // the profile history's reward
            {"profileAchievementsCompleted", {"{AMOUNT}", "{MAX}"}},  // the profile achievements' count
            // The profile achievements' descriptions: the target.
            {"achievements/winBingo", {"{AMOUNT}"}},
            {"achievements/reachLevel", {"{AMOUNT}"}},
            {"achievements/consecutiveDays", {"{AMOUNT}"}},
            // The notification messages fill composite formats.
            {"gratz_wp_coupon_win", {"{0}"}},
            {"notifications_linkBonus_success", {"{0}"}},
            {"notifications_linkBonus_visited", {"{0}", "{1}"}},
            {"notifications_friendsInviteBonus", {"{0}", "{1}"}},
            {"promoHumpDaySave", {"{CURRENCY}", "{AMOUNT}"}},  // the hump day slots' saving
        };
        // The quest sticker fills the target.
        for (const auto type : Project::Quests::QuestType::All)
            table["quest_" + std::string(type) + "_title"] = {"{AMOUNT}"};
        return table;
    }();
    return filled;
}

// The terms a literal prefix in the code completes at run time.
const std::map<std::string, std::vector<std::string>>& Families() {
    static const std::map<std::string, std::vector<std::string>> families = [] {
        std::map<std::string, std::vector<std::string>> table;
        for (const auto type : Project::Quests::QuestType::All)
            table["quest_"].push_back("quest_" + std::string(type) + "_title");
        table["place"] = {"place1", "place2", "place3"};  // a card's first three bingo places
        // The served episodes' names (the active collection popup's title).
        table["collections/"] = {"collections/meadow_episode1", "collections/meadow_episode2"};
        // The served achievements' counters (the profile achievements' descriptions).
        table["achievements/"] = {"achievements/winBingo", "achievements/reachLevel", "achievements/consecutiveDays"};
        return table;
    }();
    return families;
}

// The counted terms: the parameter that carries the number, whose words follow it. Each text
// holds a counted part on it with a form for every category the language's rule gives a count.
const std::map<std::string, std::vector<std::string>>& CountedTerms() {
    static const std::map<std::string, std::vector<std::string>> counted = [] {
        std::map<std::string, std::vector<std::string>> table{
            {"bingosLeft", {"AMOUNT"}},
            {"youHaveJustBought", {"CARDS"}},
            {"rewardsCardsPlayed", {"CARDS"}},
            {"winBingo", {"AMOUNT"}},
            {"consecutiveDays", {"AMOUNT"}},
            {"achievements/winBingo", {"AMOUNT"}},
            {"achievements/consecutiveDays", {"AMOUNT"}},
            {"endedDaysAgo", {"AMOUNT"}},
            {"profileHistoryReward", {"TICKETS", "CHESTS"}},
            {"profileAchievementsCompleted", {"MAX"}},  // "1 of 1 achievement completed"
        };
        // The quests' conditions; a title that names a booster ("Use 2 × Instant Win") does not count.
        for (const auto type : Project::Quests::QuestType::All) {
            const std::string name(type);
            table["quest_" + name] = {"AMOUNT"};
            if (name != "use_single_daub" && name != "use_double_daub" && name != "use_instant_win" &&
                name != "use_double_payout")
                table["quest_" + name + "_title"] = {"AMOUNT"};
        }
        return table;
    }();
    return counted;
}

struct Asked {
    std::vector<std::string> where;  // every place that asks for it
    bool byCaller = false;           // a template or the code, not only a catalogue
    bool AskedIn(const std::string& source) const {
        return std::any_of(where.begin(), where.end(), [&](const auto& w) { return w.starts_with(source); });
    }
};

class TermCoverageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* code : kLanguages) {
            const auto file = kRoot / "data" / "Localization" / (std::string(code) + ".json");
            Platform::Localization::TermTable table;
            const auto parsed = json::parse(Read(file));
            for (const auto& [term, text] : parsed.as_object())
                table[std::string(term)] = std::string(text.as_string());
            texts[code] = std::move(table);
        }
        GatherTemplates();
        GatherCatalogues();
        GatherSources();
    }
    static void TearDownTestSuite() {
        terms.clear();
        texts.clear();
        prefixes.clear();
    }

    static void Ask(const std::string& term, std::string where, bool byCaller) {
        auto& asked = terms[term];
        asked.where.push_back(std::move(where));
        asked.byCaller = asked.byCaller || byCaller;
    }

    static void Walk(const json::value& value, const std::string& where) {
        if (const auto* object = value.if_object()) {
            if (const auto* localize = object->if_contains("localize"); localize && localize->is_object())
                if (const auto* term = localize->as_object().if_contains("term"); term && term->is_string())
                    Ask(std::string(term->as_string()), where, true);
            for (const char* setting : {"hintText", "hintTitle"})
                if (const auto* term = object->if_contains(setting);
                    term && term->is_string() && !term->as_string().empty())
                    Ask(std::string(term->as_string()), where, true);
            for (const auto& [key, child] : *object) Walk(child, where);
        } else if (const auto* array = value.if_array()) {
            for (const auto& child : *array) Walk(child, where);
        }
    }
    static void GatherTemplates() {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / "data")) {
            const auto relative = fs::relative(entry.path(), kRoot).generic_string();
            if (!entry.is_regular_file() || entry.path().extension() != ".json" ||
                relative.starts_with("data/Localization/"))
                continue;
            boost::system::error_code error;
            const auto value = json::parse(Read(entry.path()), error);
            if (!error) Walk(value, relative);
        }
    }

    static void GatherCatalogues() {
        // The term table: its plain terms (the patterns are filled by their callers).
        const std::string table = "Project/Localization/API/LocalizationTokenName.h";
        const std::string source = Read(kRoot / table);
        const auto begin = source.find("struct LocalizationTokenName");
        const auto body = source.substr(begin, source.find("};", begin) - begin);
        static const std::regex entry(R"re(=\s*"([^"]*)")re");
        for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator();
             ++it)
            if (const auto term = (*it)[1].str(); term.find('{') == std::string::npos)
                Ask(term, table, false);

        for (std::int32_t place = 0; place <= 7; ++place) {
            const auto& league = Project::UI::TournamentPlayerLeagueConfig::GetByPlace(place);
            for (const auto& term : {league.CongratulationsTerm(), league.AwardTerm()})
                if (term) Ask(*term, "the league table, " + league.Code(), true);
        }
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<Project::BingoGame::BoosterType>>(
            [](auto booster) {
                if (const auto term = Project::Boosters::BoosterConfig::TitleTermOf(booster.value);
                    !term.empty())
                    Ask(term, std::string("the booster table, ") + booster.name, true);
            });
        for (int tip = 1; tip <= Project::UI::ChooseCardsMediator::TooltipsCount; ++tip)
            Ask("chooseCardsTooltip" + std::to_string(tip), "the card choice's tips", true);
        for (const auto& [prefix, family] : Families())
            for (const auto& term : family) Ask(term, "the family \"" + prefix + "\"", true);
    }

    static void GatherSources() {
        // Calls and fields that take a term; a literal followed by "+" starts a family.
        static const std::regex calls[] = {
            std::regex(
                R"re(\b(?:SetTerm|ChangeMessage|ChangeTitle|UpdateTitle|UpdateTooltip|SetTooltipTerm|)re"
                R"re(SetTopText|SetYesCaption|SetNoCaption)\(\s*"([^"]*)"(\s*\+)?)re"),
            std::regex(R"re(\b\w*(?:Term|Hint)\s*=\s*"([^"]*)"(\s*\+)?)re"),
            std::regex(R"re([Ll]ocalization\w*(?:\.|->)Get\(\s*"([^"]*)"(\s*\+)?)re"),
            std::regex(R"re(AnimatePopupText\([^,()]+,\s*"([^"]*)"(\s*\+)?)re"),
        };
        for (const char* top : {"Engine", "Project"}) {
            for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
                const auto ext = entry.path().extension();
                if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
                const auto relative = fs::relative(entry.path(), kRoot).generic_string();
                std::ifstream in(entry.path());
                std::string line;
                for (int number = 1; std::getline(in, line); ++number) {
                    const auto start = line.find_first_not_of(" \t");
                    if (start == std::string::npos || line.compare(start, 2, "//") == 0) continue;
                    for (const auto& call : calls) {
                        for (auto it = std::sregex_iterator(line.begin(), line.end(), call);
                             it != std::sregex_iterator(); ++it) {
                            const auto where = relative + ":" + std::to_string(number);
                            const auto literal = (*it)[1].str();
                            if ((*it)[2].matched)
                                prefixes.emplace(literal, where);
                            else
                                Ask(literal, where, true);
                        }
                    }
                }
            }
        }
    }

    // Term -> where it was first asked for; language -> its texts; prefix -> where it starts a term.
    static inline std::map<std::string, Asked> terms;
    static inline std::map<std::string, Platform::Localization::TermTable> texts;
    static inline std::map<std::string, std::string> prefixes;
};

TEST_F(TermCoverageTest, TheScanFindsTheTermsOfEachSource) {
    // A scan that found nothing would pass everything below.
    for (const auto& [term, source] :
         std::map<std::string, std::string>{{"BuyBoosters", "data/Game/BuyBoosters.json"},
                                            {"soundOn_hint", "data/Components/StatusBar.json"},
                                            {"connectionLostTitle", "Engine/Http/"},
                                            {"tournament_award_place1", "the league table"},
                                            {"powerup_double_daub_title", "the booster table"},
                                            {"SendGiftMessage", "Project/Localization/"}}) {
        ASSERT_TRUE(terms.contains(term)) << term;
        EXPECT_TRUE(terms.at(term).AskedIn(source)) << term << " not found in " << source;
    }
    EXPECT_GT(terms.size(), 150u);
}

TEST_F(TermCoverageTest, EveryLanguageHasTheSameTerms) {
    const auto& english = texts.at("en");
    for (const char* code : kLanguages) {
        for (const auto& [term, text] : english)
            EXPECT_TRUE(texts.at(code).contains(term)) << code << " lacks " << term;
        for (const auto& [term, text] : texts.at(code))
            EXPECT_TRUE(english.contains(term)) << code << " has " << term << ", which en lacks";
    }
}

TEST_F(TermCoverageTest, EveryTermAskedForHasATextInEveryLanguage) {
    for (const auto& [term, asked] : terms)
        for (const char* code : kLanguages) {
            const auto& table = texts.at(code);
            const auto found = table.find(term);
            EXPECT_TRUE(found != table.end() && !found->second.empty())
                << code << " has no text for \"" << term << "\", asked for in " << asked.where.front();
        }
}

TEST_F(TermCoverageTest, EveryLiteralThatStartsATermIsAKnownFamily) {
    for (const auto& [prefix, where] : prefixes)
        EXPECT_TRUE(Families().contains(prefix))
            << where << " builds terms from \"" << prefix << "\": list the family's terms in Families()";
}

TEST_F(TermCoverageTest, EachTextHoldsThePlaceholdersItsCallersFill) {
    for (const auto& [term, asked] : terms) {
        const auto filled = FilledParameters().find(term);
        for (const char* code : kLanguages) {
            const auto text = texts.at(code).find(term);
            if (text == texts.at(code).end()) continue;  // reported above
            const auto held = PlaceholdersOf(text->second);
            if (filled != FilledParameters().end())
                EXPECT_EQ(held, filled->second) << code << " \"" << term << "\": " << text->second;
            else if (asked.byCaller)
                EXPECT_TRUE(held.empty())
                    << code << " \"" << term << "\" holds a placeholder nobody fills: " << text->second
                    << " (asked for in " << asked.where.front() << ")";
            else  // a catalogue term with no caller yet: the translations keep the English ones
                EXPECT_EQ(held, PlaceholdersOf(texts.at("en").at(term))) << code << " \"" << term << "\"";
        }
    }
    // Rows for terms nothing asks for are stale.
    for (const auto& [term, parameters] : FilledParameters())
        EXPECT_TRUE(terms.contains(term)) << term << " is in the table but nothing asks for it";
}

TEST_F(TermCoverageTest, EveryCountedTermHasTheFormsOfItsLanguage) {
    for (const char* code : kLanguages) {
        // The categories the language's rule gives the counts a player meets.
        std::set<std::string> needed;
        for (std::int64_t count = 0; count <= 1000; ++count)
            needed.emplace(Platform::Localization::NameOf(Platform::Localization::PluralCategoryOf(code, count)));
        for (const auto& [term, parameters] : CountedTerms()) {
            const auto text = texts.at(code).find(term);
            ASSERT_NE(text, texts.at(code).end()) << code << " lacks " << term;
            const auto parts = Platform::Localization::CountedPartsOf(text->second);
            // A language with one form for every count may write the text plainly.
            if (needed == std::set<std::string>{"other"} && parts.empty()) continue;
            for (const auto& parameter : parameters) {
                const auto part = std::find_if(parts.begin(), parts.end(),
                                               [&](const auto& p) { return p.parameter == parameter; });
                ASSERT_NE(part, parts.end()) << code << " \"" << term << "\" counts no " << parameter << ": "
                                             << text->second;
                for (const auto& category : needed)
                    EXPECT_NE(std::find(part->keys.begin(), part->keys.end(), category), part->keys.end())
                        << code << " \"" << term << "\" has no \"" << category << "\" form: " << text->second;
            }
        }
        // A counted part anywhere else belongs in the table, so its forms are checked too.
        for (const auto& [term, text] : texts.at(code)) {
            if (Platform::Localization::CountedPartsOf(text).empty()) continue;
            EXPECT_TRUE(CountedTerms().contains(term)) << code << " \"" << term << "\" counts: list it in CountedTerms()";
        }
    }
}

}  // namespace TermCoverageTest
