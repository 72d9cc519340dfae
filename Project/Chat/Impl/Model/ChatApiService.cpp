/*
 * Builds the form for each chat call and hands the call to the base class's Request. Each call
 * method passes its ChatApiConfig entry and its values, and the two overrides supply the address
 * and the fields. The values carry no names of their own, so their order has to match the
 * parameter names of the entry.
 */
#include "Project/Chat/Impl/Model/ChatApiService.h"

#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"

namespace Project::Chat {

using P = ChatRequestParameter;

std::string ChatApiService::GetServerUrl() {
    // A missing settings proxy, a null one and an unset chat address all give an empty string.
    if (!HasProxy<Settings::ProjectSettingsProxy>()) return {};
    auto settings = GetProxy<Settings::ProjectSettingsProxy>();
    return settings ? settings->ChatUrl().value_or("") : std::string();
}

Engine::Utils::FormFieldList ChatApiService::CreateFormFields(const std::string& action,
                                                              const std::vector<std::string>& requestParams,
                                                              const Values& values) {
    // The chat knows the player by the player's own key and id; network and language are the
    // common call sources every service sends.
    std::optional<std::string> authKey;
    std::optional<std::string> externalId;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>()) {
            authKey = player->GetAuthKey();
            externalId = player->GetExternalId();
        }
    Engine::Utils::FormFieldList fields;
    // Room for the five common fields plus the call's own, so two parameter names reserve seven.
    // The five are added even without a player; the key and the id are then null.
    fields.reserve(5 + requestParams.size());
    fields.emplace_back(P::Action, action);
    fields.emplace_back(P::AuthKey, authKey);
    fields.emplace_back(P::IdExternal, externalId);
    fields.emplace_back(P::Network, ReadSource(&Engine::Http::ApiCallSources::network));
    fields.emplace_back(P::Language, ReadSource(&Engine::Http::ApiCallSources::language));
    // Runs over the names, not the values: with two names and the single value "u-7", the second
    // field gets a null, and values beyond the last name are left out.
    for (std::size_t i = 0; i < requestParams.size(); ++i)
        SetField(fields, requestParams[i], i < values.size() ? values[i] : std::nullopt);
    return fields;
}

void ChatApiService::Authorize(const std::string& nickname) {
    Request(ChatApiConfig::Authorize(), {nickname});
}
void ChatApiService::SaveMessage(const std::string& message) {
    Request(ChatApiConfig::SaveMessage(), {message});
}
void ChatApiService::GetMessages() {
    Request(ChatApiConfig::GetMessages(), {});
}
void ChatApiService::IgnoreUser(const std::string& externalId) {
    Request(ChatApiConfig::IgnoreUser(), {externalId});
}
void ChatApiService::UnIgnoreUser(const std::string& externalId) {
    Request(ChatApiConfig::UnIgnoreUser(), {externalId});
}
void ChatApiService::ReportUser(const std::string& externalId, std::int32_t messageId) {
    Request(ChatApiConfig::ReportUser(), {externalId, std::to_string(messageId)});
}
void ChatApiService::BlockUser(const std::string& externalId, const std::string& blockTime) {
    Request(ChatApiConfig::BlockUser(), {externalId, blockTime});
}
void ChatApiService::GetIgnoredUsers() {
    Request(ChatApiConfig::GetIgnoredUsers(), {});
}

}  // namespace Project::Chat
