/*
 * Connects the phone cards view to the game's notices: registration hands the view its starting
 * layout and two callbacks, and later notices about layout, scene and round end become view moves.
 * The view does the animating and reports back through completion callbacks, which adjust the
 * headers after the first two cards or let the round-end chain go on. Those callbacks hold the
 * mediator weakly and check its facade, so a late animation does nothing once either is gone. The
 * same class also answers where a cell lies, but only for the page being shown.
 */
#include "Project/UI/Impl/View/Game/CardsMobileMediator.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/Impl/View/Game/CardsNoticeKey.h"

namespace Project::UI::Game {

using BingoGame::PreRewardsNoticeKey;
using Engine::Utils::Log;

// Needs the mediator to be owned by a shared_ptr, because shared_from_this has nothing to share
// otherwise. The weak result lets the view store callbacks without keeping the mediator alive.
std::weak_ptr<CardsMobileMediator> CardsMobileMediator::WeakSelf() {
    return std::static_pointer_cast<CardsMobileMediator>(shared_from_this());
}

void CardsMobileMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    Base::Handlers(table);
    // After the base rows: on ShowRoundOver the cards' text starts before the slides stop.
    table.Add(PreRewardsNoticeKey::ScaleCards, &CardsMobileMediator::OnScaleCards)
        .Add(PreRewardsNoticeKey::ShowRoundOver, &CardsMobileMediator::OnRoundOverShown)
        .Add(CardsNoticeKey::ChangeLayout, &CardsMobileMediator::UpdateLayout)
        .Add(Engine::UI::UINoticeKey::ShowScene, &CardsMobileMediator::UpdatePosition);
}

void CardsMobileMediator::OnRegister() {
    const auto model = Model();
    // A missing model counts as zero cards, so it takes the same path as a round of two cards or
    // fewer.
    const auto count = static_cast<std::int32_t>(model ? model->Cards().size() : 0);
    std::shared_ptr<Settings::ProjectSettingsProxy> settings;
    if (HasProxy<Settings::ProjectSettingsProxy>()) settings = GetProxy<Settings::ProjectSettingsProxy>();
    // Two cards or fewer always show as one page; the setting remembers it (in memory only).
    if (settings && count <= 2) settings->SetCardsLayout(CardsLayout::TwoCards);
    // Read after the write above, so a two-card round gets TwoCards even if the player had chosen
    // four. Without the settings proxy the layout falls back to TwoCards.
    _layout = settings ? settings->CardsLayout() : CardsLayout::TwoCards;
    if (auto* view = Behaviour()) {
        auto weak = WeakSelf();
        // The view calls this before a sideways shift or a page move starts;
        // RequestCardUpdateAction is its counterpart once the move has ended.
        view->ClearElementsAction = [weak] {
            auto self = weak.lock();
            if (!self || !self->Facade()) return;
            self->ClearElements();
            self->RequestCardUpdate();
            self->SendNotice(BingoGame::BingoGameNoticeKey::CancelAnimations);
        };
        view->RequestCardUpdateAction = [weak] {
            auto self = weak.lock();
            if (!self || !self->Facade()) return;
            self->RequestCardUpdate();
            self->SendNotice(TutorialNoticeKey::UpdateCardsTutorial);
        };
        view->SetPanelStateInitial(CardsPosition::Game, count, _layout);
    }
    // The base registration shows the view, from the place just set.
    Base::OnRegister();
}

// The actions are dropped before the base class removes the mediator. A view that finishes a move
// later finds them empty, which it checks for.
void CardsMobileMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->ClearElementsAction = nullptr;
        view->RequestCardUpdateAction = nullptr;
    }
    Base::OnRemove();
}

Platform::Routine CardsMobileMediator::CreateCards(BingoGame::CardList cards,
                                                   std::function<void()> completion) {
    auto weak = WeakSelf();
    // The caller's completion runs first and does not depend on the mediator still being there. In
    // a four-card round with TwoCards, the view then waits kTwoCardsDelay (1.4) with all four
    // cards showing, zooms to one pair, and only then brings the headers back.
    return Base::CreateCards(std::move(cards), [weak, completion = std::move(completion)] {
        if (completion) completion();
        auto self = weak.lock();
        if (!self || !self->Facade() || self->_layout != CardsLayout::TwoCards) return;
        if (auto* view = self->Behaviour())
            view->ShowTwoCards(
                [weak] {
                    if (auto shown = weak.lock(); shown && shown->Facade()) shown->UpdateCardsHeaders(true);
                },
                kTwoCardsDelay);
    });
}

