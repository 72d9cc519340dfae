#pragma once
// PLACEHOLDER (stands in until the UI framework is built; README, "Not built yet"): the game's UI
// notice keys that the engine's back key and the start-up send, with the values they have in the
// game's UI.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::UI {

enum class ProjectUINoticeKey : std::int32_t {
    ShowGame = 2,  // int32: the hall id
    HideGame = 3,
    ShowRewards = 6,                   // RoundAwardData
    ShowRoundOver = 7,                 // none
    TryToShowTournamentRewards = 9,    // a tournament result may wait for its end-reward popup
    TryToShowLeaderboardRewards = 10,  // a leaderboard result may wait for its end-reward popup
    InitializeHint = 15,               // ShowHintNotice: the tooltip's parameters, to its mediator
    ShowHint = 16,
    ShowDoubleSession = 17,
    HintInitializeComponent = 18,  // none: the tooltip's mediator asks for its parameters
    ExitToLobby = 19,
    QuitGame = 20
};
BOOST_DESCRIBE_ENUM(ProjectUINoticeKey, ShowGame, HideGame, ShowRewards, ShowRoundOver,
                    TryToShowTournamentRewards, TryToShowLeaderboardRewards, InitializeHint, ShowHint,
                    ShowDoubleSession, HintInitializeComponent, ExitToLobby, QuitGame)

}  // namespace Engine::UI
