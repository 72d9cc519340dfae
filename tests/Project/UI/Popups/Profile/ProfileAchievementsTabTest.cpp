// The profile's achievements tab: the row list, the count and the claim over fixture catalogues
// and the real player proxy, the row view's states, and the tab inside the profile shell (rows
// one a frame, refills, lists that arrive while rows are being made, claims).
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Achievements/API/AchievementListProxy.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTabCommands.h"
#include "Project/UI/Impl/Family/FamilyExtensions.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTab.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/LogLines.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

namespace ProfileAchievementsTabTest {

using namespace ProjectUITest;
using Project::Achievements::AchievementData;
using Project::Achievements::AchievementListProxy;
using Project::UI::AchievementsCountResultNotice;
using Project::UI::ProfileAchievementElementBehaviour;
using Project::UI::ProfileAchievementsTabMediator;
using Project::UI::ProfileNoticeKey;
using Project::UI::ProfileUpdateAchievementsCommand;
using Project::UI::ProfileUpdateAchievementsData;
using Project::Users::ProjectPlayerAchievementData;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The key of the notice that asks the server for an award, with the achievement's id as its body.
// It is kept as text because the spy reports keys as text, so the same constant serves for binding
// and for comparing the order of notices.
const char* const kAwardRequest = "CollectAchievementAwardRequest";

// Builds one catalogue entry. The defaults suit a plain enabled entry worth 10 credits; the tests
// override the award, the flag or the condition only where the case depends on them.
AchievementData Grade(std::int32_t id, std::string code, std::string field, std::int32_t value,
                      const char* award = R"({"credits": 10})", bool enabled = true,
                      std::string cond = ">=") {
    AchievementData grade;
    grade.Id = id;
    grade.Code = std::move(code);
    grade.Field = std::move(field);
    grade.Value = value;
    grade.Cond = std::move(cond);
    grade.Enabled = enabled;
    // A null award leaves the entry without an award object, which differs from an object that
    // lacks a certain reward.
    if (award)
        grade.Award = std::make_shared<const boost::json::object>(boost::json::parse(award).as_object());
    return grade;
}

ProjectPlayerAchievementData Record(std::int32_t id, bool completed, bool awarded) {
    ProjectPlayerAchievementData record;
    record.Id = id;
    record.Completed = completed;
    record.Awarded = awarded;
    return record;
}

// Keys each entry by its code, so every entry needs one and a repeated code would replace the
// earlier entry. The expected rows rely on the dictionary keeping the order of insertion: bingo,
// level, days is not alphabetical.
AchievementListProxy::Dictionary Catalogue(const std::vector<AchievementData>& grades) {
    AchievementListProxy::Dictionary catalogue;
    for (const auto& grade : grades) catalogue[*grade.Code] = grade;
    return catalogue;
}

// The served catalogue's shape: three tiered groups of three.
std::vector<AchievementData> Served() {
    // With the fixture's counter of 12 bingos, the targets 1 and 10 are reached and 50 is not. The
    // nine entries are also the 9 in "2 of 9 achievements completed".
    return {Grade(1, "bingo_bronze", "winBingo", 1),
            Grade(2, "bingo_silver", "winBingo", 10, R"({"credits": 25})"),
            Grade(3, "bingo_gold", "winBingo", 50, R"({"credits": 100})"),
            Grade(4, "level_bronze", "reachLevel", 2),
            Grade(5, "level_silver", "reachLevel", 5),
            Grade(6, "level_gold", "reachLevel", 10),
            Grade(7, "days_bronze", "consecutiveDays", 2),
            Grade(8, "days_silver", "consecutiveDays", 7),
            Grade(9, "days_gold", "consecutiveDays", 30)};
}

// The part of a row that the tier choice decides, kept small so that a failed match is readable:
// silver with two stars in a tiered group prints as bingo_silver/2/3.
struct Shown {
    std::string code;
    std::int32_t level;
    bool threeLevels;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << s.code << "/" << s.level << (s.threeLevels ? "/3" : "/1");
    }
};
std::vector<Shown> Summary(const std::vector<ProfileUpdateAchievementsData>& rows) {
    std::vector<Shown> shown;
    // A row without a code is summed up with an empty string, so it shows up as a mismatch instead
    // of failing on the missing value.
    for (const auto& row : rows)
        shown.push_back({row.GeneralData.Code.value_or(""), row.Level, row.IsThreeLevels});
    return shown;
}

