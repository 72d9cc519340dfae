/*
 * Builds the table that says which command answers which UI notice, and hands out a view of it
 * without binding anything itself. A row pairs a command class with a key from the engine's
 * UINoticeKey, ProjectUINoticeKey or RewardsNoticeKey, plus an optional mark. The order of the
 * rows is the order of binding, so where commands share a key it also settles which runs first.
 * The table is made on the first call and reused after that, so binding and unbinding walk the
 * same rows.
 */
#include "Project/UI/Impl/Configs/GameUIBindings.h"

#include "Engine/UI/API/PopupCommands.h"
#include "Engine/UI/API/SceneCommands.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/UI/Impl/View/Popups/EndRewards/EndRewardCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCommands.h"
#include "Project/UI/Impl/Controller/ProjectSceneShownCommand.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsCommands.h"
#include "Project/UI/Impl/View/Game/TutorialViews.h"

#include <vector>

namespace Project::UI {

// The span points into a function-local static vector that is const, so it stays valid after the
// call and repeated calls give the same rows. The caller owns nothing.
std::span<const CommandRow> GameUIBindings() {
    using Engine::UI::UINoticeKey;
    using P = ProjectUINoticeKey;
    using E = Engine::UI::UINoticeKey;
    // Marks rows 1, 14, 32 and 33. Once such a row has run, a second notice with its key is no
    // longer answered by it, so the mark suits a command that needs no repeat within one binding.
    constexpr auto Once = CommandMark::RunsOnce;
    namespace F = Engine::UI;
    namespace G = BingoGame;
    // The trailing numbers give the bind position; a row put in the middle shifts those below it.
    // PopupHidden appears twice, at 30 and 36, and row 36 depends on row 30 having run. Row 17
    // answers the leaderboard key with the star tourney command, so a search by key name alone
    // will miss that class.
    static const std::vector<CommandRow> rows{
        Built<InitializeUICommand>(E::InitializeUI, Once),                              // 1
        Built<ProjectSceneShownCommand>(E::SceneShown),                                 // 2
        Built<F::ChangeScreenTypeCommand>(E::ChangeScreenType),                         // 3
        Built<UpdateSceneCommand>(E::UpdateScene),                                      // 4
        Built<F::DetermineScreenTypeCommand>(E::DetermineScreenType),                   // 5
        Built<ShowSystemMessageCommand>(E::ShowSystemMessage),                          // 6
        Built<PushSystemMessageCommand>(E::PushSystemMessage),                          // 7
        Built<ShowShadedScreenCommand>(E::ShowShadedScreen),                            // 8
        Built<ShowPendingScreenCommand>(E::ShowPendingScreen),                          // 9
        Built<HideShadedScreenCommand>(E::HideShadedScreen),                            // 10
        Built<HidePendingScreenCommand>(E::HidePendingScreen),                          // 11
        Built<ShowHintCommand>(P::ShowHint),                                            // 12
        Built<ShowDoubleSessionCommand>(P::ShowDoubleSession),                          // 13
        Built<ShowYourRoundStartedCommand>(P::ShowYourRoundStarted, Once),              // 14
        Built<SelectFriendsShowCommand>(P::ShowSelectFriends),                          // 15
        Built<TryToShowTournamentRewardsCommand>(P::TryToShowTournamentRewards),        // 16
        Built<TryToShowStarTourneyRewardsCommand>(P::TryToShowLeaderboardRewards),      // 17
        Built<G::ShowGameCommand>(P::ShowGame),                                         // 18
        Built<G::HideGameCommand>(P::HideGame),                                         // 19
        Built<G::ExitToLobbyCommand>(P::ExitToLobby),                                   // 20
        Built<ShowQuitGameCommand>(P::QuitGame),                                        // 21
        Built<F::StartPopupsCommand>(E::StartPopups),                                   // 22
        Built<F::StopPopupsCommand>(E::StopPopups),                                     // 23
        Built<F::ShowFirstPopupCommand>(E::ShowFirstPopup),                             // 24
        Built<F::ShowPopupCommand>(E::ShowPopup),                                       // 25
        Built<F::ShowPopupAtTabCommand>(E::ShowPopupAtTab),                             // 26
        Built<F::PushPopupAtTabCommand>(E::PushPopupAtTab),                             // 27
        Built<F::PushPopupCommand>(E::PushPopup),                                       // 28
        Built<F::HideAllPopupsCommand>(E::HideAllPopups),                               // 29
        Built<F::PopupHiddenCommand>(E::PopupHidden),                                   // 30
        // After the framework's HideUIComponentCommand on the same key: the component's hide runs
        // first, then the popup queue's.
        Built<F::HidePopupCommand>(E::HideUIComponent),                                             // 31
        Built<Game::ShowTutorialCommand>(P::ShowTutorial, Once),                                    // 32
        Built<Game::HideTutorialCommand>(P::HideTutorial, Once),                                    // 33
        Built<Rewards::RewardsAddAchievementsTabCommand>(RewardsNoticeKey::AddAchievementsTab),          // 34
        Built<Rewards::RewardsAddTourneyPlacementTabCommand>(RewardsNoticeKey::AddTourneyPlacementTab),  // 35
        // After PopupHiddenCommand: the be-social popup is gone from its queue when the profile
        // it displaced is pushed back.
        Built<ProfileReturnFromBeSocialCommand>(E::PopupHidden),  // 36
    };
    // Converts to a span without copying the rows. This works because the vector is static: a
    // local one would be destroyed here and leave the span dangling.
    return rows;
}

}  // namespace Project::UI
