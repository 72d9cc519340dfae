#include "Project/BingoGame/BingoGameExtension.h"

#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/ProjectUINoticeKey.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/BingoGame/Impl/Controller/RoundParseCommands.h"
#include "Project/Boosters/BoostersExtension.h"
#include "Project/Broker/BrokerExtension.h"
#include "Project/Collections/CollectionsExtension.h"
#include "Project/Halls/HallsExtension.h"
#include "Project/Items/ItemsExtension.h"
#include "Project/Levels/LevelsExtension.h"
#include "Project/Ranks/RanksExtension.h"
#include "Project/Rooms/RoomsExtension.h"

#include <array>

namespace Project::BingoGame {

namespace {

using Engine::ServerTime::TimeNoticeKey;
using Engine::UI::ProjectUINoticeKey;

// The game UI's keys of the round's popups (ShowNoBingoLeft 5, ShowRewards 6, ShowRoundOver 7),
// declared with the game UI.
constexpr ProjectUINoticeKey UIKey(std::int32_t value) {
    return static_cast<ProjectUINoticeKey>(value);
}

// Commands of one key run in bind order: on every tick the room-state poll runs before the
// round-server check.
const std::array<BingoGameExtension::CommandRow, 15> kCommandTable{{
    {BingoGameNoticeKey::ParseCards, "ParseCardsCommand", &BingoGameExtension::Bind<ParseCardsCommand>},
    {BingoGameNoticeKey::ParseWinners, "ParseWinnersCommand", &BingoGameExtension::Bind<ParseWinnersCommand>},
    {BingoGameNoticeKey::ParseRoom, "ParseRoomCommand", &BingoGameExtension::Bind<ParseRoomCommand>},
    {BingoGameNoticeKey::ParseAdditionalRoundInfo, "ParseAdditionalRoundInfoCommand",
     &BingoGameExtension::Bind<ParseAdditionalRoundInfoCommand>},
    {BingoGameNoticeKey::CellClicked, "CellClickedCommand"},
    {BingoGameNoticeKey::BingoClicked, "BingoClickedCommand"},
    {BingoGameNoticeKey::CheckBingoLines, "CheckBingoLinesCommand"},
    {BingoGameNoticeKey::CheckInstantWin, "CheckInstantWinCommand"},
    {BingoGameNoticeKey::BuyCards, "BuyCardsCommand"},
    {UIKey(5), "ShowNoBingoLeftCommand"},
    {UIKey(6), "ShowRewardsCommand"},
    {UIKey(7), "ShowRoundOverCommand"},
    {RoomStateNoticeKey::AllowToUpdate, "AllowRoomStateToUpdateCommand",
     &BingoGameExtension::Bind<AllowRoomStateToUpdateCommand>},
    {TimeNoticeKey::EverySecond, "UpdateRoomStateCommand", &BingoGameExtension::Bind<UpdateRoomStateCommand>},
    {TimeNoticeKey::EverySecond, "CheckBrokerStateCommand",
     &BingoGameExtension::Bind<CheckBrokerStateCommand>},
}};

}  // namespace

std::span<const BingoGameExtension::CommandRow> BingoGameExtension::CommandTable() {
    return kCommandTable;
}

void BingoGameExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.InstallExtension<Broker::BrokerExtension>()
        .InstallExtension<Halls::HallsExtension>()
        .InstallExtension<Rooms::RoomsExtension>()
        .InstallExtension<Ranks::RanksExtension>()
        .InstallExtension<Boosters::BoostersExtension>()
        .InstallExtension<Collections::CollectionsExtension>()
        .InstallExtension<Items::ItemsExtension>()
        .InstallExtension<Levels::LevelsExtension>()
        .AddProxy<RoomStateProxy>();
    for (const CommandRow& row : kCommandTable)
        if (row.bind) row.bind(table, row.key);
}

}  // namespace Project::BingoGame
