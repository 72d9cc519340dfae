#pragma once
// Localization's commands: the text request, the choice of the language at start and the
// language switch.
#include <string>

#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Localization {

// RequestLocalizedText (a term): answers GetLocalizedText with the term's text.
class RequestLocalizedTextCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& term) override;
};

// DetermineInitialLanguage: ChangeLanguage with the settings' language when the game can show it
// (ILocalizationService::CanShow) and it is allowed; else (browser build) with "en"; else "en" becomes current and
// CannotDetermineLanguage is sent.
class DetermineInitialLanguageCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// ChangeLanguage (a code): a code the game cannot show (CanShow) becomes "en"; the host page hears
// of a new language; localized assets are dropped; the code goes into the common settings (in
// memory and in its data file) and becomes the current language (stored as the preference).
class ChangeLanguageCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& code) override;
};

// ParseSettings (after the settings' own parsers): the served settings name a language and the
// allowed list, but the screen shows the language chosen before they came. The common settings
// keep the language on screen; when the served list leaves it out, the player chooses again as at
// a first start (CannotDetermineLanguage: the choice opens, and cannot be closed without one).
class ServedLanguagesCommand : public Quillon::Patterns::CustomCommand<Settings::RawSettings> {
public:
    void Execute(const Settings::RawSettings& raw) override;
};

}  // namespace Engine::Localization
