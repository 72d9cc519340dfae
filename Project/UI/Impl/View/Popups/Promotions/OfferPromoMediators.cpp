/*
 * Runs the promotion popups, from collecting their content to turning a press into notices. On
 * registration a mediator reads its data through proxies found on the facade, hands texts and
 * callbacks to its view, and then calls Show. Callbacks hold the mediator weakly, so a press that
 * comes after it is gone does nothing. A press sends notices for the shop, the purchase, the link
 * or the promotion's completion, and whatever listens to them does the work. Removal clears the
 * view's callbacks and sends the remaining notices that need the mediator's facade before the base
 * OnRemove, which lets go of it.
 */
#include "Project/UI/Impl/View/Popups/Promotions/OfferPromoMediators.h"
#include "Project/UI/Impl/View/Common/AssetTexture.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Promo/API/PromoListProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Platform/WebView/WebView.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/Promo/API/OutsideAddress.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/UI/Impl/View/Popups/Promotions/PromoPopupSupport.h"

#include <boost/json.hpp>

namespace Project::UI {

using Engine::Utils::Log;

namespace {

// A promotion is looked up by one name and may be completed by another: the record is read as
// "more_games", while the completion notice carries "MoreGames". Play mobile has such a pair too,
// so the two constants of a pair can't stand in for each other.
constexpr const char* kMoreGamesPromo = "more_games";
constexpr const char* kMoreGamesCompletion = "MoreGames";
constexpr const char* kHumpDaySaleGroup = "hump_day_sale";
constexpr const char* kBoostersSuperPackGroup = "boosters_super_pack";
constexpr const char* kBuyCardsCount = "BuyCardsCount";
constexpr const char* kNewQuestsPromo = "new_quests_available";
constexpr const char* kPlayMobilePromo = "play_mobile";
constexpr const char* kPlayMobileCompletion = "PlayMobile";

// Gives the notice payload the static type of a base config pointer, whatever pointer type
// Config() returns.
const Engine::UI::UIComponentConfigBase* AsComponent(const Engine::UI::UIComponentConfigBase* config) {
    return config;
}

// Reads a setting as text whatever its JSON type. A string is copied as it is, because serialize
// would put quotes around it; other values are serialized, so 7 gives "7". A missing key and a
// null both give an empty string.
std::string TextOf(const boost::json::object& entry, std::string_view key) {
    const auto* value = entry.if_contains(key);
    if (!value || value->is_null()) return {};
    if (const auto* text = value->if_string()) return std::string(text->c_str(), text->size());
    return boost::json::serialize(*value);
}

// The banners of the promotion's custom settings; none without settings, "banners" or a list.
std::vector<MoreGamesBannerData> BannersOf(const std::optional<Engine::Promo::PromoData>& promo) {
    std::vector<MoreGamesBannerData> banners;
    if (!promo || !promo->CustomSettings) return banners;
    const auto* value = promo->CustomSettings->if_contains("banners");
    const auto* list = value ? value->if_array() : nullptr;
    if (!list) return banners;
    // An entry that is not an object still adds a banner, with an empty name and address. The
    // result therefore has one element for each list entry, in the same order: [{"banner": "a",
    // "url": "u"}, 5] gives two banners, the second one empty.
    for (const auto& entry : *list) {
        MoreGamesBannerData banner;
        if (const auto* object = entry.if_object()) {
            banner.ImageName = TextOf(*object, "banner");
            banner.Url = TextOf(*object, "url");
        }
        banners.push_back(std::move(banner));
    }
    return banners;
}

// Labels a view lacks are null here and are skipped, so the fill methods need no checks of their
// own.
void SetText(const std::shared_ptr<Platform::UI::Text>& text, std::string content) {
    if (text) text->SetText(std::move(content));
}

}  // namespace

// ---- more games ----

void MoreGamesPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    _item = TryGetTemplate(&Assets::PopupAssetConfig::MoreGamesItemElement());
    _views.clear();
    _banners.clear();
    for (auto* icon : Assets::MoreGamesAssetConfig::List()) {
        // The keys are kept so that OnRemove can take off exactly the handlers added here.
        _iconKeys.push_back(icon->CompletedNoticeKey());
        AddContextHandler(_iconKeys.back(), &MoreGamesPromoMediator::OnIconReceived);
    }
    // The banners must be read before Show, since OnShown builds the views from this list.
    _banners = BannersOf(PromoRecord(*this, kMoreGamesPromo));
    Show();
}

