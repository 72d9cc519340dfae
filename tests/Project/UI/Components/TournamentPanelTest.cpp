/*
 * Checks the standings panel: which rows it shows around the player, what its header says about
 * the leagues, how rows fade and take colours and names, and what it leaves behind once removed.
 * Tests build a tournament with Standings, and Redraw puts it in the fake proxy and sends the
 * update notice, upon which the panel reads the proxy again. Hence UseTournaments must come before
 * a redraw that is meant to show something, and Open before the helpers that read the view. The
 * checks look at the row behaviours, the header's flags and the named parts' texts.
 */
#include "Project/UI/Impl/View/Components/TournamentPanel.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "LobbyTestSupport.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Support/CompetitionFakes.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace LobbyTesting;
using Platform::TimeSpan;
using Project::Tournament::TournamentData;
using Project::Tournament::TournamentLeagueData;
using Project::Tournament::TournamentNoticeKey;
using Project::Tournament::TournamentUserData;
using Project::UI::TournamentPanelBehaviour;
using Project::UI::TournamentPlayerLeagueConfig;
using Project::UI::TournamentPlayerPanelBehaviour;
using League = TournamentPlayerLeagueConfig;

class TournamentPanelTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The same id that Standings gives the player's entry, which is how the panel knows its
        // own row.
        player->SetExternalId(std::string("me"));
        player->SetFirstName(std::string("Ada"));
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>(), others);
    }
    const UIComponentConfigBase& Config() const { return UIComponentConfig::TournamentPanel(); }
    // Stores the view for the helpers below. The assertion ends Open alone, so after a failure the
    // calling test goes on with a null view.
    void Open() {
        ShowComponent(Config());
        view = View<TournamentPanelBehaviour>(Config());
        ASSERT_NE(view, nullptr);
    }
    // Kept out of SetUp so that the registration test can first see the panel without any
    // tournament proxy.
    void UseTournaments() {
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>(), tournaments);
    }
    void AddOther(const std::string& id, const std::string& firstName) {
        // The entry has to be in the proxy before a name can be set for its id.
        others->AddData(id, others->GetDataOrNew(id));
        others->SetFirstName(id, firstName);
    }
    // `count` users "u0".. with the player ("me") at `at` (-1: not among them), all in gold.
    static std::shared_ptr<TournamentData> Standings(int count, int at, const char* league = "gold") {
        auto data = std::make_shared<TournamentData>();
        // Makes the optional list present even for a count of 0, so "no users" is tested as an
        // empty list rather than a missing one.
        data->Users.emplace();
        for (int i = 0; i < count; ++i) {
            TournamentUserData user;
            // Standings(3, 0) gives "me", "u1" and "u2" at places 1 to 3 with scores 1000, 999 and
            // 998. The numbering follows the index, so the player's own number is skipped.
            user.ExternalId = i == at ? std::string("me") : "u" + std::to_string(i);
            user.Place = i + 1;
            user.Score = 1000 - i;
            user.LeagueCode = league;
            user.Nickname = "nick" + std::to_string(i);
            data->Users->push_back(user);
            // With `at` at -1 no index matches and CurrentUser keeps its defaults.
            if (i == at) data->CurrentUser = user;
        }
        // Ordered from the best league to the lowest; the header test relies on this order when it
        // expects the neighbour of the player's league.
        data->Leagues = Project::Tournament::TournamentLeagueArray{
            League("gold", 10, 0.05), League("silver", 30, 0.25), League("bronze", 60, 0.5)};
        return data;
    }
    static TournamentLeagueData League(const char* code, std::int32_t limit, double percent) {
        TournamentLeagueData league;
        league.Code = code;
        league.Limit = limit;
        league.PercentUsers = percent;
        return league;
    }
    // The notice carries no data, so the new tournament has to be in the proxy before it is sent.
    // Null stands for no active tournament.
    void Redraw(std::shared_ptr<TournamentData> data) {
        tournaments->active = std::move(data);
        facade->SendNotice(TournamentNoticeKey::TournamentsUpdated);
    }
    const std::vector<std::shared_ptr<TournamentPlayerPanelBehaviour>> Rows() const {
        return view->PlayerPanelBehaviours();
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        // A row that has no user yet is listed as "-", so a mismatch shows which row is empty.
        for (const auto& row : Rows()) ids.push_back(row->ExternalId.value_or("-"));
        return ids;
    }
    bool ContainerOn() const { return view->GetPlayersContainer()->IsActiveSelf(); }
    std::string TextOf(const std::string& part) const {
        return view->Part(part)->GetComponent<Platform::UI::Text>()->Content();
    }
    // A row's fade is read from its coloured background.
    static float AlphaOf(const TournamentPlayerPanelBehaviour& row) {
        return row.Object()->Find("ImgColored")->GetComponent<Platform::UI::Image>()->Alpha();
    }

    std::shared_ptr<TestSupport::FakeTournaments> tournaments =
        std::make_shared<TestSupport::FakeTournaments>();
    std::shared_ptr<Project::Users::ProjectAnotherPlayerProxy> others =
        std::make_shared<Project::Users::ProjectAnotherPlayerProxy>();
    std::shared_ptr<TournamentPanelBehaviour> view;
};

