#pragma once
// CannotDetermineLanguage: opens the choose-language popup, whose choice arrives as ChangeLanguage.
#include "Framework/Patterns/Command.h"

namespace Project::Localization {

class CannotDetermineLanguageCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::Localization
