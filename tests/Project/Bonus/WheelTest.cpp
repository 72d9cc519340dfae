// The daily wheel, the chest and the return bonus: the sector and return bonus sections of the
// game data, the packaged sector list, and the spin and chest replies.
#include "BonusTestSupport.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusProxies.h"
#include "Project/Bonus/Impl/Controller/WheelCommands.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

namespace WheelTest {

using namespace BonusTesting;
using namespace Project::Bonus;
using Engine::UI::UINoticeKey;
using Project::UI::PopupConfig;
using ::testing::ElementsAre;
using Component = const Engine::UI::UIComponentConfigBase*;
using Popup = const Engine::UI::PopupConfigBase*;

// Drives the bonus commands through a live facade and checks the proxies they write, the notices
// they send and the lines they log. Game data goes in by a direct Parse call or by the
// ParseGameData notice, while spin and chest replies enter at their response keys, so no request
// has to be made. Notices pile up on the spies during a test, so later checks read totals or an
// index unless the spy was cleared. The packaged list test uses another fixture, because it needs
// stored files and a first run.
Engine::App::GameData Data(std::string_view json) {
    return boost::json::parse(json).as_object();
}

class WheelTest : public BonusFixture {
protected:
    void SetUp() override {
        // The base SetUp installs the bonus extension, so the two proxies can be retrieved only
        // after it.
        BonusFixture::SetUp();
        sectors = TestSupport::Retrieve<WheelSectorListProxy>(*facade);
        returnBonus = TestSupport::Retrieve<ReturnBonusProxy>(*facade);
        Spy<Component>(UINoticeKey::HideUIComponent);
        Spy<Popup>(UINoticeKey::ShowPopup);
        Spy<DailyWheelResponseNotice>(ProjectDailyWheelNoticeKey::CollectSpinResponse);
        Spy<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer);
    }
    // Counts the player refreshes. In the chest test a failed reply adds one and a good reply adds
    // none.
    std::size_t Reloads() { return SpiedOn<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(); }
    void Spin(const std::string& reply) {
        Deliver(BonusApiConfig::CollectDailyWheel().ResponseNoticeKey(), reply);
    }
    void OpenChest(const std::string& reply) {
        Deliver(BonusApiConfig::OpenChest().ResponseNoticeKey(), reply);
    }
    // The entries are pointers to popup configs, so a test compares them by address with the popup
    // it expects.
    std::vector<Component> Hidden() { return SpiedOn<Component>(UINoticeKey::HideUIComponent); }

    std::shared_ptr<WheelSectorListProxy> sectors;
    std::shared_ptr<ReturnBonusProxy> returnBonus;
};

TEST_F(WheelTest, TheWheelMergesBySlotAndSkipsEntriesItCannotRead) {
    // No entry below uses slot 16, so finding it after the parse shows that the wheel is merged
    // into the list and does not replace it.
    sectors->SetData(16, {16, 1, 1});
    // "a" and "f" share slot 3, and the later one wins with 300 and 6. "b" has no id and "c" is no
    // object, which gives the two null lines; "d" lacks its chance and the reward of "e" is no
    // number.
    const auto wheel = Data(R"({"wheel":{"a":{"id":1,"slotNum":3,"reward":"200","chance":5},"b":{"slotNum":4},
        "c":[1],"d":{"id":2,"slotNum":5,"reward":10},"e":{"id":3,"slotNum":6,"reward":"x","chance":1},
        "f":{"id":4,"slotNum":3,"reward":300,"chance":6}}})");
    ParseWheelsCommand::Parse(&wheel, *sectors);
    EXPECT_EQ(CountLogged("E", "ParseWheelsCommand::Execute - Value is null"), 2);
    EXPECT_EQ(CountLogged("E", "The sector \"d\" is skipped: \"chance\" the key is missing"), 1);
    EXPECT_EQ(CountLogged("E", "The sector \"e\" is skipped: \"reward\""), 1);
    // Slot 3 from the data and the older slot 16.
    EXPECT_EQ(sectors->GetList().size(), 2u);
    EXPECT_EQ(sectors->GetData(3), (WheelSectorData{3, 300, 6}));
    EXPECT_TRUE(sectors->HasData(16));

    // Null data and a "wheel" that is an array stop at different checks, each with its own log
    // line.
    ParseWheelsCommand::Parse(nullptr, *sectors);
    const auto noWheel = Data(R"({"wheel":[]})");
    ParseWheelsCommand::Parse(&noWheel, *sectors);
    EXPECT_EQ(CountLogged("E", "ParseWheelsCommand::Execute - Raw data is null"), 1);
    EXPECT_EQ(CountLogged("E", "ParseWheelsCommand::Execute - List is null"), 1);
}

