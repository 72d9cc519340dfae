/*
 * Wires the round feature into the application. A constant table pairs each notice key with the
 * command that answers it, and installation passes the other modules, the round model's proxy and
 * then those rows to one binding table. Each row holds a pointer to an instantiation of Bind, so
 * the concrete command type is fixed at compile time while the walking code sees plain data. A new
 * round command therefore needs a row here, with the array's written size raised to match, and no
 * change to the loop.
 */
#include "Project/BingoGame/BingoGameExtension.h"

#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/BingoGame/Impl/Controller/DaubCommands.h"
#include "Project/BingoGame/Impl/Controller/RoundParseCommands.h"
#include "Project/Boosters/BoostersExtension.h"
#include "Project/Broker/BrokerExtension.h"
#include "Project/Collections/CollectionsExtension.h"
#include "Project/Halls/HallsExtension.h"
#include "Project/Items/ItemsExtension.h"
#include "Project/Levels/LevelsExtension.h"
#include "Project/Ranks/RanksExtension.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/Rewards/API/RoundOverCommands.h"
#include "Project/Rooms/RoomsExtension.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICommands.h"

#include <array>

namespace Project::BingoGame {

namespace {

using Engine::ServerTime::TimeNoticeKey;
using Project::UI::ProjectUINoticeKey;

// Commands of one key run in bind order: on every tick the room-state poll runs before the
// round-server check.
const std::array<BingoGameExtension::CommandRow, 15> kCommandTable{{
    {BingoGameNoticeKey::ParseCards, "ParseCardsCommand", &BingoGameExtension::Bind<ParseCardsCommand>},
    {BingoGameNoticeKey::ParseWinners, "ParseWinnersCommand", &BingoGameExtension::Bind<ParseWinnersCommand>},
    {BingoGameNoticeKey::ParseRoom, "ParseRoomCommand", &BingoGameExtension::Bind<ParseRoomCommand>},
    {BingoGameNoticeKey::ParseAdditionalRoundInfo, "ParseAdditionalRoundInfoCommand",
     &BingoGameExtension::Bind<ParseAdditionalRoundInfoCommand>},
    {BingoGameNoticeKey::CellClicked, "CellClickedCommand", &BingoGameExtension::Bind<CellClickedCommand>},
    {BingoGameNoticeKey::BingoClicked, "BingoClickedCommand", &BingoGameExtension::Bind<BingoClickedCommand>},
    {BingoGameNoticeKey::CheckBingoLines, "CheckBingoLinesCommand",
     &BingoGameExtension::Bind<CheckBingoLinesCommand>},
    {BingoGameNoticeKey::CheckInstantWin, "CheckInstantWinCommand",
     &BingoGameExtension::Bind<CheckInstantWinCommand>},
    {BingoGameNoticeKey::BuyCards, "BuyCardsCommand", &BingoGameExtension::Bind<BuyCardsCommand>},
    {ProjectUINoticeKey::ShowNoBingoLeft, "ShowNoBingoLeftCommand",
     &BingoGameExtension::Bind<UI::ShowNoBingoLeftCommand>},
    {ProjectUINoticeKey::ShowRewards, "ShowRewardsCommand", &BingoGameExtension::Bind<Rewards::ShowRewardsCommand>},
    {ProjectUINoticeKey::ShowRoundOver, "ShowRoundOverCommand",
     &BingoGameExtension::Bind<Rewards::ShowRoundOverCommand>},
    {RoomStateNoticeKey::AllowToUpdate, "AllowRoomStateToUpdateCommand",
     &BingoGameExtension::Bind<AllowRoomStateToUpdateCommand>},
    {TimeNoticeKey::EverySecond, "UpdateRoomStateCommand", &BingoGameExtension::Bind<UpdateRoomStateCommand>},
    {TimeNoticeKey::EverySecond, "CheckBrokerStateCommand",
     &BingoGameExtension::Bind<CheckBrokerStateCommand>},
}};

}  // namespace

// The span views a constant array with static storage, so a caller may keep it without owning or
// copying the rows. Their order is the bind order, which matters for the two rows that share
// EverySecond.
std::span<const BingoGameExtension::CommandRow> BingoGameExtension::CommandTable() {
    return kCommandTable;
}

// Order matters here: the modules go in before the round's own proxy and commands, because the
// commands read catalogues such as the hall and room lists.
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
    // Each row passes its own key to its binder, so one command template could serve several keys.
    // The pointer is called unchecked, so a row must not leave it null.
    for (const CommandRow& row : kCommandTable) row.bind(table, row.key);
}

}  // namespace Project::BingoGame
