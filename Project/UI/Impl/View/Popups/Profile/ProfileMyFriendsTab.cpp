/*
 * Lists friends page by page, with a search field, gift and invite buttons, and a text for an
 * empty list. Once shown, the mediator asks for the friends; when they are ready it requests a
 * first page, and the reply is merged into its stored rows and adds list elements. The scroll list
 * then fills elements by index from those rows and asks for further pages through a callback. The
 * position in the stored rows is thus the link between data and view, so both are always restarted
 * together. Clicks travel from a row's buttons through replaceable actions to the mediator, which
 * sends the notices.
 */
#include "Project/UI/Impl/View/Popups/Profile/ProfileMyFriendsTab.h"

#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/MessageCenter/API/MessageCenterNotice.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/Impl/View/Common/RowTemplate.h"

#include <algorithm>

namespace Project::UI {

namespace {
// Registers both behaviours during static initialization, so that templates can name them; the
// constant itself is not read.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ProfileMyFriendsTabBehaviour>(ProfileMyFriendsTabBehaviour::ClassName);
    behaviours.Register<ProfileFriendElementBehaviour>(ProfileFriendElementBehaviour::ClassName);
    return true;
}();

// Parts missing from the template are null and are skipped.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

// ---- one row ----

void ProfileFriendElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    // The gift and invite buttons are taken twice, as buttons for clicks and as objects for
    // showing and hiding.
    ViewBehaviour::WireParts(parts);
    _allFriends = parts.Object("allFriends");
    _friend = parts.Object("friend");
    _levelIcon = parts.Object("levelIcon");
    _txtName = parts.Get<Platform::UI::Text>("txtName");
    _txtLevel = parts.Get<Platform::UI::Text>("txtLevel");
    _btnInviteAll = parts.Get<Platform::UI::Button>("btnInviteAll");
    _btnGift = parts.Get<Platform::UI::Button>("btnGift");
    _btnGiftObject = parts.Object("btnGift");
    _btnInvite = parts.Get<Platform::UI::Button>("btnInvite");
    _btnInviteObject = parts.Object("btnInvite");
    _giftState = parts.Object("giftState");
    // The listener is added once and reads the action at the moment of the click. A reused row can
    // therefore get new actions without touching its listeners, and a click without an action does
    // nothing.
    if (_btnInviteAll) _btnInviteAll->AddClickListener([this] {
        if (InviteAllAction) InviteAllAction();
    });
    if (_btnGift) _btnGift->AddClickListener([this] {
        if (GiveGiftAction) GiveGiftAction();
    });
    if (_btnInvite) _btnInvite->AddClickListener([this] {
        if (InviteSpecificAction) InviteSpecificAction();
    });
}

void ProfileFriendElementBehaviour::OnDestroy() {
    // The listeners hold a bare pointer to this row, so they are removed before it goes away; the
    // actions are dropped as well, releasing what they captured.
    ClearActions();
    // The loop goes over the addresses of the members, which avoids copying the shared pointers;
    // the inner check skips a button the template lacks.
    for (auto* button : {&_btnInviteAll, &_btnGift, &_btnInvite})
        if (*button) (*button)->RemoveAllClickListeners();
    ViewBehaviour::OnDestroy();
}

// Has to run before SetName and SetLevel, which return early for the invite-everyone row according
// to the flag stored here.
void ProfileFriendElementBehaviour::InitElement(bool isAllFriends) {
    _isAllFriends = isAllFriends;
    SetActive(_allFriends, isAllFriends);
    SetActive(_friend, !isAllFriends);
}

// Escaped where the text reads markup, so a name containing such characters appears as written. A
// missing name clears what a reused row showed before.
void ProfileFriendElementBehaviour::SetName(const std::optional<std::string>& name) {
    if (_isAllFriends || !_txtName) return;
    _txtName->SetText(_txtName->RichText() ? Platform::UI::EscapeRichText(name.value_or("")) : name.value_or(""));
}

