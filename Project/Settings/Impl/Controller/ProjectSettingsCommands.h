#pragma once
// The game's settings commands: the start-up step (load every settings record, then put in the
// build's values) and the parser of the game's "gameConfig" keys.
#include "Engine/Settings/API/SettingsCommands.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Framework/Patterns/Command.h"

namespace Project::Settings {

class InitializeProjectSettingsCommand : public Engine::Settings::InitializeSettingsCommand {
public:
    void Execute() override;
};

class ParseProjectSettingsCommand : public Quillon::Patterns::CustomCommand<Engine::Settings::RawSettings> {
public:
    void Execute(const Engine::Settings::RawSettings& raw) override;
};

}  // namespace Project::Settings
