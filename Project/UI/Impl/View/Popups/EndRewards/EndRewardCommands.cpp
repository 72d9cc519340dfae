/*
 * Offers the first waiting competition result as a reward popup. Both commands run one template,
 * which checks the scene and the result list, stores the result as the popup's state and pushes
 * the popup; they differ only in the list proxy and the popup config.
 */
#include "Project/UI/Impl/View/Popups/EndRewards/EndRewardCommands.h"

#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Project/Leaderboard/API/LeaderboardResultListProxy.h"
#include "Project/Tournament/API/TournamentResultListProxy.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <any>

namespace Project::UI {

namespace {

bool InResultScene(Quillon::Patterns::Communicator& command) {
    const auto scenes = command.FindProxy<Engine::UI::SceneProxy>();
    const Engine::UI::SceneConfigBase* scene = scenes ? scenes->CurrentScene() : nullptr;
    return scene && (scene->Name() == "Lobby" || scene->Name() == "ChooseCards");
}

template <class TList>
void TryToShow(Quillon::Patterns::SimpleCommand& command, const Engine::UI::PopupConfigBase* popup) {
    const auto results = command.FindProxy<TList>();
    if (!results || !InResultScene(command)) return;
    const auto list = results->GetList();
    if (list.empty()) return;
    // The state goes out before the push because the popup's mediator reads its result from that
    // state as it registers. The std::any must hold the very result type the mediator asks for.
    command.SendNotice(Engine::UI::UINoticeKey::SetComponentState,
                       Engine::UI::UIComponentStateNotice{popup, Engine::UI::UIStateName::State,
                                                          std::any(list.begin()->second)});
    command.SendNotice(Engine::UI::UINoticeKey::PushPopup, popup);
}

}  // namespace

void TryToShowTournamentRewardsCommand::Execute() {
    TryToShow<Tournament::TournamentResultListProxy>(*this, PopupConfig::TournamentEndReward().AsPopup());
}

void TryToShowStarTourneyRewardsCommand::Execute() {
    TryToShow<Leaderboard::LeaderboardResultListProxy>(*this, PopupConfig::StarTourneyEndReward().AsPopup());
}

}  // namespace Project::UI
