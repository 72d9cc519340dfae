#pragma once
// The game's work once a scene has been shown, after the framework's own step (the next scene
// becomes current):
//
//     "Preloader"        the settings call; the splash screen fades out
//     first "Lobby"      (no scene before, or the preloader) the can-play statistic, the loading
//                        bar's end, the audio check, the "login" promotions, the banners, the
//                        tutorial start (tutorials on, no bingo yet) and the running-round
//                        question (the player is in the room's user list); then the lobby step
//     "Lobby" again      the client-version call, the "lobby" promotions, the banners; then the
//                        lobby step
//     lobby step         the tutorial step while a tutorial is registered (its lobby step, or the
//                        tutorial's end once the player has a bingo), the tournament settings and
//                        the leaderboards with their users
//     "ChooseCards"      the "choose_cards" promotions, banners stop switching, the tournaments
//                        with their users, the tutorial step
//
// Other scenes, a scene without a name and no current scene do nothing more. Every notice is
// sent synchronously, in this order.
#include "Engine/UI/API/SceneCommands.h"

#include <cstdint>

namespace Project::UI {

class ProjectSceneShownCommand : public Engine::UI::SceneShownCommand {
public:
    void Execute(const Engine::UI::SceneConfigBase* const& scene) override;

private:
    void OnFirstLobby();
    void OnLobbyAgain();
    void OnLobby();
    void OnChooseCards();
    // The tutorial's step of a scene while a tutorial is registered: the step, or its end once the
    // player has a bingo.
    void TutorialStep(bool lobby);
    std::int32_t BingoCount() const;
};

}  // namespace Project::UI
