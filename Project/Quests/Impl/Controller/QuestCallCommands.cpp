// The quest calls' request and response commands and the per-minute reload.
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/Impl/Controller/QuestCommands.h"
#include "Project/Quests/Impl/Model/QuestsApiService.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <boost/json.hpp>

namespace Project::Quests {

namespace {

using Engine::Users::IPlayerProxy;
using Engine::Utils::Log;
using Parameter = Http::ProjectRequestParameter;
using Users::IProjectPlayerProxy;

// Null when the service is not registered. The callers test the result, so the request is then
// dropped without a log line.
std::shared_ptr<QuestsApiService> Service(const Quillon::Patterns::Command& command) {
    if (!command.HasProxy<QuestsApiService>()) return nullptr;
    return command.GetService<QuestsApiService>();
}

// The player proxy is looked up under its base interface and returned through the project's one.
// Null when it is not registered, and the reply commands then leave without storing anything.
std::shared_ptr<IProjectPlayerProxy> Player(const Quillon::Patterns::Command& command) {
    if (!command.HasProxy<IPlayerProxy>()) return nullptr;
    return command.GetProxy<IPlayerProxy, IProjectPlayerProxy>();
}

// The "ids" list of a payload; none (after the warning) when the payload is null or lacks it.
const std::vector<std::int32_t>* Ids(const QuestIdsParametersPtr& parameters) {
    // The pointer leads into the payload's own map, so it may be used only while the payload is
    // held, as it is during Execute. A key with an empty list counts as present and is passed on.
    const auto* ids = parameters ? parameters->Find(Parameter::Ids) : nullptr;
    if (!ids) Log::Warn("The parameters are null or don't contain \"{0}\" key", Parameter::Ids);
    return ids;
}

}  // namespace

void LoadQuestsRequestCommand::Execute() {
    if (auto service = Service(*this)) service->LoadQuests();
}

// Takes no ids, unlike the calls below: the service alone decides what goes into the request.
void StartQuestsRequestCommand::Execute() {
    if (auto service = Service(*this)) service->StartQuests();
}

void CheckExpireQuestsRequestCommand::Execute(const QuestIdsParametersPtr& parameters) {
    const auto* ids = Ids(parameters);
    if (!ids) return;
    if (auto service = Service(*this)) service->CheckExpireQuests(*ids);
}

void CollectQuestsRewardRequestCommand::Execute(const QuestIdsParametersPtr& parameters) {
    const auto* ids = Ids(parameters);
    if (!ids) return;
    if (auto service = Service(*this)) service->CollectQuestsReward(*ids);
}

void ShowQuestsRequestCommand::Execute(const QuestIdsParametersPtr& parameters) {
    const auto* ids = parameters ? parameters->Find(Parameter::Ids) : nullptr;
    const auto* idsStart = parameters ? parameters->Find(Parameter::IdsStart) : nullptr;
    // Both keys must be there, even if one list has no entries. With "ids" alone nothing is sent,
    // since the service call needs the two lists together.
    if (!ids || !idsStart) {
        Log::Warn("The parameters are null or don't contain \"{0}\" and/or \"{1}\" keys", Parameter::Ids,
                  Parameter::IdsStart);
        return;
    }
    if (auto service = Service(*this)) service->ShowQuests(*ids, *idsStart);
}

void SaveUserQuestsRequestCommand::Execute(const SaveQuestsParametersPtr& parameters) {
    const auto* quests = parameters ? parameters->Find(Parameter::Quests) : nullptr;
    if (!quests) {
        Log::Warn("The parameters are null or don't contain \"{0}\" key", Parameter::Quests);
        return;
    }
    if (auto service = Service(*this)) service->SaveUserQuests(*quests);
}

void LoadQuestsResponseCommand::OnResponse(const boost::json::object& body,
                                           const Engine::Http::HttpResponse&) {
    // The whole body goes on: the receiver picks the "quests" section out of it and merges that
    // into the catalogue.
    SendNotice(QuestNoticeKey::ParseQuests, body);
}

void CheckExpireQuestsResponseCommand::OnResponse(const boost::json::object&,
                                                  const Engine::Http::HttpResponse&) {
    // The reply's own content is not read; it only tells that the expiry check is through, and the
    // catalogue is then requested anew.
    SendNotice(QuestsApiConfig::LoadQuests().RequestNoticeKey());
}

void CollectQuestsRewardResponseCommand::OnResponse(const boost::json::object&,
                                                    const Engine::Http::HttpResponse& response) {
    // The player is read when the reply arrives, not when the request left, so progress made in
    // between is part of what is filtered below.
    auto player = Player(*this);
    if (!player) return;
    // Only what this request carried was paid for: a quest completed while it was in flight, or
    // carried by another collect request still in flight, stays until its own reply.
    const auto paid = QuestsApiService::CollectedIds(response);
    const auto quests = player->GetQuests();
    auto completed = player->GetCompletedQuests();
    if (!completed) completed = std::make_shared<Users::CompletedQuestList>();
    // Removes by id and leaves the other completions in their order. With 12, 15 and 18 completed
    // and a request that carried 12 and 15, only 18 stays.
    std::erase_if(*completed, [&](std::int32_t id) { return paid.contains(id); });
    // The surviving records go into a new map under their old keys. The match is on the record's
    // QuestId, not on the map key. Without a quest map the player ends up with an empty one.
    auto kept = std::make_shared<Users::QuestMap>();
    if (quests)
        for (const auto& [id, record] : *quests)
            if (!paid.contains(record.QuestId)) (*kept)[id] = record;
    player->SetCompletedQuests(completed);
    player->SetQuests(kept);
}

void ShowQuestsResponseCommand::OnResponse(const boost::json::object& body,
                                           const Engine::Http::HttpResponse&) {
    // A reply without this object leaves the player's quests as they are.
    const auto* started = Engine::Utils::RawRead::FindObject(body, "startQuests");
    if (!started) return;
    auto player = Player(*this);
    if (!player) return;
    auto quests = player->GetQuests();
    if (!quests) quests = std::make_shared<Users::QuestMap>();
    // The entry's key serves the error line only; the record is filed under the id it carries
    // itself.
    for (const auto& entry : *started) {
        const auto* value = entry.value().if_object();
        if (!value) continue;
        // Caught per entry, so one bad value costs its own record and the others are still merged.
        try {
            // A record already held for that quest is replaced whole, progress included. An entry
            // without "idQuests" gives no record and is passed over silently.
            if (auto record = ReadProgressRecord(*value)) (*quests)[record->QuestId] = *record;
        } catch (const Engine::Utils::RawDataError& error) {
            Log::Error("The started quest {0} is skipped: \"{1}\" cannot be taken ({2})",
                       std::string(entry.key()), error.Key(), error.Reason());
        }
    }
    // Stored once, after the loop, so the player receives the finished merge and not one update
    // per quest.
    player->SetQuests(quests);
}

void UpdateQuestsCommand::Execute(const Platform::DateTime&) {
    SendNotice(QuestsApiConfig::LoadQuests().RequestNoticeKey());
}

}  // namespace Project::Quests
