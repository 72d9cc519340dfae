#pragma once
// The settings commands: the start-up load of the five records, and the parsers of the settings
// reply's "gameConfig" (ParseSettings) and "mobileSettings" (ParseMobileSettings) sections.
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Settings {

// Loads the five records from their data files (stored copy, else packaged default), with their
// secrets filled back from protected storage. Bound by nobody here: the game's start-up command
// derives from it.
class InitializeSettingsCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// Each parses the payload's keys into its record (copy-when-present) and flushes the record.
#define ENGINE_SETTINGS_PARSE_COMMAND(Name)                             \
    class Name : public Quillon::Patterns::CustomCommand<RawSettings> { \
    public:                                                             \
        void Execute(const RawSettings& raw) override;                  \
    };
ENGINE_SETTINGS_PARSE_COMMAND(ParseCommonSettingsCommand)
ENGINE_SETTINGS_PARSE_COMMAND(ParseServerSettingsCommand)
ENGINE_SETTINGS_PARSE_COMMAND(ParseVersionSettingsCommand)
ENGINE_SETTINGS_PARSE_COMMAND(ParseStatisticSettingsCommand)
ENGINE_SETTINGS_PARSE_COMMAND(ParseMobileSettingsCommand)
#undef ENGINE_SETTINGS_PARSE_COMMAND

}  // namespace Engine::Settings
