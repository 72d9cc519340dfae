/*
 * Runs the support popup's tabs, with behaviours that hold the widgets and raise callbacks, and
 * mediators that fill those callbacks in OnRegister, clear them in OnRemove and talk to the rest
 * of the program through notices. The list asks for its rows with UpdateRequests, keeps the answer
 * and fills elements from it by index. Reading a message passes its id through the component state
 * to the content tab, which looks the message up again in the player's dictionary. The form checks
 * its input in the behaviour, and the mediator sends the request or hands the message to the
 * e-mail popup.
 */
#include "Project/UI/Impl/View/Popups/Support/SupportTabsViews.h"

#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/MailAddressUtil.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Text/Unicode.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Broker/API/BrokerData.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"

namespace Project::UI {

namespace {

using Engine::UI::UINoticeKey;
using Support::ProjectSupportNoticeKey;
using Support::ProjectSupportTabName;
using namespace PopupParts;

// Runs once during static initialisation for its side effect; the value itself is not read. A new
// behaviour class for these tabs needs its own line here to be registered under its ClassName.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<SupportRequestElementBehaviour>(SupportRequestElementBehaviour::ClassName);
    behaviours.Register<SupportMessagesBehaviour>(SupportMessagesBehaviour::ClassName);
    behaviours.Register<SupportMessageContentBehaviour>(SupportMessageContentBehaviour::ClassName);
    behaviours.Register<SupportFormBehaviour>(SupportFormBehaviour::ClassName);
    behaviours.Register<SupportNoMessagesBehaviour>(SupportNoMessagesBehaviour::ClassName);
    return true;
}();

const Engine::UI::PopupConfigBase* SupportPopup() {
    return TabbedPopupConfig::Support().AsPopup();
}

// The value at `index` in the dictionary's order; the empty text past the end or for a null one.
std::string ValueAt(const std::shared_ptr<Engine::Users::TextMap>& values, std::size_t index) {
    if (!values) return {};
    // Entries are counted in iteration order and the keys play no part: with two values, index 1
    // returns the second and index 2 runs off the end.
    std::size_t i = 0;
    for (const auto& [key, value] : *values)
        if (i++ == index) return value.value_or("");
    return {};
}

std::size_t ValueCount(const std::shared_ptr<Engine::Users::TextMap>& values) {
    return values ? values->size() : 0;
}

// Opens `tab` of the support popup under the parent of `view` (the popup's view object).
void OpenSupportTab(Quillon::Patterns::NoticeDispatcher& sender, const Engine::UI::SceneObjectPtr& view,
                    const char* tab) {
    Engine::UI::SceneObjectPtr container;
    if (view)
        if (auto* parent = view->Parent()) container = parent->shared_from_this();
    sender.SendNotice(ProjectSupportNoticeKey::OpenTab,
                      std::make_shared<GameUI::TabActionNotice>(tab, SupportPopup(), container));
}

void ShowTray(Quillon::Patterns::NoticeDispatcher& sender, const char* title, const char* message) {
    sender.SendNotice(ProjectUINoticeKey::ShowTrayNotification,
                      TrayNotification::TrayNotificationData{title, message, ""});
}

}  // namespace

void ShowSupportMessageText(const std::shared_ptr<Platform::SceneObject>& text,
                            const std::shared_ptr<Engine::Users::TextMap>& tokensValues,
                            const std::optional<std::string>& tokenId) {
    if (!text) return;
    auto localize = text->GetComponent<Platform::UI::Localize>();
    if (!localize) localize = text->AddComponent<Platform::UI::Localize>();
    // An absent tokenId compares unequal to both names, so it takes the literal path, and *tokenId
    // below is read from a set value.
    if (tokenId == "messageReward" || tokenId == "messageRewardCollectionItem") {
        // One value alone is the item; none leaves it empty.
        std::string item = ValueAt(tokensValues, 0);
        // Values "5" and "Gold" give "5 Gold"; a third value would be ignored.
        if (ValueCount(tokensValues) > 1) item += " " + ValueAt(tokensValues, 1);
        localize->SetTerm(*tokenId);
        localize->SetParameters({{"ITEM", item}});
        return;
    }
    localize->SetLiteral(ValueAt(tokensValues, 0));
}

// ---- a row ----

void SupportRequestElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ViewBehaviour::WireParts(parts);
    _txtMessage = parts.Object("txtMessage");
    _btnClose = parts.Object("btnClose");
    _btnCloseDisabled = parts.Object("btnCloseDisabled");
    // The clicks go through methods that test the action first, so a press before FillElement has
    // set it, or after DestroyElementAction has cleared it, does nothing.
    OnClick(parts.Object("btnReadMore"), [this] { OnClickReadMore(); });
    OnClick(_btnClose, [this] { OnCloseClick(); });
}

void SupportRequestElementBehaviour::InitializeElement(bool readed,
                                                       const std::shared_ptr<Engine::Users::TextMap>& tokensValues,
                                                       const std::optional<std::string>& tokenId) {
    ShowSupportMessageText(_txtMessage, tokensValues, tokenId);
    SetActive(_btnClose, readed);
    SetActive(_btnCloseDisabled, !readed);
}

// ---- the list ----

void SupportMessagesMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(ProjectSupportNoticeKey::RequestsUpdated, &SupportMessagesMediator::OnRequestsUpdated)
        .Add(Engine::Users::PlayerNoticeKey::MessagesChanged, &SupportMessagesMediator::OnMessagesChanged);
}

void SupportMessagesMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    _elementTemplate = TryGetTemplate(&Assets::SupportTabAssetConfig::SupportRequestElement());
    if (auto* list = Behaviour()) {
        // The callbacks hold the mediator weakly: a strong pointer stored in its own view could
        // keep it alive after removal.
        std::weak_ptr<SupportMessagesMediator> self =
            std::static_pointer_cast<SupportMessagesMediator>(shared_from_this());
        list->CreateElementAction = [self](int index,
                                           Platform::SceneObject& parent) -> std::shared_ptr<SupportRequestElementBehaviour> {
            auto mediator = self.lock();
            if (!mediator || !mediator->_elementTemplate) return nullptr;
            auto copy = Platform::UI::Instantiate(parent.GetEngine(), mediator->_elementTemplate, &parent);
            auto row = copy ? copy->GetComponent<SupportRequestElementBehaviour>() : nullptr;
            if (!row) return nullptr;
            copy->SetActive(mediator->FillElement(index, row));
            return row;
        };
        list->SetElementAction = [self](int index, const std::shared_ptr<SupportRequestElementBehaviour>& row) {
            auto mediator = self.lock();
            return mediator && mediator->FillElement(index, row);
        };
        list->DestroyElementAction = [](const std::shared_ptr<SupportRequestElementBehaviour>& row) {
            if (!row) return;
            row->CloseAction = nullptr;
            row->ReadMoreAction = nullptr;
            if (auto* object = row->Object()) object->Destroy();
        };
    }
    // This must come after the callbacks are set: RequestsUpdated arrives within this send, and
    // the rows are built through them.
    SendNotice(ProjectSupportNoticeKey::UpdateRequests);
    Show();
}

void SupportMessagesMediator::OnRequestsUpdated(const Support::SupportUpdateRequestsList& requests) {
    // Stored before the list is touched, because FillElement reads _requests by index for the
    // elements added below.
    _requests = requests;
    auto* list = Behaviour();
    if (!list) return;
    if (_requests.empty()) {
        list->ClearList();
        OpenTab(ProjectSupportTabName::NoMessages);
        return;
    }
    list->InitializeList(_elementTemplate ? _elementTemplate->size : Platform::Scene::Vector2{});
    for (std::size_t i = 0; i < _requests.size(); ++i) list->AddElement();
}

// The messages carried by the notice are ignored; the command reads the rows again, so
// registration and later changes share one path.
void SupportMessagesMediator::OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>&) {
    SendNotice(ProjectSupportNoticeKey::UpdateRequests);
}

bool SupportMessagesMediator::FillElement(int index, const std::shared_ptr<SupportRequestElementBehaviour>& element) {
    // The sign is tested before the cast, since -1 as size_t would be a huge number; with three
    // requests, indexes 0 to 2 are accepted.
    if (!element || index < 0 || static_cast<std::size_t>(index) >= _requests.size()) return false;
    const auto& request = _requests[static_cast<std::size_t>(index)];
    element->InitializeElement(request.Readed, request.TokensValues, request.TokenId);
    std::weak_ptr<SupportMessagesMediator> self = std::static_pointer_cast<SupportMessagesMediator>(shared_from_this());
    // The actions capture the message id, not the index: a rebuilt list may hold another message
    // at the same position. Filling an element again replaces both actions.
    const std::int32_t id = request.Id;
    element->ReadMoreAction = [self, id] {
        if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->ReadMore(id);
    };
    element->CloseAction = [self, id] {
        if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->CloseRequest(id);
    };
    return true;
}