// Makes one view for each banner under the view's root, then asks for the icons by name. The
// images arrive later through OnIconReceived, so a view can stand without its picture for a while.
void MoreGamesPromoMediator::OnShown() {
    UIPopupMediator::OnShown();
    auto* view = Behaviour();
    auto* root = view ? view->BannersElementRoot() : nullptr;
    if (!view || !root || !_item) {
        Log::Warn("The more games popup has no banner root or banner template; no banner is shown");
        return;
    }
    const auto icons = Assets::MoreGamesAssetConfig::GetMap();
    for (const auto& banner : _banners) {
        auto object = Platform::UI::Instantiate(*view->GetEngine(), _item, root);
        auto element = object ? object->GetComponent<MoreGamesItemElementBehaviour>() : nullptr;
        if (!element) {
            // An instance without the banner component is destroyed at once, as it is not in
            // _views and OnRemove would not find it. The loop then stops, because the remaining
            // banners would be made from the same template.
            if (object) object->Destroy();
            Log::Warn("The more games banner template has no banner view; no banner is made");
            break;
        }
        // The name is the link between this view and its icon: OnIconReceived compares it with the
        // name of the arriving config.
        element->ElementName = banner.ImageName;
        // The address is copied into the callback, so a press does not depend on _banners, which
        // OnRemove clears.
        element->PlayClickAction =
            WeakAction(*this, [url = banner.Url](MoreGamesPromoMediator& self) { self.Press(url); });
        // The view is listed before the icon is requested, so that an answer delivered while the
        // notice is being sent already finds it.
        _views.push_back(object);
        // A name outside the icon map requests nothing, and its view keeps the template's picture.
        if (const auto* icon = icons.Find(banner.ImageName))
            SendNotice(Engine::Assets::AssetNoticeKey::AssetRequest, Engine::Assets::AssetRequestNotice(*icon, true, true));
    }
    // Runs after the loop because the layout needs the finished set of banner views.
    view->FitBanners();
}

void MoreGamesPromoMediator::OnIconReceived(const Engine::Assets::AssetResponseNotice& notice) {
    if (!notice.Config) return;
    for (const auto& object : _views) {
        // A view may have been destroyed with its scene while the icon was loading, hence the
        // check before its component is touched.
        auto element = object && object->IsAlive() ? object->GetComponent<MoreGamesItemElementBehaviour>() : nullptr;
        if (element && element->ElementName == notice.Config->Name) {
            element->SetBanner(AsTexture(notice.Asset));
            return;
        }
    }
}

void MoreGamesPromoMediator::Press(const std::string& url) {
    // Two banners pressed in one frame while the popup hides: one opening, one completion.
    if (_pressed) return;
    _pressed = true;
    PlayClickSound(*this);
    // A refused address is treated as an empty one: the check warned, nothing opens.
    const std::string address = Promo::IsOpenableAddress(url, kMoreGamesPromo) ? url : std::string();
    // Without the options proxy the platform counts as not mobile, and the address goes out as a
    // notice.
    const auto options = FindProxy<Engine::App::ApplicationOptionsProxy>();
    if (options && options->IsMobilePlatform()) {
        if (address.empty())
            Log::Warn("The more games banner has no address; nothing opens");
        else if (auto opener = Platform::WebView::UrlOpenerSlot::Get())
            opener->OpenUrl(address);
    } else {
        SendNotice(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl, address);
    }
    // Sent whether or not an address was opened: a press completes the promotion even when the
    // address was empty or refused.
    SendNotice(Engine::Promo::PromoNoticeKey::CompleteActivePromos,
               std::make_shared<Engine::Promo::CompleteActivePromoNotice>(std::string(kMoreGamesCompletion)));
    Hide();
}

