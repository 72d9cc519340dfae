#pragma once
// The two popups that end a purchase.
//
// Success: once shown it asks for its data (ApplyData, answered in place): tickets show tab 1
// with "+" and the count, boosters and packs tab 0 with the booster entries. Close and continue
// both close it; its removal refreshes the player (UpdatePlayer, false), which brings the new
// balances, and drops its states.
//
// Failed: try again or close. Its removal acts on the purchase that failed, which the purchase
// result stored as its "PurchaseData": try again sends RetryPurchase with it, any other close
// RemoveCurrentPurchase with it; then its states go. A failure that never queued its purchase
// (the store not ready, an order refused before it began) leaves nothing a retry could take, so
// the popup shows no try again.
//
// Templates "Popups/PurchaseSuccess" (view PurchaseBoostersBehaviour) and "Popups/PurchaseFailed"
// (behaviour "PurchaseFailedBehaviour" with the parts "btnTryAgain" and "btnClose").
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/UI/API/UIPopups.h"
#include "Project/UI/API/PurchaseSuccess.h"
#include "Project/UI/Impl/View/Popups/Shop/Behaviours/PurchaseBoostersBehaviour.h"

#include <functional>

namespace Project::UI {

class PurchaseSuccessMediator final : public Engine::UI::UIPopupMediator<PurchaseBoostersBehaviour> {
public:
    PurchaseSuccessMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnApplyDataResult(const PurchaseSuccessNotice& notice);
};

class PurchaseFailedBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PurchaseFailedBehaviour";

    std::function<void()> TryAgainAction;

    // The try-again action, then the close action.
    void OnTryAgain();
    // Hidden when there is nothing to try again.
    void SetTryAgainShown(bool shown);
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Button> _btnTryAgain, _btnClose;
    std::uint64_t _tryAgainListener = 0, _closeListener = 0;
};

class PurchaseFailedMediator final : public Engine::UI::UIPopupMediator<PurchaseFailedBehaviour> {
public:
    PurchaseFailedMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    bool _tryAgain = false;
};

}  // namespace Project::UI
