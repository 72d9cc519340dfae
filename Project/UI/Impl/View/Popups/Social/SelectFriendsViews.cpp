/*
 * Runs the friend picker from wiring its widgets to sending the chosen ids. The two behaviours
 * only translate between widgets and callbacks, while the mediator owns the data in `_listed` and
 * `_selected` and sends the notices. Opening, paging and searching request rows through
 * UpdateFriends; the rows come back to OnFriendsUpdated, which stores them before the view builds
 * elements that FillRow reads by index. Toggles set by code are muted with `_letThrough`, so only
 * the player's presses reach RowToggled and SelectAll. The callbacks are installed in OnRegister,
 * except for paging, which OnFriendsReady adds, and OnRemove takes them all away.
 */
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsViews.h"

#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/MessageCenter/API/MessageCenterNotice.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsCommands.h"
#include "Project/UI/Impl/View/Common/RowTemplate.h"

#include <algorithm>

namespace Project::UI {

namespace {
// Only the initializer's side effect matters: it runs during static initialization and makes both
// behaviours known under their class names. Nothing reads the constant itself, hence
// `maybe_unused`.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<SelectFriendsBehaviour>(SelectFriendsBehaviour::ClassName);
    behaviours.Register<SelectFriendsFriendElementBehaviour>(SelectFriendsFriendElementBehaviour::ClassName);
    return true;
}();
}  // namespace

// ---- one row ----

void SelectFriendsFriendElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ViewBehaviour::WireParts(parts);
    _levelIcon = parts.Object("levelIcon");
    _toggle = parts.Get<Platform::UI::Toggle>("toggle");
    _txtName = parts.Get<Platform::UI::Text>("txtName");
    _txtLevel = parts.Get<Platform::UI::Text>("txtLevel");
    if (_toggle)
        _toggleListener = _toggle->ValueChanged.Add([this](bool on) {
            // The listener reads ToggleAction at the moment of the change, so the mediator can
            // replace or clear the action without touching the widget's listener.
            if (_letThrough && ToggleAction) ToggleAction(on);
        });
}

// The listener captures `this`, so it has to leave the toggle before the row goes away.
void SelectFriendsFriendElementBehaviour::OnDestroy() {
    if (_toggle) _toggle->ValueChanged.Remove(_toggleListener);
    ToggleAction = nullptr;
    ViewBehaviour::OnDestroy();
}

void SelectFriendsFriendElementBehaviour::InitElement(bool isInApp) {
    if (_levelIcon) _levelIcon->SetActive(isInApp);
}
void SelectFriendsFriendElementBehaviour::SetName(const std::string& name) {
    // A name is foreign text. When the widget interprets rich text, the name is escaped so that
    // any markup in it shows as plain characters; otherwise escaping would put visible extra
    // characters into it.
    if (_txtName) _txtName->SetText(_txtName->RichText() ? Platform::UI::EscapeRichText(name) : name);
}
void SelectFriendsFriendElementBehaviour::SetLevel(std::int32_t level) {
    if (_txtLevel) _txtLevel->SetText(std::to_string(level));
}
// The gate is closed only around SetIsOn: with `isTrigger` false, a change raised during that call
// is dropped by the listener. It is then set back to true rather than to its former value, so the
// player's next press gets through.
void SelectFriendsFriendElementBehaviour::SetToggle(bool isOn, bool isTrigger) {
    if (!_toggle) return;
    _letThrough = isTrigger;
    _toggle->SetIsOn(isOn);
    _letThrough = true;
}
bool SelectFriendsFriendElementBehaviour::IsOn() const { return _toggle && _toggle->IsOn(); }

// ---- the popup's view ----

void SelectFriendsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ScrollListBehaviour::WireParts(parts);
    _txtHeader = parts.Get<Platform::UI::Localize>("txtHeader");
    _txtSend = parts.Get<Platform::UI::Localize>("txtSend");
    _inputSearch = parts.Get<Platform::UI::InputField>("inputSearch");
    _toggleSelectAll = parts.Get<Platform::UI::Toggle>("toggleSelectAll");
    _btnSend = parts.Get<Platform::UI::Button>("btnSend");
    _btnInvite = parts.Get<Platform::UI::Button>("btnInvite");
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    _txtNoFriends = parts.Object("txtNoFriends");
    // A colour that is absent or fails to parse keeps the default from the class declaration, so a
    // template may set one, both or neither.
    if (const auto on = Platform::UI::ParseColor(parts.Setting("sendOn").value_or(""))) _sendOn = *on;
    if (const auto off = Platform::UI::ParseColor(parts.Setting("sendOff").value_or(""))) _sendOff = *off;
    if (_inputSearch)
        _searchListener = _inputSearch->ValueChanged.Add([this](const std::string& text) { Search(text); });
    if (_toggleSelectAll)
        _toggleListener = _toggleSelectAll->ValueChanged.Add([this](bool on) {
            if (_letThrough && ToggleAction) ToggleAction(on);
        });
    if (_btnSend) _btnSend->AddClickListener([this] {
        if (SendButtonAction) SendButtonAction();
    });
    if (_btnInvite) _btnInvite->AddClickListener([this] {
        if (InviteFriendsButtonAction) InviteFriendsButtonAction();
    });
    if (_btnClose) _btnClose->AddClickListener([this] {
        if (CloseAction) CloseAction();
    });
}

// The widget listeners capture `this`, so they are detached here before the base class tears down.
// Each part is tested because a template may lack it.
void SelectFriendsBehaviour::OnDestroy() {
    if (_inputSearch) _inputSearch->ValueChanged.Remove(_searchListener);
    if (_toggleSelectAll) _toggleSelectAll->ValueChanged.Remove(_toggleListener);
    for (auto* button : {&_btnSend, &_btnInvite, &_btnClose})
        if (*button) (*button)->RemoveAllClickListeners();
    ToggleAction = nullptr;
    SendButtonAction = InviteFriendsButtonAction = nullptr;
    ScrollListBehaviour::OnDestroy();
}

bool SelectFriendsBehaviour::ToggleSelectAll() const { return _toggleSelectAll && _toggleSelectAll->IsOn(); }

// Muted in the same way as a row's toggle. Without the gate, a change made by RowToggled would run
// SelectAll and overwrite the choice the player had just made.
void SelectFriendsBehaviour::SetToggleSelectAll(bool on) {
    if (!_toggleSelectAll) return;
    _letThrough = false;
    _toggleSelectAll->SetIsOn(on);
    _letThrough = true;
}

void SelectFriendsBehaviour::ToggleSelectAllSetActive(bool active) {
    if (_toggleSelectAll) _toggleSelectAll->Object()->SetActive(active);
}

// Changes both whether the button can be pressed and its colour. The Image is optional: without
// one, only the interactable state changes.
void SelectFriendsBehaviour::SendButtonActive(bool active) {
    if (!_btnSend) return;
    _btnSend->SetInteractable(active);
    if (auto image = _btnSend->Object()->GetComponent<Platform::UI::Image>()) image->SetColor(active ? _sendOn : _sendOff);
}

bool SelectFriendsBehaviour::IsSendButtonActive() const { return _btnSend && _btnSend->Interactable(); }

void SelectFriendsBehaviour::SetNoFriendsActive(bool active) {
    if (_txtNoFriends) _txtNoFriends->SetActive(active);
}

// Touches only the elements the list currently holds. Rows built or refilled later take their
// state from `_selected` in FillRow.
void SelectFriendsBehaviour::SetAllItems(bool isOn) {
    for (const auto& row : ListRealElements())
        if (row) row->SetToggle(isOn, false);
}

void SelectFriendsBehaviour::SetHeader(const std::string& term) {
    if (_txtHeader) _txtHeader->SetTerm(term);
}
void SelectFriendsBehaviour::SetButtonText(const std::string& term) {
    if (_txtSend) _txtSend->SetTerm(term);
}

// ---- the mediator ----

void SelectFriendsMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(SelectFriendsNoticeKey::PopupInitialized, &SelectFriendsMediator::OnInitialized)
        .Add(UpdateFriendsNoticeKey::Select, &SelectFriendsMediator::OnFriendsUpdated)
        .Add(Engine::Facebook::FacebookNoticeKey::FriendsReady, &SelectFriendsMediator::OnFriendsReady)
        .Add(Engine::Users::AnotherPlayerNoticeKey::CanSendGiftChanged, &SelectFriendsMediator::OnReachChanged)
        .Add(Engine::Users::AnotherPlayerNoticeKey::CanAskForChanged, &SelectFriendsMediator::OnReachChanged);
}