void MoreGamesPromoMediator::OnRemove() {
    // The icon handlers go first, so that no arriving icon is handled while the views below are
    // being destroyed.
    for (const auto& key : _iconKeys) (void)RemoveContextHandler(key, &MoreGamesPromoMediator::OnIconReceived);
    _iconKeys.clear();
    for (const auto& object : _views) {
        if (!object || !object->IsAlive()) continue;
        if (auto element = object->GetComponent<MoreGamesItemElementBehaviour>()) element->PlayClickAction = nullptr;
        object->Destroy();
    }
    _views.clear();
    _banners.clear();
    _item.reset();
    // The facade is checked because there may be none left to send through; the notice must
    // precede the base OnRemove for the same reason.
    if (Facade()) SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, AsComponent(Config()));
    UIPopupMediator::OnRemove();
}

// ---- hump day sale and boosters super pack ----

template <class TBehaviour>
void OfferPacksMediator<TBehaviour>::OnRegister() {
    // The base class depends on TBehaviour, so its members must be named through the base or
    // through this-> to be found.
    Engine::UI::UIPopupMediator<TBehaviour>::OnRegister();
    // The subclass chooses the products. The virtual call works here because registration comes
    // after construction; from the constructor it would not reach the subclass. Buy later uses the
    // slot number as an index into this same list.
    _products = Products();
    if (auto* view = this->Behaviour()) {
        auto slots = view->Slots();
        // Limits the work to pairs of slot and product. With 3 slots and 5 products, 3 are filled
        // and the last two products are left out; with 3 slots and 2 products, 2 are filled and
        // ShowSlots(2) leaves the third hidden.
        const std::size_t filled = std::min(slots.size(), _products.size());
        for (std::size_t i = 0; i < filled; ++i)
            if (_products[i]) Fill(slots[i], *_products[i]);
        view->ShowSlots(filled);
        Filled(_products);
        // The raw this is used only after the lock succeeds, and the locked pointer keeps the
        // mediator alive until Buy returns. The facade check covers a mediator that is still alive
        // but already removed.
        view->BuyAction = [self = this->weak_from_this(), this](std::size_t slot) {
            if (auto alive = self.lock(); alive && this->Facade()) Buy(slot);
        };
    }
    this->Show();
}

template <class TBehaviour>
void OfferPacksMediator<TBehaviour>::Buy(std::size_t slot) {
    if (_bought) return;
    // Set before the notice is sent, so a second press arriving during the purchase or the hiding
    // stops at the check above.
    _bought = true;
    PlayClickSound(*this);
    // The product as the catalogue holds it now (none when it has gone; the purchase flow ignores that).
    Engine::Products::ProductDataPtr product;
    const auto catalogue = this->template FindProxy<Engine::Products::ProductListProxy>();
    // The order of the tests matters: the range is checked before the element is read, the product
    // before its code, and HasData before GetData. If one fails, product stays null and is sent
    // that way.
    if (slot < _products.size() && _products[slot] && _products[slot]->Code && catalogue &&
        catalogue->HasData(*_products[slot]->Code))
        product = catalogue->GetData(*_products[slot]->Code);
    this->SendNotice(Engine::Billing::BillingNoticeKey::Purchase, product);
    this->Hide();
}

template <class TBehaviour>
void OfferPacksMediator<TBehaviour>::OnRemove() {
    // Cleared before the products, so the view can't start a purchase from an emptied list.
    if (auto* view = this->Behaviour()) view->BuyAction = nullptr;
    _products.clear();
    Engine::UI::UIPopupMediator<TBehaviour>::OnRemove();
}

// The template's methods are defined in this source file, so other sources can't instantiate them.
// These lines generate the code for the two views in use; a mediator for another view needs its
// own line here, after the definitions, or it fails to link.
template class OfferPacksMediator<HumpDaySalePromoBehaviour>;
template class OfferPacksMediator<BoostersSuperPackPromoBehaviour>;

