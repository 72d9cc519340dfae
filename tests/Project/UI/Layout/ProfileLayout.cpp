// The layout test's Profile cases (PopupLayouts.h): the profile at its tabs: the main one, the
// friends, the achievements and the collections album.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Time/DateTime.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Achievements/API/AchievementListProxy.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <boost/json.hpp>

#include <array>
#include <tuple>

namespace LayoutTest {
namespace {

// The profile's main tab with a long name and three past tournaments; the places request is
// answered at once, so the history rows show.
class AnswerProfilePlacesAtOnce final : public Quillon::Patterns::SimpleCommand {
public:
    // The reply's body is an empty object, so it brings no places of its own: those in the
    // player's tournament info are set by ShowProfileMain before the popup opens.
    void Execute() override {
        Engine::Http::HttpResponsePtr reply = Engine::Http::HttpResponse::FromReply("{}", 200, false);
        SendNotice(Quillon::NoticeKey(std::string("TournamentsUsersPlacesResponse")), reply);
    }
};
void ShowProfileMain(Quillon::Patterns::Facade& f) {
    HoldFriends(f);
    // HoldFriends registers the concrete player under the interface's key, so the lookup uses that
    // key while asking for the project's type, whose setters are needed below.
    auto player = f.RetrieveProxy<Project::Users::ProjectPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    player->SetFirstName(std::string("Bartholomew-Maximilian"));
    player->SetBingoCount(1234);
    player->SetBoughtCardsCount(56789);
    Project::Users::ProjectPlayerTournamentInfo info;
    info.Places = {3, 14, 2, 7, 1, 0, 5, 32};
    info.History = std::make_shared<std::vector<Project::Users::ProjectPlayerTournamentHistory>>();
    const auto now = Platform::DateTime::UtcNow();
    // The rows are deliberately uneven: 14, 10 and 20 days back, so not in date order, and the
    // last one has an empty award.
    for (const auto& [league, days, award] : {std::tuple{"gold", 14, R"({"credits": 250, "boosters": 2})"},
                                              std::tuple{"place1", 10, R"({"credits": 1000, "boosters": 10})"},
                                              std::tuple{"other", 20, "{}"}}) {
        Project::Users::ProjectPlayerTournamentHistory entry;
        entry.League = std::string(league);
        // Counted back from the present, so the entries keep the same age whatever day the test
        // runs.
        entry.DateEnd = now.AddDays(-days);
        // The text must hold a JSON object, as as_object throws on anything else. The shared
        // object owns its content and outlives the parsed value.
        entry.Award = std::make_shared<const boost::json::object>(boost::json::parse(award).as_object());
        info.History->push_back(entry);
    }
    player->SetTournamentInfo(info);
    // Bound before the popup is shown, so a request sent while it opens already finds its answer.
    // The key's text must match the sender's exactly.
    f.BindCommand<AnswerProfilePlacesAtOnce>(Quillon::NoticeKey(std::string("TournamentsUsersPlacesRequest")));
    f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Main"});
}

// The profile's achievements tab over the served catalogue's shape: bingo at silver with its
// claim button, level done to gold (the completed mark), days at bronze with a booster reward.
void ShowProfileAchievements(Quillon::Patterns::Facade& f) {
    HoldFriends(f);
    const auto key = Quillon::TypeKey::Of<Project::Achievements::AchievementListProxy>();
    // An existing catalogue is reused, and the grades below are then set in it under their codes.
    if (!f.HasProxy(key)) f.RegisterProxy(key, std::make_shared<Project::Achievements::AchievementListProxy>());
    auto catalogue = f.RetrieveProxy<Project::Achievements::AchievementListProxy>(key);
    std::int32_t id = 0;
    // The ids run on across the groups: bingo has 1 to 3, level 4 to 6 and days 7 to 9. The
    // player's records further down refer to these numbers, so a new group belongs at the end.
    for (const auto& [group, field, values] :
         {std::tuple{"bingo", "winBingo", std::array{1, 10, 50}}, std::tuple{"level", "reachLevel", std::array{2, 5, 10}},
          std::tuple{"days", "consecutiveDays", std::array{2, 7, 30}}})
        for (int tier = 0; tier < 3; ++tier) {
            Project::Achievements::AchievementData grade;
            grade.Id = ++id;
            // Joins group and tier, as in "bingo_bronze" for id 1 and "days_gold" for id 9; this
            // code is also the key the grade is stored under.
            grade.Code = std::string(group) + "_" + std::array{"bronze", "silver", "gold"}[tier];
            grade.Field = std::string(field);
            grade.Cond = std::string(">=");
            grade.Value = values[tier];
            grade.Enabled = true;
            // Id 7 is the bronze grade of days, the one grade whose award has boosters beside the
            // credits.
            grade.Award = std::make_shared<const boost::json::object>(
                boost::json::parse(id == 7 ? R"({"credits": 10, "boosters": 2})" : R"({"credits": 100})").as_object());
            catalogue->SetData(*grade.Code, grade);
        }
    auto player = f.RetrieveProxy<Project::Users::ProjectPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    auto records = std::make_shared<Project::Users::AchievementArray>();
    // Id 2, the silver bingo grade, is completed but not awarded, which leaves its reward to
    // claim. All three level grades are completed and awarded; ids 3, 7, 8 and 9 have no record.
    for (const auto& [rid, completed, awarded] : {std::tuple{1, true, true}, std::tuple{2, true, false}, std::tuple{4, true, true},
                                                  std::tuple{5, true, true}, std::tuple{6, true, true}}) {
        Project::Users::ProjectPlayerAchievementData record;
        record.Id = rid;
        record.Completed = completed;
        record.Awarded = awarded;
        records->push_back(record);
    }
    player->SetAchievements(records);
    // Keyed by the grades' Field and chosen to agree with the records: 12 wins pass the bingo
    // values 1 and 10 but not 50, level 12 passes 2, 5 and 10, and one day is short of the first
    // value, 2.
    auto counters = std::make_shared<Project::Users::AchievementCounterMap>();
    (*counters)["winBingo"].Counter = 12;
    (*counters)["reachLevel"].Counter = 12;
    (*counters)["consecutiveDays"].Counter = 1;
    player->SetAchievementsCounters(counters);
    f.SendNotice(UINoticeKey::ShowPopupAtTab,
                 Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Achievements"});
}

// The profile's collections album at its first spread: the active episode on the title page and
// nine episodes on the right, the collections feature's two answers given at once.
class AnswerAlbumEpisodeAtOnce final
    : public Quillon::Patterns::CustomCommand<Project::Collections::CollectionEpisodeProgressNotice> {
public:
    void Execute(const Project::Collections::CollectionEpisodeProgressNotice& query) override {
        // Compares addresses, so only a query carrying the album tab's own config object is
        // answered; the command stays bound for later cases, whose queries may carry another.
        if (query.Config != &Project::UI::ProfileTabConfig::ProfileCollectionsTab()) return;
        // The time is 90000 seconds ahead, which is 25 hours. The mask 0b11111 has five bits set
        // to go with the 5 of 24 after it, so change the two together. The query's config goes
        // back with the answer.
        SendNotice(Project::Collections::ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived,
                   Project::Collections::CollectionEpisodeProgressResultNotice(
                       "meadow_episode1", Engine::Utils::TimeUtil::TotalSeconds(Platform::DateTime::UtcNow()) + 90000, 1000,
                       2, false, false, 0b11111, 5, 24, nullptr, query.Config));
    }
};
// Makes up a page for whatever offset and count are asked, so the album's page size is not fixed
// here.
class AnswerAlbumPageAtOnce final : public Quillon::Patterns::CustomCommand<Project::GameUI::OffsetNotice> {
public:
    void Execute(const Project::GameUI::OffsetNotice& page) override {
        Project::Collections::CollectionEpisodeSegmentResultNotice result;
        result.Offset = page.Offset;
        result.Count = page.Count;
        // There is a next page at every offset, while a previous one exists only past offset 0.
        result.HasNext = true;
        result.HasPrevious = page.Offset > 0;
        // Names count from one: offset 0 with count 9 gives meadow_episode1 to meadow_episode9,
        // and offset 9 starts at meadow_episode10. The two flags mark the page's first and second
        // entries, whatever the offset.
        for (int i = 0; i < page.Count; ++i)
            result.Statuses.push_back({"meadow_episode" + std::to_string(page.Offset + i + 1), "meadow", i == 0, i == 1, nullptr});
        SendNotice(Project::Collections::ProjectCollectionsNoticeKey::CollectionSegmentEpisodeProgressReceived, result);
    }
};
// Both answers are bound before the popup is shown, so the album's queries find them when it opens
// on this tab.
void ShowProfileCollections(Quillon::Patterns::Facade& f) {
    HoldFriends(f);
    f.BindCommand<AnswerAlbumEpisodeAtOnce>(Project::Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress);
    f.BindCommand<AnswerAlbumPageAtOnce>(Project::Collections::ProjectCollectionsNoticeKey::GetCollectionSegmentEpisodeProgress);
    f.SendNotice(UINoticeKey::ShowPopupAtTab,
                 Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Collections"});
}

// The order matters, because set-ups stay in the world: the plain Profile case comes before
// ProfileMain fills the player and binds the places answer. The last two cases wait 40 frames,
// four seconds, twice the default.
const PopupFamily kProfile{"Profile", 10, {
    {"Profile", "Profile",
     [](auto& f) {
         f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Main"});
     }},
    {"ProfileMyFriends", "Profile",
     [](auto& f) {
         HoldFriends(f);
         f.SendNotice(UINoticeKey::ShowPopupAtTab,
                      Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "MyFriends"});
     }},
    {"ProfileMain", "Profile", ShowProfileMain},
    {"ProfileAchievements", "Profile", ShowProfileAchievements, 40},
    {"ProfileCollections", "Profile", ShowProfileCollections, 40},
}};

}  // namespace
}  // namespace LayoutTest