TEST_F(WheelTest, TheReturnBonusTableIsReplacedByEachGameDataThatCarriesOne) {
    // Sent as a notice, so the command the extension bound to it does the parse. The days the
    // section leaves out, 2, 4 and 5, are filled with 0, and the text "300" reads as a number.
    facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData,
                       Data(R"({"returnBonus":{"v":3,"day1":100,"day3":"300"}})"));
    ReturnBonusData table = returnBonus->GetData();
    EXPECT_EQ(table.Version, 3);
    ASSERT_TRUE(table.Days);
    EXPECT_EQ(*table.Days,
              (std::map<std::int32_t, std::int32_t>{{1, 100}, {2, 0}, {3, 300}, {4, 0}, {5, 0}}));

    // Data without the section, or with a number in its place, keeps the earlier table and logs
    // nothing from this parser.
    facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, Data(R"({"halls":{}})"));
    facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, Data(R"({"returnBonus":7})"));
    EXPECT_EQ(returnBonus->GetData(), table);
    EXPECT_EQ(CountLogged("", "ParseReturnBonusCommand"), 0);
}

TEST_F(WheelTest, ASpinTakesTheDailyBonusAndSendsWhatTheWheelStoppedOn) {
    // The slot in a spin reply must name a sector in the list; without this line slot 7 would be
    // refused as slot 9 is in the failing cases.
    sectors->SetData(7, {7, 250, 4});
    // The "friend" key is present with 0, so it raises no warning, and the text "50" arrives in
    // the notice as the number 50.
    Spin(R"({"daily":{"slotNum":7,"code":"ticket_win","reward":250},"friend":0,"returnBonus":"50"})");
    EXPECT_EQ(gamePlayer->GetLastDailyBonusTime(), clock->now);
    EXPECT_THAT(SpiedOn<DailyWheelResponseNotice>(ProjectDailyWheelNoticeKey::CollectSpinResponse),
                ElementsAre(DailyWheelResponseNotice{7, "ticket_win", 250, 0, 50}));
    EXPECT_TRUE(Hidden().empty());
    EXPECT_EQ(CountLogged("W", ""), 0);

    // A missing friend or return bonus counts 0, with a warning each.
    Spin(R"({"daily":{"slotNum":7,"code":"ticket_win","reward":250}})");
    // Index 1, as the spy still holds the notice of the first spin at 0.
    EXPECT_EQ(SpiedOn<DailyWheelResponseNotice>(ProjectDailyWheelNoticeKey::CollectSpinResponse).at(1),
              (DailyWheelResponseNotice{7, "ticket_win", 250, 0, 0}));
    EXPECT_EQ(CountLogged("W", "The spin reply has no \"friend\", so it counts 0"), 1);
    EXPECT_EQ(CountLogged("W", "The spin reply has no \"returnBonus\", so it counts 0"), 1);
}