// Resets what an earlier registration may have left, then wires the view before InitializePopup
// goes out, because the answer may already bring rows that need the callbacks and the row size.
void SelectFriendsMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    _listed.clear();
    _selected.clear();
    _sent = false;
    _rowTemplate = TryGetTemplate(&Assets::PopupAssetConfig::SelectFriendsFriendElement());
    auto* view = Behaviour();
    if (view) {
        // The size is kept in a member because Search initializes the list again with it.
        _rowSize = MeasureRowTemplate(_rowTemplate,
                                      view->TransformElementRoot ? view->TransformElementRoot->Object() : nullptr);
        view->InitializeList(_rowSize);
        // The callbacks are stored in the view and hold the mediator weakly, so they don't keep it
        // alive. `alive` also demands a facade, since the actions using it can send notices;
        // building and filling rows needs only the mediator's own data.
        std::weak_ptr<SelectFriendsMediator> self = std::static_pointer_cast<SelectFriendsMediator>(shared_from_this());
        const auto alive = [self]() -> std::shared_ptr<SelectFriendsMediator> {
            auto mediator = self.lock();
            return mediator && mediator->Facade() ? mediator : nullptr;
        };
        view->ToggleAction = [alive](bool on) {
            if (auto mediator = alive()) mediator->SelectAll(on);
        };
        view->SendButtonAction = [alive] {
            if (auto mediator = alive()) mediator->Send();
        };
        view->InviteFriendsButtonAction = [alive] {
            if (auto mediator = alive()) mediator->Invite();
        };
        view->CreateElementAction = [self](int index, Platform::SceneObject& parent)
            -> std::shared_ptr<SelectFriendsFriendElementBehaviour> {
            auto mediator = self.lock();
            if (!mediator || !mediator->_rowTemplate) return nullptr;
            auto copy = Platform::UI::Instantiate(parent.GetEngine(), mediator->_rowTemplate, &parent);
            auto row = copy ? copy->GetComponent<SelectFriendsFriendElementBehaviour>() : nullptr;
            // FillRow returns false for an index outside `_listed`, and the new copy then stays
            // hidden.
            if (row) copy->SetActive(mediator->FillRow(index, row));
            return row;
        };
        view->SetElementAction = [self](int index, const std::shared_ptr<SelectFriendsFriendElementBehaviour>& row) {
            auto mediator = self.lock();
            return mediator && mediator->FillRow(index, row);
        };
        view->DestroyElementAction = [](const std::shared_ptr<SelectFriendsFriendElementBehaviour>& row) {
            if (!row) return;
            // The action is dropped before the object is destroyed, so a late toggle change cannot
            // reach the mediator.
            row->ToggleAction = nullptr;
            if (auto* object = row->Object()) object->Destroy();
        };
        view->SearchAction = [alive](const std::string& text) {
            if (auto mediator = alive()) mediator->Search(text);
        };
    }
    SendNotice(SelectFriendsNoticeKey::InitializePopup);
    // Rows that came in while InitializePopup was handled took the toggle's state at that time.
    // Setting the toggle and then selecting the listed rows brings both to "all selected"; rows
    // arriving later follow the toggle.
    if (view) view->SetToggleSelectAll(true);
    SelectAll(true);
    Show();
}

void SelectFriendsMediator::OnShown() {
    UIPopupMediator::OnShown();
    SendNotice(Engine::Facebook::FacebookNoticeKey::GetFriendsRequest);
}

// ClearList comes first, while DestroyElementAction is still in place for the rows it removes. The
// stored component state goes only if a facade is left to send through, and the base class is
// called last.
void SelectFriendsMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->ClearList();
        view->SearchAction = nullptr;
        view->ToggleAction = nullptr;
        view->SendButtonAction = nullptr;
        view->CreateElementAction = nullptr;
        view->SetElementAction = nullptr;
        view->GetDataAction = nullptr;
        view->DestroyElementAction = nullptr;
        view->InviteFriendsButtonAction = nullptr;
    }
    _listed.clear();
    _selected.clear();
    _pendingKey.reset();
    _productType.clear();
    _search.reset();
    if (Facade())
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(PopupConfig::SelectFriends().AsPopup()));
    UIPopupMediator::OnRemove();
}

