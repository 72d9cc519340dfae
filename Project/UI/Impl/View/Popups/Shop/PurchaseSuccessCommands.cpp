/*
 * Passes purchase results to the success popup through the states stored under its config. The
 * show command writes the kind and the goods there, adding them to what an earlier purchase left,
 * and then asks for the popup. The apply command reads them back and sends them out as one result,
 * so the stored states are the only link between the two.
 */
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
    // Without the state proxy nothing is stored or merged, but the popup is still requested.
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>()) {
        PurchaseSuccessNotice shown = notice;
        // A popup already asked for (loading, or open) takes this purchase's goods too, so no
        // counted purchase goes unshown; an open one shows the sum at once.
        const bool pending = !states->GetComponentStates(SuccessPopup()).empty();
        if (pending) {
            const auto kind = states->GetComponentState<std::optional<PurchaseSuccessStatus>>(
                SuccessPopup(), Engine::UI::UIStateName::CurrentTabState);
            const auto goods =
                states->GetComponentState<std::optional<PurchaseGoods>>(SuccessPopup(), PurchaseStateName::ProductData);
            // A pending popup with no stored kind counts as Boosters, which makes the merged kind
            // Pack.
            shown = Merged(kind.value_or(PurchaseSuccessStatus::Boosters), goods, notice);
        }
        Engine::UI::ComponentStates stored;
        stored[Engine::UI::UIStateName::CurrentTabState] = shown.ProductType;
        if (shown.ProductAmounts) stored[PurchaseStateName::ProductData] = *shown.ProductAmounts;
        states->SetComponentStates(SuccessPopup(), stored);
        // Sent only after the sum is stored, since the apply command reads the stored states and
        // would otherwise send the old goods.
        if (pending) SendNotice(PurchaseSuccessNoticeKey::ApplyData);
    }
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, PopupConfig::PurchaseSuccess().AsPopup());
}

PurchaseSuccessNotice PurchaseSuccessShowDataCommand::Merged(PurchaseSuccessStatus kind,
                                                           const std::optional<PurchaseGoods>& goods,
                                                           const PurchaseSuccessNotice& added) {
    PurchaseSuccessNotice merged;
    // Tickets alone stay on the tickets view; anything with boosters needs the boosters view,
    // which lists tickets as one of its entries.
    const bool tickets = kind == PurchaseSuccessStatus::Credits && added.ProductType == PurchaseSuccessStatus::Credits;
    // Any mix becomes Pack, even Boosters with Boosters; only Credits with Credits stays Credits.
    merged.ProductType = tickets ? PurchaseSuccessStatus::Credits : PurchaseSuccessStatus::Pack;
    PurchaseGoods sum = goods.value_or(PurchaseGoods{});
    // Counts add up by name and new names start from zero: {a: 2} with {a: 1, b: 3} gives {a: 3,
    // b: 3}. The result always carries a map, an empty one if neither side had goods.
    if (added.ProductAmounts)
        for (const auto& [name, count] : *added.ProductAmounts) sum[name] += count;
    merged.ProductAmounts = std::move(sum);
    return merged;
}

void PurchaseSuccessApplyDataCommand::Execute() {
    PurchaseSuccessNotice result;
    // Boosters is the kind sent when the proxy or the stored kind is missing.
    result.ProductType = PurchaseSuccessStatus::Boosters;
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>()) {
        const auto kind = states->GetComponentState<std::optional<PurchaseSuccessStatus>>(
            SuccessPopup(), Engine::UI::UIStateName::CurrentTabState);
        if (kind) result.ProductType = *kind;
        // Absent goods stay absent instead of becoming an empty map. The difference matters to a
        // view such as PurchaseBoostersBehaviour, which leaves its entries as they are without
        // goods but hides all of them for an empty map.
        result.ProductAmounts =
            states->GetComponentState<std::optional<PurchaseGoods>>(SuccessPopup(), PurchaseStateName::ProductData);
    }
    SendNotice(PurchaseSuccessNoticeKey::ApplyDataResult, result);
}

}  // namespace Project::UI
