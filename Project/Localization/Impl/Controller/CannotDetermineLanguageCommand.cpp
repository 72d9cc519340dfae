#include "Project/Localization/Impl/Controller/CannotDetermineLanguageCommand.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Project/Placeholders/UI.h"

namespace Project::Localization {

void CannotDetermineLanguageCommand::Execute() {
    const Engine::UI::PopupConfigBase* popup = &Placeholders::PopupConfig::ChooseLanguage();
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, popup);
}

}  // namespace Project::Localization
