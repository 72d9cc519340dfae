/*
 * Lists the gift and help requests waiting for the player, grouped into rows, and sends the ids of
 * those the player accepts. OnRegister installs the list callbacks and asks for the requests; the
 * answer arrives in OnRequestsUpdated, which regroups them and rebuilds the list, and the list
 * calls back into FillRow for each row. A click ends in Handle, which sends the ids, and a change
 * of the player's messages asks for the requests again. _viewsBySender and _senderOfView mirror
 * each other and must be changed together, so that name and level notices reach the right rows.
 */
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterAcceptTab.h"

#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/UI/Impl/View/Common/RowTemplate.h"

#include <algorithm>
#include <array>

namespace Project::UI {

namespace {
// Runs during static initialisation so that templates can find both behaviours by their ClassName;
// the value itself is not used.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<GiftCenterAcceptTabBehaviour>(GiftCenterAcceptTabBehaviour::ClassName);
    behaviours.Register<GiftCenterRequestElementBehaviour>(GiftCenterRequestElementBehaviour::ClassName);
    return true;
}();

// The most requests one row stands for; twelve of the same bucket become rows of 5, 5 and 2.
constexpr std::size_t kRowSize = 5;

void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void SetText(const std::shared_ptr<Platform::UI::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The bucket of a request, or none.
std::optional<std::size_t> BucketOf(const GiftCenterUpdateRequestsData& request) {
    // Claimable boosters go to 0, claimable credits to 1, help with boosters to 2 and help with
    // credits to 3. An unknown product or request type has no bucket, so the request gets no row.
    std::size_t product;
    if (request.ProductType == "boosters")
        product = 0;
    else if (request.ProductType == "credits")
        product = 1;
    else
        return std::nullopt;
    if (IsClaimable(request.RequestType)) return product;
    if (request.RequestType == Engine::Users::MessageType::HelpRequest) return 2 + product;
    return std::nullopt;
}
}  // namespace

std::vector<GiftCenterRequests> GroupGiftCenterRequests(const GiftCenterRequests& requests) {
    // A row holds requests of one bucket, so its first request speaks for the type and product of
    // all. Full rows come first, in the order they fill up, then the remainders in bucket order:
    // seven booster gifts and two credit help requests give rows of 5, 2 and 2.
    std::array<GiftCenterRequests, 4> buckets;
    std::vector<GiftCenterRequests> rows;
    for (const auto& request : requests) {
        const auto bucket = BucketOf(request);
        if (!bucket) continue;
        buckets[*bucket].push_back(request);
        if (buckets[*bucket].size() == kRowSize) {
            rows.push_back(std::move(buckets[*bucket]));
            // A moved-from vector is valid but its content is unspecified, so clear makes sure
            // that the bucket starts empty again.
            buckets[*bucket].clear();
        }
    }
    // Skipping empty buckets keeps every row non-empty, which FillRow relies on when it takes the
    // front.
    for (auto& bucket : buckets)
        if (!bucket.empty()) rows.push_back(std::move(bucket));
    return rows;
}

std::string GiftCenterOthersText(const Engine::Localization::ILocalizationService& localization,
                                 const GiftCenterRequests& row) {
    if (row.empty()) return {};
    // The first sender is named separately, so only the others are counted: a row of two gives "1"
    // with the singular word, a row of three gives "2" with the plural.
    const std::string amount = std::to_string(row.size() - 1);
    const std::string friends = localization.Get(row.size() == 2 ? "Friend" : "Friends");
    const auto& first = row.front();
    // The help text takes no gift name; the gift text below does, and there any product other than
    // credits is worded as boosters.
    if (first.RequestType == Engine::Users::MessageType::HelpRequest)
        return localization.Get("RequestHelpDescription",
                                Engine::Localization::LocalizationParameters{{"AMOUNT", amount}, {"FRIEND", friends}});
    const std::string gift = localization.Get(first.ProductType == "credits" ? "Tickets" : "BOOSTERS");
    return localization.Get("RequestGiftDescription",
                            Engine::Localization::LocalizationParameters{
                                {"GIFT", gift}, {"AMOUNT", amount}, {"FRIEND", friends}});
}

// ---- one row ----

void GiftCenterRequestElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ViewBehaviour::WireParts(parts);
    _iconBoosters = parts.Object("iconBoosters");
    _iconTickets = parts.Object("iconTickets");
    _btnClaimObject = parts.Object("btnClaim");
    _btnHelpObject = parts.Object("btnHelp");
    _single = parts.Object("single");
    _several = parts.Object("several");
    _txtName = parts.Get<Platform::UI::Text>("txtName");
    _txtLevel = parts.Get<Platform::UI::Text>("txtLevel");
    _txtNameSeveral = parts.Get<Platform::UI::Text>("txtNameSeveral");
    _txtLevelSeveral = parts.Get<Platform::UI::Text>("txtLevelSeveral");
    _txtOthers = parts.Get<Platform::UI::Text>("txtOthers");
    _btnClaim = parts.Get<Platform::UI::Button>("btnClaim");
    _btnHelp = parts.Get<Platform::UI::Button>("btnHelp");
    // The listener is added once and looks up ClaimAction at each click, so FillRow can give a
    // reused row a new action without adding a second listener. The help button works the same
    // way.
    if (_btnClaim) _btnClaim->AddClickListener([this] {
        if (ClaimAction) ClaimAction();
    });
    if (_btnHelp) _btnHelp->AddClickListener([this] {
        if (HelpAction) HelpAction();
    });
}