void SupportMessagesMediator::ReadMore(std::int32_t id) {
    PlayClickSound(*this);
    SendNotice(Engine::MessageCenter::MessageCenterApiConfig::ReadMessage().RequestNoticeKey(), id);
    // The id is stored before the tab opens, because the content mediator reads MessageId in its
    // OnRegister and does not look again.
    SendNotice(UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{&SupportTabConfig::SupportMessageContent(), "MessageId", id});
    OpenTab(ProjectSupportTabName::MessagesOpened);
}

// The row isn't removed here. It goes when a MessagesChanged notice leads to a new list without
// that message, so until then it stays in the list.
void SupportMessagesMediator::CloseRequest(std::int32_t id) {
    SendNotice(Engine::MessageCenter::MessageCenterApiConfig::IgnoreMessage().RequestNoticeKey(), id);
    SendNotice(ProjectSupportNoticeKey::UpdateMessagesCounter, std::int32_t{0});
}

void SupportMessagesMediator::OpenTab(const char* tab) {
    OpenSupportTab(*this, ViewComponent, tab);
}

void SupportMessagesMediator::OnRemove() {
    if (auto* list = Behaviour()) {
        // Clear while DestroyElementAction is still set, since that callback is what destroys a
        // row's object; resetting the callbacks first would leave the list without it.
        list->ClearList();
        list->CreateElementAction = nullptr;
        list->SetElementAction = nullptr;
        list->DestroyElementAction = nullptr;
    }
    _requests.clear();
    _elementTemplate = nullptr;
    UIComponentMediator::OnRemove();
}

// ---- the content ----

void SupportMessageContentBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _txtDate = parts.Object("txtDate");
    _txtMessage = parts.Object("txtMessage");
    OnClick(parts.Object("btnBack"), [this] { ClickBack(); });
}

std::string SupportMessageContentBehaviour::DateText(std::int32_t sendTime) {
    // For example, 86400 gives "01/02/1970 00:00:00", while 0 and negative times give the empty
    // text.
    if (sendTime <= 0) return {};
    return Engine::Utils::TimeUtil::ToDateTime(sendTime).ToString("MM/dd/yyyy HH:mm:ss");
}

void SupportMessageContentBehaviour::SetMessage(const Engine::Users::PlayerMessageData& message) {
    if (_txtDate)
        if (auto text = _txtDate->GetComponent<Platform::UI::Text>()) text->SetText(DateText(message.SendTime));
    ShowSupportMessageText(_txtMessage, message.TokensValues, message.TokenId);
}

void SupportMessageContentMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto states = FindProxy<Engine::UI::UIStateProxy>();
    // Without the state proxy there is no id, and the view stays as its template made it. ReadMore
    // stores an int32, the type asked for here.
    const auto id = states ? states->GetComponentState<std::optional<std::int32_t>>(Config(), "MessageId") : std::nullopt;
    auto player = FindProxy<Engine::Users::IPlayerProxy>();
    const auto messages = player ? player->GetMessages() : nullptr;
    // ReadMore passes on the Id field of a message while this searches by dictionary key, so the
    // two have to be equal. An id that is gone leaves the view unfilled.
    if (id && messages)
        if (const auto found = messages->find(*id); found != messages->end())
            if (auto* view = Behaviour()) view->SetMessage(found->second);
    if (auto* view = Behaviour()) {
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        // The lambda uses this, so it first locks the weak pointer and tests Facade; a late click
        // on a removed mediator returns before sending.
        view->BackAction = [this, self] {
            if (!self.lock() || !Facade()) return;
            PlayClickSound(*this);
            OpenSupportTab(*this, ViewComponent, ProjectSupportTabName::Messages);
        };
    }
}

void SupportMessageContentMediator::OnRemove() {
    if (auto* view = Behaviour()) view->BackAction = nullptr;
    if (Facade()) SendNotice(UINoticeKey::RemoveComponentState, Config());
    UIComponentMediator::OnRemove();
}

// ---- the form ----

void SupportFormBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _inputMessage = parts.Get<Platform::UI::InputField>("inputMessage");
    _inputMail = parts.Get<Platform::UI::InputField>("inputMail");
    OnClick(parts.Object("btnSend"), [this] { OnSendMessageClick(); });
}

