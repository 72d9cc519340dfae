/*
 * Tries its rules from top to bottom and returns at the first that applies, so one key press sends
 * at most one notice. The command keeps no state: it reads the screens, popups and current scene
 * anew at each press.
 */
#include "Project/InputTrigger/Impl/Controller/BackKeyPressedCommand.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/UI/API/FrameworkComponents.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/API/RoundScenes.h"

namespace Project::InputTrigger {

void BackKeyPressedCommand::Execute() {
    namespace UI = Engine::UI;
    const auto* pending = UI::FrameworkComponents::Get().PendingScreen;
    // A configured screen is not yet a shown one: it blocks the key only while its extension is
    // present.
    if (pending && pending->ExtensionType() && HasExtension(*pending->ExtensionType())) {
        Engine::Utils::Log::Warn("Can't process back key action when pending screen displayed.",
                                 "BackKeyPressedCommand.cpp", "Execute");
        return;
    }
    if (auto popups = GetProxy<UI::PopupProxy>()) {
        // With a popup in both lists, this press closes the modal one and leaves the other for a
        // later press.
        for (const bool modal : {true, false}) {
            if (popups->IsPopupListEmpty(modal)) continue;
            // The cast makes the notice carry a pointer to the base config instead of the popup's
            // own type.
            SendNotice(UI::UINoticeKey::HideUIComponent,
                       static_cast<const UI::UIComponentConfigBase*>(popups->GetFirstPopupOrDefault(modal)));
            return;
        }
    }
    auto scenes = GetProxy<UI::SceneProxy>();
    const UI::SceneConfigBase* scene = scenes ? scenes->CurrentScene() : nullptr;
    // Without a scene proxy, a current scene or a scene name, the key does nothing.
    if (!scene || scene->Name().empty()) return;
    const std::string& name = scene->Name();
    if (Project::UI::IsRoundScene(name)) {
        const auto* chat = UI::FrameworkComponents::Get().ChatFullScreen;
        if (chat && chat->ExtensionType() && HasExtension(*chat->ExtensionType())) {
            SendNotice(UI::UINoticeKey::HideUIComponent, chat);
        } else {
            SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
        }
        return;
    }
    if (name == "Lobby") {
        auto options = GetProxy<Engine::App::ApplicationOptionsProxy>();
        if (options && options->IsAndroid()) SendNotice(Project::UI::ProjectUINoticeKey::QuitGame);
    }
}

}  // namespace Project::InputTrigger
