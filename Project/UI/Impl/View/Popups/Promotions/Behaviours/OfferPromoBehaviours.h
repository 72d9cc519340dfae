#pragma once
// The views of the offer promotion popups (more games, hump day sale, boosters super pack). Like
// the other promotion views, each only shows what its mediator gives it and runs the action its
// mediator set; none sends a notice.
//
//     auto banner = Instantiate(engine, item, view->BannersElementRoot());
//     banner->GetComponent<MoreGamesItemElementBehaviour>()->PlayClickAction = [url] { Open(url); };
//
// Templates and their parts (a part a template lacks is skipped):
// - "Popups/MoreGamesPromo": "bannersRoot" (the row the banners go under), "btnClose"; its banner
//   "Popups/MoreGamesItemElement": "icon" (a raw image, hidden by its colour until SetBanner) and
//   "btnPlay".
// - "Popups/HumpDaySalePromo" and "Popups/BoostersSuperPackPromo": the slots "slot{i}" from 0,
//   each with "slot{i}.tickets" (the super pack's total), "slot{i}.doubleDaub",
//   "slot{i}.instantWin", "slot{i}.price", "slot{i}.buy", and on the hump day "slot{i}.priceOld"
//   and "slot{i}.save" (a term with {CURRENCY} and {AMOUNT}); the super pack's "priceNote" (a term
//   with {CURRENCY}); "btnClose".
// - "Popups/OutOfTickets": "btnClose", "btnPlay", "btnShop", "card0" to "card2", "cardsCount",
//   "joinText", "playSlot".
// - "Popups/NewQuestsPromo": "counter", "btnGetStarted", "btnClose".
// - "Popups/BuyBoostersPromo": "btnRefill", "btnClose".
// - "Popups/PlayMobilePromo": the store buttons "store{i}" from 0 (each passes its object's name,
//   "amazon", "android" or "ios"), "btnClose".
#include "Engine/UI/API/VeltraUIViews.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Scene {
class Texture2D;
}  // namespace Platform::Scene

namespace Platform::UI {
class Localize;
class RawImage;
class Text;
}  // namespace Platform::UI

namespace Project::UI {

// ---- more games ----

class MoreGamesPromoBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "MoreGamesPromoBehaviour";

    Platform::SceneObject* BannersElementRoot() const { return _bannersRoot.get(); }
    // Makes the banner row as wide as its banners and their spacing, so the row stays centred.
    void FitBanners();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::SceneObject> _bannersRoot;
};

class MoreGamesItemElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "MoreGamesItemElementBehaviour";

    std::function<void()> PlayClickAction;
    std::string ElementName;  // the icon asset name the banner waits for

    void PlayClick();
    // The texture into the icon, shown in opaque white.
    void SetBanner(std::shared_ptr<Platform::Scene::Texture2D> texture);
    bool HasIcon() const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::RawImage> _icon;
};

// ---- hump day sale and boosters super pack ----

// One pack slot: what the mediator writes into it and its buy button.
struct OfferSlot {
    std::shared_ptr<Platform::SceneObject> Object;
    std::shared_ptr<Platform::UI::Text> Tickets, DoubleDaub, InstantWin, Price, PriceOld;
    std::shared_ptr<Platform::UI::Localize> Save;
};

// The three-slot pack popups share this view: the slots, the price note and the buy actions.
class OfferPacksBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    // Run with the slot's index when its buy is pressed.
    std::function<void(std::size_t)> BuyAction;

    const std::vector<OfferSlot>& Slots() const { return _slots; }
    // Hides the slots from `count` on (the group holds fewer products than the template slots).
    void ShowSlots(std::size_t count);
    // The common note's term parameter "CURRENCY".
    void SetPriceNote(const std::string& currency);
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::vector<OfferSlot> _slots;
    std::shared_ptr<Platform::UI::Localize> _priceNote;
};

class HumpDaySalePromoBehaviour final : public OfferPacksBehaviour {
public:
    static constexpr const char* ClassName = "HumpDaySalePromoBehaviour";
};

class BoostersSuperPackPromoBehaviour final : public OfferPacksBehaviour {
public:
    static constexpr const char* ClassName = "BoostersSuperPackPromoBehaviour";
};

// ---- out of tickets ----

class OutOfTicketsBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "OutOfTicketsBehaviour";

    std::function<void()> PlayAction;
    std::function<void()> OpenShopAction;

    // n > 0 shows the joining text, the play slot and card 1; n > 1 card 2; n > 2 card 3.
    void SetCardsCount(std::int32_t count);
    // The play action, then the close action.
    void OnPlayClicked();
    void OnShopClicked();
    void OnCloseClicked();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _cards[3], _joinText, _playSlot;
    std::shared_ptr<Platform::UI::Text> _cardsCount;
};

// ---- new quests ----

// The name keeps its plural: templates name the class.
class NewQuestsPromoBehaviours final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "NewQuestsPromoBehaviours";

    std::function<void()> GetStartedAction;

    void SetCounter(std::int32_t value);
    void OnGetStarted();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _counter;
};

// ---- buy boosters ----

class BuyBoostersPromoBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "BuyBoostersPromoBehaviour";

    std::function<void()> RefillAction;

    void OnRefill();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;
};

// ---- play mobile ----

// No "Promo" in the name: the play mobile template names its behaviour by this class name.
class PlayMobileBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PlayMobileBehaviour";

    std::function<void(const std::string&)> ClickBtnStoreAction;

    void OnClickBtnStore(const std::string& name);
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;
};

}  // namespace Project::UI