std::vector<Engine::Products::ProductDataPtr> HumpDaySalePromoMediator::Products() const {
    const auto catalogue = FindProxy<Engine::Products::ProductListProxy>();
    // Without a catalogue the list is empty, so the popup opens with no slot filled.
    return catalogue ? catalogue->GetGroup(kHumpDaySaleGroup) : std::vector<Engine::Products::ProductDataPtr>{};
}

// Accepts two product kinds: a pack, which may hold boosters and credits, and a plain credits
// product. For other kinds only the prices and the saving are written.
void HumpDaySalePromoMediator::Fill(OfferSlot& slot, const Engine::Products::ProductData& product) {
    using Products::ProductCreditsData;
    using Products::ProductPackData;
    const auto* pack = dynamic_cast<const ProductPackData*>(&product);
    if (pack && pack->Boosters)
        for (const auto& [code, booster] : pack->Boosters->Boosters) {
            if (code == "double_daub") SetText(slot.DoubleDaub, std::to_string(booster.Amount));
            if (code == "instant_win") SetText(slot.InstantWin, std::to_string(booster.Amount));
        }
    const auto* credits = dynamic_cast<const ProductCreditsData*>(&product);
    // A product that is itself credits gives the ticket amount directly; otherwise the amount
    // comes from the credits inside the pack, if it has them.
    if (!credits && pack) credits = pack->Credits.get();
    if (credits) SetText(slot.Tickets, std::to_string(credits->Amount));
    SetText(slot.PriceOld, product.Currency + " " + Engine::Billing::PriceText(product.PriceOld));
    SetText(slot.Price, product.Currency + " " + Engine::Billing::PriceText(product.Price));
    if (slot.Save) {
        slot.Save->SetParameter("CURRENCY", product.Currency);
        // The saving is the difference of the two prices: an old price of 20 and a price of 15
        // give 5.
        slot.Save->SetParameter("AMOUNT", Engine::Billing::PriceText(product.PriceOld - product.Price));
    }
}

std::vector<Engine::Products::ProductDataPtr> BoostersSuperPackPromoMediator::Products() const {
    std::vector<Engine::Products::ProductDataPtr> products;
    if (const auto catalogue = FindProxy<Engine::Products::ProductListProxy>())
        for (auto& boosters : catalogue->GetGroupOfType<Products::ProductBoostersData>(kBoostersSuperPackGroup))
            products.push_back(std::move(boosters));
    return products;
}

// Amounts are written with their sign, so 3 boosters read "x3" and a total of 50 reads "+50". The
// price has no currency here; Filled puts that in the common note.
void BoostersSuperPackPromoMediator::Fill(OfferSlot& slot, const Engine::Products::ProductData& product) {
    if (const auto* boosters = dynamic_cast<const Products::ProductBoostersData*>(&product))
        for (const auto& [code, booster] : boosters->Boosters) {
            if (code == "double_daub") SetText(slot.DoubleDaub, "x" + std::to_string(booster.Amount));
            if (code == "instant_win") SetText(slot.InstantWin, "x" + std::to_string(booster.Amount));
        }
    SetText(slot.Tickets, "+" + std::to_string(product.Total));
    SetText(slot.Price, Engine::Billing::PriceText(product.Price));
}

void BoostersSuperPackPromoMediator::Filled(const std::vector<Engine::Products::ProductDataPtr>& products) {
    // An empty group keeps the note's template text: there is no first product to read.
    if (products.empty() || !products.front()) return;
    // One note serves the whole popup, so the first product's currency stands for the group.
    if (auto* view = Behaviour()) view->SetPriceNote(products.front()->Currency);
}

// ---- out of tickets ----

void OutOfTicketsMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    _buy = false;
    const auto states = FindProxy<Engine::UI::UIStateProxy>();
    // The count comes from the component state stored under this popup's config, which is how it
    // survives the popup being put aside behind the shop.
    _cardsCount = states ? states->GetComponentState<std::int32_t>(Config(), kBuyCardsCount) : 0;
    if (auto* view = Behaviour()) {
        // Leaves _buy false, and OnRemove relies on that to tell a popup displaced by the shop
        // from one closed to play.
        view->OpenShopAction = WeakAction(*this, [](OutOfTicketsMediator& self) {
            PlayClickSound(self);
            self.SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                            Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Shop().AsPopup(), "Tickets"});
        });
        view->PlayAction = WeakAction(*this, [](OutOfTicketsMediator& self) {
            PlayClickSound(self);
            // Only the choice is recorded here; OnRemove sends the request for cards once the
            // popup has been taken down.
            self._buy = true;
        });
    }
    UpdateBehaviour();
    Show();
}

void OutOfTicketsMediator::UpdateBehaviour() {
    if (auto* view = Behaviour()) view->SetCardsCount(_cardsCount);
}

void OutOfTicketsMediator::OnRemove() {
    if (auto* view = Behaviour()) view->OpenShopAction = view->PlayAction = nullptr;
    // The base removal lets go of the facade; the cards are asked for after it, on the same bus.
    auto* facade = Facade();
    // Put aside by the shop in front (the one its shop button opened, or any other way): the offer
    // waits behind the shop with its count and comes back when the shop closes. The queue drops a
    // popup it has displaced once that one has hidden, so it is queued again on the next frame.
    const auto popups = facade ? FindProxy<Engine::UI::PopupProxy>() : nullptr;
    const bool behindShop = !_buy && popups && popups->IsPopupFirst(TabbedPopupConfig::Shop().AsPopup());
    // The stored count is kept when the popup waits behind the shop, because its next registration
    // reads it again. In the other cases it is dropped.
    if (facade && !behindShop) SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, AsComponent(Config()));
    UIPopupMediator::OnRemove();
    if (facade && _buy) facade->SendNotice(BingoGame::BingoGameNoticeKey::BuyCards, _cardsCount);
    if (behindShop) {
        // The delayed call holds the popup proxy weakly and not the mediator, which may be gone by
        // the next frame. If the proxy has died or left its facade by then, nothing is queued.
        std::weak_ptr<Engine::UI::PopupProxy> queue = popups;
        Engine::Utils::TimerUtil::SetTimeout(
            [queue] {
                const auto alive = queue.lock();
                if (alive && alive->Facade())
                    alive->Facade()->SendNotice(Engine::UI::UINoticeKey::PushPopup, PopupConfig::OutOfTickets().AsPopup());
            },
            0);
    }
    // Reset last, since the BuyCards notice above still needs both fields.
    _cardsCount = 0;
    _buy = false;
}

// ---- new quests ----

void NewQuestsPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    const std::int32_t count = CountNewQuests();
    if (auto* view = Behaviour()) {
        view->SetCounter(count);
        view->GetStartedAction = WeakAction(*this, [](NewQuestsPromoMediator& self) { self.GetStarted(); });
    }
    Show();
}

// Asks for the allowed quests by sending a shared query object and reading AllowedList straight
// after, so the answer has to be written before SendNotice returns. With no answer the list is
// empty and the count is 0.
std::int32_t NewQuestsPromoMediator::CountNewQuests() {
    auto query = std::make_shared<Quests::QuestConditionNotice>();
    SendNotice(Quests::QuestNoticeKey::CheckQuestConditions, query);
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    const Users::QuestMapPtr records = player ? player->GetQuests() : nullptr;
    std::int32_t count = 0;
    for (const auto& quest : query->AllowedList) {
        const Users::ProjectPlayerQuestData* record = nullptr;
        // Records are matched by the quest id inside the entry, not by the map's key, and the
        // first match is used. Without a player no quest has a record, so every allowed quest
        // counts as new.
        if (records)
            for (const auto& [key, entry] : *records)
                if (entry.QuestId == quest.Id) {
                    record = &entry;
                    break;
                }
        // Take four allowed quests: one without a record, one expired without an award, one
        // running and one awarded. The first two are counted, giving 2; an awarded quest stays out
        // even if it has also expired.
        if (!record || (!record->Awarded && record->Expired)) ++count;
    }
    return count;
}