TEST_F(TournamentPanelTest, RegistrationNamesTheRowsAndStartsEmpty) {
    Open();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->ElementName(), "tournament_element_" + std::to_string(i));
        EXPECT_EQ(rows[i]->Object()->Parent(), view->GetPlayersContainer().get());
    }
    EXPECT_FALSE(ContainerOn());
    // Before the first redraw no part of the header may be visible, or the template's sample
    // content would show.
    const auto header = view->Header();
    EXPECT_FALSE(header.place || header.placeText || header.leagueNumber || header.rankTitle ||
                 header.rankValue || header.leagueTitle || header.leaguePercents || header.rankFrame ||
                 header.chest);
    EXPECT_TRUE(view->IdleAnimations()->IsRunning());
    EXPECT_EQ(view->Timer()->Digits(), "0000");
    EXPECT_TRUE(view->IsShown());

    // No tournament feature, no active tournament, no users: the container stays off.
    tournaments->active = Standings(5, 0);
    // The tournament exists in the fake, but the fake is not registered yet, so the notice finds
    // nothing to draw.
    facade->SendNotice(TournamentNoticeKey::TournamentsUpdated);
    EXPECT_FALSE(ContainerOn());
    UseTournaments();
    Redraw(nullptr);
    EXPECT_FALSE(ContainerOn());
    // Five users in the final redraw below are the first data that turn the container on.
    Redraw(Standings(0, -1));
    EXPECT_FALSE(ContainerOn());
    Redraw(Standings(5, 0));
    EXPECT_TRUE(ContainerOn());
}

TEST_F(TournamentPanelTest, TheWindowKeepsThePlayerInTheSecondRowUntilAnEndOfTheList) {
    UseTournaments();
    Open();
    struct Case {
        int users, at;
        std::vector<std::string> ids;
    };
    // Expected first index: one before the player, held between 0 and the count less five rows. Of
    // ten users, index 4 starts at 3; index 9 would start at 8 but is held at 5, which puts the
    // player last; index 0 stays at 0 and leaves the player first. Without the player the list
    // starts at its top.
    for (const Case& c :
         {Case{10, 0, {"me", "u1", "u2", "u3", "u4"}}, Case{10, 4, {"u3", "me", "u5", "u6", "u7"}},
          Case{10, 9, {"u5", "u6", "u7", "u8", "me"}}, Case{10, -1, {"u0", "u1", "u2", "u3", "u4"}}}) {
        SCOPED_TRACE(c.at);
        Redraw(Standings(c.users, c.at));
        EXPECT_EQ(Ids(), c.ids);
    }
}

