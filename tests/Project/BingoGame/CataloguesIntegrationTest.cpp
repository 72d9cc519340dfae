// The client runs in-process against heathmoor-server until the lobby shows; the catalogues then
// answer look-ups from the game data the server sent (its loose values converted).
#include "Client/ClientRunner.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Items/API/ItemListProxy.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Console/Console.h"
#include "Platform/Device/Device.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/Folders.h"
#include "Platform/WebView/WebView.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Support/InProcessGame.h"
#include "Project/Ranks/Impl/Model/RankListProxy.h"
#include "Project/Rooms/API/RoomListProxy.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Support/LocalServer.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <optional>

#include <chrono>

namespace CataloguesIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;

// Starts a guest client, pumps the engine until the lobby is up, and then reads the hall, room,
// level, rank and item proxies directly. Nothing is parsed by the test itself, so each expected
// value depends on the served data having arrived during that wait. The look-ups follow the links
// a round needs, from a hall to its room type and from a hall id in the round model to the hall's
// code. The engine is then run on until the quit has gone through.
class CataloguesIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    CataloguesIntegrationTest() : InProcessGameTest("catalogue-device") {}
};

TEST_F(CataloguesIntegrationTest, TheLobbyFindsTheServedHallsRoomsAndLevels) {
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    // Asserted, not just expected: before the lobby shows, the lists may not hold the served data
    // and the look-ups below would mean nothing.
    ASSERT_TRUE(InLobby());

    auto halls = Get<Project::Halls::HallListProxy>();
    auto rooms = Get<Project::Rooms::RoomListProxy>();
    auto levels = Get<Engine::Levels::LevelListProxy>();
    ASSERT_TRUE(halls && rooms && levels);
    EXPECT_EQ(halls->GetById(2).Code, "harbour");
    EXPECT_EQ(halls->GetById(2).OrderId, 2);  // " 2"
    EXPECT_TRUE(halls->GetById(2).Enabled);   // true
    // GetData takes the hall's code, while GetById above takes its number. Both return a record by
    // value.
    const auto moorland = halls->GetData(std::string("moorland"));
    EXPECT_EQ(moorland.AllowedLevel, 10);  // "+10"
    EXPECT_DOUBLE_EQ(moorland.PayoffRate, 0.95);
    EXPECT_EQ(moorland.Settings.TagClosingSoon, "0");
    EXPECT_EQ(moorland.Settings.CardBasePrice, 8);
    ASSERT_TRUE(halls->GetHallsByType(std::string("default")));

    // A hall does not name its room by id: its RoomType is the key into the room list, and
    // moorland's leads to room 2.
    const auto room = rooms->GetByType(moorland.RoomType);
    EXPECT_EQ(room.Id, 2);
    ASSERT_TRUE(room.Settings.BingoLines);
    // Twelve is what a five by five card gives with five rows, five columns and two diagonals.
    // Positions count along the rows from 0, so the first line is the top row, and the last,
    // stepping by 4 from 4 to 20, is the diagonal from top right to bottom left.
    EXPECT_EQ(room.Settings.BingoLines->size(), 12u);
    EXPECT_EQ(room.Settings.BingoLines->front(), (Project::Rooms::BingoLine{0, 1, 2, 3, 4}));
    EXPECT_EQ(room.Settings.BingoLines->back(), (Project::Rooms::BingoLine{4, 8, 12, 16, 20}));
    EXPECT_EQ(Project::Rooms::RubyPayoffFor(room.Settings, 2, 5), 10);
    EXPECT_EQ(Project::Rooms::RubyPayoffFor(room.Settings, 3, 1), 0);
    EXPECT_EQ(room.Settings.RoomsLimit, 20);   // "20"
    EXPECT_EQ(room.Settings.BallsPerTime, 1);  // true

    EXPECT_EQ(levels->GetLevelByRating(0).Id, 1);
    EXPECT_EQ(levels->GetLevelByRating(150).Id, 2);
    // A rating past the levels gives a record with Id 0 instead of an error, so a caller has to
    // read Id 0 as no level found.
    EXPECT_EQ(levels->GetLevelByRating(2000).Id, 0);
    EXPECT_EQ(levels->GetData(2).Version, "1");  // a number in a text field
    EXPECT_TRUE(Get<Project::Ranks::RankListProxy>()->HasData(std::string("rookie")));
    EXPECT_EQ(Get<Engine::Items::ItemListProxy>()->GetData(13).AllowedFromLevel, 3);

    // The round model finds its hall in the catalogue.
    auto roomState = Get<Project::BingoGame::RoomStateProxy>();
    ASSERT_TRUE(roomState);
    // The id is the one thing set here; the code in the next check is looked up from it.
    roomState->SetHallId(3);
    EXPECT_EQ(roomState->HallCode(), "moorland");

    // Asking does not stop the engine at once, so it has to keep running until it reports that it
    // has quit.
    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
    EXPECT_TRUE(engine.HasQuit());
}

}  // namespace CataloguesIntegrationTest
