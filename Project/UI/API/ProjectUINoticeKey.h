#pragma once
// The game's UI notice keys: the tutorial, entering and leaving a round, the canned round
// messages, the round-end and reward popups, the friend picker, tray toasts, the hint tooltip,
// the double-session message and the quit question. The comments name each key's payload.
//
//     SendNotice(ProjectUINoticeKey::ShowGame, hallId);
//
// 12 to 14 name no key of this game.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::UI {

enum class ProjectUINoticeKey : std::int32_t {
    ShowTutorial = 0,                  // none; its command runs once
    HideTutorial = 1,                  // none; its command runs once
    ShowGame = 2,                      // int32: the hall id
    HideGame = 3,                      // none
    ShowYourRoundStarted = 4,          // none: the player still has cards in a running round
    ShowNoBingoLeft = 5,               // none: a card's lines are all taken
    ShowRewards = 6,                   // RoundAwardData
    ShowRoundOver = 7,                 // none
    ShowSelectFriends = 8,             // ShowSelectFriendsNotice
    TryToShowTournamentRewards = 9,    // none: a tournament result may wait for its end-reward popup
    TryToShowLeaderboardRewards = 10,  // none: a leaderboard result may wait for its end-reward popup
    ShowTrayNotification = 11,         // TrayNotificationData
    InitializeHint = 15,               // ShowHintNotice: the tooltip's parameters, to its mediator
    ShowHint = 16,                     // ShowHintNotice
    ShowDoubleSession = 17,            // none
    HintInitializeComponent = 18,      // none: the tooltip's mediator asks for its parameters
    ExitToLobby = 19,                  // none
    QuitGame = 20                      // none: the quit question
};
BOOST_DESCRIBE_ENUM(ProjectUINoticeKey, ShowTutorial, HideTutorial, ShowGame, HideGame, ShowYourRoundStarted,
                    ShowNoBingoLeft, ShowRewards, ShowRoundOver, ShowSelectFriends,
                    TryToShowTournamentRewards, TryToShowLeaderboardRewards, ShowTrayNotification,
                    InitializeHint, ShowHint, ShowDoubleSession, HintInitializeComponent, ExitToLobby,
                    QuitGame)

}  // namespace Project::UI
