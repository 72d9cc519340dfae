#pragma once
// The support popup's four tabs:
// - the message list ("Messages"): one row per message of type "message" in the dictionary's
//   order; a row's read more marks the message read, keeps its id as "MessageId" and opens its
//   content; a read row's close dismisses it (an unread row shows a disabled close). Every change
//   of the player's messages rebuilds the list; an empty one opens "NoMessages".
// - the content of one message ("MessagesOpened"): its text and its send time (UTC
//   "MM/dd/yyyy HH:mm:ss", empty for 0); back returns to the list.
// - the form ("Support"): the trimmed message and address; no message brings a tray notice, no or
//   a bad address the e-mail popup (with the message), otherwise the request behind the pending
//   screen, whose Result shows the outcome.
// - the empty list ("NoMessages").
//
// A message's text: the terms "messageReward" and "messageRewardCollectionItem" with "ITEM" = the
// first value, a space and the second; any other term (or none) shows the first value as plain
// text. A missing value is the empty text, so a message with fewer values than that still shows.
//
// Templates under "Popups/SupportTabs/":
// - "SupportMessages": behaviour "SupportMessagesBehaviour" over a scroll view;
// - "SupportRequestElement": behaviour "SupportRequestElementBehaviour" with parts "txtMessage",
//   "btnReadMore", "btnClose", "btnCloseDisabled";
// - "SupportMessageContent": behaviour "SupportMessageContentBehaviour" with parts "txtDate",
//   "txtMessage", "btnBack";
// - "SupportForm": behaviour "SupportFormBehaviour" with parts "inputMessage", "inputMail", "btnSend";
// - "SupportNoMessages": behaviour "SupportNoMessagesBehaviour".
#include "Engine/Support/API/SupportApiConfig.h"
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Project/UI/Impl/View/Popups/Support/ProjectSupportNoticeKey.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Project::UI {

// The message text rule on a text object (its Localize added when missing).
void ShowSupportMessageText(const std::shared_ptr<Platform::SceneObject>& text,
                            const std::shared_ptr<Engine::Users::TextMap>& tokensValues,
                            const std::optional<std::string>& tokenId);

class SupportRequestElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "SupportRequestElementBehaviour";

    std::function<void()> CloseAction;
    std::function<void()> ReadMoreAction;

    void InitializeElement(bool readed, const std::shared_ptr<Engine::Users::TextMap>& tokensValues,
                           const std::optional<std::string>& tokenId);
    void OnClickReadMore() {
        if (ReadMoreAction) ReadMoreAction();
    }
    void OnCloseClick() {
        if (CloseAction) CloseAction();
    }

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::SceneObject> _txtMessage, _btnClose, _btnCloseDisabled;
};

class SupportMessagesBehaviour final : public Engine::UI::ScrollListBehaviour<SupportRequestElementBehaviour> {
public:
    static constexpr const char* ClassName = "SupportMessagesBehaviour";
};

class SupportMessageContentBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "SupportMessageContentBehaviour";

    std::function<void()> BackAction;

    void SetMessage(const Engine::Users::PlayerMessageData& message);
    void ClickBack() {
        if (BackAction) BackAction();
    }
    // "MM/dd/yyyy HH:mm:ss" of the Unix seconds in UTC; empty for 0 or less.
    static std::string DateText(std::int32_t sendTime);

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::SceneObject> _txtDate, _txtMessage;
};

class SupportFormBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "SupportFormBehaviour";

    std::function<void(const std::string& message, const std::string& mail)> SendMessageAction;
    std::function<void()> EmptyMessageAction;
    std::function<void(const std::string& message)> EmptyMailAction;
    std::function<void(const std::string& message)> IncorrectMailAction;

    void OnSendMessageClick();
    void ClearMail();
    void ClearMessage();

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::InputField> _inputMessage, _inputMail;
};

class SupportNoMessagesBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "SupportNoMessagesBehaviour";
};

// The tab mediators are made with the popup's view object as their container.
#define PROJECT_UI_SUPPORT_TAB_CONSTRUCTORS(Mediator, shownWhenRegistered)                                  \
    Mediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)         \
        : UIComponentMediator(config, view, shownWhenRegistered) {}                                         \
    Mediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,         \
             Engine::UI::SceneObjectPtr container)                                                          \
        : UIComponentMediator(config, view, std::move(container), shownWhenRegistered) {}

class SupportMessagesMediator final : public Engine::UI::UIComponentMediator<SupportMessagesBehaviour> {
public:
    PROJECT_UI_SUPPORT_TAB_CONSTRUCTORS(SupportMessagesMediator, false)

    const Support::SupportUpdateRequestsList& Requests() const { return _requests; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnRequestsUpdated(const Support::SupportUpdateRequestsList& requests);
    void OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice);
    bool FillElement(int index, const std::shared_ptr<SupportRequestElementBehaviour>& element);
    void ReadMore(std::int32_t id);
    void CloseRequest(std::int32_t id);
    void OpenTab(const char* tab);

    Engine::UI::ViewTemplate _elementTemplate;
    Support::SupportUpdateRequestsList _requests;
};

class SupportMessageContentMediator final : public Engine::UI::UIComponentMediator<SupportMessageContentBehaviour> {
public:
    PROJECT_UI_SUPPORT_TAB_CONSTRUCTORS(SupportMessageContentMediator, true)

protected:
    void OnRegister() override;
    void OnRemove() override;
};

class SupportFormMediator final : public Engine::UI::UIComponentMediator<SupportFormBehaviour> {
public:
    PROJECT_UI_SUPPORT_TAB_CONSTRUCTORS(SupportFormMediator, false)

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnSupportResponse(const Engine::Support::SupportResponseDataPtr& result);
    void AskForMail(const std::string& message);
};

class SupportNoMessagesMediator final : public Engine::UI::UIComponentMediator<SupportNoMessagesBehaviour> {
public:
    PROJECT_UI_SUPPORT_TAB_CONSTRUCTORS(SupportNoMessagesMediator, true)
};

#undef PROJECT_UI_SUPPORT_TAB_CONSTRUCTORS

}  // namespace Project::UI