void SelectFriendsMediator::OnInitialized(const ShowSelectFriendsNotice& notice) {
    _pendingKey = notice.PendingNoticeKey();
    _productType = notice.ProductType();
    if (auto* view = Behaviour()) {
        view->SetHeader(notice.Header());
        view->SetButtonText(notice.ButtonText());
    }
    // The message type is stored as component state before the first page is requested, so it can
    // already be read while that request is handled.
    SendNotice(Engine::UI::UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{PopupConfig::SelectFriends().AsPopup(), kActionTypeState,
                                                  notice.MessageType()});
    UpdateFriends(std::nullopt, true);
}

// `std::nullopt` sends no search text, as the first request and paging do; Search passes its text
// even when that is empty. `moveToStart` is true for a fresh list and false for the next page.
void SelectFriendsMediator::UpdateFriends(const std::optional<std::string>& search, bool moveToStart) {
    SendNotice(SelectFriendsNoticeKey::UpdateFriends,
               Engine::UI::UIComponentScrollListNotice{PopupConfig::SelectFriends().AsPopup(), kPageSize, search,
                                                       moveToStart});
}

void SelectFriendsMediator::OnFriendsReady() {
    auto* view = Behaviour();
    if (!view) return;
    std::weak_ptr<SelectFriendsMediator> self = std::static_pointer_cast<SelectFriendsMediator>(shared_from_this());
    // Paging is possible only from here on. The callback reports whether the list grew, which
    // works only if the answer reaches OnFriendsUpdated before UpdateFriends returns. With 10 rows
    // listed and 3 more arriving, 13 > 10 gives true; if the next request brings none, 13 > 13
    // gives false. It is installed before Search below, which checks for it.
    view->GetDataAction = [self] {
        auto mediator = self.lock();
        if (!mediator || !mediator->Facade()) return false;
        const std::size_t before = mediator->_listed.size();
        mediator->UpdateFriends(std::nullopt, false);
        return mediator->_listed.size() > before;
    };
    // Opened before the friends were loaded (the permission was asked for first), the list has
    // been paged to its end without them: it starts again, there is no choice yet to keep.
    if (_listed.empty()) {
        // Passes on the text already searched for, so a search entered before the friends were
        // ready still applies.
        Search(_search.value_or(std::string()));
        return;
    }
    view->ScrollToStart();
}

// Appends one page. An empty page is meaningful too: if nothing is listed at all, the select-all
// toggle is hidden and the "no friends" text appears.
void SelectFriendsMediator::OnFriendsUpdated(const std::vector<SelectFriendsUpdateResponseData>& rows) {
    auto* view = Behaviour();
    const bool on = view && view->ToggleSelectAll();
    for (const auto& row : rows) {
        // The row and its selection are stored before AddElement, because the view may build the
        // element at once and FillRow reads both.
        _listed.push_back(row);
        Select(row.ExternalId, on);
        if (view) view->AddElement();
    }
    if (!view) return;
    view->SendButtonActive(!_selected.empty() && !_sent);
    view->ToggleSelectAllSetActive(!_listed.empty());
    view->SetNoFriendsActive(_listed.empty());
}

bool SelectFriendsMediator::FillRow(int index, const std::shared_ptr<SelectFriendsFriendElementBehaviour>& row) {
    if (!row || index < 0 || static_cast<std::size_t>(index) >= _listed.size()) return false;
    const SelectFriendsUpdateResponseData& friendRow = _listed[static_cast<std::size_t>(index)];
    row->InitElement(friendRow.IsInApp);
    row->SetName(friendRow.FirstName);
    // Set without firing, since a reused row may still carry the previous friend's action at this
    // point; firing would change that friend's selection.
    row->SetToggle(std::find(_selected.begin(), _selected.end(), friendRow.ExternalId) != _selected.end(), false);
    if (friendRow.IsInApp) row->SetLevel(friendRow.Level);
    std::weak_ptr<SelectFriendsMediator> self = std::static_pointer_cast<SelectFriendsMediator>(shared_from_this());
    // The id is copied into the callback because `_listed` can be reallocated by a new page or
    // cleared by a search.
    const std::string id = friendRow.ExternalId;
    row->ToggleAction = [self, id](bool on) {
        if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->RowToggled(id, on);
    };
    return true;
}

