// The profile's main tab: its four commands over the real player proxy, level catalogue and
// server clock, and the tab inside the profile shell (progress, placements, history rows and
// their hall pictures).
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/ServerTime/Impl/Model/SyncronizedServerTimeService.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/API/UserData.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTabCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTab.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>

#include <cmath>

namespace ProfileMainTabTest {

using namespace ProjectUITest;
using Engine::Users::PlayerNotice;
using Engine::Users::PlayerNoticeKey;
using Project::UI::ProfileHistoryElementBehaviour;
using Project::UI::ProfileMainTabBehaviour;
using Project::UI::ProfileNoticeKey;
using Project::UI::ProfilePlacements;
using Project::UI::ProfileTabConfig;
using Project::UI::ProfileUpdateHistoryData;
using Project::UI::RatingNotice;
using Project::Users::ProjectPlayerTournamentHistory;
using ::testing::ElementsAre;

const char* const kPlacesRequest = "TournamentsUsersPlacesRequest";
const char* const kPlacesResponse = "TournamentsUsersPlacesResponse";

// A null `award` leaves Award unset, while other text has to parse to a JSON object because
// as_object is taken from the result. The league is stored as given, so a test can also pass one
// that has no placement, such as "other".
ProjectPlayerTournamentHistory Past(std::string league, Platform::DateTime end, const char* award) {
    ProjectPlayerTournamentHistory entry;
    entry.League = std::move(league);
    entry.DateEnd = end;
    if (award) entry.Award = std::make_shared<const boost::json::object>(boost::json::parse(award).as_object());
    return entry;
}

// The player, the level list and the server clock are real proxies registered before the popup
// opens; tests steer the tab by changing them or by sending the notices it listens to. The helpers
// look the tab's objects up afresh on each call, so they also see rows that a later reply has put
// in.
class MainTabWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        levels = std::make_shared<Engine::Levels::LevelListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Levels::LevelListProxy>(), levels);
        // Rating 363 in level 3 lies (363 - 250) / (500 - 250) = 0.452 of the way up, the number
        // behind the 46% and the line width checked below. Level 99 starts with equal limits, so
        // it has no range to divide by.
        AddLevel(3, 250, 500);
        AddLevel(99, 0, 0);
        clock = std::make_shared<Engine::ServerTime::SyncronizedServerTimeService>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>(), clock);
        clock->SetDate(1'700'000'000, 0);
        // History entries are dated relative to this moment of the set clock, which keeps the
        // expected day counts independent of the machine's date.
        now = clock->ServerDateTimeUTC();
        // Sources are keyed by the address of the config, so the history row's template has to go
        // in under this very object.
        provider->sources[&Project::Assets::ProfileAssetConfig::ProfileHistoryElement()] =
            Platform::UI::TemplateRegistry::Shared().Find(PathOf(Project::Assets::ProfileAssetConfig::ProfileHistoryElement()));
        player->SetFirstName(std::string("Ada"));
        player->SetLevel(3);
        player->SetRating(363);
        player->SetBingoCount(12);
        player->SetBoughtCardsCount(40);
    }
    // A second call with the same id replaces the limits, which is how a test gives level 99 a
    // range later on.
    void AddLevel(int id, int low, int high) {
        Engine::Levels::LevelData level;
        level.Id = id;
        level.RatingLowerLimit = low;
        level.RatingUpperLimit = high;
        levels->SetData(id, level);
    }
    // Places and history go in as one new info, so a call with a history alone also puts the
    // places back to their defaults.
    void SetHistory(std::vector<ProjectPlayerTournamentHistory> history, Project::Users::ProjectPlayerTournamentPlaces places = {}) {
        Project::Users::ProjectPlayerTournamentInfo info;
        info.Places = places;
        info.History = std::make_shared<std::vector<ProjectPlayerTournamentHistory>>(std::move(history));
        player->SetTournamentInfo(info);
    }

    const Engine::UI::PopupConfigBase* Profile() const { return TabbedPopupConfig::Profile().AsPopup(); }
    void Open() {
        facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Profile(), "Main"});
        Frames(20);
    }
    // Gives null while the profile is not open. Children that are no longer alive are passed over,
    // so a closed profile still listed in the container is not mistaken for the open one.
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        for (const auto& child : Profile()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Profile") return child->Find("Content/ProfileMainTab/" + path);
        return nullptr;
    }
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    // Part("") asks for a path that ends in a slash; if that finds nothing, the tab is looked up
    // again without the slash. The raw pointer does not keep the tab alive, so use it only while
    // the popup is open.
    ProfileMainTabBehaviour* Tab() const {
        auto root = Part("");
        if (!root) {
            for (const auto& child : Profile()->Layer()->Container()->Children())
                if (child->IsAlive() && child->Name() == "Profile") root = child->Find("Content/ProfileMainTab");
        }
        return root ? root->GetComponent<ProfileMainTabBehaviour>().get() : nullptr;
    }
    // Rows come in the order of the content's children. Dead or inactive ones are left out, so the
    // size is the number of rows on show and not of all objects ever made.
    std::vector<std::shared_ptr<ProfileHistoryElementBehaviour>> Rows() const {
        std::vector<std::shared_ptr<ProfileHistoryElementBehaviour>> rows;
        if (auto content = Part("History/Viewport/Content"))
            for (const auto& child : content->Children())
                if (child->IsAlive() && child->IsActiveSelf())
                    if (auto row = child->GetComponent<ProfileHistoryElementBehaviour>()) rows.push_back(row);
        return rows;
    }
    static std::string RowText(const std::shared_ptr<ProfileHistoryElementBehaviour>& row, const std::string& path) {
        auto part = row->Object()->Find(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    // Looks at the object's own active flag, not its parents', and gives false for a missing part
    // as well as for a hidden one.
    static bool RowShows(const std::shared_ptr<ProfileHistoryElementBehaviour>& row, const std::string& path) {
        auto part = row->Object()->Find(path);
        return part && part->IsActiveSelf();
    }
    // Dereferences the line without a check, so the popup has to be open.
    float LineWidth() const { return Platform::UI::RectOf(*Part("ProgressFrame/ProgressLine"))->Size().x; }
    // The body holds no places at all: what the tab then shows comes from the tournament info set
    // on the player through SetHistory. The reply is only the signal to show it.
    void PlacesReply() {
        Engine::Http::HttpResponsePtr reply = Engine::Http::HttpResponse::FromReply(R"({"places": {}})", 200, false);
        facade->SendNotice(Quillon::NoticeKey(std::string(kPlacesResponse)), reply);
        Frames(2);
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Engine::Levels::LevelListProxy> levels;
    std::shared_ptr<Engine::ServerTime::SyncronizedServerTimeService> clock;
    Platform::DateTime now;
};

// ---- the commands ----

TEST_F(MainTabWorld, ProgressCommandReadsTheLevelsLimitsAndAMissingLevelGivesZeroLimits) {
    // The popup stays closed in this test, so the command is bound by hand, and the spy is bound
    // before the first notice so that it catches both answers.
    spy.Bind<RatingNotice>(*facade, ProfileNoticeKey::UserProgressUpdated);
    facade->BindCommand<Project::UI::ProfileUpdateUserProgressCommand>(ProfileNoticeKey::UpdateUserProgress);
    facade->SendNotice(ProfileNoticeKey::UpdateUserProgress);
    // Level 7 was never added to the list; the command still answers, with the rating and 0 for
    // both limits.
    player->SetLevel(7);
    facade->SendNotice(ProfileNoticeKey::UpdateUserProgress);
    EXPECT_THAT(spy.On<RatingNotice>(ProfileNoticeKey::UserProgressUpdated),
                ElementsAre(RatingNotice{363, 250, 500}, RatingNotice{363, 0, 0}));
}

TEST_F(MainTabWorld, PlacementsComeInTheTabsOrderWithoutTheCount) {
    // Each place has a different number, so two swapped leagues would show up. The eighth, 99,
    // must not appear in the result.
    Project::Users::ProjectPlayerTournamentPlaces places{1, 2, 3, 4, 5, 6, 7, 99};
    std::vector<std::pair<std::string, std::int32_t>> seen;
    for (const auto& [name, count] : Project::UI::ProfileUpdatePlacementsCommand::Placements(places))
        seen.emplace_back(name, count);
    EXPECT_THAT(seen, ElementsAre(std::pair<std::string, std::int32_t>{"platinum", 1}, std::pair<std::string, std::int32_t>{"gold", 2},
                                  std::pair<std::string, std::int32_t>{"silver", 3}, std::pair<std::string, std::int32_t>{"bronze", 4},
                                  std::pair<std::string, std::int32_t>{"place1", 5}, std::pair<std::string, std::int32_t>{"place2", 6},
                                  std::pair<std::string, std::int32_t>{"place3", 7}));
}

TEST_F(MainTabWorld, HistoryRowsCountDaysAgainstTheServerClockTiesToEven) {
    // `expected` reads league, credits, boosters, days. The days are a double so that a case can
    // end in the middle of a day.
    struct Case {
        double daysAgo;
        const char* award;
        ProfileUpdateHistoryData expected;
    };
    // 2.5 and 3.5 days are exact ties and go to the even neighbours 2 and 4, where plain rounding
    // up would give 3 and 4. A missing award or key counts as 0, and a number written as a string,
    // "3", is still read as 3.
    const Case cases[] = {
        {14, R"({"credits": 250, "boosters": 2})", {"gold", 250, 2, 14}},
        {2.5, R"({"credits": 5})", {"gold", 5, 0, 2}},
        {3.5, nullptr, {"gold", 0, 0, 4}},
        {-1.2, R"({"boosters": "3"})", {"gold", 0, 3, -1}},
        {1, R"({"credits": [1]})", {"gold", 0, 0, 1}},  // does not convert: 0
    };
    // The days are negated to put the end before `now`, so -1.2 becomes an end 1.2 days ahead and
    // counts as -1 rather than being cut to 0.
    for (const Case& c : cases)
        EXPECT_EQ(Project::UI::ProfileUpdateHistoryCommand::Row(Past("gold", now.AddDays(-c.daysAgo), c.award), now),
                  c.expected)
            << c.daysAgo;
}

TEST_F(MainTabWorld, HistoryCommandKeepsTheOrderAndAnswersAnEmptyListWithoutHistory) {
    spy.Bind<std::vector<ProfileUpdateHistoryData>>(*facade, ProfileNoticeKey::HistoryUpdated);
    facade->BindCommand<Project::UI::ProfileUpdateHistoryCommand>(ProfileNoticeKey::UpdateHistory);
    // Sent before any history is set: the command must answer with an empty list and not stay
    // silent, which is why two replies are expected below.
    facade->SendNotice(ProfileNoticeKey::UpdateHistory);
    SetHistory({Past("place1", now.AddDays(-10), nullptr), Past("other", now.AddDays(-20), nullptr)});
    facade->SendNotice(ProfileNoticeKey::UpdateHistory);
    const auto replies = spy.On<std::vector<ProfileUpdateHistoryData>>(ProfileNoticeKey::HistoryUpdated);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[0].empty());
    EXPECT_THAT(replies[1], ElementsAre(ProfileUpdateHistoryData{"place1", 0, 0, 10}, ProfileUpdateHistoryData{"other", 0, 0, 20}));
}

// ---- the tab ----

TEST_F(MainTabWorld, RegistersAsksForThePlayerTheProgressAndThePlacesInThatOrder) {
    // The spies have to be bound before Open, because the requests go out while the popup opens.
    spy.BindSimple(*facade, ProfileNoticeKey::UpdatePlayer);
    spy.BindSimple(*facade, ProfileNoticeKey::UpdateUserProgress);
    spy.BindSimple(*facade, Quillon::NoticeKey(std::string(kPlacesRequest)));
    Open();
    ASSERT_TRUE(IsShown(ProfileTabConfig::ProfileMainTab()));
    EXPECT_THAT(spy.Keys(), ::testing::IsSupersetOf({std::string("ProfileNoticeKey.UpdatePlayer")}));
    // Other keys the spy may hold are filtered out, so the check is about the relative order of
    // these three alone.
    std::vector<std::string> asked;
    for (const auto& key : spy.Keys())
        if (key == "ProfileNoticeKey.UpdatePlayer" || key == "ProfileNoticeKey.UpdateUserProgress" || key == kPlacesRequest)
            asked.push_back(key);
    EXPECT_THAT(asked, ElementsAre("ProfileNoticeKey.UpdatePlayer", "ProfileNoticeKey.UpdateUserProgress", kPlacesRequest));
    EXPECT_EQ(TextOf("TxtUserName"), "Ada");
    EXPECT_EQ(TextOf("TxtUserLevel"), "3");
    EXPECT_EQ(TextOf("TxtBingoCount"), "12");
    EXPECT_EQ(TextOf("TxtCardsCount"), "40");
    // The share 0.452 is 45.2%, and the text rounds up.
    EXPECT_EQ(TextOf("ProgressFrame/TxtUserProgress"), "46%");
}

TEST_F(MainTabWorld, ProgressLineIsTheFlooredShareOfTheWidthReadOnceAndStaysInsideItsFrame) {
    Open();
    auto* tab = Tab();
    ASSERT_TRUE(tab);
    // The width of the full line as the tab remembers it, the base for each ratio below.
    const float full = tab->DefaultWidth();
    ASSERT_GT(full, 0);
    // The line rounds down where the text rounds up: with a full width of 200 it would be 90 (from
    // 90.4) beside a text of 46%. The floored value is a whole number, so comparing floats for
    // equality is exact here.
    EXPECT_EQ(LineWidth(), std::floor(0.452 * full));
    struct Case {
        int current, min, max;
        const char* text;
        double ratio;
    };
    // Unclamped, 900 would give (900 - 250) / 250 = 2.6 and 100 would give -0.6; both have to end
    // at the edges of the frame. At 499 the text already says 100% while the line stops at 0.996
    // of the width.
    const Case cases[] = {
        {250, 250, 500, "0%", 0},       // at the lower limit: empty
        {0, 0, 0, "0%", 0},             // equal limits: no ratio, empty rather than NaN
        {900, 250, 500, "100%", 1},     // a stale rating stays inside the frame
        {100, 250, 500, "0%", 0},
        {499, 250, 500, "100%", 0.996}, // the ceiling of 99.6
    };
    for (const Case& c : cases) {
        tab->SetUserLevelProgress(c.current, c.min, c.max);
        EXPECT_EQ(TextOf("ProgressFrame/TxtUserProgress"), c.text) << c.current;
        EXPECT_EQ(LineWidth(), std::floor(c.ratio * full)) << c.current;
        // If the tab took the width again from the line it had just set, the first case would
        // leave it at 0 and later lines would be scaled from that.
        EXPECT_EQ(tab->DefaultWidth(), full) << "read once";
    }
}

TEST_F(MainTabWorld, PlayerNoticesWhileOpenSetTheNameAndLevelAndRecomputeTheProgress) {
    Open();
    // The notice is sent by hand and the proxy still holds "Ada", so the name shown must come from
    // the notice itself.
    facade->SendNotice(PlayerNoticeKey::FirstNameChanged, PlayerNotice<Engine::Users::OptionalText>(std::string("Bea"), std::nullopt));
    EXPECT_EQ(TextOf("TxtUserName"), "Bea");
    player->SetLevel(99);  // a level without a range; the proxy sends LevelChanged
    EXPECT_EQ(TextOf("TxtUserLevel"), "99");
    EXPECT_EQ(TextOf("ProgressFrame/TxtUserProgress"), "0%");
    // Replaces the equal limits with 0 to 1000, so the next recomputation has a range to work
    // with.
    AddLevel(99, 0, 1000);
    spy.BindSimple(*facade, ProfileNoticeKey::UpdateUserProgress);
    spy.Clear();
    // The notice carries 1 while the proxy keeps 363. The 37% below is 363 / 1000 = 36.3% rounded
    // up, so the progress is computed from the proxy and not from the value in the notice.
    facade->SendNotice(PlayerNoticeKey::RatingChanged, PlayerNotice<std::int32_t>(1, std::nullopt));
    // Kept in a local so that begin and end below belong to the same vector.
    const auto keys = spy.Keys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "ProfileNoticeKey.UpdateUserProgress"), 1);
    EXPECT_EQ(TextOf("TxtUserLevel"), "99") << "a rating change only asks for the progress";
    EXPECT_EQ(TextOf("ProgressFrame/TxtUserProgress"), "37%");
}

