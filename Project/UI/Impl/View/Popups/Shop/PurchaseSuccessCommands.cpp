#include "Project/UI/Impl/View/Popups/Shop/PurchaseSuccessCommands.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Project/UI/API/PurchaseSuccess.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::UI {

namespace {
const Engine::UI::UIComponentConfigBase* SuccessPopup() {
    return PopupConfig::PurchaseSuccess().AsPopup();
}
}  // namespace

void PurchaseSuccessShowDataCommand::Execute(const PurchaseSuccessNotice& notice) {
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>()) {
        Engine::UI::ComponentStates stored;
        stored[Engine::UI::UIStateName::CurrentTabState] = notice.ProductType;
        if (notice.ProductAmounts) stored[PurchaseStateName::ProductData] = *notice.ProductAmounts;
        states->SetComponentStates(SuccessPopup(), stored);
    }
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, PopupConfig::PurchaseSuccess().AsPopup());
}

void PurchaseSuccessApplyDataCommand::Execute() {
    PurchaseSuccessNotice result;
    result.ProductType = PurchaseSuccessStatus::Boosters;
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>()) {
        const auto kind = states->GetComponentState<std::optional<PurchaseSuccessStatus>>(
            SuccessPopup(), Engine::UI::UIStateName::CurrentTabState);
        if (kind) result.ProductType = *kind;
        result.ProductAmounts =
            states->GetComponentState<std::optional<PurchaseGoods>>(SuccessPopup(), PurchaseStateName::ProductData);
    }
    SendNotice(PurchaseSuccessNoticeKey::ApplyDataResult, result);
}

}  // namespace Project::UI