void NewQuestsPromoMediator::GetStarted() {
    PlayClickSound(*this);
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, PopupConfig::AvailableQuests().AsPopup());
    // Uses the "if active" completion, unlike the other popups here that complete a promotion
    // themselves, as the notice names the promotion.
    SendNotice(Engine::Promo::PromoNoticeKey::CompleteIfActivePromo,
               std::make_shared<Engine::Promo::CompleteActivePromoNotice>(std::string(kNewQuestsPromo)));
    Hide();
}

void NewQuestsPromoMediator::OnRemove() {
    if (auto* view = Behaviour()) view->GetStartedAction = nullptr;
    UIPopupMediator::OnRemove();
}

// ---- buy boosters ----

void BuyBoostersPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    if (auto* view = Behaviour())
        view->RefillAction = WeakAction(*this, [](BuyBoostersPromoMediator& self) {
            PlayClickSound(self);
            self.SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                            Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Shop().AsPopup(), "Boosters"});
            // Hides itself after asking for the shop, so unlike the out of tickets popup it does
            // not wait behind it.
            self.Hide();
        });
    Show();
}

void BuyBoostersPromoMediator::OnRemove() {
    if (auto* view = Behaviour()) view->RefillAction = nullptr;
    if (Facade()) SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, AsComponent(Config()));
    UIPopupMediator::OnRemove();
}

// ---- play mobile ----

void PlayMobilePromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // A missing promotion becomes a default record, and ClickBtnStore then stops at its check of
    // the code.
    _promo = PromoRecord(*this, kPlayMobilePromo).value_or(Engine::Promo::PromoData{});
    if (auto* view = Behaviour()) {
        // The weak pointer is of the base type Communicator, so the callback casts it back. The
        // cast is sound because the pointer was taken from this very mediator, and casting an
        // empty pointer gives an empty one.
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        view->ClickBtnStoreAction = [self](const std::string& name) {
            if (auto alive = std::static_pointer_cast<PlayMobilePromoMediator>(self.lock()); alive && alive->Facade())
                alive->ClickBtnStore(name);
        };
    }
    Show();
}

// Goes from button name to settings key to address: "android" selects "googleplay", whose value in
// the custom settings is the address. Names match exactly, including case.
void PlayMobilePromoMediator::ClickBtnStore(const std::string& nameBtn) {
    if (!_promo.Code || _promo.Code->empty() || nameBtn.empty()) return;
    static constexpr std::pair<std::string_view, std::string_view> kStores[] = {
        {"amazon", "amazon"}, {"android", "googleplay"}, {"ios", "appstore"}};
    std::string_view key;
    for (const auto& [name, settingsKey] : kStores)
        if (name == nameBtn) key = settingsKey;
    if (key.empty()) return;
    std::string address;
    // A key missing from the settings, or one set to null, leaves the address empty, and the
    // method still goes on to the check below.
    if (_promo.CustomSettings)
        if (const auto* value = _promo.CustomSettings->if_contains(key)) {
            if (const auto* text = value->if_string())
                address.assign(text->c_str(), text->size());
            else if (!value->is_null())
                address = boost::json::serialize(*value);
        }
    // A refused address is sent as an empty one: the check warned, the open-URL command opens nothing.
    if (!Promo::IsOpenableAddress(address, kPlayMobilePromo)) address.clear();
    SendNotice(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl, address);
    // The promotion is completed even when the address sent was empty; only an unknown button or a
    // missing promotion code returns before this.
    SendNotice(Engine::Promo::PromoNoticeKey::CompleteActivePromos,
               std::make_shared<Engine::Promo::CompleteActivePromoNotice>(std::string(kPlayMobileCompletion)));
    Hide();
}

void PlayMobilePromoMediator::OnRemove() {
    if (auto* view = Behaviour()) view->ClickBtnStoreAction = nullptr;
    if (Facade()) SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, AsComponent(Config()));
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
