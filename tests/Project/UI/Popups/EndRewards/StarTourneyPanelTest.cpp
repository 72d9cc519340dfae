// The star tourney panel over a fixture leaderboard of 40 players: the top five, the league
// headers, the three rows of the player's section by the player's place, names and the info
// button.
#include "Project/UI/Popups/SettingsPopupsTestSupport.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Time/DateTime.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/CompetitionFakes.h"
#include "Project/UI/Impl/View/Popups/EndRewards/StarTourneyPanelViews.h"

#include <gmock/gmock.h>

namespace StarTourneyPanelTest {

using namespace SettingsPopupsTest;
using Project::Leaderboard::LeaderboardData;
using Project::Leaderboard::LeaderboardLeagueData;
using Project::Leaderboard::LeaderboardNoticeKey;
using Project::Leaderboard::LeaderboardUserData;

// Opens the star tourney panel on a generated leaderboard and reads back what its rows, headers
// and time line show. Board builds the data, Open hands it to the fake leaderboard proxy and shows
// the panel, and Section, TextAt and Framed read the result by path. Expected numbers follow from
// Board's formulas, so a change there has to be carried into the expectations. Names come from two
// sources, the player's own proxy and the one for other players, and later changes reach the open
// panel as notices.
class StarTourneyPanelTest : public PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        auto me = std::make_shared<Project::Users::ProjectPlayerProxy>();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(me);
        // This id has to equal the "me" that Board gives to the player's row. The name and the
        // frame on that row are checked against it.
        me->SetExternalId(std::string("me"));
        me->SetFirstName(std::string("Ada"));
        // Registered under the interface's key while the fixture keeps the concrete type, so tests
        // can add records and names directly.
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>(), others);
        facade->RegisterProxy<Project::Leaderboard::ILeaderboardProxy>(boards);
        // Recorded so that the info test can check both when the patterns popup is asked for and
        // with which tab.
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
    }

    // 40 players at places 1 to 40 ("u1".."u40"), the player ("me") at `place` (0: not among
    // them, no record of the player's own), the leagues place1..place5, gold 6-10, silver 11-20,
    // bronze 21-30, other from 31; `count` users listed (a window from the top).
    static std::shared_ptr<LeaderboardData> Board(std::int32_t place, std::size_t count = 40) {
        auto board = std::make_shared<LeaderboardData>();
        // Twenty days into a 30-day period, so the board counts as running. The time test moves
        // the date back to reach the end.
        board->StartDate = Platform::DateTime::UtcNow().AddDays(-20);
        board->Leagues.emplace();
        // The award is derived from the league's last place: ten tickets per place and one booster
        // per place. Place2 gives 20 and 2, silver gives 200 and 20, so a wrong league shows up as
        // a wrong number.
        const auto league = [&](const char* code, std::int32_t start, std::int32_t limit, double share) {
            LeaderboardLeagueData data;
            data.Code = code;
            data.StartPlace = start;
            data.Limit = limit;
            data.PercentUsers = share;
            data.Award = {limit * 10, limit};
            board->Leagues->push_back(data);
        };
        // For the top five the start and the limit are the same, so each of these leagues holds a
        // single place.
        for (std::int32_t p = 1; p <= 5; ++p) league(("place" + std::to_string(p)).c_str(), p, p, 0);
        league("gold", 6, 10, 0.015);
        league("silver", 11, 20, 0.25);
        league("bronze", 21, 30, 0.5);
        league("other", 31, 40, 0);  // the catch-all, served with no share
        // Repeats the bounds of the leagues above. The two must be changed together, or users
        // would carry a code that disagrees with their league's places.
        const auto codeOf = [](std::int32_t p) -> std::string {
            return p <= 5 ? "place" + std::to_string(p) : p <= 10 ? "gold" : p <= 20 ? "silver" : p <= 30 ? "bronze" : "other";
        };
        board->Users.emplace();
        board->FirstFiveUsers.emplace();
        // Runs over all 40 places even when fewer are listed, so the player's own record is set
        // also for a place outside the window. With place 0 no row matches and that record stays
        // unset. The score falls with the place: place 2 has 498.
        for (std::int32_t p = 1; p <= 40; ++p) {
            LeaderboardUserData user{p == place ? std::string("me") : "u" + std::to_string(p), p, codeOf(p), 500 - p};
            if (p == place) board->CurrentUser = user;
            if (static_cast<std::size_t>(p) <= count) board->Users->push_back(user);
            if (p <= 5) board->FirstFiveUsers->push_back(user);
        }
        return board;
    }
    void Open(std::shared_ptr<LeaderboardData> board) {
        // The board must be in the fake before the panel opens, since the panel fills itself from
        // it.
        boards->active = std::move(board);
        PopupWorld::Open(panel, 10);
    }
    // The place each row of a section shows, "-" for a row not shown.
    std::vector<std::string> Section(const std::string& list) const {
        std::vector<std::string> places;
        // Rows are numbered from 1 in the scene, so element 0 of a case is the row ending in "1".
        for (int i = 1; i <= 3; ++i) {
            const std::string row = "Window/Sections/" + list + std::to_string(i);
            places.push_back(Active(panel, row) ? TextAt(row + "/Place") : "-");
        }
        return places;
    }
    std::string TextAt(const std::string& path) const {
        auto part = Part(panel, path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    bool Framed(const std::string& row) const { return Active(panel, row + "/Frame"); }

    const PopupConfig& panel = PopupConfig::StarTourneyPanel();
    // Created with the fixture object, so both proxies already exist when SetUp registers them.
    std::shared_ptr<Project::Users::ProjectAnotherPlayerProxy> others =
        std::make_shared<Project::Users::ProjectAnotherPlayerProxy>();
    std::shared_ptr<TestSupport::FakeLeaderboards> boards = std::make_shared<TestSupport::FakeLeaderboards>();
};

TEST_F(StarTourneyPanelTest, ThePlayersSectionFollowsThePlayersPlace) {
    struct Case {
        const char* name;
        std::int32_t place;
        std::size_t listed;
        const char* list;
        std::vector<std::string> rows;  // elements 0, 1, 2
    };
    // The first or second of a section sees the section's first three rows, and deeper places see
    // themselves under the two before: 25 gives 23, 24, 25. With only 21 users listed, place 21
    // has no rows after it, and 19 and 20 belong to silver, so it stands alone in the last row.
    const Case cases[] = {
        {"in the top five: the gold list's first rows", 3, 40, "Gold", {"6", "7", "8"}},
        {"first of silver: element 0", 11, 40, "Silver", {"11", "12", "13"}},
        {"second of silver: element 1", 12, 40, "Silver", {"11", "12", "13"}},
        {"inside bronze: element 2 under the two before", 25, 40, "Bronze", {"23", "24", "25"}},
        {"last listed with +2: only element 2", 21, 21, "Bronze", {"-", "-", "21"}},
        {"in other", 36, 40, "Other", {"34", "35", "36"}},
        {"no record of the own: the gold list at 5, 6, 7", 0, 40, "Gold", {"6", "7", "8"}},
    };
    for (const auto& c : cases) {
        Open(Board(c.place, c.listed));
        ASSERT_TRUE(IsShown(panel)) << c.name;
        EXPECT_EQ(Section(c.list), c.rows) << c.name;
        for (const char* other : {"Gold", "Silver", "Bronze", "Other"})
            if (std::string(other) != c.list) {
                // Only the player's section may show rows; the other three lists must be fully
                // hidden.
                EXPECT_EQ(Section(other), (std::vector<std::string>{"-", "-", "-"})) << c.name << " " << other;
            }
        // The player's own row is framed, wherever it shows.
        for (int i = 1; i <= 3; ++i) {
            const std::string row = std::string("Window/Sections/") + c.list + std::to_string(i);
            // At place 25 only the third row is framed. At places 3 and 0 no row in the section
            // matches the player, so none may be.
            EXPECT_EQ(Framed(row), Active(panel, row) && TextAt(row + "/Place") == std::to_string(c.place)) << c.name << " " << i;
        }
        facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(panel.AsPopup()));
        Frames(10);
    }
}

