#pragma once
// The daily wheel popup's command: InitializePopup answers PopupInitialized with a copy of the
// wheel's sectors (an empty list when no sector list is registered).
#include "Framework/Patterns/Command.h"

namespace Project::UI {

class DailyWheelInitializePopupCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::UI
