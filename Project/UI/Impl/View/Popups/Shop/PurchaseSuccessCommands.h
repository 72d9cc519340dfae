#pragma once
// The success popup's data request (its ShowData command is declared in
// Project/UI/API/PurchaseSuccess.h, since the billing feature binds it).
#include "Framework/Patterns/Command.h"

namespace Project::UI {

// ApplyData: answers ApplyDataResult with the stored kind (Boosters when none is stored) and
// goods (none when none are stored).
class PurchaseSuccessApplyDataCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::UI
