/*
 * Turns quest calls into requests: a call hands its QuestsApiConfig entry and its already
 * serialized text values to the base's Request. IdsText and QuestsText write lists as JSON on the
 * way out, and CollectedIds parses such an id list back from the form attached to a response, so
 * the two id formats must stay in step.
 */
#include "Project/Quests/Impl/Model/QuestsApiService.h"

#include "Engine/Http/API/HttpResponse.h"
#include "Platform/Text/AsciiJson.h"
#include "Project/Http/ProjectRequestParameter.h"

#include <boost/json.hpp>

namespace Project::Quests {

void QuestsApiService::LoadQuests() {
    Request(QuestsApiConfig::LoadQuests(), {});
}

void QuestsApiService::StartQuests() {
    Request(QuestsApiConfig::StartQuests(), {});
}

void QuestsApiService::CheckExpireQuests(const std::vector<std::int32_t>& ids) {
    Request(QuestsApiConfig::CheckExpireQuests(), {IdsText(ids)});
}

void QuestsApiService::CollectQuestsReward(const std::vector<std::int32_t>& ids) {
    Request(QuestsApiConfig::CollectQuestsReward(), {IdsText(ids)});
}

// The values carry no names here, only positions, so ids must stay ahead of idsStart.
void QuestsApiService::ShowQuests(const std::vector<std::int32_t>& ids,
                                  const std::vector<std::int32_t>& idsStart) {
    Request(QuestsApiConfig::ShowQuests(), {IdsText(ids), IdsText(idsStart)});
}

void QuestsApiService::SaveUserQuests(const std::vector<Users::ProjectPlayerQuestData>& quests) {
    Request(QuestsApiConfig::SaveUserQuests(), {QuestsText(quests)});
}

// The result is all or nothing: one unusable element discards the ids gathered before it.
// Duplicates merge, so "[12,15,12]" gives {12, 15}.
std::set<std::int32_t> QuestsApiService::CollectedIds(const Engine::Http::HttpResponse& response) {
    std::set<std::int32_t> ids;
    if (!response.RequestForm) return ids;
    for (const auto& [name, value] : *response.RequestForm) {
        // A matching field without a value is passed over; the first one with a value decides the
        // result.
        if (name != Http::ProjectRequestParameter::Ids || !value) continue;
        boost::system::error_code error;
        // The error_code overload reports malformed text without throwing. The array pointer taken
        // below points into parsed, which must outlive the loop.
        const auto parsed = boost::json::parse(*value, error);
        const auto* array = error ? nullptr : parsed.if_array();
        if (!array) return {};
        for (const auto& id : *array) {
            // The range test precedes the cast because 2147483648 would otherwise narrow to a
            // different id; 12.5 fails is_int64.
            if (!id.is_int64() || id.as_int64() < INT32_MIN || id.as_int64() > INT32_MAX) return {};
            ids.insert(static_cast<std::int32_t>(id.as_int64()));
        }
        return ids;
    }
    return ids;
}

std::string QuestsApiService::IdsText(const std::vector<std::int32_t>& ids) {
    Platform::AsciiJsonWriter writer;
    writer.BeginArray();
    for (const auto id : ids) writer.Int(id);
    writer.EndArray();
    return writer.Take();
}

std::string QuestsApiService::QuestsText(const std::vector<Users::ProjectPlayerQuestData>& quests) {
    Platform::AsciiJsonWriter writer;
    writer.BeginArray();
    for (const auto& quest : quests) {
        writer.BeginObject()
            .Key("QuestId")
            .Int(quest.QuestId)
            .Key("Value")
            .Int(quest.Value)
            .Key("Completed")
            .Bool(quest.Completed)
            .Key("StartedDate")
            .String(DateText(quest.StartedDate))
            .Key("CompletedDate")
            .String(DateText(quest.CompletedDate))
            .Key("Awarded")
            .Bool(quest.Awarded)
            .Key("Expired")
            .Bool(quest.Expired)
            .EndObject();
    }
    writer.EndArray();
    return writer.Take();
}

// QuestsText formats both of its dates here, so a pattern change alters both members.
std::string QuestsApiService::DateText(const Platform::DateTime& date) {
    return date.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK");
}

}  // namespace Project::Quests
