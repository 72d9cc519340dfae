#pragma once
// The chat server's calls: a form POST to CHAT_URL exactly as the settings hold it, with "act",
// "authKey", "idExternal", "network", "lang" and then the call's own fields. The game server's
// common fields ("v", "vendor", "cpv", "action") are not sent.
//
//     service->ReportUser("u-7|fb", 42);   // act=reportUser&authKey=..&lang=en&reportId=u-7|fb&messageId=42
#include "Engine/Http/API/ApiServiceBase.h"
#include "Project/Chat/API/ChatApiConfig.h"

#include <cstdint>
#include <string>

namespace Project::Chat {

class ChatApiService final : public Engine::Http::ApiServiceBase<ChatApiConfig> {
public:
    std::string GetServerUrl() override;
    Engine::Utils::FormFieldList CreateFormFields(const std::string& action,
                                                  const std::vector<std::string>& requestParams,
                                                  const Values& values) override;

    void Authorize(const std::string& nickname);
    void SaveMessage(const std::string& message);
    void GetMessages();
    void IgnoreUser(const std::string& externalId);
    void UnIgnoreUser(const std::string& externalId);
    void ReportUser(const std::string& externalId, std::int32_t messageId);
    void BlockUser(const std::string& externalId, const std::string& blockTime);
    void GetIgnoredUsers();
};

}  // namespace Project::Chat
