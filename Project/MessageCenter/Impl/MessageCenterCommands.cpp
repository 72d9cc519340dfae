/*
 * Turns a notice from a screen into messages to friends. Gifts and help requests are first packed
 * as a player message and sent as a server request, with the ids joined into one string; then the
 * same ids go as a list into a social network app request with localized texts. Invitations take
 * the second path alone. The commands keep no state and act only by sending notices.
 */
#include "Project/MessageCenter/Impl/MessageCenterCommands.h"

#include "Engine/Facebook/API/FacebookConsts.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/MessageCenter/API/SendMessageRequestNotice.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"

namespace Project::MessageCenter {

namespace {

using Engine::Facebook::AppRequestType;
using Engine::Facebook::FacebookNoticeKey;
using Engine::Facebook::FacebookSendAppRequestNotice;
using Engine::Localization::ILocalizationService;
using Engine::MessageCenter::MessageCenterApiConfig;
using Engine::MessageCenter::SendMessageRequestNotice;

// A gift or help request: one unit of the product (the server accepts no other amount).
Engine::Users::PlayerMessageData MakeMessage(const char* code, const std::string& currency) {
    Engine::Users::PlayerMessageData message;
    message.Code = code;
    // Called once for each field, so TokensValues and Actions get equal but separate maps and a
    // later change to one does not show in the other.
    const auto values = [&] {
        auto texts = std::make_shared<Engine::Users::TextMap>();
        (*texts)["amount"] = "1";
        (*texts)["currency"] = currency;
        return texts;
    };
    message.TokensValues = values();
    message.Actions = values();
    return message;
}

// "12" and "34" become "12,34"; an empty list gives an empty string. The comma depends on text
// already being there, so an empty id at the front leaves no leading comma.
std::string Join(const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids) {
        if (!joined.empty()) joined += ',';
        joined += id;
    }
    return joined;
}

// Returns null after logging the error, so each caller must test the result before using it. The
// file and "Execute" tell the log where the lookup was made.
std::shared_ptr<ILocalizationService> Localization(Quillon::Patterns::Communicator& command,
                                                   const char* file) {
    auto service = command.GetService<ILocalizationService, ILocalizationService>();
    if (!service) Engine::Utils::Log::Error("The LocalizationService is not registered", file, "Execute");
    return service;
}

}  // namespace

void SendGiftCommand::Execute(const MessageCenterNotice& notice) {
    SendNotice(MessageCenterApiConfig::SendGift().RequestNoticeKey(),
               SendMessageRequestNotice(MakeMessage("gift", notice.Currency), Join(notice.Ids)));
    const auto localization = Localization(*this, __FILE__);
    if (!localization) return;
    SendNotice(
        FacebookNoticeKey::SendAppRequest,
        FacebookSendAppRequestNotice{notice.Ids, AppRequestType::Send, localization->Get("SendGiftMessage"),
                                     localization->Get("SentGift")});
}

void AskForCommand::Execute(const MessageCenterNotice& notice) {
    SendNotice(MessageCenterApiConfig::AskFor().RequestNoticeKey(),
               SendMessageRequestNotice(MakeMessage("help_request", notice.Currency), Join(notice.Ids)));
    const auto localization = Localization(*this, __FILE__);
    if (!localization) return;
    // The product code itself serves as the term, so each product that can be asked for needs a
    // translation under its code. If "boosters" translates to "boosters", AMOUNT becomes
    // "Boosters".
    const std::string product = Engine::Utils::ConvertUtil::ToUpperFirst(localization->Get(notice.Currency));
    const std::string message =
        localization->Get("AskForMessage", Engine::Localization::LocalizationParameters{{"AMOUNT", product}});
    SendNotice(FacebookNoticeKey::SendAppRequest,
               FacebookSendAppRequestNotice{notice.Ids, AppRequestType::AskFor, message,
                                            localization->Get("NeedHelp")});
}

void InviteCommand::Execute(const std::vector<std::string>& ids) {
    // With no server request before it, a missing localization means that an invitation sends
    // nothing at all.
    const auto localization = Localization(*this, __FILE__);
    if (!localization) return;
    SendNotice(FacebookNoticeKey::SendAppRequest,
               FacebookSendAppRequestNotice{ids, {}, localization->Get("InviteMessage"),
                                            localization->Get("INVITE")});
}

}  // namespace Project::MessageCenter