void GiftCenterRequestElementBehaviour::OnDestroy() {
    // Actions go first, then the listeners, which capture this and must not be called once the row
    // is gone.
    ClearActions();
    for (auto* button : {&_btnClaim, &_btnHelp})
        if (*button) (*button)->RemoveAllClickListeners();
    ViewBehaviour::OnDestroy();
}

void GiftCenterRequestElementBehaviour::InitElement(const std::string& requestType, const std::string& productType) {
    // The two buttons exclude each other by request type, and a product that is neither boosters
    // nor credits shows no icon. Since this method also resets the layout, it has to run before
    // SetNameOther, or the several-sender layout would be switched off again.
    SetActive(_btnClaimObject, IsClaimable(requestType));
    SetActive(_btnHelpObject, requestType == Engine::Users::MessageType::HelpRequest);
    SetActive(_iconBoosters, productType == "boosters");
    SetActive(_iconTickets, productType == "credits");
    // A refilled view starts in the single-sender layout again.
    SetActive(_single, true);
    SetActive(_several, false);
}

void GiftCenterRequestElementBehaviour::SetName(const std::string& name) {
    // Both layouts get the name, whichever is visible, so switching layouts needs no refill and a
    // later name change need not know which one is shown. SetLevel does the same.
    SetText(_txtName, name);
    SetText(_txtNameSeveral, name);
}

void GiftCenterRequestElementBehaviour::SetLevel(std::int32_t level) {
    SetText(_txtLevel, std::to_string(level));
    SetText(_txtLevelSeveral, std::to_string(level));
}

void GiftCenterRequestElementBehaviour::SetNameOther(const std::string& text) {
    // Besides setting the text this switches the row to the several-sender layout; only
    // InitElement switches it back.
    SetText(_txtOthers, text);
    SetActive(_single, false);
    SetActive(_several, true);
}

// ---- the tab view ----

void GiftCenterAcceptTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ScrollListBehaviour::WireParts(parts);
    _btnClaimAll = parts.Get<Platform::UI::Button>("btnClaimAll");
    _btnHelpAll = parts.Get<Platform::UI::Button>("btnHelpAll");
    if (_btnClaimAll) _btnClaimAll->AddClickListener([this] {
        if (ClaimAllAction) ClaimAllAction();
    });
    if (_btnHelpAll) _btnHelpAll->AddClickListener([this] {
        if (HelpAllAction) HelpAllAction();
    });
}

void GiftCenterAcceptTabBehaviour::OnDestroy() {
    // The listeners capture this, so they are removed before the view goes away.
    for (auto* button : {&_btnClaimAll, &_btnHelpAll})
        if (*button) (*button)->RemoveAllClickListeners();
    ClaimAllAction = HelpAllAction = nullptr;
    ScrollListBehaviour::OnDestroy();
}

void GiftCenterAcceptTabBehaviour::SetClaimAllActive(bool active) {
    // The whole button object is switched, and a template without the button is accepted.
    if (_btnClaimAll && _btnClaimAll->Object()) _btnClaimAll->Object()->SetActive(active);
}

void GiftCenterAcceptTabBehaviour::SetHelpAllActive(bool active) {
    if (_btnHelpAll && _btnHelpAll->Object()) _btnHelpAll->Object()->SetActive(active);
}

// ---- the mediator ----

void GiftCenterAcceptTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    // MessagesChanged carries no data used here; it only leads to a new request, whose answer
    // arrives as RequestsUpdated.
    table.Add(GiftCenterNoticeKey::RequestsUpdated, &GiftCenterAcceptTabMediator::OnRequestsUpdated)
        .Add(Engine::Users::PlayerNoticeKey::MessagesChanged, &GiftCenterAcceptTabMediator::OnMessagesChanged)
        .Add(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged, &GiftCenterAcceptTabMediator::OnFirstNameChanged)
        .Add(Engine::Users::AnotherPlayerNoticeKey::LevelChanged, &GiftCenterAcceptTabMediator::OnLevelChanged);
}

void GiftCenterAcceptTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // The template and the row size must be ready before UpdateRequests is sent below, because the
    // answer builds the list with them.
    _rowTemplate = TryGetTemplate(&Assets::GiftCenterTabAssetConfig::GiftCenterRequestElement());
    auto* view = Behaviour();
    if (view) {
        auto* root = view->TransformElementRoot ? view->TransformElementRoot->Object() : nullptr;
        _rowSize = MeasureRowTemplate(_rowTemplate, root);
        // The callbacks are stored in the view, so they hold the mediator weakly; each locks it
        // again and copes with it being gone.
        std::weak_ptr<GiftCenterAcceptTabMediator> self =
            std::static_pointer_cast<GiftCenterAcceptTabMediator>(shared_from_this());
        view->ClaimAllAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->HandleAll(true);
        };
        view->HelpAllAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->HandleAll(false);
        };
        view->CreateElementAction = [self](int index, Platform::SceneObject& parent) -> ElementPtr {
            auto mediator = self.lock();
            if (!mediator || !mediator->_rowTemplate) return nullptr;
            auto copy = Platform::UI::Instantiate(parent.GetEngine(), mediator->_rowTemplate, &parent);
            auto row = copy ? copy->GetComponent<GiftCenterRequestElementBehaviour>() : nullptr;
            // A row that FillRow rejects is still returned to the list, but inactive. Without a
            // template or a mediator there is no row at all.
            if (row) row->Object()->SetActive(mediator->FillRow(index, row));
            return row;
        };
        view->SetElementAction = [self](int index, const ElementPtr& row) {
            auto mediator = self.lock();
            return mediator && mediator->FillRow(index, row);
        };
        view->DestroyElementAction = [self](const ElementPtr& row) {
            if (!row) return;
            // The row is taken out of both maps first, as a map entry would keep the view
            // referenced after its object is destroyed. The object is destroyed even when the
            // mediator is already gone.
            if (auto mediator = self.lock()) mediator->Forget(row);
            row->ClearActions();
            if (auto* object = row->Object()) object->Destroy();
        };
    }
    // Sent only once the callbacks are installed, so even an immediate answer finds a view that
    // can create its rows.
    SendNotice(GiftCenterNoticeKey::UpdateRequests);
    Show();
}

void GiftCenterAcceptTabMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // The list is cleared while the callbacks are still set, so rows it releases through
        // DestroyElementAction are still forgotten and destroyed. Resetting the callbacks first
        // would cut that path off.
        view->ClearList();
        view->ClaimAllAction = view->HelpAllAction = nullptr;
        view->CreateElementAction = nullptr;
        view->SetElementAction = nullptr;
        view->DestroyElementAction = nullptr;
    }
    _viewsBySender.clear();
    _senderOfView.clear();
    _rows.clear();
    _requests.clear();
    _sent.clear();
    UIComponentMediator::OnRemove();
}

std::size_t GiftCenterAcceptTabMediator::ViewsOf(const std::string& sender) const {
    // Looked up with find rather than operator[], which would add an empty entry for an unknown
    // sender and cannot be used in a const method.
    const auto found = _viewsBySender.find(sender);
    return found == _viewsBySender.end() ? 0 : found->second.size();
}

void GiftCenterAcceptTabMediator::OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>&) {
    SendNotice(GiftCenterNoticeKey::UpdateRequests);
}

void GiftCenterAcceptTabMediator::OnRequestsUpdated(const GiftCenterRequests& requests) {
    _requests = requests;
    // A new list makes its ids sendable again, even those sent before. The view maps are emptied
    // too, because FillRow registers the rows anew.
    _sent.clear();
    _viewsBySender.clear();
    _senderOfView.clear();
    auto* view = Behaviour();
    // An empty update sends OpenTab with the Accept name and returns before the list and the two
    // buttons are touched.
    if (_requests.empty()) {
        SendNotice(GiftCenterNoticeKey::OpenTab,
                   std::make_shared<GameUI::TabActionNotice>(GiftCenterTabName::Accept,
                                                             TabbedPopupConfig::GiftCenter().AsPopup(), Container()));
        return;
    }
    // _rows has to be replaced before AddElement, since the list's callbacks read it by index
    // through FillRow.
    _rows = GroupGiftCenterRequests(_requests);
    if (!view) return;
    view->InitializeList(_rowSize);
    for (std::size_t i = 0; i < _rows.size(); ++i) view->AddElement();
    const bool claim = std::any_of(_requests.begin(), _requests.end(),
                                   [](const auto& request) { return IsClaimable(request.RequestType); });
    const bool help = std::any_of(_requests.begin(), _requests.end(), [](const auto& request) {
        return request.RequestType == Engine::Users::MessageType::HelpRequest;
    });
    // Claiming takes precedence: with three gifts and two help requests only the claim button
    // shows, and the help button appears once an update brings no claimable request.
    view->SetClaimAllActive(claim);
    view->SetHelpAllActive(help && !claim);
}

