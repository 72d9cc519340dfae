#pragma once
// The game's statistics service: the engine's, plus the game's funnel steps of the first round
// (110 first bought cards, 78 first correct daub, 77 first hall chosen).
#include "Engine/Tallywise/TallywiseExtension.h"

namespace Project::Tallywise {

class ProjectTallywiseExtension : public Engine::Tallywise::TallywiseExtension {
public:
    ProjectTallywiseExtension() = default;

protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Tallywise