// ---- codes and the row list ----

TEST(ProfileAchievementTiers, TheLastPartNamesTheTierExactlyElseTheCodeIsASingle) {
    using Project::UI::AchievementTier;
    // The split is at the last underscore, so "gold_rush_silver" is tier 2 of "gold_rush". The
    // tier word must match in case, and without an underscore even "bronze" is a single; whatever
    // is not a tier keeps its whole code as the name and gets 0.
    const std::pair<const char*, AchievementTier> cases[] = {
        {"bingo_bronze", {"bingo", 1}},
        {"gold_rush_silver", {"gold_rush", 2}},
        {"x_gold", {"x", 3}},
        {"bingo_Gold", {"bingo_Gold", 0}},
        {"two_in_a_row", {"two_in_a_row", 0}},
        {"plain", {"plain", 0}},
        {"_bronze", {"", 1}},
        {"bronze", {"bronze", 0}},
    };
    for (const auto& [code, tier] : cases) EXPECT_EQ(Project::UI::TierOf(code), tier) << code;
}

TEST(ProfileAchievementRows, EachGroupShowsItsFirstTierNotBothCompletedAndAwarded) {
    struct Case {
        const char* name;
        std::vector<AchievementData> catalogue;
        std::vector<ProjectPlayerAchievementData> records;
        std::vector<Shown> expected;
    };
    // In a tiered group the star count is the shown tier's number if that tier is completed, and
    // one less if not: silver gives 2 or 1, an uncompleted bronze 0. A single gets 1 or 0. When
    // every tier is completed and awarded there is no next one, so the last stays on show with all
    // its stars. Completed alone does not move a group on; the award must be taken too.
    const Case cases[] = {
        {"bronze done, silver completed only: silver with two stars",
         Served(),
         {Record(1, true, true), Record(2, true, false)},
         {{"bingo_silver", 2, true}, {"level_bronze", 0, true}, {"days_bronze", 0, true}}},
        {"every tier done: gold with three",
         Served(),
         {Record(1, true, true), Record(2, true, true), Record(3, true, true)},
         {{"bingo_gold", 3, true}, {"level_bronze", 0, true}, {"days_bronze", 0, true}}},
        {"gold listed first still starts at bronze",
         {Grade(3, "bingo_gold", "winBingo", 50), Grade(2, "bingo_silver", "winBingo", 10),
          Grade(1, "bingo_bronze", "winBingo", 1)},
         {Record(9, false, false)},
         {{"bingo_bronze", 0, true}}},
        {"a group may lack tiers; singles have one star when completed",
         {Grade(2, "bingo_silver", "winBingo", 10), Grade(3, "bingo_gold", "winBingo", 50),
          Grade(20, "two_in_a_row", "twoInARow", 1), Grade(21, "plain", "plain", 1)},
         {Record(20, true, false), Record(2, true, true)},
         {{"bingo_gold", 2, true}, {"two_in_a_row", 1, false}, {"plain", 0, false}}},
        {"a disabled entry gets no row and is not a tier",
         {Grade(1, "bingo_bronze", "winBingo", 1, nullptr, false), Grade(2, "bingo_silver", "winBingo", 10),
          Grade(30, "off", "off", 1, nullptr, false)},
         {Record(2, false, false)},
         {{"bingo_silver", 1, true}}},
        {"no records: every group at its first tier, no star",
         Served(),
         {},
         {{"bingo_bronze", 0, true}, {"level_bronze", 0, true}, {"days_bronze", 0, true}}},
    };
    for (const Case& c : cases) {
        // The last case passes an empty array here, not a null pointer; null records are tried in
        // the next test.
        const auto records = std::make_shared<Project::Users::AchievementArray>(c.records);
        EXPECT_THAT(
            Summary(ProfileUpdateAchievementsCommand::Rows(Catalogue(c.catalogue), records.get(), nullptr)),
            ElementsAreArray(c.expected))
            << c.name;
    }
}

