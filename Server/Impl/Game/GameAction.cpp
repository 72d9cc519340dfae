/*
 * Fills and searches the table of game actions and reads the form fields their handlers get.
 * RegisterGameActions passes one registry through the features' own functions, whose Add calls
 * build the map that Find searches by script and action name.
 */
#include "Server/Impl/Game/GameAction.h"

#include <stdexcept>

namespace Server::Game {

void RegisterGameActions(GameActionRegistry& registry) {
    RegisterSetupActions(registry);
    RegisterStartupActions(registry);
    RegisterAccountSwitchActions(registry);
    RegisterUsersStorageActions(registry);
    RegisterGameCallActions(registry);
    RegisterLoadingStatisticActions(registry);
    RegisterDiagnosticActions(registry);
    RegisterBonusActions(registry);
    RegisterCompetitionActions(registry);
    RegisterQuestActions(registry);
    RegisterBillingActions(registry);
    RegisterPromoActions(registry);
    RegisterSocialActions(registry);
    RegisterPromoBonusActions(registry);
    RegisterMessageActions(registry);
    RegisterSupportActions(registry);
}

std::optional<std::string> ActionRequest::Field(std::string_view name) const {
    // Fields keep their received order, so of two with the same name the first one counts, here
    // and in Required.
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return std::nullopt;
}

const std::string& ActionRequest::Required(std::string_view name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    throw std::logic_error("action " + action + " reads the undeclared field " + std::string(name));
}

void GameActionRegistry::Add(ActionDefinition definition) {
    // The key is a separate copy because the definition is moved away below, and the error text
    // still needs both names.
    auto key = std::make_pair(definition.script, definition.action);
    if (!_actions.emplace(key, std::move(definition)).second)
        throw std::logic_error("game action " + key.second + " of " + key.first + " is registered twice");
}

const ActionDefinition* GameActionRegistry::Find(std::string_view script, std::string_view action) const {
    const auto it = _actions.find(std::make_pair(std::string(script), std::string(action)));
    // The pointer leads into a map node, so adding further actions leaves it valid.
    return it == _actions.end() ? nullptr : &it->second;
}

}  // namespace Server::Game