// The level also decides which button is offered: with one, the icon and the gift button show;
// without one, the invite button takes their place. Each call sets all three, so nothing remains
// from the previous friend.
void ProfileFriendElementBehaviour::SetLevel(std::optional<std::int32_t> level) {
    if (_isAllFriends) return;
    SetActive(_levelIcon, level.has_value());
    SetActive(_btnGiftObject, level.has_value());
    SetActive(_btnInviteObject, !level.has_value());
    if (level && _txtLevel) _txtLevel->SetText(std::to_string(*level));
}

// The button's clickability and the look of the gift state follow the same flag.
void ProfileFriendElementBehaviour::SetCanSendGift(bool can) {
    if (_btnGift) _btnGift->SetInteractable(can);
    // Read at use: a part's own behaviours are made after this row's parts are wired.
    if (auto state = _giftState ? _giftState->GetComponent<Engine::UI::ToggleButton>() : nullptr) state->SetIsOn(can);
}

// ---- the tab view ----

void ProfileMyFriendsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ScrollListBehaviour::WireParts(parts);
    _inputSearch = parts.Get<Platform::UI::InputField>("inputSearch");
    _btnInvite = parts.Get<Platform::UI::Button>("btnInvite");
    _txtNoFriends = parts.Object("txtNoFriends");
    // The handle returned by Add is kept, since OnDestroy needs it to remove exactly this
    // listener.
    if (_inputSearch)
        _searchListener = _inputSearch->ValueChanged.Add([this](const std::string& text) { Search(text); });
    if (_btnInvite) _btnInvite->AddClickListener([this] {
        if (InviteAction) InviteAction();
    });
}

void ProfileMyFriendsTabBehaviour::OnDestroy() {
    // The search and invite listeners capture this view, so they are taken off before the base
    // class tears it down.
    if (_inputSearch) _inputSearch->ValueChanged.Remove(_searchListener);
    if (_btnInvite) _btnInvite->RemoveAllClickListeners();
    InviteAction = nullptr;
    ScrollListBehaviour::OnDestroy();
}

void ProfileMyFriendsTabBehaviour::NoFriendsSetActive(bool active) { SetActive(_txtNoFriends, active); }

// ---- the mediator ----

void ProfileMyFriendsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(UpdateFriendsNoticeKey::Profile, &ProfileMyFriendsTabMediator::OnFriendsUpdated)
        .Add(Engine::Users::AnotherPlayerNoticeKey::CanSendGiftChanged, &ProfileMyFriendsTabMediator::OnCanSendGiftChanged)
        .Add(Engine::Facebook::FacebookNoticeKey::FriendsReady, &ProfileMyFriendsTabMediator::OnFriendsReady);
}

// Null means that there is no template, no copy or no row behaviour on the copy; the create
// callback hands it on.
std::shared_ptr<ProfileFriendElementBehaviour> ProfileMyFriendsTabMediator::MakeRow(Platform::SceneObject& parent) const {
    if (!_rowTemplate) return nullptr;
    auto copy = Platform::UI::Instantiate(parent.GetEngine(), _rowTemplate, &parent);
    return copy ? copy->GetComponent<ProfileFriendElementBehaviour>() : nullptr;
}

void ProfileMyFriendsTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    _rowTemplate = TryGetTemplate(&Assets::ProfileAssetConfig::ProfileFriendElement());
    auto* view = Behaviour();
    if (view) {
        // Measured before CreateList, which initializes the list with this size.
        auto* root = view->TransformElementRoot ? view->TransformElementRoot->Object() : nullptr;
        _rowSize = MeasureRowTemplate(_rowTemplate, root);
    }
    // Comes before the callbacks are set, which works because it only empties and sizes the list
    // and adds no element.
    CreateList();
    if (view) {
        // The view stores the callbacks, so a strong pointer would let it keep the mediator alive.
        // Those that send notices also check for a facade, as a mediator can outlive its
        // registration.
        std::weak_ptr<ProfileMyFriendsTabMediator> self =
            std::static_pointer_cast<ProfileMyFriendsTabMediator>(shared_from_this());
        view->InviteAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->InviteAll();
        };
        // Each change of the search text starts over: the old rows are dropped first, otherwise
        // the matches would be merged into the previous result.
        view->SearchAction = [self](const std::string& text) {
            auto mediator = self.lock();
            if (!mediator || !mediator->Facade()) return;
            mediator->CreateList();
            mediator->FirstPage(text);
        };
        view->CreateElementAction = [self](int index, Platform::SceneObject& parent)
            -> std::shared_ptr<ProfileFriendElementBehaviour> {
            auto mediator = self.lock();
            if (!mediator) return nullptr;
            auto row = mediator->MakeRow(parent);
            // A row without data at its index is created but stays hidden.
            if (row) row->Object()->SetActive(mediator->InitializeFriendElement(index, row));
            return row;
        };
        view->SetElementAction = [self](int index, const std::shared_ptr<ProfileFriendElementBehaviour>& row) {
            auto mediator = self.lock();
            return mediator && mediator->InitializeFriendElement(index, row);
        };
        // Tells the list whether another page brought anything, by comparing the row count around
        // the request. The reply has to reach OnFriendsUpdated before UpdateList returns to be
        // counted. A page that only replaces known rows, say 12 before and 12 after, counts as the
        // end.
        view->GetDataAction = [self] {
            auto mediator = self.lock();
            if (!mediator || !mediator->Facade()) return false;
            const std::size_t before = mediator->_rows.size();
            mediator->UpdateList(false, std::nullopt);
            return mediator->_rows.size() > before;
        };
        // Needs no mediator, since no separate record of row views is kept; the actions are
        // cleared before the object is destroyed.
        view->DestroyElementAction = [](const std::shared_ptr<ProfileFriendElementBehaviour>& row) {
            if (!row) return;
            row->ClearActions();
            if (auto* object = row->Object()) object->Destroy();
        };
    }
    Show();
}

void ProfileMyFriendsTabMediator::OnShown() {
    UIComponentMediator::OnShown();
    // Friends are requested only once the tab is shown; OnFriendsReady continues from there.
    SendNotice(Engine::Facebook::FacebookNoticeKey::GetFriendsRequest);
}

void ProfileMyFriendsTabMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // Cleared while the callbacks are still set, so rows can be destroyed through
        // DestroyElementAction; the callbacks and then the data follow.
        view->ClearList();
        view->InviteAction = nullptr;
        view->SearchAction = nullptr;
        view->CreateElementAction = nullptr;
        view->SetElementAction = nullptr;
        view->GetDataAction = nullptr;
        view->DestroyElementAction = nullptr;
    }
    _rows.clear();
    // Sent before the base class finishes the removal, and only with a facade to send through. It
    // carries the same config as the page requests.
    if (Facade()) SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, Config());
    UIComponentMediator::OnRemove();
}

// Empties data and view together, so no index points at an old friend. The no-friends text shows
// until a reply brings rows.
void ProfileMyFriendsTabMediator::CreateList() {
    _rows.clear();
    if (auto* view = Behaviour()) {
        view->NoFriendsSetActive(true);
        view->InitializeList(_rowSize);
    }
}

// One request serves both cases: FirstPage passes true together with the search text, and
// GetDataAction passes false to continue with the next page.
void ProfileMyFriendsTabMediator::UpdateList(bool moveToStart, const std::optional<std::string>& target) {
    SendNotice(ProfileNoticeKey::UpdateFriends,
               Engine::UI::UIComponentScrollListNotice{Config(), kPageSize, target, moveToStart});
}

void ProfileMyFriendsTabMediator::FirstPage(const std::optional<std::string>& target) {
    UpdateList(true, target);
    // A first page shorter than the viewport cannot be scrolled to its end: the list asks for the
    // next pages until its rows fill the viewport or the friends run out.
    if (auto* view = Behaviour()) view->UpdateScroll();
}

// The list is not emptied first: friends already shown are recognized by their id in the reply and
// replaced, not added again.
void ProfileMyFriendsTabMediator::OnFriendsReady() { FirstPage(std::nullopt); }