TEST(ProfileAchievementRows, RowsCarryTheRecordTheCounterAndTheRaisedGreaterTarget) {
    Project::Users::AchievementCounterMap counters;
    // Counters are looked up by the entry's field, not by its code, so all the bingo tiers share
    // this 12.
    counters["winBingo"].Counter = 12;
    // Id 1 appears twice with opposite states. The first match counts, so bronze is done and the
    // group shows silver; if the later record won, bronze would be shown.
    const Project::Users::AchievementArray records{Record(7, true, false), Record(1, true, true),
                                                   Record(1, false, false)};
    const auto rows = ProfileUpdateAchievementsCommand::Rows(
        Catalogue({Grade(1, "bingo_bronze", "winBingo", 1), Grade(2, "bingo_silver", "winBingo", 10),
                   Grade(7, "more", "games", 10, nullptr, true, "greater")}),
        &records, &counters);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].GeneralName, "bingo");
    EXPECT_EQ(rows[0].GeneralData.Code, "bingo_silver");          // the first record of id 1 is done
    EXPECT_EQ(rows[0].UserData, ProjectPlayerAchievementData{});  // silver has no record
    EXPECT_EQ(rows[0].CounterData.Counter, 12);
    // "greater" with 10 means the count must pass 10, and for whole numbers that is first true at
    // 11, so the row carries 11 as a target that can be compared and shown like the others.
    EXPECT_EQ(rows[1].GeneralData.Value, 11);
    EXPECT_EQ(rows[1].UserData, Record(7, true, false));
    EXPECT_EQ(rows[1].CounterData.Counter, 0);  // no counter "games"

    // Without records each row carries an empty record of its entry's id.
    const auto fresh = ProfileUpdateAchievementsCommand::Rows(Catalogue(Served()), nullptr, nullptr);
    // Row 1 is level_bronze, whose id is 4. This differs from the case above, where records exist
    // but none fits and the row's record is a default one without the entry's id.
    EXPECT_EQ(fresh[1].UserData.Id, 4);
}

// ---- the commands over the player proxy ----

class AchievementsWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // Registered under the interface's key, as that is what the game's code asks for, then
        // fetched back as the concrete type because the tests need its setters for records and
        // counters.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(
            std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        catalogue = std::make_shared<AchievementListProxy>();
        for (const auto& grade : Served()) catalogue->SetData(*grade.Code, grade);
        facade->RegisterProxy(Quillon::TypeKey::Of<AchievementListProxy>(), catalogue);
        // Ties the row's asset config to the registered template, so that the tab can obtain the
        // object it makes its rows from.
        provider->sources[&Project::Assets::ProfileAssetConfig::ProfileAchievementElement()] =
            Platform::UI::TemplateRegistry::Shared().Find(
                PathOf(Project::Assets::ProfileAssetConfig::ProfileAchievementElement()));
        // The common starting point: bronze is completed and paid, silver is completed but
        // unclaimed. The bingo row is therefore silver with two stars and a claim button.
        SetRecords({Record(1, true, true), Record(2, true, false)});
        auto counters = std::make_shared<Project::Users::AchievementCounterMap>();
        (*counters)["winBingo"].Counter = 12;
        player->SetAchievementsCounters(counters);
    }
    // Replaces the whole array through the proxy's setter. Records left out of the list are gone,
    // so a test that names only one id also resets the bingo group to bronze.
    void SetRecords(std::vector<ProjectPlayerAchievementData> records) {
        player->SetAchievements(std::make_shared<Project::Users::AchievementArray>(std::move(records)));
    }

    const Engine::UI::PopupConfigBase* Profile() const { return TabbedPopupConfig::Profile().AsPopup(); }
    // Twenty frames cover the opening and the three rows of the served catalogue, which are made
    // one a frame; longer lists need more.
    void Open(int frames = 20) {
        facade->SendNotice(UINoticeKey::ShowPopupAtTab,
                           Engine::UI::UIComponentTabNotice{Profile(), "Achievements"});
        Frames(frames);
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        for (const auto& child : Profile()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Profile")
                return child->Find(path.empty() ? "Content/ProfileAchievementsTab"
                                                : "Content/ProfileAchievementsTab/" + path);
        return nullptr;
    }
    // Gives the live rows in the order they stand in the list. Dropped rows that still hang under
    // the content are skipped, and a closed tab gives an empty list instead of an error.
    std::vector<std::shared_ptr<ProfileAchievementElementBehaviour>> Rows() const {
        std::vector<std::shared_ptr<ProfileAchievementElementBehaviour>> rows;
        if (auto content = Part("List/Viewport/Content"))
            for (const auto& child : content->Children())
                if (child->IsAlive())
                    if (auto row = child->GetComponent<ProfileAchievementElementBehaviour>())
                        rows.push_back(row);
        return rows;
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (const auto& row : Rows()) codes.push_back(row->Code);
        return codes;
    }
    static std::string TextOf(const std::shared_ptr<Platform::SceneObject>& part) {
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    static bool Shows(const std::shared_ptr<ProfileAchievementElementBehaviour>& row,
                      const std::string& path) {
        auto part = row->Object()->Find(path);
        // Looks at the part's own flag only, so the answer does not depend on whether the row's
        // parents are shown; RowWorld's row has no parent at all.
        return part && part->IsActiveSelf();
    }
    static void Click(const std::shared_ptr<ProfileAchievementElementBehaviour>& row) {
        row->Object()->Find("BtnClaim")->GetComponent<Platform::UI::Button>()->Click();
    }
    // Without records each group stands at its first tier with no stars, which makes short lists
    // easy to predict when they are sent straight to the tab.
    std::vector<ProfileUpdateAchievementsData> List(std::vector<AchievementData> grades) const {
        return ProfileUpdateAchievementsCommand::Rows(Catalogue(grades), nullptr, nullptr);
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<AchievementListProxy> catalogue;
};

TEST_F(AchievementsWorld, CountCommandCountsEveryCompletedRecordAndEveryEntryDisabledOnesToo) {
    spy.Bind<AchievementsCountResultNotice>(*facade, ProfileNoticeKey::AchievementsCountResult);
    // Binds the command by hand because no profile is opened here; the test exercises the command
    // without the tab.
    facade->BindCommand<Project::UI::ProfileCountAchievementsCommand>(ProfileNoticeKey::CountAchievements);
    facade->SendNotice(ProfileNoticeKey::CountAchievements);
    catalogue->SetData("off", Grade(40, "off", "off", 1, nullptr, false));
    // Three of the four records are completed, including the one for the disabled entry 40, and
    // that entry raises the total from 9 to 10, hence (3, 10) after (2, 9).
    SetRecords(
        {Record(1, true, true), Record(2, true, false), Record(40, true, false), Record(3, false, false)});
    facade->SendNotice(ProfileNoticeKey::CountAchievements);
    EXPECT_THAT(spy.On<AchievementsCountResultNotice>(ProfileNoticeKey::AchievementsCountResult),
                ElementsAre(AchievementsCountResultNotice(2, 9), AchievementsCountResultNotice(3, 10)));
}

TEST_F(AchievementsWorld, ClaimMarksTheRecordsOfTheIdThroughTheSetterThenAsksTheServerAlsoWithoutRecords) {
    spy.Bind<Engine::Users::PlayerNotice<Project::Users::AchievementArrayPtr>>(
        *facade, Project::Users::ProjectPlayerNoticeKey::AchievementsUpdated);
    spy.Bind<std::int32_t>(*facade, Quillon::NoticeKey(std::string(kAwardRequest)));
    facade->BindCommand<Project::UI::ProfileClaimRewardCommand>(ProfileNoticeKey::ClaimReward);
    // Two records share id 2 around one of id 1. Both must become awarded, even the uncompleted
    // one, while their order and their Completed flags stay as they are.
    SetRecords({Record(2, true, false), Record(1, true, true), Record(2, false, false)});
    // Clears what setting up the records may have sent, so the keys below are those of the claim
    // alone.
    spy.Clear();
    facade->SendNotice(ProfileNoticeKey::ClaimReward, Grade(2, "bingo_silver", "winBingo", 10));
    const auto stored = *player->GetAchievements();
    EXPECT_THAT(stored, ElementsAre(Record(2, true, true), Record(1, true, true), Record(2, false, true)));
    // The order matters: the records are marked before the request goes out, so whoever handles
    // the request already sees the award as taken.
    EXPECT_EQ(spy.Keys(),
              (std::vector<std::string>{"ProjectPlayerNoticeKey.AchievementsUpdated", kAwardRequest}));

    // With no record to mark, the request is still sent; the ids 2 and 3 below are one from each
    // claim.
    player->SetAchievements(std::make_shared<Project::Users::AchievementArray>());
    facade->SendNotice(ProfileNoticeKey::ClaimReward, Grade(3, "bingo_gold", "winBingo", 50));
    EXPECT_THAT(spy.On<std::int32_t>(Quillon::NoticeKey(std::string(kAwardRequest))), ElementsAre(2, 3));
}

// ---- one row ----

class RowWorld : public AchievementsWorld {
protected:
    void SetUp() override {
        AchievementsWorld::SetUp();
        // The row is made straight from its template with no parent and no tab, so only the view's
        // own setters change it.
        object = Platform::UI::TemplateRegistry::Shared().Instantiate(
            engine, "Popups/ProfileTabs/ProfileAchievementElement", nullptr);
        // A fatal failure during set-up keeps the test body from running, so the tests may use the
        // row without checking it.
        ASSERT_TRUE(object);
        row = object->GetComponent<ProfileAchievementElementBehaviour>();
        ASSERT_TRUE(row);
    }
    // Packs the four parts into one string of digits, in the order claim button, bar, progress
    // text, completed mark: "0110" is a row in progress.
    std::string State() const {
        std::string state;
        for (const char* part : {"BtnClaim", "ProgressBar", "ProgressText", "Completed"})
            state += Shows(row, part) ? "1" : "0";
        return state;
    }
    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<ProfileAchievementElementBehaviour> row;
};

TEST_F(RowWorld, ProgressShowsTheBarTheClaimButtonOrTheCompletedMark) {
    struct Case {
        const char* code;
        bool claimed, completed;
        std::int32_t current, max;
        const char* state;  // claim button, bar, progress text, completed mark
        const char* caption;
    };
    // All the cases run on the same row, one after another, so each expected state includes what
    // the earlier calls left behind. "3/10" survives the next five calls because the caption is
    // written only while progress is shown, and the completed mark from the claimed gold stays
    // until the last case puts the row back in progress. Reordering the cases would change the
    // expected values.
    const Case cases[] = {
        {"bingo_gold", false, false, 3, 10, "0110", "3/10"},
        {"bingo_gold", false, true, 10, 10, "1010", "3/10"},  // claim: the text and mark stay as they were
        {"bingo_gold", true, true, 12, 10, "0101", "3/10"},
        {"bingo_silver", true, true, 0, 0, "0101", "3/10"},  // claimed silver: unchanged
        {"bingo_bronze", true, false, 0, 99, "0101", "3/10"},
        {"two_in_a_row", false, true, 0, 50, "1001", "3/10"},   // counts 2 of 2 when completed
        {"three_in_a_row", false, false, 7, 1, "0110", "0/3"},  // counts 0 when not
    };
    for (const Case& c : cases) {
        row->Code = c.code;
        row->SetProgress(c.claimed, c.completed, c.current, c.max);
        EXPECT_EQ(State(), c.state) << c.code << " " << c.current << "/" << c.max;
        EXPECT_EQ(TextOf(object->Find("ProgressText")), c.caption) << c.code;
    }
}

TEST_F(RowWorld, StarsAndRewards) {
    // The full sprite is read from the untouched template, before any setter has run; the next
    // line makes sure it can be told from the empty one.
    const std::string full = row->StarSprites()[0], empty = row->EmptyStar();
    ASSERT_NE(full, empty);
    row->SetAchievement(2, true);
    EXPECT_EQ(row->StarSprites(), (std::array<std::string, 3>{full, full, empty}));
    EXPECT_TRUE(Shows(row, "ThreeLevels"));
    row->SetAchievement(0, false);  // a single: only the middle star, without the frame
    EXPECT_EQ(row->StarSprites(), (std::array<std::string, 3>{full, empty, empty}));
    EXPECT_FALSE(Shows(row, "ThreeLevels"));
    // Between level 0 and level 1 of a single, only index 1 changes from empty to full; index 0
    // reads full in both.
    row->SetAchievement(1, false);
    EXPECT_EQ(row->StarSprites(), (std::array<std::string, 3>{full, full, empty}));

    // An amount of zero hides the whole reward part, while 25 shows it and fills in the number.
    row->SetBoosters(0);
    row->SetTickets(25);
    EXPECT_FALSE(Shows(row, "RewardBoosters"));
    EXPECT_TRUE(Shows(row, "RewardTickets"));
    EXPECT_EQ(TextOf(object->Find("RewardTickets/TxtAmount")), "25");

    row->SetDescription("achievements/winBingo", 50);
    const auto description = object->Find("TxtDescription")->GetComponent<Platform::UI::Localize>();
    // The row keeps the term and passes the target along as a value, so 50 appears inside the
    // translated sentence.
    EXPECT_EQ(description->Term(), "achievements/winBingo");
    EXPECT_EQ(TextOf(object->Find("TxtDescription")), "Win 50 bingos");
}

TEST_F(AchievementsWorld, AnAwardThatDoesNotConvertCountsZeroWithOneWarning) {
    const auto award = std::make_shared<const boost::json::object>(
        boost::json::parse(R"({"credits": "25", "boosters": [1]})").as_object());
    // A number written as a string still counts: "25" gives 25.
    EXPECT_EQ(ProfileAchievementsTabMediator::AwardAmount(award, "credits"), 25);
    // The list cannot be read as a number, so it counts as zero and logs the warning. A missing
    // reward and a missing award are ordinary cases that also give zero but log nothing, which is
    // why the log holds exactly one line.
    EXPECT_EQ(ProfileAchievementsTabMediator::AwardAmount(award, "boosters"), 0);
    EXPECT_EQ(ProfileAchievementsTabMediator::AwardAmount(award, "chests"), 0);
    EXPECT_EQ(ProfileAchievementsTabMediator::AwardAmount(nullptr, "credits"), 0);
    EXPECT_EQ(TestSupport::CountLines(Lines(), "does not read as a number", "W"), 1u);
}

// ---- the tab ----

TEST_F(AchievementsWorld, OnceShownAsksForTheRowsThenTheCountAndMakesOneRowAFrame) {
    spy.BindSimple(*facade, ProfileNoticeKey::UpdateAchievements);
    spy.BindSimple(*facade, ProfileNoticeKey::CountAchievements);
    facade->SendNotice(UINoticeKey::ShowPopupAtTab,
                       Engine::UI::UIComponentTabNotice{Profile(), "Achievements"});
    std::vector<std::size_t> counts;
    // Steps one frame at a time and notes the row count after each, so a burst of rows within one
    // frame would show up; twelve steps leave room for the opening before the three rows.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        counts.push_back(Rows().size());
    }
    // Rows grow by one a frame, from the first list.
    ASSERT_EQ(counts.back(), 3u);
    // Allows frames with no new row, such as those before the tab is shown, but never a jump of
    // two.
    for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i], counts[i - 1] + 1);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"bingo_silver", "level_bronze", "days_bronze"}));
    EXPECT_EQ(Rows()[0]->Object()->Name(), "element_bingo_silver");
    const auto keys = spy.Keys();
    const auto update = std::find(keys.begin(), keys.end(), "ProfileNoticeKey.UpdateAchievements");
    ASSERT_NE(update, keys.end());
    // The search starts at the update's position, so it succeeds only if a count request follows
    // the request for the rows.
    EXPECT_NE(std::find(update, keys.end(), "ProfileNoticeKey.CountAchievements"), keys.end());
    EXPECT_EQ(TextOf(Part("TxtAchievementsCompleted")), "2 of 9 achievements completed");

    // Silver is reached (12 of 10) and not claimed: its button shows, with two stars.
    const auto silver = Rows()[0];
    EXPECT_TRUE(Shows(silver, "BtnClaim"));
    EXPECT_EQ(silver->StarSprites()[2], silver->EmptyStar());
    EXPECT_NE(silver->StarSprites()[1], silver->EmptyStar());
    // The 25 comes from silver's own award; the entry has no boosters, so that part of the row
    // stays hidden.
    EXPECT_EQ(TextOf(silver->Object()->Find("RewardTickets/TxtAmount")), "25");
    EXPECT_FALSE(Shows(silver, "RewardBoosters"));
}

