// The packaged "CollectionList" fills the catalogue on a first run and agrees with the server's
// game data: parsing the served section gives the same records.
#include "CollectionsTestSupport.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Platform/Storage/FileSystem.h"

#include <gmock/gmock.h>

namespace PackagedCollectionsTest {

using namespace CollectionsTesting;

class PackagedCollectionsTest : public CollectionsFixture {
protected:
    static std::string Source(const std::string& file) {
        const auto text = Platform::Storage::ReadFile(std::filesystem::path(HEATHMOOR_SOURCE_DIR) / file);
        return text ? text.Value() : std::string("<missing>");
    }
    std::string Catalogue() { return Engine::LocalStorage::WriteDataJson(collections->GetList()); }
};

TEST_F(PackagedCollectionsTest, ThePackagedListIsTheServedOne) {
    Package("Data/CollectionList/CollectionList", Source("data/Data/CollectionList/CollectionList.json"));
    Initialize();
    const std::string packaged = Catalogue();
    EXPECT_EQ(collections->Collections().size(), 1u);
    EXPECT_EQ(pictures->GetList().size(), 0u);  // the pictures come with the game data

    ParseGameData(Source("Server/Data/GameData.json"));
    EXPECT_THAT(Errors(), ::testing::ElementsAre());
    EXPECT_EQ(Catalogue(), packaged);
    EXPECT_EQ(pictures->GetList().size(), 4u);
}

}  // namespace PackagedCollectionsTest