void GiftCenterAcceptTabMediator::Forget(const ElementPtr& view) {
    // A view that was not registered, such as a newly created one, is left alone. The map entry is
    // erased last because its sender is needed to find the list of views. The sender's list may
    // stay behind empty, which ViewsOf counts as 0.
    const auto owner = _senderOfView.find(view.get());
    if (owner == _senderOfView.end()) return;
    auto& views = _viewsBySender[owner->second];
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
    _senderOfView.erase(owner);
}

bool GiftCenterAcceptTabMediator::FillRow(int index, const ElementPtr& view) {
    // The result tells the caller whether the row has content; CreateElementAction uses it as the
    // active state.
    if (!view || index < 0 || static_cast<std::size_t>(index) >= _rows.size()) return false;
    const GiftCenterRequests& row = _rows[static_cast<std::size_t>(index)];
    const GiftCenterUpdateRequestsData& first = row.front();
    // A view the list moves to another row belongs to that row's sender only: a later change of
    // its former sender must not be written over it.
    Forget(view);
    view->InitElement(first.RequestType, first.ProductType);
    // A row of one keeps the single layout that InitElement has just set. Without the localization
    // service a larger row stays in that layout as well, and an error is logged.
    if (row.size() > 1) {
        if (const auto localization = GetService<Engine::Localization::ILocalizationService,
                                                 Engine::Localization::ILocalizationService>())
            view->SetNameOther(GiftCenterOthersText(*localization, row));
        else
            Engine::Utils::Log::Error("The LocalizationService is not registered");
    }
    view->SetName(first.SenderName);
    view->SetLevel(first.SenderLevel);
    std::vector<std::int32_t> ids;
    // The ids of the whole row are collected, so one click on a row for five senders handles all
    // five requests.
    for (const auto& request : row) ids.push_back(request.Id);
    std::weak_ptr<GiftCenterAcceptTabMediator> self =
        std::static_pointer_cast<GiftCenterAcceptTabMediator>(shared_from_this());
    // The ids are captured by value, so the action does not depend on _rows, which the next update
    // replaces.
    auto action = [self, ids] {
        if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->Handle(ids);
    };
    // Both buttons can share one action: Handle needs just the ids, and InitElement shows at most
    // one of the two.
    view->ClaimAction = action;
    view->HelpAction = action;
    // Only the first sender is registered, as no other sender's name or level is shown in the row.
    _viewsBySender[first.SenderExternalId].push_back(view);
    _senderOfView[view.get()] = first.SenderExternalId;
    return true;
}

void GiftCenterAcceptTabMediator::Handle(const std::vector<std::int32_t>& ids) {
    PlayClickSound(*this);
    std::vector<std::int32_t> fresh;
    // insert reports true only for an id not yet in _sent, so repeated clicks send a request once
    // per update. If a row has sent 4 and 5, claiming all of 4, 5 and 6 sends just 6. The click
    // sound plays even when nothing is left to send.
    for (const std::int32_t id : ids)
        if (_sent.insert(id).second) fresh.push_back(id);
    if (fresh.empty()) return;
    SendNotice(Engine::MessageCenter::MessageCenterApiConfig::HandleMessages().RequestNoticeKey(), fresh);
}

void GiftCenterAcceptTabMediator::HandleAll(bool claimable) {
    std::vector<std::int32_t> ids;
    // This goes over _requests rather than the views, so requests in rows scrolled out of sight
    // are included. Ids already sent from a single row are filtered out by Handle.
    for (const auto& request : _requests)
        if (claimable ? IsClaimable(request.RequestType)
                      : request.RequestType == Engine::Users::MessageType::HelpRequest)
            ids.push_back(request.Id);
    Handle(ids);
}

void GiftCenterAcceptTabMediator::OnFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice) {
    const auto found = _viewsBySender.find(notice.ExternalId.value_or(std::string()));
    if (found == _viewsBySender.end()) return;
    // One sender can head several rows, for example one with a gift and one with a help request,
    // so each registered view is renamed. A notice without a value empties the name.
    for (const auto& view : found->second) view->SetName(notice.Value.value_or(std::string()));
}

void GiftCenterAcceptTabMediator::OnLevelChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice) {
    // A sender that heads no row has no entry here, and the notice is ignored.
    const auto found = _viewsBySender.find(notice.ExternalId.value_or(std::string()));
    if (found == _viewsBySender.end()) return;
    for (const auto& view : found->second) view->SetLevel(notice.Value);
}

}  // namespace Project::UI
