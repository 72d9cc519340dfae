#pragma once
// The cards mediator of the phones (component CardsMobile): everything of the cards mediator,
// plus the layout (two-card pages or all four at once; a round of two cards or fewer stores
// TwoCards as the player's setting), the headers of the third and fourth cards (hidden while four
// show at once), the sideways shift while "GameBuyBoosters" is shown, the card scaling step of
// the round-end chain and the visible-half rule of cell placements (cells of the hidden pair have
// no placement, so a used booster flies only to cards on screen).
//
//     SendNotice(CardsNoticeKey::ChangeLayout, Settings::CardsLayout::FourCards);
//
// The scaling step always ends with one StartNextAnimation: at once with one card or none, else
// after the four-card view, waiting first for a page move that is still running (the view ignores
// the request meanwhile).
#include "Project/UI/Impl/View/Game/CardsMediator.h"
#include "Project/UI/Impl/View/Game/CardsMobileViews.h"

#include <string>

namespace Project::UI::Game {

extern template class CardsMediator<CardsMobileBehaviour>;

class CardsMobileMediator : public CardsMediator<CardsMobileBehaviour> {
    using Base = CardsMediator<CardsMobileBehaviour>;

public:
    static constexpr double kTwoCardsDelay = 1.4;

    using Base::Base;

    // The layout read at registration; it decides whether the two-card page follows creation.
    CardsLayout Layout() const { return _layout; }
    std::optional<Utils::TransformData> GetCellTransformData(std::int64_t cardId,
                                                             std::int32_t cellIndex) const override;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    Platform::Routine CreateCards(BingoGame::CardList cards, std::function<void()> completion) override;
    std::shared_ptr<CardBehaviour> CreateCard(const BingoGame::CardData& data, std::int32_t index,
                                              std::int32_t count) override;

private:
    void OnScaleCards();
    void OnRoundOverShown();
    void UpdateLayout(const CardsLayout& layout);
    void UpdatePosition(const std::string& scene);
    void UpdateCardsHeaders(bool visible);
    void ShowFourCardsAndGoOn();
    Platform::Routine ScaleAfterPageMove();
    std::weak_ptr<CardsMobileMediator> WeakSelf();

    CardsLayout _layout = CardsLayout::TwoCards;
};

// The member of the game UI's family for the entry CardsMobile: the same five commands as the
// desktop's, in the same order, then the mediator.
class CardsMobileExtension final
    : public FamilyMember<CardsMobileExtension, Engine::UI::UIComponentExtension<CardsMobileMediator>> {
public:
    using FamilyMember::FamilyMember;
};

}  // namespace Project::UI::Game
