// The text colours and the tournament leagues: the look-ups the tournament views make by the
// codes and places the server sends, and the identity the views compare entries by.
#include "Project/GameUI/API/TextColorConfig.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace LeagueCatalogueTest {

using Project::UI::TextColorConfig;
using League = Project::UI::TournamentPlayerLeagueConfig;

// The rows compare addresses, not contents, so a look-up passes only if it hands out the
// catalogue's own entry. A miss shows how the look-ups differ: GetByCode answers null, while
// GetByPlace and GetPreviousByCode return references and fall back to Other.
TEST(LeagueCatalogueTest, LookUpsByCodeAndPlaceAnswerTheTablesEntries) {
    struct Case {
        const char* what;
        const League* got;
        const League* expected;
    };
    // The previous league is the one a place lower: silver at place 2 gives bronze at place 1, and
    // bronze gives Other at place 0. The code place1 belongs to the highest place, 7, so its
    // previous is place2 at 6. Other has nothing below it and answers itself.
    const Case cases[] = {
        {"code gold", League::GetByCode("gold"), &League::Gold()},
        {"code Gold (case-sensitive)", League::GetByCode("Gold"), nullptr},
        {"unknown code", League::GetByCode("diamond"), nullptr},
        {"missing code", League::GetByCode(std::optional<std::string>()), nullptr},
        {"code place1", League::GetByCode("place1"), &League::Place1()},
        {"place 0", &League::GetByPlace(0), &League::Other()},
        {"place 7", &League::GetByPlace(7), &League::Place1()},
        {"place 8", &League::GetByPlace(8), &League::Other()},
        {"place -1", &League::GetByPlace(-1), &League::Other()},
        {"previous of silver", &League::GetPreviousByCode("silver"), &League::Bronze()},
        {"previous of place1", &League::GetPreviousByCode("place1"), &League::Place2()},
        {"previous of bronze", &League::GetPreviousByCode("bronze"), &League::Other()},
        {"previous of other", &League::GetPreviousByCode("other"), &League::Other()},
        {"previous of unknown", &League::GetPreviousByCode("Silver"), &League::Other()},
        {"previous of missing", &League::GetPreviousByCode(std::optional<std::string>()), &League::Other()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(LeagueCatalogueTest, EveryLeagueSitsAtItsPlaceAndCodeWithItsColoursAndTerms) {
    const auto& leagues = League::Leagues();
    // Both arrays are indexed by place, so a league added or moved needs its entry changed in
    // each, along with the loop bound of 8.
    const char* codes[] = {"other", "bronze", "silver", "gold", "platinum", "place3", "place2", "place1"};
    const TextColorConfig* rankColors[] = {&TextColorConfig::TextBrown(), &TextColorConfig::TextWhite(),
                                           &TextColorConfig::TextBrown(), &TextColorConfig::TextBrown(),
                                           &TextColorConfig::TextBrown(), &TextColorConfig::TextWhite(),
                                           &TextColorConfig::TextWhite(), &TextColorConfig::TextWhite()};
    for (std::int32_t place = 0; place < 8; ++place) {
        const League& league = *leagues[static_cast<std::size_t>(place)];
        SCOPED_TRACE(league.Code());
        EXPECT_EQ(league.Code(), codes[place]);
        EXPECT_EQ(league.Place(), place);
        EXPECT_EQ(&League::GetByPlace(place), &league);
        EXPECT_EQ(League::GetByCode(league.Code()), &league);
        EXPECT_EQ(&league.RankTextColor(), rankColors[place]);
        // A titled panel colour names the rank colour it is paired with.
        if (league.PanelColor().Title()) {
            // The pairing is decided by address: silver at place 2 has TextBrown, so its panel, if
            // titled, must say TextBrown; a rank colour other than that expects TextWhite.
            EXPECT_EQ(*league.PanelColor().Title(),
                      &league.RankTextColor() == &TextColorConfig::TextBrown() ? "TextBrown" : "TextWhite");
        }
        if (place == 0) {
            EXPECT_FALSE(league.CongratulationsTerm());
            EXPECT_FALSE(league.AwardTerm());
        } else {
            // An absent term compares unequal to a string, so this also proves that it is there.
            // Gold, for example, needs tournament_took_medal_gold and tournament_award_gold.
            EXPECT_EQ(league.CongratulationsTerm(), "tournament_took_medal_" + league.Code());
            EXPECT_EQ(league.AwardTerm(), "tournament_award_" + league.Code());
        }
    }
    EXPECT_EQ(&League::Gold().PanelColor(), &TextColorConfig::TournamentPlayerPanelGold());
    EXPECT_EQ(&League::Other().PanelColor(), &TextColorConfig::TournamentPlayerPanelDefault());
}

TEST(LeagueCatalogueTest, ColoursAreTheirBytesOver255) {
    const auto& brown = TextColorConfig::TextBrown().Color();
    // EXPECT_FLOAT_EQ allows a few units of rounding in the last place; 57 / 255 is about 0.2235.
    EXPECT_FLOAT_EQ(brown.r, 57.0f / 255);
    EXPECT_FLOAT_EQ(brown.g, 32.0f / 255);
    EXPECT_FLOAT_EQ(brown.b, 16.0f / 255);
    EXPECT_FLOAT_EQ(brown.a, 1.0f);
    EXPECT_FALSE(TextColorConfig::TextBrown().Title());
    EXPECT_FLOAT_EQ(TextColorConfig::TournamentPlayerPanelViolet().Green(), 78.0f / 255);
    EXPECT_EQ(TextColorConfig::TournamentPlayerPanelViolet().Title(), "TextWhite");
}

TEST(LeagueCatalogueTest, GetListHandsOutACopyOfTheSevenTextAndLetterColours) {
    auto list = TextColorConfig::GetList();
    // ASSERT stops the test here on a wrong size, because front, back and index 4 below could read
    // outside a shorter list.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list.front(), &TextColorConfig::TextBrown());
    EXPECT_EQ(list[4], &TextColorConfig::NumberRangeRed());
    EXPECT_EQ(list.back(), &TextColorConfig::NumberRangeOrange());
    // Clearing empties only the local vector; the next call must still answer seven entries.
    list.clear();
    EXPECT_EQ(TextColorConfig::GetList().size(), 7u);
}

}  // namespace LeagueCatalogueTest
