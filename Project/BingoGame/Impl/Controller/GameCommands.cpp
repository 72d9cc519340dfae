/*
 * Moves the player between lobby, card choice and round, publishes the card list, builds the
 * booster offers and prepares the data for the steps shown after a round. The commands read the
 * round model and answer with notices, and most still send theirs when the model is absent, with
 * empty or default content. Entering and leaving are tied together by the model's LeaveAfterAward
 * flag: ExitToLobbyCommand sets it while an award is awaited, and ShowGameCommand later turns the
 * player to the lobby because of it.
 */
#include "Project/BingoGame/API/GameCommands.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Analytics/API/ProjectAnalyticsNoticeKey.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <algorithm>
#include <array>

namespace Project::BingoGame {

namespace {

using Engine::UI::UINoticeKey;
using Engine::Utils::Log;
using Project::UI::ProjectUINoticeKey;

// Null when no proxy is registered; callers then skip the model's part of their work.
std::shared_ptr<RoomStateProxy> Model(const Quillon::Patterns::Command& command) {
    return command.HasProxy<RoomStateProxy>() ? command.GetProxy<RoomStateProxy>() : nullptr;
}

// Display positions of the first to fourth card, by ascending id; later cards follow from 5.
constexpr std::array<std::int32_t, 4> kCardPositions{3, 4, 1, 2};

// Rank counts from 0, so ranks 0 to 4 give positions 3, 4, 1, 2, 5. Later ranks continue from
// there and never collide with the table's 1 to 4.
std::int32_t PositionOfRank(std::size_t rank) {
    return rank < kCardPositions.size() ? kCardPositions[rank] : static_cast<std::int32_t>(rank + 1);
}

// Any state other than Right counts as missed once the number has dropped, not only an untouched
// cell.
bool IsMissed(const RoomStateProxy& model, const CellData& cell) {
    return cell.Selected != CellSelectedState::Right && model.IsBallWasDropped(cell.Value);
}

}  // namespace

// ---- entering and leaving ----

void ShowGameCommand::Execute(const std::int32_t& hallId) {
    // Back from the rewards of a round the player had asked to leave: the lobby, not the next
    // card choice.
    if (const auto model = Model(*this); model && model->LeaveAfterAward()) {
        SendNotice(ProjectUINoticeKey::HideGame);
        return;
    }
    // The new hall is set after Reset, which keeps the hall it finds; in the other order the id
    // would be looked up and then carried through a needless reset.
    if (const auto model = Model(*this)) {
        model->Reset();
        model->SetHallId(hallId);
    }
    SendNotice(UINoticeKey::ShowScene, std::string("ChooseCards"));
    SendNotice(Analytics::ProjectAnalyticsNoticeKey::SendFirstShowGame);
}

// The model is reset before the scene changes, so the lobby does not open over the old round's
// state.
void HideGameCommand::Execute() {
    if (const auto model = Model(*this)) model->Reset();
    SendNotice(UINoticeKey::ShowScene, std::string("Lobby"));
}

void ExitToLobbyCommand::Execute() {
    // A running round in which the player holds cards only brings up the popup: nothing is reset
    // and no log-out is sent.
    if (const auto model = Model(*this); model && model->IsRoundStarted() && !model->Cards().empty()) {
        SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(
                                               &Project::UI::PopupConfig::RoundInProgress()));
        return;
    }
    // The round is over, a card of it won and its award has not come yet: it is on its way, and
    // the lobby follows the rewards. Asked again, the player leaves at once.
    if (const auto model = Model(*this);
        model && !model->LeaveAfterAward() && model->HoldsWonCard() && !model->RoundAward().Places) {
        // Nothing is sent on this path, so the player stays where they are. The flag also makes
        // this condition fail on the next request, which is how a second request leaves at once. A
        // null Places is taken as the sign that no award has been stored yet.
        model->SetLeaveAfterAward(true);
        return;
    }
    // Reached when no round with the player's cards is running and there is no award to wait for,
    // or the player has asked again.
    SendNotice(ProjectUINoticeKey::HideGame);
    SendNotice(Broker::BrokerApiConfig::LogOut().RequestNoticeKey(), false);
}

// Without a model the listeners still receive a list, an empty one.
void UpdateCardsCommand::Execute() {
    const auto model = Model(*this);
    SendNotice(BingoGameNoticeKey::CardsUpdated, model ? model->Cards() : CardList{});
}

// ---- booster offers ----