// Keeps `_selected` free of duplicates and in the order of choosing. From {A, B}, switching A off
// leaves {B}, and switching it on again gives {B, A}. Repeating the current state changes nothing.
void SelectFriendsMediator::Select(const std::string& id, bool on) {
    const auto found = std::find(_selected.begin(), _selected.end(), id);
    if (on && found == _selected.end())
        _selected.push_back(id);
    else if (!on && found != _selected.end())
        _selected.erase(found);
}

// True for an empty list, as `std::all_of` is. With A, B and C listed, switching B off makes it
// false.
bool SelectFriendsMediator::AllListedSelected() const {
    return std::all_of(_listed.begin(), _listed.end(), [&](const SelectFriendsUpdateResponseData& row) {
        return std::find(_selected.begin(), _selected.end(), row.ExternalId) != _selected.end();
    });
}

void SelectFriendsMediator::RowToggled(const std::string& id, bool on) {
    Select(id, on);
    if (auto* view = Behaviour()) {
        // Once one row is off, the select-all toggle goes off as well, so rows of later pages
        // arrive unselected until it is on again.
        view->SetToggleSelectAll(AllListedSelected());
        view->SendButtonActive(!_selected.empty() && !_sent);
    }
}

// Covers the friends listed so far, not those still to be paged in. The selection changes before
// the view, so rows filled afterwards agree with it.
void SelectFriendsMediator::SelectAll(bool on) {
    for (const auto& row : _listed) Select(row.ExternalId, on);
    auto* view = Behaviour();
    if (view) view->SetAllItems(on);
    Click();
    if (!view) return;
    view->SendButtonActive(!_selected.empty() && !_sent);
    view->SetNoFriendsActive(_listed.empty());
}

void SelectFriendsMediator::OnReachChanged(const Engine::Users::PlayerNotice<bool>& notice) {
    // Only a change to true for a known id can add a friend to the list. After sending, the list
    // no longer matters, so it is left alone.
    if (_sent || !notice.Value || !notice.ExternalId) return;
    const auto listed = std::find_if(_listed.begin(), _listed.end(),
                                     [&](const auto& row) { return row.ExternalId == *notice.ExternalId; });
    if (listed != _listed.end()) return;
    Search(_search.value_or(std::string()));
}

void SelectFriendsMediator::Search(const std::string& text) {
    _search = text;
    // Both lists are emptied before the view is initialized again; an old index then fails
    // FillRow's range check instead of showing a friend from the previous result.
    _listed.clear();
    _selected.clear();
    auto* view = Behaviour();
    if (view) view->InitializeList(_rowSize);
    UpdateFriends(text, true);
    // Once the friends are loaded, a page shorter than the viewport asks for the next ones.
    if (view && view->GetDataAction) view->UpdateScroll();
}

// The missing-request check comes before `_sent` is set, so that failure does not mark the picker
// as sent.
void SelectFriendsMediator::Send() {
    if (_selected.empty() || _sent) return;
    if (!_pendingKey) {
        Engine::Utils::Log::Error("The friend picker was opened without a request: it has no notice to send");
        return;
    }
    // Once: the button stays on screen through the hide animation.
    _sent = true;
    if (auto* view = Behaviour()) view->SendButtonActive(false);
    Click();
    // Goes out before the hide request, because OnRemove clears the key, the product type and the
    // selection.
    SendNotice(*_pendingKey, MessageCenter::MessageCenterNotice(_productType, _selected));
    SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
               static_cast<const Engine::UI::UIComponentConfigBase*>(PopupConfig::SelectFriends().AsPopup()));
}

// The id list is deliberately empty: the rows ticked here play no part in an invitation. The
// picker stays open.
void SelectFriendsMediator::Invite() {
    Click();
    SendNotice(MessageCenter::ProjectMessageCenterNoticeKey::Invite, std::vector<std::string>());
}

void SelectFriendsMediator::Click() {
    PlayClickSound(*this);
}

}  // namespace Project::UI
