#pragma once
// The quest feature: adds QuestsApiService and QuestListProxy, then binds the six calls' request
// and response commands, the catalogue's fill and parse (ParseQuestsCommand on both the game data
// and ParseQuests), the round's triggers, the condition query, the progress step and the
// per-minute reload, in this order; removal undoes the same rows in the same order.
#include "Framework/Patterns/Extension.h"

namespace Project::Quests {

class QuestsExtension final : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Quests