TEST_F(AchievementsWorld, PlayerRefreshesRefillTheRowsInPlaceAndAShorterListDropsTheRest) {
    Open();
    // Holds the row behaviours themselves; comparing these pointers later proves that the rows
    // were refilled and not made anew.
    const auto before = Rows();
    ASSERT_EQ(before.size(), 3u);
    // Silver is now paid, so the group's first unfinished tier is gold; the notice below is what
    // makes the tab rebuild its list.
    SetRecords({Record(1, true, true), Record(2, true, true)});
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    Frames(3);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"bingo_gold", "level_bronze", "days_bronze"}));
    // The counter is still 12, now measured against gold's target of 50.
    EXPECT_EQ(TextOf(before[0]->Object()->Find("ProgressText")), "12/50");

    // Sends a list straight to the tab, past the command. One entry for three rows: the first row
    // is refilled in place and the other two are dropped.
    facade->SendNotice(ProfileNoticeKey::AchievementsUpdated,
                       List({Grade(4, "level_bronze", "reachLevel", 2)}));
    Frames(3);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"level_bronze"}));
    EXPECT_EQ(Rows()[0], before[0]);

    // An empty list leaves the rows and still asks for the count.
    spy.BindSimple(*facade, ProfileNoticeKey::CountAchievements);
    spy.Clear();
    // No frame is run before the checks, so the error line and the count request must both come
    // while the notice is being handled.
    facade->SendNotice(ProfileNoticeKey::AchievementsUpdated, std::vector<ProfileUpdateAchievementsData>{});
    EXPECT_EQ(Codes(), (std::vector<std::string>{"level_bronze"}));
    EXPECT_EQ(TestSupport::CountLines(Lines(), "The list is not valid", "E"), 1u);
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"ProfileNoticeKey.CountAchievements"}));
}