void BuyBoostersUpdateBoosterProductsCommand::Execute() {
    std::vector<ProductBoostersData> products;
    if (HasProxy<IBoosterProductsProxy>())
        if (const auto source = GetProxy<IBoosterProductsProxy, IBoosterProductsProxy>())
            products = source->GetBoosterProductsOfGroup("kassa");
    // The sort is stable, so products of equal price keep the order of their source, and that
    // order decides which of them falls into the skipped first place.
    std::stable_sort(
        products.begin(), products.end(),
        [](const ProductBoostersData& a, const ProductBoostersData& b) { return a.Price < b.Price; });
    // The cheapest product is not offered; the next two are, as far as they exist.
    BoosterOfferList offers;
    // Prices 50, 10, 30, 20 sort to 10, 20, 30, 50, and the offers are those at 20 and 30. With
    // one product or none the loop does not run and an empty list is sent.
    for (std::size_t at = 1; at < products.size() && at <= 2; ++at) {
        const ProductBoostersData& product = products[at];
        ShopUpdateBoosterProductsData offer;
        offer.Code = product.Code;
        offer.Total = product.Total;
        offer.Amount = product.Total;
        offer.Price = product.Price;
        offer.Tag = ShopElementTag::Default;
        // All three groups are seeded with 0, so an offer has an entry for each even when the
        // product holds no booster of that group.
        offer.Boosters = {{std::string(BoosterGroup::Basic), 0.0f},
                          {std::string(BoosterGroup::Advanced), 0.0f},
                          {std::string(BoosterGroup::Unique), 0.0f}};
        if (product.Boosters)
            for (const auto& [code, booster] : *product.Boosters) {
                const auto group = BoosterGroup::Of(code);
                if (!group) {
                    Log::Warn("The booster \"{0}\" of the product \"{1}\" has no group and is left out", code,
                              product.Code.value_or(std::string()));
                    continue;
                }
                // Boosters of one group add up: amounts of 3 and 2 in Basic give 5. A booster left
                // out above does not lower the offer's Total, which comes from the product itself.
                offer.Boosters[std::string(*group)] += static_cast<float>(booster.Amount);
            }
        offers.push_back(std::move(offer));
    }
    SendNotice(BuyBoostersNoticeKey::BoosterProductsUpdated, offers);
}

// ---- round-over steps ----

void PreRewardsStartNextAnimationCommand::Execute() {
    TryGetNextState(&Project::UI::UIComponentConfig::Cards());
}

void PreRewardsStartNextAnimationCommand::TrySendNextState(const std::optional<Quillon::NoticeKey>& state) {
    // The notice goes out even when there is no next state; listeners then receive an empty step
    // and must test for it.
    SendNotice(PreRewardsNoticeKey::NextAnimationStarted,
               state ? std::make_shared<const Quillon::NoticeKey>(*state) : PreRewardsStep());
}

void PreRewardsShowMissesCommand::Execute() {
    MissedCellsMap missed;
    if (const auto model = Model(*this))
        for (const auto& [id, card] : model->Cards()) {
            // Only cards without a bingo are examined; a won card gets no entry in the map.
            if (card.Bingo != 0) continue;
            // Creates the entry before the cells are looked at, so a card without misses, or
            // without cells, is still present with an empty list.
            auto& positions = missed[id];
            if (!card.Cells) continue;
            const auto& cells = *card.Cells;
            for (const CellData& cell : cells)
                if (IsMissed(*model, cell)) {
                    // The first cell equal in every field: the cell's own position on a valid card.
                    const auto first = std::find(cells.begin(), cells.end(), cell);
                    positions.push_back(static_cast<std::int32_t>(first - cells.begin()));
                }
        }
    SendNotice(PreRewardsNoticeKey::MissesShown, missed);
}

void PreRewardsShowBingoChestCommand::Execute() {
    PreRewardsBingoChestShownNotice notice;
    // The ids are gathered in the card list's order, and only a Bingo above 0 counts as won.
    if (const auto model = Model(*this))
        for (const auto& [id, card] : model->Cards())
            if (card.Bingo > 0) notice.CardIds.push_back(id);
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (const auto player = GetProxy<Engine::Users::IPlayerProxy>())
            if (const auto items = player->GetItems())
                for (const auto& item : *items)
                    if (item.Subcode == "chest") {
                        // The first item with this subcode decides and later ones are ignored. If
                        // the player has none, StartProgress keeps its default.
                        notice.StartProgress = item.Amount;
                        break;
                    }
    SendNotice(PreRewardsNoticeKey::BingoChestShown, notice);
}

void PreRewardsShowScoreCommand::Execute() {
    PreRewardsScoreShownNotice notice;
    // Starts true and can only be turned false, by a single missed cell on any card without a
    // bingo; with no model it stays true.
    notice.IsNoMisses = true;
    if (const auto model = Model(*this)) {
        const CardList cards = model->Cards();
        const auto activated = model->ActivatedBoosters();
        notice.IsDoubleXp = activated && std::find(activated->begin(), activated->end(),
                                                   BoosterType::DoubleXp) != activated->end();
        notice.IsSingleCard = cards.size() == 1;
        std::size_t rank = 0;
        for (const auto& [id, card] : cards) {
            // Cells of a won card are not checked, so numbers left undaubed there do not spoil the
            // result. Here only an untouched cell counts, a narrower test than IsMissed.
            if (card.Bingo == 0 && card.Cells)
                for (const CellData& cell : *card.Cells)
                    if (cell.Selected == CellSelectedState::None && model->IsBallWasDropped(cell.Value))
                        notice.IsNoMisses = false;
            // The card's score joins its experience and its experience for the place: 30 and 20
            // show as 50.
            notice.Scores[id] = card.Award.Rating + card.Award.RatingForPlace;
            // The rank rises by one per card in list order, so three cards take positions 3, 4 and
            // 1.
            notice.Order[id] = PositionOfRank(rank++);
        }
        // The ruby payoff shares both maps with the cards under a key of its own, which must not
        // equal a card id. Its position 0 comes before every card, as theirs begin at 1; a payoff
        // below 1 adds no entry.
        if (model->RubyPayoff() >= 1) {
            notice.Scores[kRubyScoreKey] = model->RubyPayoff();
            notice.Order[kRubyScoreKey] = 0;
        }
    }
    SendNotice(PreRewardsNoticeKey::ScoreShown, notice);
}

}  // namespace Project::BingoGame
