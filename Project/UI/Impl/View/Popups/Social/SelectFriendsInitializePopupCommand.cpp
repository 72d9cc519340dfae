/*
 * Hands the stored request to the picker as PopupInitialized, reading it from the popup's
 * component states. It relies on the show command having stored the request first, and sends
 * nothing if the lookup fails.
 */
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsCommands.h"

namespace Project::UI {

void SelectFriendsInitializePopupCommand::Execute() {
    const Engine::UI::PopupConfigBase* popup = PopupConfig::SelectFriends().AsPopup();
    const auto store = FindProxy<Engine::UI::UIStateProxy>();
    // A missing proxy counts as empty states, so both cases end in the same error.
    const Engine::UI::ComponentStates states = store ? store->GetComponentStates(popup) : Engine::UI::ComponentStates();
    if (states.empty()) {
        Engine::Utils::Log::Error("No saved states of the popup known as \"{0}\"", popup->ToString());
        return;
    }
    const std::any* stored = states.Find(kInitialParametersState);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing.
    const auto* request = stored ? std::any_cast<ShowSelectFriendsNotice>(stored) : nullptr;
    if (!request) {
        Engine::Utils::Log::Error("The states have no key \"{0}\"", kInitialParametersState);
        return;
    }
    SendNotice(SelectFriendsNoticeKey::PopupInitialized, *request);
}

}  // namespace Project::UI
