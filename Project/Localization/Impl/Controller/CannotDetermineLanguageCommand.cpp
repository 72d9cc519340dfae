/*
 * Answers an undetermined language by asking the UI for a popup through a notice.
 */
#include "Project/Localization/Impl/Controller/CannotDetermineLanguageCommand.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::Localization {

void CannotDetermineLanguageCommand::Execute() {
    // Typed as the base config, so the notice's payload is a PopupConfigBase pointer.
    const Engine::UI::PopupConfigBase* popup = &Project::UI::PopupConfig::ChooseLanguage();
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, popup);
}

}  // namespace Project::Localization