TEST_F(TournamentPanelTest, AShortListFadesItsRowsInOneAfterAnotherAndTheRestOut) {
    UseTournaments();
    Open();
    Redraw(Standings(3, 0));
    const auto rows = Rows();
    // The rows in use are made transparent by the redraw itself, before a frame has passed.
    EXPECT_EQ(AlphaOf(*rows[0]), 0);
    Frames(1, 0.2);
    // 0.2, 0.15 and 0.1 s into their 0.3 s fades (in-out exponential).
    EXPECT_GT(AlphaOf(*rows[0]), AlphaOf(*rows[1]));
    EXPECT_GT(AlphaOf(*rows[1]), AlphaOf(*rows[2]));
    // Rows 3 and 4 have no user among the three and fade the other way, from full to clear.
    EXPECT_LT(AlphaOf(*rows[3]), 1);
    // Another 0.5 s makes 0.7 s in total, past the end of the last fade: row 2 starts 0.1 s late
    // and needs 0.3 s.
    Frames(5, 0.1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(AlphaOf(*rows[static_cast<std::size_t>(i)]), 1) << i;
    for (int i = 3; i < 5; ++i) {
        EXPECT_FLOAT_EQ(AlphaOf(*rows[static_cast<std::size_t>(i)]), 0) << i;
        // Unused rows are only transparent; their objects stay active.
        EXPECT_TRUE(rows[static_cast<std::size_t>(i)]->Object()->IsActiveSelf()) << i;
    }
}

TEST_F(TournamentPanelTest, TheHeaderShowsTheNextLeague) {
    UseTournaments();
    Open();
    struct Case {
        // The league shown is the one above the player's: bronze looks up to silver and its limit
        // 30. Gold has none above and shows itself, with 10. A league not in the list is treated
        // as below the last, so platinum shows bronze and 60.
        const char* name;
        const char* playerLeague;
        double percents;  // of the league shown
        const char* rank;
        bool number, percent;
    };
    // Leagues gold (0.05, limit 10), silver (0.25, 30), bronze (0.5, 60).
    for (const Case& c : {Case{"in the last", "bronze", 0.25, "30", false, true},
                          Case{"in the first", "gold", 0.05, "10", false, true},
                          Case{"unlisted", "platinum", 0.5, "60", false, true}}) {
        SCOPED_TRACE(c.name);
        // Index 2 keeps the player off the first place, whose header has a different form.
        Redraw(Standings(6, 2, c.playerLeague));
        const auto header = view->Header();
        EXPECT_TRUE(header.rankTitle && header.rankValue && header.rankFrame);
        EXPECT_FALSE(header.place || header.placeText);
        EXPECT_EQ(header.leagueNumber, c.number);
        EXPECT_EQ(header.leaguePercents, c.percent);
        EXPECT_EQ(TextOf("rankValue"), c.rank);
    }
    EXPECT_EQ(TextOf("leaguePercents"), "Top 50%");  // the last league's share, truncated
    // The percent share decides the title, the percent and the number.
    struct Share {
        double percent;
        bool title, number;
        const char* text;
    };
    for (const Share& s : {Share{0.05, true, false, "Top 5%"}, Share{0, true, true, "Top 0%"},
                           Share{1.0, false, false, nullptr}}) {
        SCOPED_TRACE(s.percent);
        // A silver player looks up to gold, the first entry, so changing that entry's share
        // changes what the header shows.
        auto data = Standings(6, 2, "silver");
        (*data->Leagues)[0].PercentUsers = s.percent;
        Redraw(data);
        // A share of 1 hides the title and the percentage, and a share of 0 adds the number to
        // both. The number is thus tied to the zero share, not to a missing title.
        const auto header = view->Header();
        EXPECT_EQ(header.leagueTitle, s.title);
        EXPECT_EQ(header.leaguePercents, s.title);
        EXPECT_EQ(header.leagueNumber, s.number);
        // Where the percentage is hidden its text is not checked, as it may still hold an earlier
        // one.
        if (s.text) {
            EXPECT_EQ(TextOf("leaguePercents"), s.text);
        }
    }
    // The leader sees their own name.
    Redraw(Standings(6, 0, "place1"));
    // First place in league "place1": the place and the name replace the rank and the league's
    // title, and the number reads 1.
    const auto header = view->Header();
    EXPECT_TRUE(header.place && header.placeText && header.leagueNumber);
    EXPECT_FALSE(header.rankTitle || header.leagueTitle);
    EXPECT_EQ(TextOf("placeText"), "Ada");
    EXPECT_EQ(TextOf("leagueNumber"), "1");
    EXPECT_TRUE(header.chest);
    // A league without a header entry: no chest, no pictures.
    view->ChangeChestAndHeaderBackground("diamond");
    EXPECT_FALSE(view->Header().chest);
    // The background is made clear and the place picture is emptied, so nothing of the previous
    // league remains visible.
    EXPECT_EQ(view->Part("background")->GetComponent<Platform::UI::Image>()->GetColor().a, 0);
    EXPECT_EQ(view->Part("place")->GetComponent<Platform::UI::Image>()->Sprite(), "");
}

TEST_F(TournamentPanelTest, RowsShowRankColoursAndTheNamesTheProgramKnows) {
    UseTournaments();
    // Known by name before the first draw. "u2" is left out on purpose to get the "Guest" name.
    AddOther("u1", "Bea");
    Open();
    auto data = Standings(3, 0);
    (*data->Users)[2].LeagueCode = "silver";
    Redraw(data);
    const auto rows = Rows();
    EXPECT_EQ(rows[0]->Rank()->Content(), "#1");
    EXPECT_EQ(rows[0]->Nickname()->Content(), "Ada");
    EXPECT_TRUE(rows[0]->GoldFrame()->Object()->IsActiveSelf());
    EXPECT_EQ(rows[1]->Nickname()->Content(), "Bea");
    // Both rows are in the gold league, so the frame does not follow the league's name.
    EXPECT_FALSE(rows[1]->GoldFrame()->Object()->IsActiveSelf());
    EXPECT_EQ(rows[2]->Nickname()->Content(), "Guest");  // never the row's own nickname
    EXPECT_EQ(rows[2]->Rating()->Content(), "998");
    EXPECT_EQ(rows[2]->Name, "silver");
    // The expected colours come from the league's own config, so the test checks the pairing and
    // not particular values.
    const auto silver = League::Silver().PanelColor().Color();
    EXPECT_FLOAT_EQ(rows[2]->Colored()->GetColor().r, silver.r);
    EXPECT_FLOAT_EQ(rows[2]->Rank()->GetColor().g, League::Silver().RankTextColor().Color().g);

    // A first-name change renames that row only.
    facade->SendNotice(
        Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged,
        Engine::Users::PlayerNotice<Engine::Users::OptionalText>(std::string("Bee"), std::string("u1")));
    // The player's own name travels on a different key from the names of others; both notices
    // carry the id that picks the row.
    facade->SendNotice(
        Engine::Users::PlayerNoticeKey::FirstNameChanged,
        Engine::Users::PlayerNotice<Engine::Users::OptionalText>(std::string("Ann"), std::string("me")));
    EXPECT_EQ(rows[0]->Nickname()->Content(), "Ann");
    EXPECT_EQ(rows[1]->Nickname()->Content(), "Bee");
    EXPECT_EQ(rows[2]->Nickname()->Content(), "Guest");
}

// White text does not read on the light panels: a row's name and rating take the text colour its
// league pairs with the panel, as its rank does.
TEST_F(TournamentPanelTest, NamesAndRatingsAreDarkOnTheLightPanelsAndWhiteOnTheDarkOnes) {
    UseTournaments();
    Open();
    const Platform::Color brown{57 / 255.0f, 32 / 255.0f, 16 / 255.0f, 1}, white{1, 1, 1, 1};
    const std::pair<const char*, Platform::Color> cases[] = {
        {"platinum", brown}, {"silver", brown}, {"gold", brown}, {"place3", white}};
    auto data = Standings(4, 0);
    // Gives the four rows a league apiece in the order of the table, so row i is checked against
    // entry i.
    for (std::size_t i = 0; i < 4; ++i) (*data->Users)[i].LeagueCode = std::string(cases[i].first);
    Redraw(data);
    const auto rows = Rows();
    for (std::size_t i = 0; i < 4; ++i) {
        // Rank, nickname and rating have to share one colour; alpha is left out of the comparison.
        for (const auto& text : {rows[i]->Rank(), rows[i]->Nickname(), rows[i]->Rating()}) {
            const auto color = text->GetColor();
            EXPECT_NEAR(color.r, cases[i].second.r, 1e-6) << cases[i].first;
            EXPECT_NEAR(color.g, cases[i].second.g, 1e-6) << cases[i].first;
            EXPECT_NEAR(color.b, cases[i].second.b, 1e-6) << cases[i].first;
        }
    }
}

TEST_F(TournamentPanelTest, UnknownLeaguesTakeTheOtherColoursAndNoLeaguesHideTheHeaderWithOneWarningEach) {
    UseTournaments();
    Open();
    auto data = Standings(3, 0, "diamond");
    data->Leagues.reset();
    // The same data twice: three rows meet the unknown league in both draws, six times in all, and
    // the missing leagues are met twice, yet the log may hold one line for each.
    Redraw(data);
    Redraw(data);
    const auto rows = Rows();
    EXPECT_EQ(rows[1]->Name, "diamond");
    // An unknown code still names the row, while its colours fall back to the shared set for other
    // leagues.
    EXPECT_FLOAT_EQ(rows[1]->Colored()->GetColor().r, League::Other().PanelColor().Color().r);
    const auto header = view->Header();
    EXPECT_FALSE(header.rankTitle || header.leagueTitle || header.place || header.chest);
    EXPECT_EQ(TestSupport::CountLines(Lines(), "unknown league diamond", "W"), 1u);
    EXPECT_EQ(TestSupport::CountLines(Lines(), "has no leagues", "W"), 1u);
}

TEST_F(TournamentPanelTest, TheTimerShowsHoursAndMinutesOrMinutesAndSeconds) {
    Open();
    // Four digits: hours and minutes from an hour up, minutes and seconds below it. In the last
    // case 26 hours are 1 day and 2 hours, and the day is dropped, which gives "0210".
    for (const auto& [left, digits] : std::vector<std::pair<TimeSpan, std::string>>{
             {TimeSpan(1, 5, 0), "0105"}, {TimeSpan(0, 59, 30), "5930"}, {TimeSpan(26, 10, 0), "0210"}}) {
        facade->SendNotice(TournamentNoticeKey::UpdateTournamentTimer, left);
        EXPECT_EQ(view->Timer()->Digits(), digits);
    }
}

TEST_F(TournamentPanelTest, TheChestOpensThePatternsRewardsAndRemovalDestroysTheRows) {
    UseTournaments();
    Open();
    // The chest needs a league with a header entry to be shown, and "place1" has one.
    Redraw(Standings(6, 0, "place1"));
    view->Part("chest")->GetComponent<Platform::UI::Button>()->Click();
    EXPECT_EQ(Clicks(), 1u);
    ASSERT_EQ(TabPopups().size(), 1u);
    EXPECT_EQ(TabPopups()[0].Config, &Project::UI::TabbedPopupConfig::Patterns());
    // The popup is opened at a given tab, so it arrives on the tab notice and not among the plain
    // popups.
    EXPECT_EQ(TabPopups()[0].TabName, "2");
    // Watched weakly: the rows' objects and the idle player go with the view.
    std::vector<std::weak_ptr<Platform::SceneObject>> rows;
    for (const auto& row : Rows()) rows.push_back(row->Object()->shared_from_this());
    const std::weak_ptr<Platform::Component> idle = view->IdleAnimations()->shared_from_this();
    Hide(Config());
    Frames(5);
    // Something may still hold a row's object after the removal; it passes as long as the scene
    // has destroyed it.
    for (const auto& row : rows) EXPECT_TRUE(row.expired() || !row.lock()->IsAlive());
    // The fixture's `view` still holds the panel's behaviour, so the idle player may outlast the
    // removal. It must then have stopped; if it is gone, the cast gives null and the check passes.
    const auto stillIdle = std::static_pointer_cast<Project::UI::IdleAnimationsBehaviour>(idle.lock());
    EXPECT_FALSE(stillIdle && stillIdle->IsRunning());
}

}  // namespace
