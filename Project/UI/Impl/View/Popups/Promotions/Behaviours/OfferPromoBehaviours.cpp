/*
 * Connects the parts of several promotion popups to their code: clicks go out through callbacks
 * set by the owner, and setters write counts, banners and price notes into the view. WireParts has
 * to run first, because setters called earlier find no parts and change nothing. Callbacks are
 * tested at the moment of the click, so they can be set after wiring or left empty. The OnDestroy
 * overrides clear the class's own callbacks and then call the base.
 */
#include "Project/UI/Impl/View/Popups/Promotions/Behaviours/OfferPromoBehaviours.h"

#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Popups/Promotions/Behaviours/PromotionBehaviours.h"

namespace Project::UI {

namespace {

// Registration happens during static initialisation, under each class's ClassName.
// OfferPacksBehaviour gets no entry of its own here.
[[maybe_unused]] const bool kRegistered = [] {
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<MoreGamesPromoBehaviour>(MoreGamesPromoBehaviour::ClassName);
    registry.Register<MoreGamesItemElementBehaviour>(MoreGamesItemElementBehaviour::ClassName);
    registry.Register<HumpDaySalePromoBehaviour>(HumpDaySalePromoBehaviour::ClassName);
    registry.Register<BoostersSuperPackPromoBehaviour>(BoostersSuperPackPromoBehaviour::ClassName);
    registry.Register<OutOfTicketsBehaviour>(OutOfTicketsBehaviour::ClassName);
    registry.Register<NewQuestsPromoBehaviours>(NewQuestsPromoBehaviours::ClassName);
    registry.Register<BuyBoostersPromoBehaviour>(BuyBoostersPromoBehaviour::ClassName);
    registry.Register<PlayMobileBehaviour>(PlayMobileBehaviour::ClassName);
    return true;
}();

// Null and dead objects are skipped, so callers can pass optional parts without checking them.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object && object->IsAlive()) object->SetActive(active);
}

}  // namespace

// ---- more games ----

void MoreGamesPromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _bannersRoot = parts.Object("bannersRoot");
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

// Sizes the root to the banners it holds at the time of the call, so it has to be called again
// after banners are added, removed or resized. Three banners of 200 with spacing 10 and padding 20
// on both sides give 600 + 20 + 40 = 660.
void MoreGamesPromoBehaviour::FitBanners() {
    auto rect = _bannersRoot ? _bannersRoot->GetComponent<Platform::Scene::RectTransform>() : nullptr;
    if (!rect) return;
    const auto row = _bannersRoot->GetComponent<Platform::UI::LayoutGroup>();
    float width = 0;
    int count = 0;
    for (const auto& child : _bannersRoot->Children()) {
        // Dead children can still be in the list and must not widen the row.
        if (!child->IsAlive()) continue;
        if (const auto banner = child->GetComponent<Platform::Scene::RectTransform>()) {
            width += banner->Size().x;
            ++count;
        }
    }
    // With no banners the root keeps its size; going on would count a spacing of minus one gap.
    if (count == 0) return;
    // There is one gap fewer than there are banners. Without a layout group the width is the plain
    // sum.
    if (row) width += row->Spacing * static_cast<float>(count - 1) + row->PaddingLeft + row->PaddingRight;
    rect->SetSize({width, rect->Size().y});
}

void MoreGamesPromoBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void MoreGamesItemElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _icon = parts.Get<Platform::UI::RawImage>("icon");
    WirePromoButton(parts, "btnPlay", [this] { PlayClick(); });
}

void MoreGamesItemElementBehaviour::PlayClick() {
    if (PlayClickAction) PlayClickAction();
}

// Opaque white shows the texture untinted and also lifts the alpha above zero, which HasIcon
// requires. Passing a null texture leaves HasIcon false.
void MoreGamesItemElementBehaviour::SetBanner(std::shared_ptr<Platform::Scene::Texture2D> texture) {
    if (!_icon) return;
    _icon->SetTexture(std::move(texture));
    _icon->SetColor({1, 1, 1, 1});
}

bool MoreGamesItemElementBehaviour::HasIcon() const {
    return _icon && _icon->Texture() && _icon->GetColor().a > 0;
}

// Clearing the callback releases whatever it captured before the base teardown runs.
void MoreGamesItemElementBehaviour::OnDestroy() {
    PlayClickAction = nullptr;
    ViewBehaviour::OnDestroy();
}

// ---- hump day sale and boosters super pack ----

void OfferPacksBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _slots.clear();
    // Slots are numbered from 0 without gaps, as the first missing one ends the search: with
    // slot0, slot1 and slot3 only two are wired.
    for (std::size_t i = 0;; ++i) {
        const std::string slot = "slot" + std::to_string(i);
        auto object = parts.Object(slot);
        if (!object) break;
        _slots.push_back({object, parts.Get<Platform::UI::Text>(slot + ".tickets"),
                          parts.Get<Platform::UI::Text>(slot + ".doubleDaub"),
                          parts.Get<Platform::UI::Text>(slot + ".instantWin"),
                          parts.Get<Platform::UI::Text>(slot + ".price"),
                          parts.Get<Platform::UI::Text>(slot + ".priceOld"),
                          parts.Get<Platform::UI::Localize>(slot + ".save")});
        // The index is captured by value, so BuyAction receives the slot's own position in _slots,
        // not the loop's last value.
        WirePromoButton(parts, slot + ".buy", [this, i] {
            if (BuyAction) BuyAction(i);
        });
    }
    _priceNote = parts.Get<Platform::UI::Localize>("priceNote");
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

