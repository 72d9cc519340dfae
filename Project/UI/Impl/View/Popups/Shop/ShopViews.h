#pragma once
// The shop popup: a header, a close button and one button per tab ("Tickets", "Boosters"); the
// tab itself opens under the popup's root only once the popup's show animation has ended, at the
// tab its opener asked for (the "NextTabState" that ShowPopupAtTab stored). A tab button plays
// the click sound and opens its tab; pressing the open one only repaints the buttons. Closing
// closes the open tab, forgets the tab states (so the next opening starts from its opener's tab)
// and hides the popup. A PurchaseResult ends the card purchase it is about (the shop's buy
// command refuses a product while its purchase is in flight); closing forgets them all.
//
// Template "Popups/Shop": behaviour "ShopBehaviour" with the parts "tab{i}" (a tab button, with
// the setting "tab{i}.name", the parts "tab{i}.image" and "tab{i}.text"), "btnClose", and the
// settings "activeSprite" and "inactiveSprite".
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/UI/API/UIPopups.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/TabButtonRow.h"
#include "Project/UI/Impl/View/Common/TabbedPopupMediator.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

class ShopBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ShopBehaviour";

    std::function<void(const std::string&)> OpenTabAction;

    // The named button active (its sprite, TextWhite), every other inactive (TextTabBrown); none
    // paints them all inactive.
    void SetActiveTab(const std::optional<std::string>& tabName);
    void OnTicketsTabClick() { OpenTab("Tickets"); }
    void OnBoostersTabClick() { OpenTab("Boosters"); }
    void OnClose();

    const std::vector<TabButtonRow::TabButton>& TabButtons() const { return _tabs.Buttons(); }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void OpenTab(const std::string& name);

    TabButtonRow _tabs;
    std::shared_ptr<Platform::UI::Button> _btnClose;
    std::uint64_t _closeListener = 0;
};

// The shop's tabs open under the popup's root (TabbedPopupMediator).
class ShopMediator final : public TabbedPopupMediator<ShopBehaviour> {
public:
    ShopMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view);

protected:
    void OnRegister() override;
    void Handlers(Quillon::Patterns::HandlerTable& table) override;

private:
    void OnPurchaseResult(const Engine::Billing::PurchaseDataPtr& purchase);
};

}  // namespace Project::UI
