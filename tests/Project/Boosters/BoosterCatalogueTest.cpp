// The booster table by kind, and the game data's booster catalogue: its packaged first-run list,
// the "powerUps" parse with its loose values, and a bad value that ends the section without
// stopping the start-up.
#include "Engine/Items/API/ItemListProxy.h"
#include "Platform/Storage/FileSystem.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/BingoGame/CatalogueTestSupport.h"
#include "Project/Boosters/API/BoosterConfig.h"
#include "Project/Boosters/API/BoosterListProxy.h"
#include "Project/Boosters/BoostersExtension.h"
#include "Project/Boosters/Impl/Controller/BoosterCommands.h"
#include "Project/Items/ItemsExtension.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <vector>

namespace BoosterCatalogueTest {

using namespace CatalogueTesting;
using Project::Assets::GameAssetConfig;
using Project::Boosters::BoosterConfig;
using Project::Boosters::BoosterData;
using Project::Boosters::BoosterListProxy;
using Project::Boosters::BoosterType;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Checks two separate sources of booster facts: the fixed table looked up by kind, and the
// catalogue records keyed by id that the game data fills. The table needs no fixture. The
// catalogue tests install the booster and item extensions, pass JSON through ParseGameData and
// then compare the records with the collected errors. Errors() keeps growing within a test, so a
// second parse is checked together with the lines of the first.
TEST(BoosterConfigTest, KindsLeadToTheirCodesTermsAndFlights) {
    const BoosterConfig* gift = BoosterConfig::Get(BoosterType::GiftBox);
    // Compared by address: the lookup hands out the table's own entry.
    ASSERT_EQ(gift, &BoosterConfig::GiftBox());
    EXPECT_EQ(gift->Name(), "gift_box");
    EXPECT_EQ(gift->LocalizationTokenName(), "powerup_gift_box_title");
    EXPECT_EQ(gift->AssetConfig(), &GameAssetConfig::GiftBoxFly());
    EXPECT_EQ(gift->Duration(), 0.9f);

    // Kinds the table leaves out and a number cast to the enum behave alike: a null entry and
    // empty names, with no failure.
    for (BoosterType none : {BoosterType::Chest, BoosterType::None, BoosterType::ColumnDaub,
                             BoosterType::Jackpot, static_cast<BoosterType>(42)}) {
        EXPECT_EQ(BoosterConfig::Get(none), nullptr) << static_cast<int>(none);
        EXPECT_FALSE(BoosterConfig::Contains(none));
        EXPECT_EQ(BoosterConfig::NameOf(none), "");
        EXPECT_EQ(BoosterConfig::TitleTermOf(none), "");
    }
    EXPECT_TRUE(BoosterConfig::Contains(BoosterType::StarXp));
    // An entry can lack a code, a flight or a duration. The entry then reports nullopt or null,
    // while NameOf turns a missing code into an empty string, as for Ruby below.
    EXPECT_EQ(BoosterConfig::StarXp().Name(), std::nullopt);
    EXPECT_EQ(BoosterConfig::StarXp().AssetConfig(), &GameAssetConfig::StarFly());
    EXPECT_EQ(BoosterConfig::SingleDaub().AssetConfig(), nullptr);
    // The rewards key boosters by name: of DoubleXp and Ruby only "double_xp" has one.
    EXPECT_EQ(BoosterConfig::NameOf(BoosterType::DoubleXp), "double_xp");
    EXPECT_EQ(BoosterConfig::NameOf(BoosterType::Ruby), "");
    EXPECT_EQ(BoosterConfig::TitleTermOf(BoosterType::CreditReward), "Tickets");

    std::vector<BoosterType> kinds;
    for (const auto& [kind, entry] : BoosterConfig::Map()) {
        // The map key and the type inside the entry are two values, and a lookup is right only
        // while they agree.
        EXPECT_EQ(entry->Type(), kind);
        kinds.push_back(kind);
    }
    // ElementsAre checks the order of the map as well as its nine kinds.
    EXPECT_THAT(kinds, ElementsAre(BoosterType::CreditReward, BoosterType::SingleDaub, BoosterType::GiftBox,
                                   BoosterType::DoubleDaub, BoosterType::DoubleXp, BoosterType::DoublePayout,
                                   BoosterType::InstantWin, BoosterType::StarXp, BoosterType::Ruby));
    // Single precision, as the table keeps them.
    EXPECT_EQ(BoosterConfig::SingleDaub().Duration(), 0.4f);
    // Widened to double, 0.4f is about 0.400000006, so it differs from the double 0.4; a table
    // that kept doubles would fail here.
    EXPECT_NE(static_cast<double>(*BoosterConfig::SingleDaub().Duration()), 0.4);
    EXPECT_EQ(BoosterConfig::Ruby().Duration(), std::nullopt);
}

// The items extension is installed too, because a test needs a later section to show that a failed
// "powerUps" parse does not stop the others.
class BoosterCatalogueTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Install<Project::Boosters::BoostersExtension>();
        Install<Project::Items::ItemsExtension>();
        boosters = Get<BoosterListProxy>();
    }
    std::shared_ptr<BoosterListProxy> boosters;
};

