/*
 * Turns the finished round into a queue of closing steps and starts playing it. One pass over the
 * player's cards counts those with a bingo and looks for missed cells; these results, the bet, the
 * screen type and the chest stock decide which optional steps join the fixed ones. The queue must
 * be handed to the UI state before the final notice asks for the next animation.
 */
#include "Project/Rewards/API/RoundOverCommands.h"

#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Rewards/API/PreRewardsTabOrder.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <memory>

namespace Project::Rewards {

namespace {

using BingoGame::PreRewardsNoticeKey;
using Project::UI::UIComponentConfig;

// The amount of the player's first "chest" item; 0 without one or without an item list.
std::int32_t ChestAmount(const Quillon::Patterns::Command& command) {
    if (!command.HasProxy<Engine::Users::IPlayerProxy>()) return 0;
    const auto player = command.GetProxy<Engine::Users::IPlayerProxy>();
    const auto items = player ? player->GetItems() : nullptr;
    if (!items) return 0;
    for (const auto& item : *items)
        if (item.Subcode == "chest") return item.Amount;
    return 0;
}

}  // namespace

// Without a room state the Jackpot, Misses and Chest steps drop out, while Default, Scores and
// Rewards are queued in every case.
void ShowRoundOverCommand::Execute() {
    if (HasProxy<Tournament::ITournamentProxy>())
        if (auto tournaments = GetProxy<Tournament::ITournamentProxy, Tournament::ITournamentProxy>())
            tournaments->SetIsPlacementTabEnabled(true);

    const auto model =
        HasProxy<BingoGame::RoomStateProxy>() ? GetProxy<BingoGame::RoomStateProxy>() : nullptr;
    bool misses = false;
    std::int32_t bingos = 0;
    if (model) {
        for (const auto& [id, card] : model->Cards()) {
            // Counts cards, not bingos: a card whose Bingo is 2 adds one. Such a card is left
            // before its cells are checked, so misses come only from cards without a bingo.
            if (card.Bingo > 0) {
                ++bingos;
                continue;
            }
            // Once a miss is found the cells are no longer scanned, but the loop goes on because
            // the remaining cards still have to be counted.
            if (!card.Cells || misses) continue;
            for (const auto& cell : *card.Cells)
                if (cell.Selected != BingoGame::CellSelectedState::Right &&
                    model->IsBallWasDropped(cell.Value)) {
                    misses = true;
                    break;
                }
        }
    }
    const bool mobile = HasProxy<Engine::UI::SceneProxy>() && GetProxy<Engine::UI::SceneProxy>() &&
                        GetProxy<Engine::UI::SceneProxy>()->IsMobileScreenType();

    auto queue = std::make_shared<RoundOverQueue>();
    queue->insert_or_assign(PreRewardsTabOrder::Default, PreRewardsNoticeKey::ShowRoundOver);
    if (mobile) queue->insert_or_assign(PreRewardsTabOrder::Scale, PreRewardsNoticeKey::ScaleCards);
    if (model && bingos == 4 && model->Bet() > 1)
        queue->insert_or_assign(PreRewardsTabOrder::Jackpot, PreRewardsNoticeKey::ShowJackpot);
    if (misses) queue->insert_or_assign(PreRewardsTabOrder::Misses, PreRewardsNoticeKey::ShowMisses);
    // A stock of 9 still queues the chest step and 10 does not; a player without a chest item
    // counts as 0 and gets it.
    if (bingos > 0 && ChestAmount(*this) <= 9)
        queue->insert_or_assign(PreRewardsTabOrder::Chest, PreRewardsNoticeKey::ShowBingoChest);
    queue->insert_or_assign(PreRewardsTabOrder::Scores, PreRewardsNoticeKey::ShowScore);
    queue->insert_or_assign(PreRewardsTabOrder::Rewards,
                            Quillon::NoticeKey(Broker::BrokerApiConfig::GetUserAward().RequestNoticeKey()));
    if (HasProxy<Engine::UI::UIStateProxy>())
        if (auto states = GetProxy<Engine::UI::UIStateProxy>())
            states->SetComponentStateQueue(&UIComponentConfig::Cards(), queue);

    using Hidden = const Engine::UI::UIComponentConfigBase*;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (Hidden component : {static_cast<Hidden>(&UIComponentConfig::Balls()),
                             static_cast<Hidden>(&UIComponentConfig::BallsMobile()),
                             static_cast<Hidden>(&UIComponentConfig::BoostersPanelMobile())})
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent, component);
    SendNotice(PreRewardsNoticeKey::StartNextAnimation);
}

}  // namespace Project::Rewards
