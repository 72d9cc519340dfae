#pragma once
// The game's promotion layer: the engine's promotion feature over the game's table (PromoConfig),
// then the game's twelve rows (ProjectPromoBindings) in their order. Removal undoes the same rows.
#include "Engine/Promo/PromoExtension.h"
#include "Project/UI/API/CommandRows.h"

#include <span>

namespace Project::Promo {

// The game's own promotion bindings, in bind order: the bonus calls' requests and replies, the
// completion chain, the custom rules and the game's show commands. The extension also registers
// the bonus calls' ProjectPromoApiService after the engine's proxies.
std::span<const UI::CommandRow> ProjectPromoBindings();

class ProjectPromoExtension final : public Engine::Promo::PromoExtension {
protected:
    Engine::Promo::PromoConfigMap GetConfigMap() override;
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Promo