// A list that arrives while rows are being made becomes the list being made: no second routine
// doubles the rows, and no row keeps the earlier list's tier.
TEST_F(AchievementsWorld, AListArrivingBeforeTheFirstRowIsTheOneMade) {
    facade->RemoveProxy(Quillon::TypeKey::Of<AchievementListProxy>());  // the tab's own asks bring nothing
    Open();
    ASSERT_TRUE(Rows().empty());
    const auto first = List(Served());
    const auto second =
        List({Grade(20, "two_in_a_row", "twoInARow", 1), Grade(2, "bingo_silver", "winBingo", 10)});
    facade->SendNotice(ProfileNoticeKey::AchievementsUpdated, first);
    // No frame runs between the two lists, so the first has made no row yet. Its three rows must
    // never appear: a second routine running beside the first would leave more than the two rows
    // expected.
    facade->SendNotice(ProfileNoticeKey::AchievementsUpdated, second);
    Frames(10);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"two_in_a_row", "bingo_silver"}));
}

TEST_F(AchievementsWorld, AListArrivingWhileRowsAreMadeRefillsTheMadeOnesAndMakesTheRest) {
    facade->RemoveProxy(Quillon::TypeKey::Of<AchievementListProxy>());
    Open();
    std::vector<AchievementData> singles;
    // These codes have no underscore, so each is a group of its own and the six entries give six
    // rows.
    for (int i = 0; i < 6; ++i) singles.push_back(Grade(50 + i, "single" + std::to_string(i), "f", 1));
    facade->SendNotice(ProfileNoticeKey::AchievementsUpdated, List(singles));
    Frames(2);
    const std::size_t made = Rows().size();
    // The two guards make sure that the next list really arrives midway: with no rows or all six
    // made, the test would not reach the case it is about.
    ASSERT_GT(made, 0u);
    ASSERT_LT(made, 6u);
    std::vector<AchievementData> tiers;
    // Each code has its own group name with gold as its only tier, so none merge and the list has
    // five rows, one fewer than the list it replaces.
    for (int i = 0; i < 5; ++i) tiers.push_back(Grade(70 + i, "t" + std::to_string(i) + "_gold", "f", 1));
    facade->SendNotice(ProfileNoticeKey::AchievementsUpdated, List(tiers));
    // Checked before another frame runs: the new list only refills what exists, and the missing
    // rows follow one a frame.
    EXPECT_EQ(Rows().size(), made);
    Frames(10);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"t0_gold", "t1_gold", "t2_gold", "t3_gold", "t4_gold"}));
    // A row keeps the name it was made with.
    EXPECT_EQ(Rows()[0]->Object()->Name(), "element_single0");
    // The fifth row did not exist yet when the second list came, so it was made, and named, from
    // that list.
    EXPECT_EQ(Rows()[4]->Object()->Name(), "element_t4_gold");
}

