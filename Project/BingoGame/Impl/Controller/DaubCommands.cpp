/*
 * Judges the player's daubs, bingo claims and card purchases against the local round model, gives
 * feedback at once and passes requests on by notice. A claim travels as a shared, mutable object:
 * BingoClickedCommand sends it to one of the two check commands, which write their answer into it,
 * and reads that answer as soon as the send returns. This works only while notices are handled
 * synchronously. Cell data is shared between the model and the card lists it hands out, so a daub
 * written through a copy changes the model.
 */
#include "Project/BingoGame/Impl/Controller/DaubCommands.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Analytics/API/ProjectAnalyticsNoticeKey.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Rooms/API/RoomListProxy.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <algorithm>
#include <any>

namespace Project::BingoGame {

namespace {

using Analytics::ProjectAnalyticsNoticeKey;
using Broker::BrokerApiConfig;
using Engine::Utils::Log;

// Gives null when the proxy is not registered, so each command tests the result before using it.
std::shared_ptr<RoomStateProxy> Model(const Quillon::Patterns::Command& command) {
    return command.HasProxy<RoomStateProxy>() ? command.GetProxy<RoomStateProxy>() : nullptr;
}

// The cell at a position, or null for a position outside the card (negative ones included).
const CellData* CellAt(const CardData& card, std::int32_t cellId) {
    // The sign is tested before the cast to an unsigned type. With 25 cells, positions 0 to 24
    // pass, while -1 and 25 give null.
    if (!card.Cells || cellId < 0 || static_cast<std::size_t>(cellId) >= card.Cells->size()) return nullptr;
    // Points into the card's shared cell array, so the pointer is good only while that array lives
    // and is not resized.
    return &(*card.Cells)[static_cast<std::size_t>(cellId)];
}

// A cell of value 0 counts as covered without a ball or a daub. Another cell needs both: a 17 that
// was daubed but not drawn, or drawn but not daubed, leaves its line open.
bool IsCovered(const RoomStateProxy& model, const CellData& cell) {
    return cell.Value == 0 ||
           (cell.Selected != CellSelectedState::None && model.IsBallWasDropped(cell.Value));
}

}  // namespace

// Takes the sending command as a parameter because a free function has no notice channel of its
// own. A new RoundSound needs its own case, or the request would carry a null config.
void PlayRoundSound(Quillon::Patterns::Command& command, RoundSound sound) {
    const Audio::SoundConfig* config = nullptr;
    switch (sound) {
        case RoundSound::DaubClick:
            config = &Audio::SoundConfig::DaubClick();
            break;
        case RoundSound::WrongDaub:
            config = &Audio::SoundConfig::WrongDaub();
            break;
        case RoundSound::BadBingo:
            config = &Audio::SoundConfig::BadBingo();
            break;
    }
    command.SendNotice(Engine::Audio::AudioNoticeKey::Request, Engine::Audio::RequestAudioNotice(config));
}

void CellClickedCommand::Execute(const GameUI::UpdateCellNotice& notice) {
    if (const auto model = Model(*this)) {
        // Kept in a named local because the iterator and the cell pointer below refer into it
        // while notices are being handled.
        const CardList cards = model->Cards();
        const auto found = cards.find(notice.CardId());
        const CellData* cell = found == cards.end() ? nullptr : CellAt(found->second, notice.CellId());
        if (cell) {
            if (model->IsBallWasDropped(cell->Value)) {
                const BoosterType booster = cell->Booster;
                // Only these three kinds are announced as collected by the daub; a cell with
                // another booster gets just the ordinary daub feedback.
                if (booster == BoosterType::GiftBox || booster == BoosterType::DoublePayout ||
                    booster == BoosterType::DoubleXp)
                    SendNotice(BingoGameNoticeKey::BoosterCollected, booster);
                PlayRoundSound(*this, RoundSound::DaubClick);
                SendNotice(BingoGameNoticeKey::ShowCellClick, notice);
                SendNotice(ProjectAnalyticsNoticeKey::SendFirstDaub);
                // The copy's cell array is the stored card's, so the model shows the daub.
                (*found->second.Cells)[static_cast<std::size_t>(notice.CellId())].Selected =
                    CellSelectedState::Right;
            } else {
                // The cell's Selected state is left as it was, so a wrong click cannot help to
                // complete a line.
                PlayRoundSound(*this, RoundSound::WrongDaub);
                SendNotice(BingoGameNoticeKey::ShowWrongCellClick, notice);
            }
        }
    }
    // Stands outside the model check, so the request goes out even with no proxy registered.
    // Coming last, it finds a correct daub already marked in the model.
    SendNotice(BrokerApiConfig::UpdateCell().RequestNoticeKey(), notice);
}

void BingoClickedCommand::Execute(const std::shared_ptr<CheckBingoNotice>& check) {
    if (!check) {
        Log::Error("The bingo claim is null");
        return;
    }
    // Stays false for a claim of neither type handled below, which then ends as a bad bingo.
    bool holds = false;
    if (check->GetBingoType() == BingoType::InstantWin) {
        SendNotice(BingoGameNoticeKey::CheckInstantWin, check);
        holds = check->IsBingo;
    } else if (check->GetBingoType() == BingoType::Default) {
        SendNotice(BingoGameNoticeKey::CheckBingoLines, check);
        holds = check->IsBingo;
    }
    if (holds) {
        SendNotice(BrokerApiConfig::Bingo().RequestNoticeKey(), check->CardId());
        return;
    }
    PlayRoundSound(*this, RoundSound::BadBingo);
    SendNotice(BingoGameNoticeKey::ShowBadBingo, check->CardId());
}

void CheckBingoLinesCommand::Execute(const std::shared_ptr<CheckBingoNotice>& check) {
    if (!check) return;
    auto cells = std::make_shared<NumberArray>();
    // The negative answer and an empty list are written before the first early return, so a claim
    // object used before cannot keep an older result.
    check->IsBingo = false;
    check->Cells = cells;
    const auto model = Model(*this);
    if (!model) return;
    std::shared_ptr<Rooms::BingoLineList> lines;
    // The lines are found in two steps: the model's hall id gives the hall, and the hall's room
    // type gives the room whose settings hold them.
    if (HasProxy<Halls::HallListProxy>() && HasProxy<Rooms::RoomListProxy>()) {
        const auto hall = GetProxy<Halls::HallListProxy>()->GetById(model->HallId());
        lines = GetProxy<Rooms::RoomListProxy>()->GetByType(hall.RoomType).Settings.BingoLines;
    }
    const CardData card = model->GetCard(check->CardId());
    if (!lines || !card.Cells || !model->HasCard(check->CardId())) return;
    for (const auto& line : *lines) {
        const bool complete = std::all_of(line.begin(), line.end(), [&](std::int32_t position) {
            const CellData* cell = CellAt(card, position);
            return cell && IsCovered(*model, *cell);
        });
        if (!complete) continue;
        // Lines may cross, so a position already listed is skipped. If 0, 6, 12 and 12, 13, 14 are
        // both complete, the answer is 0, 6, 12, 13, 14.
        for (const std::int32_t position : line)
            if (std::find(cells->begin(), cells->end(), position) == cells->end()) cells->push_back(position);
    }
    // Judged by the collected cells and not by completed lines: a line without positions passes
    // all_of but adds nothing, so it alone is no bingo.
    check->IsBingo = !cells->empty();
}

void CheckInstantWinCommand::Execute(const std::shared_ptr<CheckBingoNotice>& check) {
    if (!check) return;
    const auto model = Model(*this);
    if (!model || !model->HasCard(check->CardId())) return;
    const CardData card = model->GetCard(check->CardId());
    const CellData* cell = CellAt(card, check->CellId());
    if (!cell) return;
    // Only the draw counts here; unlike the line check, the cell need not have been daubed. A
    // negative answer leaves Cells untouched.
    check->IsBingo = model->IsBallWasDropped(cell->Value);
    if (check->IsBingo) check->Cells = std::make_shared<NumberArray>(NumberArray{check->CellId()});
}

void BuyCardsCommand::Execute(const std::int32_t& count) {
    if (count <= 0) {
        Log::Warn("You cannot buy {0} cards", count);
        return;
    }
    const auto model = Model(*this);
    std::int64_t pricePerCard = 0;
    if (model && HasProxy<Halls::HallListProxy>()) {
        const auto hall =
            GetProxy<Halls::HallListProxy>()->GetData(model->HallCode().value_or(std::string()));
        // Widened before multiplying, so price times bet cannot overflow 32 bits. A base price of
        // 10 at bet 4 costs 40 a card; 6 cards need 240, and a player with 100 tickets is offered
        // 2.
        pricePerCard = static_cast<std::int64_t>(hall.Settings.CardBasePrice) * model->Bet();
    }
    std::int64_t credits = 0;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (const auto player = GetProxy<Engine::Users::IPlayerProxy>()) credits = player->GetCredits();
    if (credits >= pricePerCard * count) {
        SendNotice(BrokerApiConfig::GetCards().RequestNoticeKey(), count);
        SendNotice(ProjectAnalyticsNoticeKey::SendFirstBuyCard);
        return;
    }
    // Only reached with a positive price: a price of 0 or less is always covered unless the
    // tickets are negative, and then not even one card is affordable.
    const std::int64_t affordable = pricePerCard > 0 ? std::max<std::int64_t>(0, credits / pricePerCard) : 0;
    const auto* popup = &Project::UI::PopupConfig::OutOfTickets();
    // The count is set before the popup is shown, so it is there when the popup opens. The
    // std::any holds exactly a std::int32_t, and a reader must cast to that same type.
    SendNotice(Engine::UI::UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{popup, "BuyCardsCount",
                                                  std::any(static_cast<std::int32_t>(affordable))});
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(popup));
}

}  // namespace Project::BingoGame