std::shared_ptr<CardBehaviour> CardsMobileMediator::CreateCard(const BingoGame::CardData& data,
                                                               std::int32_t index, std::int32_t count) {
    auto card = Base::CreateCard(data, index, count);
    // Indexes start at zero, so 2 and 3 are the third and fourth cards. Their headers start hidden
    // because the view opens rounds of more than two cards in the four-card state.
    if (card && index >= 2) card->SetHeaderVisibility(false);
    return card;
}

void CardsMobileMediator::UpdateCardsHeaders(bool visible) {
    const auto* cards = CardsBehaviours();
    if (!cards) return;
    std::size_t position = 0;
    // Position follows the container's iteration order, not the card ids: with four entries, 0 and
    // 1 are left alone while 2 and 3 change.
    for (const auto& [id, card] : *cards)
        if (position++ >= 2) card->SetHeaderVisibility(visible);
}

// The order depends on the direction: headers go before the cards shrink, but return only after
// the zoom to a pair has finished. Rounds of two cards or fewer have no second page, so the notice
// is ignored.
void CardsMobileMediator::UpdateLayout(const CardsLayout& layout) {
    const auto* cards = CardsBehaviours();
    auto* view = Behaviour();
    if (!cards || cards->size() <= 2 || !view) return;
    if (layout == CardsLayout::FourCards) {
        UpdateCardsHeaders(false);
        view->ShowFourCards(nullptr);
        return;
    }
    auto weak = WeakSelf();
    view->ShowTwoCards(
        [weak] {
            if (auto self = weak.lock(); self && self->Facade()) self->UpdateCardsHeaders(true);
        },
        0);
}

void CardsMobileMediator::UpdatePosition(const std::string& scene) {
    if (auto* view = Behaviour())
        view->UpdatePosition(scene == "GameBuyBoosters" ? CardsPosition::GameBuyBoosters
                                                        : CardsPosition::Game);
}

void CardsMobileMediator::OnRoundOverShown() {
    if (auto* view = Behaviour()) view->SetIsCanMoveVertically(false);
}

void CardsMobileMediator::OnScaleCards() {
    const auto* cards = CardsBehaviours();
    auto* view = Behaviour();
    // Unlike UpdateLayout, this lets a two-card round through to the view; only one card or none
    // skips the scaling.
    if (!cards || cards->size() <= 1 || !view) {
        SendStartNextAnimation();
        return;
    }
    if (!view->CardsRect()) {
        // The view cannot move its cards, so it would never answer.
        Log::Error("The phone cards view has no cards rectangle to scale; the next step starts at once");
        SendStartNextAnimation();
        return;
    }
    // The view ignores the four-card request while a page move runs: wait for that move first.
    if (view->IsPageMoving()) {
        // If the routine cannot start, nothing would later send the notice, so the chain is
        // continued here.
        if (!view->StartRoutine(ScaleAfterPageMove())) SendStartNextAnimation();
        return;
    }
    ShowFourCardsAndGoOn();
}

Platform::Routine CardsMobileMediator::ScaleAfterPageMove() {
    // Hosted by the view, so it stops with the view (and this mediator's removal).
    while (Behaviour() && Behaviour()->IsPageMoving()) co_await Platform::NextFrame{};
    // The mediator may have lost its facade between frames. If only the view has gone, the call
    // still sends the notice.
    if (Facade()) ShowFourCardsAndGoOn();
}

void CardsMobileMediator::ShowFourCardsAndGoOn() {
    auto* view = Behaviour();
    if (!view) return SendStartNextAnimation();
    auto weak = WeakSelf();
    view->ShowFourCards([weak] {
        auto self = weak.lock();
        if (!self || !self->Facade()) return;
        self->UpdateCardsHeaders(false);
        self->SendStartNextAnimation();
    });
}

// With the top page showing, slot 3 compares true with false and gets no placement, while slots 0,
// 1 and 4 pass on to the base class. On the lower page only slots 2 and 3 pass among these five.
std::optional<Utils::TransformData> CardsMobileMediator::GetCellTransformData(std::int64_t cardId,
                                                                              std::int32_t cellIndex) const {
    const auto card = FindCard(cardId);
    auto* view = Behaviour();
    if (!card || !view) return std::nullopt;
    const int slot = view->GetCardPositionerNumber(*card);
    // Only the half on screen answers: the upper pair (and the single card) while the top shows.
    if (view->IsTop() != (slot < 2 || slot == 4)) return std::nullopt;
    return Base::GetCellTransformData(cardId, cellIndex);
}

}  // namespace Project::UI::Game