TEST_F(StarTourneyPanelTest, TopFiveHeadersNamesAndTime) {
    // The record for u1 is added first, so that the name has an entry to go into.
    others->AddData(std::string("u1"), others->GetDataOrNew(std::string("u1")));
    others->SetFirstName(std::string("u1"), std::string("<b>Bo</b>"));
    auto board = Board(3);
    board->StartDate = Platform::DateTime::UtcNow().AddDays(-31);  // ended: zero left
    Open(board);
    EXPECT_EQ(TextAt("Window/TimeLeft"), "00h 00m 00s");
    // Only the opening bracket is replaced, which is enough to keep the tag from being read as
    // markup.
    EXPECT_EQ(TextAt("Window/Top/Top1/Name"), "&lt;b>Bo&lt;/b>");  // escaped: shown as written
    // No name has been set for u2 yet, so the row falls back to the guest name.
    EXPECT_EQ(TextAt("Window/Top/Top2/Name"), "Guest");
    EXPECT_EQ(TextAt("Window/Top/Top3/Name"), "Ada");
    EXPECT_TRUE(Framed("Window/Top/Top3"));
    EXPECT_FALSE(Framed("Window/Top/Top2"));
    // Ten times the limit of 2; the score below is 500 - 2.
    EXPECT_EQ(TextAt("Window/Top/Top2/Award/Tickets"), "20");
    EXPECT_EQ(TextAt("Window/Top/Top2/ScorePanel/Score"), "498");
    // Headers: the league's last place, its share truncated (0.015 gives 1) and its award.
    EXPECT_EQ(TextAt("Window/Sections/HeaderGold/Place"), "10");
    EXPECT_EQ(TextAt("Window/Sections/HeaderGold/Percent"), "Top 1%");
    EXPECT_TRUE(Active(panel, "Window/Sections/HeaderGold/Percent"));
    EXPECT_FALSE(Active(panel, "Window/Sections/HeaderOther/Percent"));  // no "Top 0%"
    EXPECT_EQ(TextAt("Window/Sections/HeaderSilver/Award/Boosters"), "20");
    // A name that comes later renames the first row of that id; the timer rewrites the time.
    others->AddData(std::string("u2"), others->GetDataOrNew(std::string("u2")));
    // The name is stored before the notice goes out, so the proxy and the notice agree when the
    // panel handles it.
    others->SetFirstName(std::string("u2"), std::string("Cy"));
    facade->SendNotice(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged,
                       Engine::Users::PlayerNotice<std::optional<std::string>>(std::string("Cy"), std::string("u2")));
    EXPECT_EQ(TextAt("Window/Top/Top2/Name"), "Cy");
    // 93784 s is 86400 + 7200 + 180 + 4, so 1 day, 2 hours, 3 minutes and 4 seconds. From a day
    // upwards the seconds are left out.
    facade->SendNotice(LeaderboardNoticeKey::UpdateLeaderboardTimer, Platform::TimeSpan::FromSeconds(93784));
    EXPECT_EQ(TextAt("Window/TimeLeft"), "1d 02h 03m");
}

