#pragma once
// The gift, help request and invitation commands. The server request of a gift or help request
// always goes first; the app request follows with the texts of the current language, and is left
// out (with the error "The LocalizationService is not registered") when there is no localization.
#include "Framework/Patterns/Command.h"
#include "Project/MessageCenter/API/MessageCenterNotice.h"

#include <string>
#include <vector>

namespace Project::MessageCenter {

// SendGift: "SendGiftRequest" with the gift to the ids joined by ",", then an app request of type
// "send" titled "SentGift" with the text "SendGiftMessage".
class SendGiftCommand : public Quillon::Patterns::CustomCommand<MessageCenterNotice> {
public:
    void Execute(const MessageCenterNotice& notice) override;
};

// AskFor: "AskForRequest" with the help request, then an app request of type "askfor" titled
// "NeedHelp" with "AskForMessage", whose AMOUNT is the product's name, first letter upper case.
class AskForCommand : public Quillon::Patterns::CustomCommand<MessageCenterNotice> {
public:
    void Execute(const MessageCenterNotice& notice) override;
};

// Invite: an app request without type titled "INVITE" with "InviteMessage"; nothing goes to the
// game server.
class InviteCommand : public Quillon::Patterns::CustomCommand<std::vector<std::string>> {
public:
    void Execute(const std::vector<std::string>& ids) override;
};

}  // namespace Project::MessageCenter
