/*
 * Fills two product cards with booster offers and turns their presses into purchase notices. On
 * registering, the mediator sets the view's callbacks and then sends UpdateBoosterProducts; the
 * offers come back as BoosterProductsUpdated and reach the cards through SetBoosters. A currency
 * change sends the same request, so the cards are refilled by the same path. A press goes from the
 * card through the view's BuyAction to BuyProduct, which looks up the code and sends Purchase.
 * Closing and the round-over notice both lead back to the "Game" scene.
 */
#include "Engine/UI/API/UINoticeKey.h"
#include "Platform/UI/Core/UI.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"

namespace Project::UI::Game {

using BingoGame::BuyBoostersNoticeKey;
using Engine::UI::UINoticeKey;

namespace {
// The constant exists for its initializer, which registers the shop card views and this view
// before a template that names them is instantiated.
[[maybe_unused]] const bool kRegistered = [] {
    Shop::RegisterShopElementViews();
    Platform::UI::BehaviourRegistry::Shared().Register<BuyBoostersBehaviour>("BuyBoostersBehaviour");
    return true;
}();
}  // namespace

// ---- the view ----

void BuyBoostersBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _cardObjects.clear();
    // Cards are read upwards until the first gap: with "card0" and "card2" in the template, only
    // "card0" is taken.
    for (int i = 0;; ++i) {
        auto card = parts.Object("card" + std::to_string(i));
        if (!card) break;
        _cardObjects.push_back(std::move(card));
    }
    _idleAnimationsObject = parts.Object("idleAnimations");
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
}

void BuyBoostersBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    if (_btnClose) _closeListener = _btnClose->AddClickListener([this] { OnClose(); });
}

void BuyBoostersBehaviour::OnDestroy() {
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    // Each card's callback captures this view, so it is cleared while _cardObjects still lists the
    // cards.
    for (const auto& card : Cards()) card->BuyAction = nullptr;
    _cardObjects.clear();
    _idleAnimationsObject = nullptr;
    BuyAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

std::vector<std::shared_ptr<Shop::ShopBoosterElementBehaviour>> BuyBoostersBehaviour::Cards() const {
    std::vector<std::shared_ptr<Shop::ShopBoosterElementBehaviour>> cards;
    for (const auto& object : _cardObjects)
        if (auto card = object->GetComponent<Shop::ShopBoosterElementBehaviour>())
            cards.push_back(std::move(card));
    return cards;
}

IdleAnimationsBehaviour* BuyBoostersBehaviour::IdleAnimations() const {
    return _idleAnimationsObject ? _idleAnimationsObject->GetComponent<IdleAnimationsBehaviour>().get()
                                 : nullptr;
}

void BuyBoostersBehaviour::SetBoosters(const BingoGame::BoosterOfferList& list) {
    const auto cards = Cards();
    // Any other count leaves both cards as they were. Cards() skips objects without the behaviour,
    // so one faulty card is enough to stop the update.
    if (list.size() != 2 || cards.size() != 2) return;
    for (std::size_t i = 0; i < 2; ++i) UpdateBooster(*cards[i], list[i]);
}

void BuyBoostersBehaviour::UpdateBooster(Shop::ShopBoosterElementBehaviour& element,
                                         const BingoGame::ShopUpdateBoosterProductsData& data) {
    // An offer without a code gets an empty one, which BuyProduct later drops.
    element.Code = data.Code.value_or(std::string());
    element.SetAmount(data.Total, data.Amount);
    element.SetPrice(data.Price);
    element.SetTopLabel(data.Tag);
    element.SetBoosters(data.Boosters);
    // The view's BuyAction is read at press time, so clearing it in OnRemove silences both cards
    // at once.
    element.BuyAction = [this](const std::string& code) {
        if (BuyAction) BuyAction(code);
    };
    if (auto* idle = IdleAnimations())
        idle->AddAnimation(element.MaskObject(), element.AnimatorIdle(), element.AnimationIdleDuration(),
                           true);
}

void BuyBoostersBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

// ---- the mediator ----

void BuyBoostersMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(BuyBoostersNoticeKey::BoosterProductsUpdated, &BuyBoostersMediator::OnBoosterProductsUpdated)
        .Add(Engine::Billing::BillingNoticeKey::CurrencyChanged, &BuyBoostersMediator::OnCurrencyChanged)
        .Add(BingoGame::PreRewardsNoticeKey::ShowRoundOver, &BuyBoostersMediator::OnRoundOverShown);
}

void BuyBoostersMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    if (auto* view = Behaviour()) {
        view->BuyAction = [this](const std::string& code) { BuyProduct(code); };
        view->CloseAction = [this] {
            PlayClickSound(*this);
            SendNotice(UINoticeKey::ShowScene, std::string("Game"));
        };
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(true);
    }
    // The bound command answers within this send, which fills the cards.
    SendNotice(BuyBoostersNoticeKey::UpdateBoosterProducts);
    // Shown last, so the panel appears with its cards already filled.
    Show();
}

void BuyBoostersMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // Both callbacks capture this mediator and must not outlive its registration.
        view->BuyAction = nullptr;
        view->CloseAction = nullptr;
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(false);
    }
    UIComponentMediator::OnRemove();
}

void BuyBoostersMediator::OnBoosterProductsUpdated(const BingoGame::BoosterOfferList& list) {
    auto* view = Behaviour();
    if (!view) return;
    view->SetBoosters(list);
    // The idle player stops when it has nothing to play, and the cards register their shine only
    // now: start it again (a running one goes on).
    if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(true);
}

// The currency itself is not read: a fresh list is requested and OnBoosterProductsUpdated refills
// the cards.
void BuyBoostersMediator::OnCurrencyChanged(const std::string&) {
    SendNotice(BuyBoostersNoticeKey::UpdateBoosterProducts);
}

void BuyBoostersMediator::OnRoundOverShown() {
    SendNotice(UINoticeKey::ShowScene, std::string("Game"));
}

void BuyBoostersMediator::BuyProduct(const std::string& productCode) {
    PlayClickSound(*this);
    // The click sounds even when nothing can be bought. An empty code, a missing product list or
    // an unknown code ends here without a notice.
    if (productCode.empty() || !HasProxy<Engine::Products::ProductListProxy>()) return;
    const auto products = GetProxy<Engine::Products::ProductListProxy>();
    Engine::Products::ProductDataPtr product = products ? products->GetData(productCode) : nullptr;
    if (!product) return;
    SendNotice(Engine::Billing::BillingNoticeKey::Purchase, product);
}

}  // namespace Project::UI::Game