TEST_F(AchievementsWorld, LeavingTheTabWhileRowsAreMadeEndsTheRoutineAndTheRows) {
    facade->RemoveProxy(Quillon::TypeKey::Of<AchievementListProxy>());
    Open();
    std::vector<AchievementData> many;
    // Twenty rows need twenty frames, so after the two frames below the routine is still at work
    // when the tab is left.
    for (int i = 0; i < 20; ++i) many.push_back(Grade(100 + i, "single" + std::to_string(i), "f", 1));
    facade->SendNotice(ProfileNoticeKey::AchievementsUpdated, List(many));
    Frames(2);
    ASSERT_FALSE(Rows().empty());
    // These pointers keep the behaviours alive after their objects are gone, so their state can
    // still be read at the end.
    std::vector<std::shared_ptr<ProfileAchievementElementBehaviour>> made = Rows();
    // Two steps up from the tab, past the content holder, is the profile shell, whose "Main"
    // button switches to another tab.
    Part("")->Parent()->Parent()->Find("Main")->GetComponent<Platform::UI::Button>()->Click();
    // Thirty frames are more than the remaining rows would need, so a routine that outlived the
    // tab would have had time to make them.
    Frames(30);
    EXPECT_FALSE(Installed<Project::UI::ProfileAchievementsTabExtension>());
    for (const auto& row : made) {
        EXPECT_FALSE(row->Object() && row->Object()->IsAlive());
        // The claim callback must be cleared as well, or a tap on a row kept by someone else would
        // still reach the closed tab.
        EXPECT_FALSE(row->ClaimRewardAction);
    }
}