TEST_F(MainTabWorld, PlacesReplyShowsPlacementsAndHistoryAndASecondReplyReplacesTheRows) {
    // The second argument sets one gold and one place1, so these two amounts become "1" below and
    // the other five "0".
    SetHistory({Past("gold", now.AddDays(-14), R"({"credits": 250, "boosters": 2})"),
                Past("place1", now.AddDays(-10), nullptr), Past("other", now.AddDays(-20), R"({"credits": 0})")},
               {0, 1, 0, 0, 1, 0, 0, 2});
    Open();
    EXPECT_TRUE(Rows().empty()) << "nothing before the reply";
    // The text before the reply depends on the template. If it is already "1", the reply cannot
    // change it, and the next check then only asks that the part exists.
    const std::string goldBefore = TextOf("Placements/gold/TxtAmount");
    PlacesReply();
    EXPECT_NE(TextOf("Placements/gold/TxtAmount"), goldBefore == "1" ? "<none>" : goldBefore);
    for (const char* name : {"platinum", "silver", "bronze", "place2", "place3"})
        EXPECT_EQ(TextOf(std::string("Placements/") + name + "/TxtAmount"), "0") << name;
    EXPECT_EQ(TextOf("Placements/gold/TxtAmount"), "1");
    EXPECT_EQ(TextOf("Placements/place1/TxtAmount"), "1");

    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // 14 days pick picture 4, 10 days picture 10 and 20 days picture 0; the order is that of the
    // history, not sorted by date.
    EXPECT_EQ(rows[0]->TourneyIndex, 4);
    EXPECT_EQ(rows[1]->TourneyIndex, 10);
    EXPECT_EQ(rows[2]->TourneyIndex, 0);
    // gold: its icon, no digit, the reward; place1: the digit, no reward; other: the no-place object.
    EXPECT_TRUE(RowShows(rows[0], "IconLeague"));
    EXPECT_FALSE(RowShows(rows[0], "IconLeague/TxtPlace"));
    EXPECT_TRUE(RowShows(rows[0], "Reward"));
    EXPECT_THAT(RowText(rows[0], "Reward/TxtReward"), ::testing::AllOf(::testing::HasSubstr("250"), ::testing::HasSubstr("2")));
    EXPECT_THAT(RowText(rows[0], "TxtEnded"), ::testing::HasSubstr("14"));
    EXPECT_EQ(RowText(rows[1], "IconLeague/TxtPlace"), "1");
    EXPECT_FALSE(RowShows(rows[1], "Reward"));
    EXPECT_FALSE(RowShows(rows[2], "IconLeague"));
    EXPECT_TRUE(RowShows(rows[2], "NoPlace"));
    // This entry does have an award, but one of 0 credits, which shows no reward just like a
    // missing award.
    EXPECT_FALSE(RowShows(rows[2], "Reward"));
    EXPECT_THAT(RowText(rows[2], "TxtEnded"), ::testing::HasSubstr("20"));

    // A late reply of an earlier request: the rows are replaced, never doubled.
    PlacesReply();
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(MainTabWorld, AnArrivingHallPictureShowsInEveryRowOfItsIndexThenHidesTheNoParticipationText) {
    // 14 and 24 days share picture 4, while 3 days does not, so one arriving picture has to fill
    // exactly two of the three rows.
    SetHistory({Past("gold", now.AddDays(-14), nullptr), Past("silver", now.AddDays(-24), nullptr),
                Past("bronze", now.AddDays(-3), nullptr)});
    Open();
    // Remembered instead of assumed, because the starting state is the template's; the reply alone
    // must not change it.
    const bool noParticipationBefore = Part("TxtNoParticipation")->IsActiveSelf();
    PlacesReply();
    EXPECT_EQ(Part("TxtNoParticipation")->IsActiveSelf(), noParticipationBefore) << "no picture yet";
    auto* hall = Project::Assets::HallAssetConfig::GetListHistory()[4];
    auto picture = std::make_shared<Platform::Scene::Texture2D>(2, 2);
    // Stands in for the loader's answer: the notice goes out under the config's own completion key
    // and carries both the config and the texture.
    facade->SendNotice(Quillon::NoticeKey(hall->CompletedNoticeKey()), Engine::Assets::AssetResponseNotice{hall, picture});
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(RowShows(rows[0], "TourneyPicture"));
    EXPECT_TRUE(RowShows(rows[1], "TourneyPicture"));
    EXPECT_FALSE(RowShows(rows[2], "TourneyPicture"));
    // The row must show this very texture object, so the pointers are compared and the 2 by 2 size
    // does not matter.
    EXPECT_EQ(rows[0]->Object()->Find("TourneyPicture")->GetComponent<Platform::UI::RawImage>()->Texture(), picture);
    EXPECT_FALSE(Part("TxtNoParticipation")->IsActiveSelf());
}

TEST(ProfileMainTabPictures, DaysPickTheHallPictureOfTheirDay) {
    // In these cases 10 days keep their own number, while beyond 10 only the last digit counts: 11
    // gives 1, 20 gives 0, 25 gives 5. An end in the future, -3, falls back to 0 and not to a
    // negative index.
    const std::pair<int, int> cases[] = {{14, 4}, {10, 10}, {11, 1}, {20, 0}, {25, 5}, {-3, 0}, {0, 0}};
    for (const auto& [days, picture] : cases)
        EXPECT_EQ(Project::UI::ProfileMainTabMediator::PictureIndex(days), picture) << days;
}

}  // namespace ProfileMainTabTest
