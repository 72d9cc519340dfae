/*
 * Runs the popup's shell and its two button tabs. A click travels from the button's listener to a
 * std::function on the behaviour, and from there to the mediator that filled it in, which sends
 * the notice. The button tabs' mediators fill these functions on registration, before Show, and
 * empty them on removal. Both tabs draw their friend picker settings from one table.
 */
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterViews.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsNotices.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"

#include <vector>

namespace Project::UI {

namespace {
using MessageCenter::ProjectMessageCenterNoticeKey;

// The initialiser is there for its side effect: it enters the behaviours in the shared registry
// under their class names. Nothing reads the flag itself.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<GiftCenterBehaviour>(GiftCenterBehaviour::ClassName);
    behaviours.Register<GiftCenterSendTabBehaviour>(GiftCenterSendTabBehaviour::ClassName);
    behaviours.Register<GiftCenterAcceptEmptyTabBehaviour>(GiftCenterAcceptEmptyTabBehaviour::ClassName);
    return true;
}();

// One way of giving or asking: what the friend picker is opened with.
struct PickerSetUp {
    // Handed to the picker as data inside the notice; it is not sent from here.
    ProjectMessageCenterNoticeKey Pending;
    const char* Product;
    const char* MessageType;
    const char* Header;
    const char* Button;
};

// In the order of GiftCenterSendTabBehaviour::Action.
constexpr PickerSetUp kSendTab[] = {
    {ProjectMessageCenterNoticeKey::SendGift, "credits", "gift", "SEND_GIFT", "SEND"},
    {ProjectMessageCenterNoticeKey::AskFor, "credits", "help_request", "ASK_FOR_TICKETS", "ASK"},
    {ProjectMessageCenterNoticeKey::SendGift, "boosters", "gift", "SEND_GIFT", "SEND"},
    {ProjectMessageCenterNoticeKey::AskFor, "boosters", "help_request", "ASK_FOR_BOOSTERS", "ASK"},
};

void ShowPicker(Quillon::Patterns::NoticeDispatcher& sender, const PickerSetUp& setUp) {
    PlayClickSound(sender);
    sender.SendNotice(ProjectUINoticeKey::ShowSelectFriends,
                      ShowSelectFriendsNotice(Quillon::NoticeKey(setUp.Pending), setUp.Product, setUp.MessageType,
                                              setUp.Header, setUp.Button));
}

// The callback calls `act` on the live, registered mediator only.
template <class TMediator, class F>
std::function<void()> Guarded(TMediator& mediator, F act) {
    // Weak, because the view keeps the callback and a strong pointer could keep the mediator alive
    // through its own view. shared_from_this needs a shared owner, so call this from OnRegister,
    // not from a constructor. The locked copy holds the mediator until act returns, even if act
    // leads to its removal.
    std::weak_ptr<TMediator> self = std::static_pointer_cast<TMediator>(mediator.shared_from_this());
    return [self, act] {
        auto live = self.lock();
        if (live && live->Facade()) act(*live);
    };
}
}  // namespace

// ---- the shell's view ----

void GiftCenterBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // The action is looked up at click time, so it may be set after wiring. The raw this is why
    // OnDestroy has to unwire the row.
    _tabs.Wire(parts, [this](const std::string& name) {
        if (OpenTabAction) OpenTabAction(name);
    });
    _tabRoot = parts.Object("tabRoot");
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    if (_btnClose) _closeListener = _btnClose->AddClickListener([this] {
        if (CloseAction) CloseAction();
    });
}

std::shared_ptr<Platform::SceneObject> GiftCenterBehaviour::TabRoot() const {
    if (_tabRoot) return _tabRoot;
    return Object() ? Object()->shared_from_this() : nullptr;
}

void GiftCenterBehaviour::OnDestroy() {
    _tabs.Unwire();
    // Removes just the listener added in WireParts, by its token; others on the button stay.
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    _tabRoot = nullptr;
    OpenTabAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the shell's mediator ----

GiftCenterMediator::GiftCenterMediator(const Engine::UI::UIComponentConfigBase* config,
                                       const Engine::UI::ViewTemplate& view)
    : TabbedPopupMediator(
          config, view,
          {GiftCenterNoticeKey::OpenTab, GiftCenterNoticeKey::TabOpened, GiftCenterNoticeKey::CloseTab}) {}

void GiftCenterMediator::OnRegister() {
    TabbedPopupMediator::OnRegister();
    Show();
}

// Without a behaviour the tabs go under the mediator's own view component.
Engine::UI::SceneObjectPtr GiftCenterMediator::TabRoot() const {
    const auto* view = Behaviour();
    return view ? view->TabRoot() : ViewComponent;
}

// ---- the button tabs ----

template <std::size_t N>
void GiftCenterButtonsBehaviour<N>::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    const auto names = PartNames();
    for (std::size_t i = 0; i < N; ++i) {
        // Index i ties a part name to its action. A part the template lacks leaves a null button
        // and is skipped; a button whose action is unset does nothing.
        _buttons[i] = parts.Get<Platform::UI::Button>(names[i]);
        if (_buttons[i]) _buttons[i]->AddClickListener([this, i] {
            if (Actions[i]) Actions[i]();
        });
    }
}

template <std::size_t N>
void GiftCenterButtonsBehaviour<N>::OnDestroy() {
    // No tokens are kept here, so every click listener on these buttons goes, including one added
    // elsewhere.
    for (auto& button : _buttons)
        if (button) button->RemoveAllClickListeners();
    Actions = {};
    VeltraUIComponentBehaviour::OnDestroy();
}

// The member templates are defined in this file, so each N in use needs its instantiation here;
// without it the other files fail to link.
template class GiftCenterButtonsBehaviour<4>;
template class GiftCenterButtonsBehaviour<2>;

void GiftCenterSendTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // The same index picks the button and the table row: i = 1 is "btnTicketsAsk" and the row
    // AskFor, "credits", "help_request". The enum, the part names and kSendTab must therefore keep
    // one order.
    if (auto* view = Behaviour())
        for (std::size_t i = 0; i < view->Actions.size(); ++i)
            view->Actions[i] = Guarded(*this, [i](GiftCenterSendTabMediator& self) { ShowPicker(self, kSendTab[i]); });
    Show();
}

void GiftCenterSendTabMediator::OnRemove() {
    // After this a press on a view that is still showing finds no action.
    if (auto* view = Behaviour()) view->Actions = {};
    UIComponentMediator::OnRemove();
}

void GiftCenterAcceptEmptyTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    if (auto* view = Behaviour()) {
        // Borrows the send tab's row 1, so both buttons open the picker with the same settings.
        view->Actions[GiftCenterAcceptEmptyTabBehaviour::AskForGift] =
            Guarded(*this, [](GiftCenterAcceptEmptyTabMediator& self) {
                ShowPicker(self, kSendTab[GiftCenterSendTabBehaviour::TicketsAsk]);
            });
        view->Actions[GiftCenterAcceptEmptyTabBehaviour::InviteFriends] =
            Guarded(*this, [](GiftCenterAcceptEmptyTabMediator& self) {
                PlayClickSound(self);
                // The list is empty because no friend has been picked at this point.
                self.SendNotice(ProjectMessageCenterNoticeKey::Invite, std::vector<std::string>());
            });
    }
    Show();
}

void GiftCenterAcceptEmptyTabMediator::OnRemove() {
    if (auto* view = Behaviour()) view->Actions = {};
    UIComponentMediator::OnRemove();
}

}  // namespace Project::UI