TEST_F(StarTourneyPanelTest, WithoutDataItShowsTheTemplateAndFillsOnTheNextUpdate) {
    auto empty = Board(3);
    // Only the top five are missing; users and leagues are still there. That alone must keep the
    // rows hidden.
    empty->FirstFiveUsers.reset();
    Open(empty);
    ASSERT_TRUE(IsShown(panel));
    EXPECT_FALSE(Active(panel, "Window/Top/Top1"));
    boards->active = Board(12);
    // The panel stays open and no frames run, so it has to read the new board while handling the
    // notice.
    facade->SendNotice(LeaderboardNoticeKey::LeaderboardsUpdated);
    EXPECT_TRUE(Active(panel, "Window/Top/Top1"));
    EXPECT_EQ(Section("Silver"), (std::vector<std::string>{"11", "12", "13"}));
}

TEST_F(StarTourneyPanelTest, InfoClosesThePanelAndThenOpensThePatternsAtTheStarTourneyTab) {
    Open(Board(3));
    Press(panel, "Window/BtnStarTourneyInfo");
    // Nothing is sent at the press itself. The request for the patterns popup comes only once the
    // frames have let the panel close.
    EXPECT_TRUE(spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab).empty());
    Frames(20);
    EXPECT_FALSE(IsShown(panel));
    const auto tabs = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].Config, TabbedPopupConfig::Patterns().AsPopup());
    EXPECT_EQ(tabs[0].TabName, "4");
    // Closed with the close control: no patterns popup.
    Open(Board(3));
    Press(panel, "Window/BtnStarTourneyClose");
    Frames(20);
    EXPECT_FALSE(IsShown(panel));
    // The one notice is from the first half, so closing with the close control added none.
    EXPECT_EQ(spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab).size(), 1u);
}

}  // namespace StarTourneyPanelTest
