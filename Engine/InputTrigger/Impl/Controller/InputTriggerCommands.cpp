#include "Engine/InputTrigger/Impl/Controller/InputTriggerCommands.h"

#include "Engine/App/Impl/Model/ApplicationOptionsProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/Impl/Log.h"
// The UI catalogue, the popup and scene models and the analytics keys come with the UI framework
// and the analytics feature; until then their stand-ins (all defined in these headers) answer.
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/UIModel.h"

#include <array>
#include <string_view>

namespace Engine::InputTrigger {

namespace {
namespace P = Project::Placeholders;
constexpr std::array<std::string_view, 3> kRoundScenes{"ChooseCards", "Game", "GameBuyBoosters"};
}  // namespace

void BackKeyPressedCommand::Execute() {
    const auto& pending = P::UIComponentConfig::PendingScreen();
    if (pending.ExtensionType() && HasExtension(*pending.ExtensionType())) {
        Utils::Log::Warn("Can't process back key action when pending screen displayed.", "BackKeyPressedCommand.cpp", "Execute");
        return;
    }
    if (auto popups = GetProxy<P::PopupProxy>()) {
        for (const bool modal : {true, false}) {
            if (popups->IsPopupListEmpty(modal)) continue;
            SendNotice(UI::UINoticeKey::HideUIComponent,
                       static_cast<const UI::UIComponentConfigBase*>(popups->GetFirstPopupOrDefault(modal)));
            return;
        }
    }
    auto scenes = GetProxy<P::SceneProxy>();
    const UI::SceneConfigBase* scene = scenes ? scenes->CurrentScene() : nullptr;
    if (!scene || scene->Name().empty()) return;
    const std::string& name = scene->Name();
    for (std::string_view round : kRoundScenes) {
        if (name != round) continue;
        const auto& chat = P::UIComponentConfig::ChatFullScreen();
        if (chat.ExtensionType() && HasExtension(*chat.ExtensionType())) {
            SendNotice(UI::UINoticeKey::HideUIComponent, static_cast<const UI::UIComponentConfigBase*>(&chat));
        } else {
            SendNotice(P::ProjectUINoticeKey::ExitToLobby);
        }
        return;
    }
    if (name == "Lobby") {
        auto options = GetProxy<App::ApplicationOptionsProxy>();
        if (options && options->IsAndroid()) SendNotice(P::ProjectUINoticeKey::QuitGame);
    }
}

void ButtonClickedCommand::Execute(const std::string&) { SendNotice(P::AnalyticsNoticeKey::SomethingClicked); }

}  // namespace Engine::InputTrigger
