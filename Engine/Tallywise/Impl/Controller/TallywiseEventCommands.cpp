#include "Engine/Tallywise/Impl/Controller/TallywiseEventCommands.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Tallywise/API/ITallywiseProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"

namespace Engine::Tallywise {
namespace {

template <class TProxy>
std::shared_ptr<TProxy> Find(const Quillon::Patterns::Communicator& participant) {
    return participant.HasProxy<TProxy>() ? participant.GetProxy<TProxy>() : nullptr;
}

TallywiseValue Text(const std::optional<std::string>& text) {
    return text ? TallywiseValue(*text) : TallywiseValue();
}

void Queue(const Quillon::Patterns::Communicator& participant, TallywiseEventData event) {
    if (auto queue = Find<ITallywiseProxy>(participant)) queue->AddEventDataToQueue(std::move(event));
}

}  // namespace

void AddPlayerFigures(TallywiseFields& fields, const Users::IPlayerProxy& player,
                      std::optional<std::int32_t> level) {
    const auto items = player.GetItems();
    fields["eid"] = Text(player.GetExternalId());
    fields["sex"] = static_cast<std::int32_t>(player.GetSex());
    fields["age"] = player.GetAge();
    fields["level"] = level.value_or(player.GetLevel());
    fields["rating"] = player.GetRating();
    fields["iscua"] = player.GetCoins();
    fields["ihcua"] = player.GetCredits();
    fields["uia"] = static_cast<std::int32_t>(items ? items->size() : 0);
}

void QueueLoadingStep(const Quillon::Patterns::Communicator& participant, std::int32_t code) {
    Queue(participant, {TallywiseEventType::Loading, std::to_string(code), std::nullopt});
}

void QueueSendEvent(const Quillon::Patterns::Communicator& participant, const char* code, TallywiseFields fields) {
    Queue(participant, {TallywiseEventType::Send, std::move(fields), std::string(code)});
}

void TallywiseLoadingStepCommand::Execute() {
    QueueLoadingStep(*this, _code);
    Unbind();
}

void TallywiseSendUserSessionCommand::Execute() {
    const auto player = Find<Users::IPlayerProxy>(*this);
    if (!player) return;
    const auto device = Find<App::DeviceInfoProxy>(*this);
    TallywiseFields fields;
    AddPlayerFigures(fields, *player);
    fields["locale"] = Text(player->GetLanguage());
    fields["deviceInfoString"] = Text(device ? device->DeviceInfo() : std::nullopt);
    fields["device"] = Text(device ? device->Model() : std::nullopt);
    fields["os_mobile"] = device ? device->Type().value_or("") + " " + device->Os().value_or("") : std::string(" ");
    QueueSendEvent(*this, TallywiseEventCode::UserSession, std::move(fields));
}

void TallywiseSendLevelUpEventCommand::Execute(const std::int32_t& level) {
    const auto player = Find<Users::IPlayerProxy>(*this);
    if (!player) return;
    TallywiseFields fields;
    AddPlayerFigures(fields, *player, level);
    fields["type"] = level;
    fields["description"] = std::string();
    QueueSendEvent(*this, TallywiseEventCode::UserLevel, std::move(fields));
}

void TallywiseUserPingCommand::Execute(const Platform::DateTime&) {
    const auto player = Find<Users::IPlayerProxy>(*this);
    if (!player) return;
    const auto id = player->GetExternalId();
    if (id == InitialExternalId) return;
    TallywiseFields fields;
    fields["eid"] = Text(id);
    QueueSendEvent(*this, TallywiseEventCode::UserPing, std::move(fields));
}

TallywiseFields DepositRequestedFields(const DepositProduct& product, const Users::IPlayerProxy& player) {
    TallywiseFields fields;
    fields["code"] = Text(product.Code);
    fields["subCode"] = std::string();
    fields["cost"] = product.Price;
    fields["amount"] = product.Total;
    fields["tier"] = Text(product.Tier);
    fields["currency"] = Text(product.Currency);
    AddPlayerFigures(fields, player);
    fields["type"] = Text(product.Code);
    fields["description"] = std::string();
    return fields;
}

void QueueDepositRequested(const Quillon::Patterns::Communicator& participant, const DepositProduct& product) {
    const auto player = Find<Users::IPlayerProxy>(participant);
    if (!player) return;
    QueueSendEvent(participant, TallywiseEventCode::DepositRequested, DepositRequestedFields(product, *player));
}

}  // namespace Engine::Tallywise
