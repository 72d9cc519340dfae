/*
 * Turns a version verdict into the prompt's state and a notice to show it, in that order, so that
 * the prompt finds the verdict when it opens.
 */
#include "Project/ClientVersion/Impl/Controller/CheckClientVersionStatusCommand.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Project/InputTrigger/InputTriggerExtension.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::ClientVersion {

using Engine::ClientVersion::ClientVersionStatus;

void CheckClientVersionStatusCommand::Execute(const ClientVersionStatus& status) {
    const Engine::UI::PopupConfigBase* popup = &Project::UI::PopupConfig::UpdateApplication();
    // Without a state proxy the prompt is still shown, but no verdict is stored for it.
    if (auto states = GetProxy<Engine::UI::UIStateProxy>())
        states->SetComponentState(popup, Engine::UI::UIStateName::State, status);
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, popup);
    if (status != ClientVersionStatus::UpdateAllowed)
        RemoveExtension<Project::InputTrigger::InputTriggerExtension>();
}

}  // namespace Project::ClientVersion