TEST_F(WheelTest, ASpinThatFailsClosesTheWheel) {
    sectors->SetData(7, {7, 250, 4});
    // One failing reply with what it must leave in the log and in the player.
    struct Case {
        const char* reply;
        const char* line;  // the one line it logs
        // The bonus time is taken as soon as the reply is readable and carries no error, before
        // "daily" is checked. A reply with a broken "daily" therefore still uses up the bonus,
        // while an error or unreadable text does not.
        bool timeTaken;
    };
    // The last two replies are well formed, but only slot 7 is in the list, so 0 and 9 are
    // refused.
    const Case cases[] = {
        {R"({"error":{"code":"BONUS_NOT_READY"}})", "[W]", false},
        {"not json", "Response is null", false},
        {R"({"friend":0})", "\"daily\" the key is missing", true},
        {R"({"daily":5})", "\"daily\"", true},
        {R"({"daily":{"code":"c","reward":1}})", "\"daily/slotNum\" the key is missing", true},
        {R"({"daily":{"slotNum":7,"reward":1}})", "\"daily/code\" the key is missing", true},
        {R"({"daily":{"slotNum":7,"code":"c","reward":[1]}})", "\"daily/reward\"", true},
        {R"({"daily":{"slotNum":0,"code":"c","reward":1}})", "\"daily/slotNum\" 0 names no sector", true},
        {R"({"daily":{"slotNum":9,"code":"c","reward":1}})", "\"daily/slotNum\" 9 names no sector", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Put back for each case, so that a time moved to now by the case before cannot pass for
        // this one's.
        gamePlayer->SetLastDailyBonusTime(HoursAgo(30));
        spy.Clear();
        // Earlier cases may have logged already, so the check below looks for one line more than
        // this count.
        const int lines = CountLogged("", "CollectDailyWheelResponseCommand");
        Spin(c.reply);
        EXPECT_THAT(Hidden(), ElementsAre(&PopupConfig::DailyWheel()));
        EXPECT_TRUE(
            SpiedOn<DailyWheelResponseNotice>(ProjectDailyWheelNoticeKey::CollectSpinResponse).empty());
        EXPECT_EQ(gamePlayer->GetLastDailyBonusTime(), c.timeTaken ? clock->now : HoursAgo(30));
        EXPECT_EQ(CountLogged("", "CollectDailyWheelResponseCommand"), lines + 1);
        EXPECT_TRUE(TestSupport::HasLine(LogLines(), c.line));
    }
}

TEST_F(WheelTest, AChestReplyFillsThePopupsStatesAndShowsIt) {
    const Popup chest = &PopupConfig::BingoChestReward();
    // A leftover that the reply must clear: the three states counted below are the credits and the
    // two boosters, without "stale".
    states->SetComponentState(chest, "stale", 1);
    // Credits and boosters land in one flat set of state names, which is why a booster called
    // "credits" can clash further down.
    OpenChest(R"({"credits":500,"boosters":{"double_xp":2,"single_daub":"1"}})");
    const auto held = states->GetComponentStates(chest);
    EXPECT_EQ(held.size(), 3u);
    EXPECT_EQ(states->GetComponentState<std::int32_t>(chest, "credits"), 500);
    EXPECT_EQ(states->GetComponentState<std::int32_t>(chest, "double_xp"), 2);
    EXPECT_EQ(states->GetComponentState<std::int32_t>(chest, "single_daub"), 1);
    EXPECT_THAT(SpiedOn<Popup>(UINoticeKey::ShowPopup), ElementsAre(chest));

    // An empty reply is a valid one: the old states go and the popup still shows, with nothing in
    // it.
    OpenChest(R"({})");
    EXPECT_TRUE(states->GetComponentStates(chest).empty());
    EXPECT_EQ(SpiedOn<Popup>(UINoticeKey::ShowPopup).size(), 2u);

    // A booster named like the credits cannot take the credits' place.
    OpenChest(R"({"credits":40,"boosters":{"credits":9000}})");
    EXPECT_EQ(states->GetComponentStates(chest).size(), 1u);
    EXPECT_EQ(states->GetComponentState<std::int32_t>(chest, "credits"), 40);
    EXPECT_EQ(CountLogged("W", "names a booster \"credits\", so it is dropped"), 1);

    // The three good replies refreshed nothing. The error and the empty text each refresh the
    // player and show no popup, so the popup count stays at 3.
    EXPECT_EQ(Reloads(), 0u);
    OpenChest(R"({"error":{"code":"CHEST_NOT_FULL"}})");
    EXPECT_EQ(CountLogged("W", "code:CHEST_NOT_FULL"), 1);
    OpenChest("");
    EXPECT_EQ(Reloads(), 2u);
    EXPECT_EQ(SpiedOn<Popup>(UINoticeKey::ShowPopup).size(), 3u);
}

class PackagedSectorsTest : public CatalogueTesting::CatalogueFixture {};

TEST_F(PackagedSectorsTest, ThePackagedSectorsAreTheServedOnesAndAreNeverWrittenBack) {
    const auto packaged = Platform::Storage::ReadFile(std::filesystem::path(HEATHMOOR_SOURCE_DIR) /
                                                      "data/Data/WheelSectorList/WheelSectorList.json");
    ASSERT_TRUE(packaged);
    // Packaged before Initialize, so that the list can be filled from it during the first run.
    Package("Data/WheelSectorList/WheelSectorList", packaged.Value());
    Install<BonusExtension>();
    Initialize();
    auto sectors = Get<WheelSectorListProxy>();
    ASSERT_EQ(sectors->GetList().size(), 16u);
    // The list is kept as JSON text, so a change in any written field shows when it is compared
    // after the parse.
    const std::string before = Engine::LocalStorage::WriteDataJson(sectors->GetList());
    const std::string stored = Stored("WheelSectorList");

    const auto served = Platform::Storage::ReadFile(std::filesystem::path(HEATHMOOR_SOURCE_DIR) /
                                                    "Server/Data/GameData.json");
    ASSERT_TRUE(served);
    // Parsing merges by slot, so a served sector that differs from the packaged one, or is extra,
    // would change the text.
    ParseGameData(served.Value());
    EXPECT_EQ(Engine::LocalStorage::WriteDataJson(sectors->GetList()), before);
    EXPECT_THAT(Errors(), ElementsAre());
    // The stored entry is the same before and after the parse, so parsed sectors stay in memory.
    EXPECT_EQ(Stored("WheelSectorList"), stored);
}

}  // namespace WheelTest