void SupportFormBehaviour::OnSendMessageClick() {
    const std::string message(Platform::Unicode::Trim(_inputMessage ? _inputMessage->Text() : std::string()));
    const std::string mail(Platform::Unicode::Trim(_inputMail ? _inputMail->Text() : std::string()));
    // The checks run in order and at most one action is called: a blank message with a blank
    // address reports just the message. The text "  hi " with a blank address calls
    // EmptyMailAction with "hi".
    if (message.empty()) {
        if (EmptyMessageAction) EmptyMessageAction();
    } else if (mail.empty()) {
        if (EmptyMailAction) EmptyMailAction(message);
    } else if (!Engine::Utils::MailAddressUtil::IsValid(mail)) {
        if (IncorrectMailAction) IncorrectMailAction(message);
    } else if (SendMessageAction) {
        SendMessageAction(message, mail);
    }
}

void SupportFormBehaviour::ClearMail() {
    if (_inputMail) _inputMail->Clear();
}

void SupportFormBehaviour::ClearMessage() {
    if (_inputMessage) _inputMessage->Clear();
}

void SupportFormMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(Engine::Support::SupportResponseNoticeKey::Result, &SupportFormMediator::OnSupportResponse);
}

void SupportFormMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    if (auto* view = Behaviour()) {
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        // Shared by the form's callbacks, which capture this: the lock shows that the object still
        // exists before Facade is asked, so the two tests can't be swapped.
        const auto alive = [this, self] { return self.lock() && Facade(); };
        view->EmptyMessageAction = [this, alive] {
            if (alive()) ShowTray(*this, "EmptyMessage", "EmptyMessageDescription");
        };
        view->EmptyMailAction = view->IncorrectMailAction = [this, alive](const std::string& message) {
            if (alive()) AskForMail(message);
        };
        view->SendMessageAction = [this, alive](const std::string& message, const std::string& mail) {
            if (!alive()) return;
            // The pending screen goes up before the request, so an answer that comes within the
            // send still finds it there to hide.
            SendNotice(UINoticeKey::ShowPendingScreen);
            PlayClickSound(*this);
            SendNotice(Engine::Support::SupportApiConfig::Support().RequestNoticeKey(),
                       Engine::Support::SupportNotice(message, mail));
        };
    }
    Show();
}

// The e-mail popup sends the request itself, with the address it asks for.
void SupportFormMediator::AskForMail(const std::string& message) {
    const auto* prompt = PopupConfig::ProvideYourEmail().AsPopup();
    // The message is stored before the popup is shown, so it is already there once the popup
    // opens. The address typed in the form isn't passed on.
    SendNotice(UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{prompt, "InitialParameters", message});
    SendNotice(UINoticeKey::ShowPopup, prompt);
    Hide();
}

void SupportFormMediator::OnSupportResponse(const Engine::Support::SupportResponseDataPtr& result) {
    // Hidden before the null checks, so an empty result or a missing view can't leave the pending
    // screen up.
    SendNotice(UINoticeKey::HidePendingScreen);
    auto* view = Behaviour();
    if (!result || !view) return;
    Engine::UI::SystemMessageData message;
    message.Type = Engine::UI::SystemMessageType::Message;
    if (result->Result) {
        view->ClearMessage();
        view->ClearMail();
        message.TitleTerm = "Message";
        message.MessageTerm = "chatReportedMessage";
        message.YesTerm = "CONTINUE";
    } else if (result->ErrorCode == Broker::BrokerError::NotFoundEmail) {
        // The message stays in its field, so only the address has to be typed again; the return
        // skips the system message, as the tray notice already tells the outcome.
        view->ClearMail();
        ShowTray(*this, "IncorrectMail", "IncorrectMailDescription");
        return;
    } else {
        view->ClearMessage();
        message.MessageTerm = "chatReportError";
        message.YesTerm = "TryAgain";
        // The notice travels inside the system message and names the form tab, so trying again
        // leads back to this form.
        message.YesNotice = Quillon::Patterns::Notice(
            UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{SupportPopup(), ProjectSupportTabName::Support});
    }
    SendNotice(UINoticeKey::ShowSystemMessage, message);
}

void SupportFormMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // The view's lambdas hold a raw this, so they are dropped while the view is still
        // reachable, ahead of the base removal.
        view->SendMessageAction = nullptr;
        view->EmptyMessageAction = nullptr;
        view->EmptyMailAction = nullptr;
        view->IncorrectMailAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

}  // namespace Project::UI
