/*
 * Reports the login stage and sends the authorisation request in one command, and asks the running
 * engine to quit in the other.
 */
#include "Engine/App/API/ApplicationCommands.h"

#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/GameEngine.h"

namespace Engine::App {

namespace {
using Engine::LoadingProgress::LoadingProgressNotice;
}  // namespace

void AuthCommand::Execute() {
    // Progress goes out first, so whatever the request sets off follows the 0.0 state.
    SendNotice(LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
               LoadingProgressNotice{0.0f, LoadingProgress::LoadingProgressState::UserAutorized});
    SendNotice(Setup::SetupApiConfig::Auth().RequestNoticeKey());
}

void QuitCommand::Execute() {
    // Current can be null; then a warning is all that happens.
    if (auto* engine = Platform::GameEngine::Current()) {
        engine->Quit();
    } else {
        Utils::Log::Warn("There is no engine to quit");
    }
}

}  // namespace Engine::App
