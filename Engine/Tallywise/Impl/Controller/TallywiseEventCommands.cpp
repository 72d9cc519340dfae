/*
 * Builds statistics events from the player, the device or a product and puts them in the queue.
 * The commands gather their fields and go through QueueLoadingStep or QueueSendEvent to one helper
 * that looks the queue up; without a queue the event is dropped. The order in which fields are
 * first set matters, because they are sent in that order.
 */
#include "Engine/Tallywise/Impl/Controller/TallywiseEventCommands.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Tallywise/API/ITallywiseProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"

namespace Engine::Tallywise {
namespace {

void Queue(const Quillon::Patterns::Communicator& participant, TallywiseEventData event) {
    if (auto queue = participant.FindProxy<ITallywiseProxy>()) queue->AddEventDataToQueue(std::move(event));
}

}  // namespace

void ReleaseStatisticsQueue(const Quillon::Patterns::Communicator& participant) {
    if (auto queue = participant.FindProxy<ITallywiseProxy>()) queue->ResponseReceived();
}

void AddPlayerFigures(TallywiseFields& fields, const Users::IPlayerProxy& player,
                      std::optional<std::int32_t> level) {
    // May be null, which is counted as zero items below.
    const auto items = player.GetItems();
    fields["eid"] = TextValue(player.GetExternalId());
    fields["sex"] = static_cast<std::int32_t>(player.GetSex());
    fields["age"] = player.GetAge();
    // A level passed in wins over the stored one: with 12 given and 11 in the proxy, 12 is
    // written.
    fields["level"] = level.value_or(player.GetLevel());
    fields["rating"] = player.GetRating();
    fields["iscua"] = player.GetCoins();
    fields["ihcua"] = player.GetCredits();
    fields["uia"] = static_cast<std::int32_t>(items ? items->size() : 0);
}

void QueueLoadingStep(const Quillon::Patterns::Communicator& participant, std::int32_t code) {
    // std::to_string makes Data hold a std::string, the exact type that TallywiseEventData::Step
    // casts to; code 78 travels as "78".
    Queue(participant, {TallywiseEventType::Loading, std::to_string(code), std::nullopt});
}

void QueueSendEvent(const Quillon::Patterns::Communicator& participant, const char* code, TallywiseFields fields) {
    Queue(participant, {TallywiseEventType::Send, std::move(fields), std::string(code)});
}

void TallywiseLoadingStepCommand::Execute() {
    QueueLoadingStep(*this, _code);
    // Unbinding follows whether or not a queue took the event, so a later notice does not repeat
    // the step.
    Unbind();
}

void TallywiseSendUserSessionCommand::Execute() {
    const auto player = FindProxy<Users::IPlayerProxy>();
    if (!player) return;
    const auto device = FindProxy<App::DeviceInfoProxy>();
    TallywiseFields fields;
    AddPlayerFigures(fields, *player);
    fields["locale"] = TextValue(player->GetLanguage());
    fields["deviceInfoString"] = TextValue(device ? device->DeviceInfo() : std::nullopt);
    fields["device"] = TextValue(device ? device->Model() : std::nullopt);
    // The space is there in each case: type "a" and system "b" give "a b". With no device the
    // value is a single space, not absent like the two fields above.
    fields["os_mobile"] = device ? device->Type().value_or("") + " " + device->Os().value_or("") : std::string(" ");
    QueueSendEvent(*this, TallywiseEventCode::UserSession, std::move(fields));
}

void TallywiseSendLevelUpEventCommand::Execute(const std::int32_t& level) {
    const auto player = FindProxy<Users::IPlayerProxy>();
    if (!player) return;
    TallywiseFields fields;
    // The notice's level goes into both "level" and "type", so the two agree even if the proxy
    // holds another number.
    AddPlayerFigures(fields, *player, level);
    fields["type"] = level;
    fields["description"] = std::string();
    QueueSendEvent(*this, TallywiseEventCode::UserLevel, std::move(fields));
}

void TallywiseUserPingCommand::Execute(const Platform::DateTime&) {
    const auto player = FindProxy<Users::IPlayerProxy>();
    if (!player) return;
    const auto id = player->GetExternalId();
    // A player who still has the initial id sends no ping.
    if (id == InitialExternalId) return;
    TallywiseFields fields;
    fields["eid"] = TextValue(id);
    QueueSendEvent(*this, TallywiseEventCode::UserPing, std::move(fields));
}

TallywiseFields DepositRequestedFields(const DepositProduct& product, const Users::IPlayerProxy& player) {
    TallywiseFields fields;
    fields["code"] = TextValue(product.Code);
    fields["subCode"] = std::string();
    fields["cost"] = product.Price;
    fields["amount"] = product.Total;
    fields["tier"] = TextValue(product.Tier);
    fields["currency"] = TextValue(product.Currency);
    // The place of this call sets the order sent: six product fields, the eight player figures,
    // then type and description, 16 in all. The product code goes out twice, as "code" and as
    // "type".
    AddPlayerFigures(fields, player);
    fields["type"] = TextValue(product.Code);
    fields["description"] = std::string();
    return fields;
}

void QueueDepositRequested(const Quillon::Patterns::Communicator& participant, const DepositProduct& product) {
    const auto player = participant.FindProxy<Users::IPlayerProxy>();
    // The player figures are part of this event, so without a player nothing is queued.
    if (!player) return;
    QueueSendEvent(participant, TallywiseEventCode::DepositRequested, DepositRequestedFields(product, *player));
}

}  // namespace Engine::Tallywise
