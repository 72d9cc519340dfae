// The profile end to end: the client in-process against heathmoor-server. The guest is seeded
// through the server's controls (level 3 at rating 363, five items of the first meadow episode,
// three past tournaments with their own awards); the main tab then shows them, and the
// collections album shows the episode and opens the active collection popup for another one.
// Clicks go through the hit test as the scripted input's do.
#include "Support/ScreenDriver.h"

#include "Platform/UI/Localize/Localize.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTab.h"

#include <gmock/gmock.h>

#include <ctime>
#include <string>
#include <vector>

namespace ProfileIntegrationTest {

constexpr const char* kAccount = "profile-device|gst";
const std::string kProfile = "VeltraUI/Canvas/ModalPopups/Profile/";
const std::string kMain = kProfile + "Content/ProfileMainTab/";
const std::string kAlbum = kProfile + "Content/ProfileCollectionsTab/";

class ProfileIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    ProfileIntegrationTest() : ClientScreenTest("profile-device") {}

    // The guest made by a first start, seeded, and the client started again on its new data.
    void StartSeeded() {
        StartToLobby();
        std::string items;
        for (int id = 1; id <= 5; ++id)
            items += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) + "\":{\"id\":" + std::to_string(id) +
                     ",\"idInCollection\":" + std::to_string(id) + ",\"code\":\"meadow_e1_item" + std::to_string(id) +
                     "\",\"count\":1}";
        Post("_test/account",
             {{"id", kAccount},
              {"keys", R"({"level":3,"rating":363,"collections":{"101":{"id":101,"hallId":1,"code":"meadow_episode1",)"
                       R"("award":1000,"allowedCompletion":1,"exchangedCount":0,"count":0,"items":{)" +
                           items + "}}}}"}});
        const auto daysAgo = [](int days) { return std::to_string(std::time(nullptr) - days * 86400LL); };
        Post("_test/competitions/history",
             {{"eid", kAccount},
              {"results", R"([{"league": "gold", "place": 20, "dateEnd": )" + daysAgo(14) +
                              R"(, "award": {"credits": 250, "boosters": 2}},)"
                              R"({"league": "place1", "place": 1, "dateEnd": )" + daysAgo(10) + "},"
                              R"({"league": "other", "place": 0, "dateEnd": )" + daysAgo(20) + R"(, "award": {}}])"}});
        StopClient();
        StartToLobby();
        SkipTutorial();
    }
    std::string TermOf(const std::string& path) {
        const auto part = Find(path);
        const auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize && localize->Term() ? *localize->Term() : "";
    }
    std::vector<std::shared_ptr<Project::UI::ProfileHistoryElementBehaviour>> Rows() {
        std::vector<std::shared_ptr<Project::UI::ProfileHistoryElementBehaviour>> rows;
        if (const auto content = Find(kMain + "History/Viewport/Content"))
            for (const auto& child : content->Children())
                if (child->IsAlive() && child->IsActiveSelf())
                    if (auto row = child->GetComponent<Project::UI::ProfileHistoryElementBehaviour>()) rows.push_back(row);
        return rows;
    }
};

TEST_F(ProfileIntegrationTest, TheMainTabShowsTheSeededRecordAndTheAlbumOpensAnEpisode) {
    StartSeeded();
    Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnProfile");
    Until([&] { return Active(kMain + "TxtUserName") && Rows().size() == 3; });
    EXPECT_EQ(TextOf(kMain + "TxtUserLevel"), "3");
    EXPECT_EQ(TextOf(kMain + "ProgressFrame/TxtUserProgress"), "46%");
    for (const char* league : {"gold", "place1"}) EXPECT_EQ(TextOf(kMain + "Placements/" + league + "/TxtAmount"), "1") << league;
    for (const char* league : {"platinum", "silver", "bronze", "place2", "place3"})
        EXPECT_EQ(TextOf(kMain + "Placements/" + league + "/TxtAmount"), "0") << league;
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::int32_t> pictures;
    for (const auto& row : rows) {
        pictures.push_back(row->TourneyIndex);
        const auto ended = row->Object()->Find("TxtEnded");
        const auto text = ended ? ended->GetComponent<Platform::UI::Text>() : nullptr;
        EXPECT_TRUE(text && !text->Content().empty());
    }
    EXPECT_THAT(pictures, ::testing::ElementsAre(4, 10, 0));  // 14, 10 and 20 days ago
    // The hall pictures arrive and show in their rows.
    const auto picturesShown = [&] {
        for (const auto& row : Rows())
            if (const auto picture = row->Object()->Find("TourneyPicture"); !picture || !picture->IsActiveSelf()) return false;
        return true;
    };
    Until(picturesShown);
    EXPECT_TRUE(picturesShown());
    Shot("profile-main");

    // The album: five of the active episode's 24 items, the episode outlined on the right page.
    Click(kProfile + "Collections");
    // Both episodes bound (a slot gets its touch target when bound).
    Until([&] {
        const auto cell = Find(kAlbum + "RightPage/1/puzzle2");
        return TextOf(kAlbum + "TitlePage/TxtProgress") == "5/24" && cell && cell->GetComponent<Platform::UI::Button>() &&
               Clickable(kAlbum + "RightPage/1/puzzle2");
    });
    EXPECT_EQ(TextOf(kAlbum + "TitlePage/TxtProgress"), "5/24");
    EXPECT_EQ(TermOf(kAlbum + "RightPage/TxtTitle"), "collections/meadow");
    EXPECT_TRUE(Find(kAlbum + "RightPage/1/puzzle1")->GetComponent<Platform::UI::Outline>());
    EXPECT_FALSE(Find(kAlbum + "RightPage/1/puzzle2")->GetComponent<Platform::UI::Outline>());
    Shot("profile-collections");
    Click(kAlbum + "RightPage/1/puzzle2");
    // The active collection popup takes the modal profile's place, showing the episode touched.
    Until([&] {
        const auto title = Find("VeltraUI/Canvas/ModalPopups/ActiveCollection/Window/Title");
        const auto localize = title ? title->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize && localize->Term() == std::optional<std::string>("collections/meadow_episode2") &&
               !Active("VeltraUI/Canvas/ModalPopups/Profile");
    });
    const auto title = Find("VeltraUI/Canvas/ModalPopups/ActiveCollection/Window/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetComponent<Platform::UI::Localize>()->Term(), std::optional<std::string>("collections/meadow_episode2"));
    EXPECT_FALSE(Active("VeltraUI/Canvas/ModalPopups/Profile"));
}

}  // namespace ProfileIntegrationTest
