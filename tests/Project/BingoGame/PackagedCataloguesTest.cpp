// The packaged list files fill the catalogues on a first run, and they agree with the server's
// game data: parsing the served sections replaces each packaged record with an equal one.
#include "CatalogueTestSupport.h"
#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Platform/Storage/FileSystem.h"
#include "Project/BingoGame/BingoGameExtension.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Ranks/Impl/Model/RankListProxy.h"
#include "Project/Rooms/API/RoomListProxy.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

#include <map>

namespace PackagedCataloguesTest {

using namespace CatalogueTesting;
using ::testing::ElementsAre;

class PackagedCataloguesTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        // The game's own packaged files, in the test's resources folder.
        for (const char* name : {"HallList", "RoomList", "RankList", "LevelList", "ItemList"}) {
            const std::string file = std::string("Data/") + name + "/" + name;
            const auto text = Platform::Storage::ReadFile(std::filesystem::path(HEATHMOOR_SOURCE_DIR) /
                                                          "data" / (file + ".json"));
            ASSERT_TRUE(text) << name;
            Package(file, text.Value());
        }
        Install<Project::BingoGame::BingoGameExtension>();
    }
    // Each record of the list as its data-file text, by key text.
    template <class TList>
    std::map<std::string, std::string> Records() {
        std::map<std::string, std::string> records;
        for (const auto& [key, record] : Get<TList>()->GetList()) {
            std::string name;
            if constexpr (std::is_same_v<typename TList::Key, std::string>)
                name = key;
            else
                name = std::to_string(key);
            records[name] = Engine::LocalStorage::WriteDataJson(record);
        }
        return records;
    }
    static std::string SourceFile(const std::string& path) {
        const auto text = Platform::Storage::ReadFile(std::filesystem::path(HEATHMOOR_SOURCE_DIR) / path);
        EXPECT_TRUE(text) << path;
        return text ? text.Value() : std::string("{}");
    }
    static std::string Served() { return SourceFile("Server/Data/GameData.json"); }
    // The served game data with the fixture's draft entries (no id, no code) at the end of their
    // sections, as a server in the middle of an edit may send them.
    static std::string ServedWithDrafts() {
        auto served = boost::json::parse(Served()).as_object();
        const auto drafts =
            boost::json::parse(SourceFile("tests/Project/BingoGame/fixtures/GameDataDrafts.json"));
        for (const auto& [section, entries] : drafts.as_object())
            for (const auto& [key, entry] : entries.as_object()) served[section].as_object()[key] = entry;
        return boost::json::serialize(served);
    }
    template <class TList>
    void ExpectTheSameAfterTheServersData(const std::map<std::string, std::string>& packaged) {
        const auto served = Records<TList>();
        for (const auto& [key, text] : packaged) {
            ASSERT_TRUE(served.contains(key)) << key;
            EXPECT_EQ(served.at(key), text) << key;
        }
    }
};

TEST_F(PackagedCataloguesTest, TheFirstRunReadsThePackagedListsAndTheyAgreeWithTheServersGameData) {
    Initialize();
    EXPECT_THAT(Errors(), ElementsAre());
    const auto halls = Records<Project::Halls::HallListProxy>();
    const auto rooms = Records<Project::Rooms::RoomListProxy>();
    const auto ranks = Records<Project::Ranks::RankListProxy>();
    const auto levels = Records<Engine::Levels::LevelListProxy>();
    const auto items = Records<Engine::Items::ItemListProxy>();
    for (const auto* list : {&halls, &rooms, &ranks, &levels, &items}) EXPECT_FALSE(list->empty());
    const auto byType = Get<Project::Halls::HallListProxy>()->GetHallsByType(std::string("default"));
    ASSERT_TRUE(byType);
    EXPECT_EQ(byType->size(), halls.size());

    ParseGameData(Served());
    // The data a player runs against is clean: every served value converts.
    EXPECT_THAT(Errors(), ElementsAre());
    ExpectTheSameAfterTheServersData<Project::Halls::HallListProxy>(halls);
    ExpectTheSameAfterTheServersData<Project::Rooms::RoomListProxy>(rooms);
    ExpectTheSameAfterTheServersData<Project::Ranks::RankListProxy>(ranks);
    ExpectTheSameAfterTheServersData<Engine::Levels::LevelListProxy>(levels);
    ExpectTheSameAfterTheServersData<Engine::Items::ItemListProxy>(items);
    EXPECT_EQ(Get<Project::Halls::HallListProxy>()->GetList().size(), 3u);
}

// A draft entry that lacks its key is left out with one error line, and takes nothing else with it
// (a hall without a code ends its section, so it stands last).
TEST_F(PackagedCataloguesTest, DraftEntriesWithoutTheirKeysAreLeftOutWithOneErrorEach) {
    Initialize();
    ParseGameData(Served());
    const auto halls = Records<Project::Halls::HallListProxy>();
    const auto rooms = Records<Project::Rooms::RoomListProxy>();
    const auto levels = Records<Engine::Levels::LevelListProxy>();
    const auto items = Records<Engine::Items::ItemListProxy>();
    ASSERT_THAT(Errors(), ElementsAre());

    ParseGameData(ServedWithDrafts());
    EXPECT_THAT(Errors(), ElementsAre("ParseHallsCommand::Execute - Value is null",
                                      "ParseRoomsCommand::Execute - Value is null",
                                      "ParseItemsCommand::Execute - Value is null",
                                      "ParseLevelsCommand::Execute - Value is null"));
    EXPECT_EQ(Records<Project::Halls::HallListProxy>(), halls);
    EXPECT_EQ(Records<Project::Rooms::RoomListProxy>(), rooms);
    EXPECT_EQ(Records<Engine::Levels::LevelListProxy>(), levels);
    EXPECT_EQ(Records<Engine::Items::ItemListProxy>(), items);
    EXPECT_FALSE(Get<Project::Halls::HallListProxy>()->HasData(std::string("closed")));
    EXPECT_EQ(Get<Project::Rooms::RoomListProxy>()->GetByType(std::string("draft")).Id, 0);
}

}  // namespace PackagedCataloguesTest