TEST_F(BoosterCatalogueTest, EntriesWithoutAnIdAreSkippedAndTheRestReadLoosely) {
    // "a" has no id and "c" is no object, so each logs one null line and is passed over. "b" shows
    // the conversions: the text "4" becomes the id 4, the number 7 the type "7", true a count of
    // 1, null 0, and " 2 " with its spaces the level 2.
    ParseGameData(R"({"powerUps":{"a":{"code":"x"},
                                  "b":{"id":"4","code":"gift_box","type":7,"use_count":true,"free":null,
                                       "allowed_from_level":" 2 ","enabled":"1","duration":3},
                                  "c":[1],
                                  "d":{"id":9,"enabled":2}},
                      "items":{}})");
    EXPECT_THAT(Errors(), ElementsAre("ParseBoostersCommand::Execute - Value is null",
                                      "ParseBoostersCommand::Execute - Value is null"));
    EXPECT_EQ(boosters->GetData(4), (BoosterData{4, "gift_box", "7", 1, 0, 2, true, 3}));
    // An id is enough for a record; the code and type that "d" lacks become empty strings.
    const BoosterData last = boosters->GetData(9);
    EXPECT_EQ(last.Code, "");
    EXPECT_EQ(last.Type, "");
    EXPECT_FALSE(last.Enabled);  // only a value that converts to 1 enables
    EXPECT_EQ(boosters->GetList().size(), 2u);
}

TEST_F(BoosterCatalogueTest, ABadValueEndsTheSectionThereAndTheLaterCataloguesStillParse) {
    // A value that cannot be converted is handled more strictly than a missing id: "many" ends the
    // loop at "b", so the valid "c" is not reached.
    ParseGameData(R"({"powerUps":{"a":{"id":1,"code":"single_daub"},
                                  "b":{"id":2,"use_count":"many"},
                                  "c":{"id":4,"code":"gift_box"}},
                      "items":{"a":{"id":11,"subcode":"single_daub"}}})");
    // What was read before the bad entry stays; the section is not rolled back.
    EXPECT_TRUE(boosters->HasData(1));
    EXPECT_FALSE(boosters->HasData(2));
    EXPECT_FALSE(boosters->HasData(4));
    EXPECT_TRUE(Get<Engine::Items::ItemListProxy>()->HasData(11));
    // The line names the entry and the key. Only its start is compared, which leaves the
    // conversion's own message open.
    EXPECT_THAT(Errors(),
                ElementsAre(StartsWith("ParseBoostersCommand::Execute - The powerUps entry \"b\" was "
                                       "not taken, so the powerUps parse ends there: \"use_count\": ")));

    // The section's framing errors leave the catalogue as it was.
    ParseGameData(R"({"powerUps":[],"items":{}})");
    // Called directly, since JSON text passed to ParseGameData gives no null pointer.
    Project::Boosters::ParseBoostersCommand::Parse(nullptr, *boosters);
    // The first place is the "use_count" line of the parse above, still held by Errors().
    EXPECT_THAT(Errors(), ElementsAre(::testing::_, "ParseBoostersCommand::Execute - List is null",
                                      "ParseBoostersCommand::Execute - Raw data is null"));
    EXPECT_EQ(boosters->GetList().size(), 1u);
}

TEST_F(BoosterCatalogueTest, TheFirstRunReadsThePackagedListWhichAgreesWithTheServersGameData) {
    const auto root = std::filesystem::path(HEATHMOOR_SOURCE_DIR);
    const auto packaged = Platform::Storage::ReadFile(root / "data/Data/BoosterList/BoosterList.json");
    ASSERT_TRUE(packaged);
    // Has to come before Initialize, after which the list is expected to hold the packaged
    // boosters.
    Package("Data/BoosterList/BoosterList", packaged.Value());
    Initialize();
    // Copies ids and records into a vector, so the list before the parse can be compared with the
    // list after it, order included.
    const auto records = [this] {
        std::vector<std::pair<std::int32_t, BoosterData>> all;
        for (const auto& [id, booster] : boosters->GetList()) all.emplace_back(id, booster);
        return all;
    };
    const auto stored = records();
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(boosters->GetData(4).Code, "gift_box");

    const auto served = Platform::Storage::ReadFile(root / "Server/Data/GameData.json");
    ASSERT_TRUE(served);
    ParseGameData(served.Value());
    // Parsing the server's data over the packaged list must leave the same six records.
    EXPECT_EQ(records(), stored);
    // The served file goes through the other parsers too, so only lines from the booster parser
    // are ruled out here.
    EXPECT_THAT(Errors(), ::testing::Not(::testing::Contains(StartsWith("ParseBoostersCommand"))));
}

}  // namespace BoosterCatalogueTest