// Shows the first count slots and hides the rest: 2 of 3 leaves slot2 hidden, 0 hides them all,
// and a count above the number of slots shows every one.
void OfferPacksBehaviour::ShowSlots(std::size_t count) {
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].Object && _slots[i].Object->IsAlive()) _slots[i].Object->SetActive(i < count);
}

// The currency is passed as a parameter of the localized term, so its place in the sentence is
// left to the translation.
void OfferPacksBehaviour::SetPriceNote(const std::string& currency) {
    if (_priceNote) _priceNote->SetParameter("CURRENCY", currency);
}

void OfferPacksBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void OfferPacksBehaviour::OnDestroy() {
    BuyAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- out of tickets ----

void OutOfTicketsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    WirePromoButton(parts, "btnClose", [this] { OnCloseClicked(); });
    WirePromoButton(parts, "btnPlay", [this] { OnPlayClicked(); });
    WirePromoButton(parts, "btnShop", [this] { OnShopClicked(); });
    // The part numbers match the array positions, which SetCardsCount relies on.
    for (int i = 0; i < 3; ++i) _cards[i] = parts.Object("card" + std::to_string(i));
    _cardsCount = parts.Get<Platform::UI::Text>("cardsCount");
    _joinText = parts.Object("joinText");
    _playSlot = parts.Object("playSlot");
}

// The text carries the full count while at most three card pictures appear. A count of 2 shows
// card0 and card1, a count of 5 shows all three with the text "5", and 0 hides the cards, the join
// text and the play slot.
void OutOfTicketsBehaviour::SetCardsCount(std::int32_t count) {
    SetActive(_joinText, count > 0);
    SetActive(_playSlot, count > 0);
    for (int i = 0; i < 3; ++i) SetActive(_cards[i], count > i);
    if (_cardsCount) _cardsCount->SetText(std::to_string(count));
}

// PlayAction runs before the close request, and the popup asks to close even when no PlayAction is
// set.
void OutOfTicketsBehaviour::OnPlayClicked() {
    if (PlayAction) PlayAction();
    if (CloseAction) CloseAction();
}

// Unlike the play button, this does not call CloseAction; whether the popup closes is up to
// OpenShopAction.
void OutOfTicketsBehaviour::OnShopClicked() {
    if (OpenShopAction) OpenShopAction();
}

void OutOfTicketsBehaviour::OnCloseClicked() {
    if (CloseAction) CloseAction();
}

void OutOfTicketsBehaviour::OnDestroy() {
    PlayAction = OpenShopAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- new quests ----

void NewQuestsPromoBehaviours::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _counter = parts.Get<Platform::UI::Text>("counter");
    WirePromoButton(parts, "btnGetStarted", [this] { OnGetStarted(); });
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

void NewQuestsPromoBehaviours::SetCounter(std::int32_t value) {
    if (_counter) _counter->SetText(std::to_string(value));
}

// Only the callback is run here, so closing the popup is left to its handler.
void NewQuestsPromoBehaviours::OnGetStarted() {
    if (GetStartedAction) GetStartedAction();
}

void NewQuestsPromoBehaviours::OnClose() {
    if (CloseAction) CloseAction();
}

void NewQuestsPromoBehaviours::OnDestroy() {
    GetStartedAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- buy boosters ----

void BuyBoostersPromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    WirePromoButton(parts, "btnRefill", [this] { OnRefill(); });
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

// The refill click does not request a close either; RefillAction has to do that if it is wanted.
void BuyBoostersPromoBehaviour::OnRefill() {
    if (RefillAction) RefillAction();
}

void BuyBoostersPromoBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void BuyBoostersPromoBehaviour::OnDestroy() {
    RefillAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- play mobile ----

void PlayMobileBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // Stores are looked up from store0 until a number is missing. A store without a Button gets no
    // listener, but the search goes on past it.
    for (int i = 0;; ++i) {
        auto store = parts.Object("store" + std::to_string(i));
        if (!store) break;
        auto button = store->GetComponent<Platform::UI::Button>();
        // The listener keeps a copy of the scene object's own name, which may differ from the part
        // key such as "store0", and that name is what ClickBtnStoreAction receives.
        if (button) button->AddClickListener([this, name = store->Name()] { OnClickBtnStore(name); });
    }
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

void PlayMobileBehaviour::OnClickBtnStore(const std::string& name) {
    if (ClickBtnStoreAction) ClickBtnStoreAction(name);
}

void PlayMobileBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void PlayMobileBehaviour::OnDestroy() {
    ClickBtnStoreAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

}  // namespace Project::UI
