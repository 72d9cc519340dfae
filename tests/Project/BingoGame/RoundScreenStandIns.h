#pragma once
// What stands in for the game screen's views while a round is played without a screen:
//   CardsExtension  under the cards component's extension type (UIComponentConfig::Cards), binds
//                   the cards view's five commands in their order (UpdateCardsCommand, then the
//                   four round-over step commands) and registers the cards-view relay;
//   CardsViewRelay  does for the round-over chain what the cards view does: on
//                   NextAnimationStarted it sends the step's key (or logs "The notice's key is
//                   null"), and ends each step with exactly one StartNextAnimation, after the
//                   step's stated time on the game clock (round over 1.5 s, jackpot 3.5 s, misses
//                   3 s) or at once. After sending the award request it hides the cards
//                   component, which removes the relay's own handlers in the middle of that send.
// The round info panel that the scene shows answers the score step's ScoreShown.
//
//     InstallCards(*facade);   // when "Game" is shown
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Framework/Patterns/Extension.h"
#include "Framework/Patterns/Mediator.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/UI/API/UICatalogues.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace RoundStandIns {

using namespace Project::BingoGame;

class CardsExtension;
inline Quillon::TypeKey CardsStandInType();

class CardsViewRelay : public Quillon::Patterns::Mediator<int> {
public:
    static inline std::vector<std::string> steps;  // the keys sent, in order

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override {
        table.Add(PreRewardsNoticeKey::NextAnimationStarted, &CardsViewRelay::OnNextAnimationStarted)
            .Add(PreRewardsNoticeKey::ShowRoundOver, &CardsViewRelay::OnShowRoundOver)
            .Add(PreRewardsNoticeKey::ScaleCards, &CardsViewRelay::Next)
            .Add(PreRewardsNoticeKey::ShowJackpot, &CardsViewRelay::OnShowJackpot)
            .Add(PreRewardsNoticeKey::MissesShown, &CardsViewRelay::OnMissesShown)
            .Add(PreRewardsNoticeKey::BingoChestShown, &CardsViewRelay::OnBingoChestShown)
            .Add(PreRewardsNoticeKey::ScoreShownResult, &CardsViewRelay::OnScoreShownResult);
    }
    void OnRemove() override {
        for (const auto timer : _timers) Engine::Utils::TimerUtil::Clear(timer);
        _timers.clear();
        Mediator::OnRemove();
    }

private:
    void OnNextAnimationStarted(const PreRewardsStep& step) {
        if (!step) {
            Engine::Utils::Log::Error("The notice's key is null");
            return;
        }
        steps.push_back(step->ToString());
        SendNotice(*step);
        if (step->ToString() == "GetUserAwardRequest") {
            SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(
                           &Project::UI::UIComponentConfig::Cards()));
            // The stand-in goes with the component: its handlers leave in the middle of this send.
            RequireFacade().RemoveExtension(CardsStandInType());
        }
    }
    void OnShowRoundOver() { After(1500); }
    void OnShowJackpot() { After(3500); }
    void OnMissesShown(const MissedCellsMap&) { After(3000); }
    void OnBingoChestShown(const PreRewardsBingoChestShownNotice&) { Next(); }
    void OnScoreShownResult(const PreRewardsScoreShownNotice&) { Next(); }
    void Next() { SendNotice(PreRewardsNoticeKey::StartNextAnimation); }
    void After(std::int32_t milliseconds) {
        std::weak_ptr<CardsViewRelay> self = std::static_pointer_cast<CardsViewRelay>(shared_from_this());
        auto id = std::make_shared<std::uint64_t>(0);
        *id = Engine::Utils::TimerUtil::SetTimeout(
            [self, id] {
                if (auto relay = self.lock()) {
                    relay->_timers.erase(*id);
                    relay->Next();
                }
            },
            milliseconds);
        _timers.insert(*id);
    }
    std::set<std::uint64_t> _timers;
};

class CardsExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override {
        table.BindCommand<UpdateCardsCommand>(BingoGameNoticeKey::UpdateCards)
            .BindCommand<PreRewardsStartNextAnimationCommand>(PreRewardsNoticeKey::StartNextAnimation)
            .BindCommand<PreRewardsShowMissesCommand>(PreRewardsNoticeKey::ShowMisses)
            .BindCommand<PreRewardsShowBingoChestCommand>(PreRewardsNoticeKey::ShowBingoChest)
            .BindCommand<PreRewardsShowScoreCommand>(PreRewardsNoticeKey::ShowScore)
            .AddMediator<CardsViewRelay>();
    }
};

inline Quillon::TypeKey CardsStandInType() {
    return Quillon::TypeKey::Of<CardsExtension>();
}

// Installs the stand-in beside the cards component, which the scene switch to "Game" has shown
// with its placeholder view (that view must stay, since the switch back to the lobby waits for it
// to report hidden). The relay removes the stand-in when it hides the component.
inline void InstallCards(Quillon::Patterns::Facade& facade) {
    const auto type = Quillon::TypeKey::Of<CardsExtension>();
    if (!facade.HasExtension(type)) facade.InstallExtension(type, std::make_shared<CardsExtension>());
}

}  // namespace RoundStandIns
