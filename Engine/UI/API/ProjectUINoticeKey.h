#pragma once
// PLACEHOLDER (stands in until the UI framework is built; README, "Not built yet"): the game's UI
// notice keys that the engine's back key and the start-up send, with the values they have in the
// game's UI.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::UI {

enum class ProjectUINoticeKey : std::int32_t {
    HideGame = 3,
    ShowHint = 16,
    ShowDoubleSession = 17,
    ExitToLobby = 19,
    QuitGame = 20
};
BOOST_DESCRIBE_ENUM(ProjectUINoticeKey, HideGame, ShowHint, ShowDoubleSession, ExitToLobby, QuitGame)

}  // namespace Engine::UI
