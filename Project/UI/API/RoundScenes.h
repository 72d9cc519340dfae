#pragma once
// The scenes of a round (choosing the cards, the game, buying boosters in the game): where the
// chat is shown and where the back key leaves the round.
#include <array>
#include <string_view>

namespace Project::UI {

inline bool IsRoundScene(std::string_view sceneName) {
    constexpr std::array<std::string_view, 3> kRoundScenes{"ChooseCards", "Game", "GameBuyBoosters"};
    for (const std::string_view round : kRoundScenes)
        if (sceneName == round) return true;
    return false;
}

}  // namespace Project::UI