// The notice says that a gift permission changed, not which row it concerns here, so the rows are
// discarded and requested anew with their current flags.
void ProfileMyFriendsTabMediator::OnCanSendGiftChanged(const Engine::Users::PlayerNotice<bool>&) {
    CreateList();
    FirstPage(std::nullopt);
}

// Merges a page into the rows. With A and B shown, a reply of B and C updates B in place and
// appends C, so the list gains one element and the order A, B, C holds.
void ProfileMyFriendsTabMediator::OnFriendsUpdated(const std::vector<ProfileUpdateFriendsData>& rows) {
    auto* view = Behaviour();
    bool replaced = false;
    for (const ProfileUpdateFriendsData& row : rows) {
        // The id is the identity of a row. Two rows without one compare equal, so at most one such
        // row is kept.
        auto found = std::find_if(_rows.begin(), _rows.end(),
                                  [&](const ProfileUpdateFriendsData& shown) { return shown.ExternalId == row.ExternalId; });
        if (found != _rows.end()) {
            *found = row;
            replaced = true;
            continue;
        }
        // Stored before AddElement, because the callback that fills the new element reads this
        // entry by its index.
        _rows.push_back(row);
        if (view) view->AddElement();
    }
    if (view) {
        // Replacing data adds no element, so the list is reset when a known row changed; a page of
        // new friends alone leaves the scroll as it is.
        if (replaced) view->ResetScroll();
        // Set from the merged rows and not from the reply, so an empty further page does not bring
        // the text back over a filled list.
        view->NoFriendsSetActive(_rows.empty());
    }
}

void ProfileMyFriendsTabMediator::Click() {
    PlayClickSound(*this);
}

void ProfileMyFriendsTabMediator::InviteAll() {
    Click();
    // An empty id list stands for inviting without a chosen friend; the invite button of a single
    // row sends one id instead.
    SendNotice(MessageCenter::ProjectMessageCenterNoticeKey::Invite, std::vector<std::string>());
}

// Fills a row for any index the list asks for, new or reused. All values and all three actions are
// set again each time, so a reused row cannot act on the friend it showed before.
bool ProfileMyFriendsTabMediator::InitializeFriendElement(int index, const std::shared_ptr<ProfileFriendElementBehaviour>& row) {
    if (!row || index < 0 || static_cast<std::size_t>(index) >= _rows.size()) return false;
    const ProfileUpdateFriendsData& data = _rows[static_cast<std::size_t>(index)];
    row->InitElement(data.IsAllFriends);
    row->SetName(data.FirstName);
    // A friend outside the app passes no level, which makes the row offer an invitation instead of
    // a gift.
    row->SetLevel(data.IsInApp ? std::optional<std::int32_t>(data.Level) : std::nullopt);
    row->SetCanSendGift(data.CanSendGift);
    std::weak_ptr<ProfileMyFriendsTabMediator> self =
        std::static_pointer_cast<ProfileMyFriendsTabMediator>(shared_from_this());
    // Copied into the actions by value: they run at a later click, when _rows may have been
    // cleared or moved in memory and the reference above would no longer hold.
    const std::string id = data.ExternalId.value_or("");
    row->InviteAllAction = [self] {
        if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->InviteAll();
    };
    row->GiveGiftAction = [self, id] {
        auto mediator = self.lock();
        if (!mediator || !mediator->Facade()) return;
        mediator->Click();
        mediator->SendNotice(MessageCenter::ProjectMessageCenterNoticeKey::SendGift,
                             MessageCenter::MessageCenterNotice("boosters", {id}));
    };
    row->InviteSpecificAction = [self, id] {
        auto mediator = self.lock();
        if (!mediator || !mediator->Facade()) return;
        mediator->Click();
        mediator->SendNotice(MessageCenter::ProjectMessageCenterNoticeKey::Invite, std::vector<std::string>{id});
    };
    return true;
}

}  // namespace Project::UI