TEST_F(AchievementsWorld, ClaimingPlaysTheClickAsksOnceAndTheConfirmationMovesTheRowOn) {
    Open();
    spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    spy.Bind<std::int32_t>(*facade, Quillon::NoticeKey(std::string(kAwardRequest)));
    const auto silver = Rows()[0];
    ASSERT_EQ(silver->Code, "bingo_silver");
    spy.Clear();
    Click(silver);
    Frames(1);
    // The click sound comes before the request, and one tap gives exactly one of each.
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"AudioNoticeKey.Request", kAwardRequest}));
    // Silver keeps its button until the server confirms; further taps ask nothing.
    EXPECT_TRUE(Shows(silver, "BtnClaim"));
    // The button is still visible and can be tapped, so it is the claim itself that must refuse
    // repeats; the single id 2 below covers all three taps.
    Click(silver);
    Click(silver);
    Frames(1);
    EXPECT_THAT(spy.On<std::int32_t>(Quillon::NoticeKey(std::string(kAwardRequest))), ElementsAre(2));
    // The 1 is a position in the array, not an id: the fixture's second record is the one for
    // silver, marked as awarded before any answer arrives.
    EXPECT_TRUE(player->GetAchievements()->at(1).Awarded);

    // The confirmation refreshes the player; the rebuild shows gold, 12 of 50, in the same row.
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    Frames(1);
    EXPECT_EQ(Rows()[0], silver);
    EXPECT_EQ(silver->Code, "bingo_gold");
    EXPECT_EQ(TextOf(silver->Object()->Find("ProgressText")), "12/50");
    EXPECT_FALSE(Shows(silver, "BtnClaim"));
}

TEST_F(AchievementsWorld, ClaimingASingleShowsItCompletedAtOnce) {
    // Added after the nine served entries, so it forms the fourth group and its row is the last
    // one, rows[3].
    catalogue->SetData("two_in_a_row", Grade(20, "two_in_a_row", "twoInARow", 1, R"({"boosters": 3})"));
    // Replaces the fixture's records too, so the single is the only completed entry; the other
    // groups stand at bronze.
    SetRecords({Record(20, true, false)});
    Open();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    const auto single = rows[3];
    ASSERT_EQ(single->Code, "two_in_a_row");
    EXPECT_TRUE(Shows(single, "BtnClaim"));
    Click(single);
    Frames(1);
    // A single has no later tier to move on to, so the row turns to its completed look on the tap,
    // with no player refresh sent, unlike silver, which keeps its button until the refresh.
    EXPECT_FALSE(Shows(single, "BtnClaim"));
    EXPECT_TRUE(Shows(single, "Completed"));
}

}  // namespace ProfileAchievementsTabTest
