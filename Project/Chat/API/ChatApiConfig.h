#pragma once
// The chat server's eight calls. The server address is the game setting CHAT_URL itself, so the
// calls have no script; each is a form POST, and its keys are its name followed by "Request"
// and "Response":
//
//     SendNotice(ChatApiConfig::Authorize().RequestNoticeKey(), std::string("Ann"));  // "ChatAuthorizeRequest"
//     SendNotice(ChatApiConfig::ReportUser().RequestNoticeKey(), ChatReportNotice(42, "u-7|fb"));
#include "Engine/Http/API/ApiConfigBase.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Project::Chat {

// The chat server's form field names.
struct ChatRequestParameter {
    static constexpr const char* AuthKey = "authKey";
    static constexpr const char* Action = "act";
    static constexpr const char* NickName = "nickName";
    static constexpr const char* BlockedId = "blockedId";
    static constexpr const char* Message = "message";
    static constexpr const char* IgnoredId = "ignoredId";
    static constexpr const char* ReportId = "reportId";
    static constexpr const char* MessageId = "messageId";
    static constexpr const char* BlockTime = "blockTime";
    static constexpr const char* IdExternal = "idExternal";
    static constexpr const char* Network = "network";
    static constexpr const char* Language = "lang";
};

// How long a block lasts. The game only ever sends Day.
struct ChatBlockTime {
    static constexpr const char* Hour = "HOUR";
    static constexpr const char* Day = "DAY";
    static constexpr const char* Month = "MONTH";
};

// The payload of "ChatReportUserRequest": the reported line and its author.
struct ChatReportNotice {
    ChatReportNotice(std::int32_t messageId, std::string externalId)
        : MessageId(messageId), ExternalId(std::move(externalId)) {}
    std::int32_t MessageId = 0;
    std::string ExternalId;
    friend bool operator==(const ChatReportNotice&, const ChatReportNotice&) = default;
};

class ChatApiConfig final
    : public Engine::Http::ApiConfigClass<ChatApiConfig, Engine::Http::ApiMethod::Post, nullptr> {
public:
    using ApiConfigClass::ApiConfigClass;
    using P = ChatRequestParameter;

    HEATHMOOR_API_CALL_NAMED(Authorize, "ChatAuthorize", "auth", P::NickName)
    HEATHMOOR_API_CALL_NAMED(SaveMessage, "ChatSaveMessage", "saveMessage", P::Message)
    HEATHMOOR_API_CALL_NAMED(GetMessages, "ChatGetMessages", "getMessages")
    HEATHMOOR_API_CALL_NAMED(IgnoreUser, "ChatIgnoreUser", "ignoreUser", P::IgnoredId)
    HEATHMOOR_API_CALL_NAMED(UnIgnoreUser, "ChatUnIgnoreUser", "unIgnoreUser", P::IgnoredId)
    HEATHMOOR_API_CALL_NAMED(ReportUser, "ChatReportUser", "reportUser", P::ReportId, P::MessageId)
    HEATHMOOR_API_CALL_NAMED(BlockUser, "ChatBlockUser", "blockUser", P::BlockedId, P::BlockTime)
    HEATHMOOR_API_CALL_NAMED(GetIgnoredUsers, "ChatGetIgnoredUsers", "getIgnoredUsers")

    // The eight calls in declaration order.
    static std::vector<const ChatApiConfig*> All() {
        return {&Authorize(),    &SaveMessage(), &GetMessages(), &IgnoreUser(),
                &UnIgnoreUser(), &ReportUser(),  &BlockUser(),   &GetIgnoredUsers()};
    }
};

}  // namespace Project::Chat
