/*
 * Turns typed calls into round server requests. A call converts its arguments to strings and
 * passes them, with its entry in BrokerApiConfig, to Request, or to Poll for the room state; it
 * returns nothing, so a result has to be picked up elsewhere. The address and the common fields
 * are built here from settings, clock, device and player data looked up anew on each build, so
 * nothing has to be primed before the first call. The values carry no names of their own: they are
 * paired with the declared parameter names purely by position.
 */
#include "Project/Broker/Impl/Model/BrokerApiService.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/RandomUtil.h"
#include "Platform/Codec/Codec.h"
#include "Project/Broker/API/BrokerListProxy.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"

namespace Project::Broker {
namespace {

using Engine::Http::RequestParameter;

// Booleans travel as digits, so GetUserData(true) sends "1" and not "true".
std::string Flag(bool value) {
    return value ? "1" : "0";
}

// The keys are written by hand: a JSON object's members keep insertion order, and the map is
// already ascending by number.
template <class Map, class WriteValue>
std::string CompactObject(const Map& map, WriteValue writeValue) {
    // Builds the object without spaces: {7: 1, 12: 0} becomes {"7":1,"12":0}, and an empty map
    // gives "{}". The text from writeValue goes in unquoted and unescaped, so it must already be
    // valid JSON.
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) text += ",";
        first = false;
        text += "\"" + std::to_string(key) + "\":";
        text += writeValue(value);
    }
    return text + "}";
}

}  // namespace

// Missing proxies don't stop the build: the id stays 0, the round server data stays
// default-constructed or the scheme stays empty, and the parts are still joined.
std::string BrokerApiService::GetServerUrl() {
    std::int32_t brokerId = 0;
    if (HasProxy<Settings::ProjectSettingsProxy>())
        if (auto settings = GetProxy<Settings::ProjectSettingsProxy>()) brokerId = settings->BrokerId();
    BrokerData broker;
    if (HasProxy<BrokerListProxy>())
        if (auto brokers = GetProxy<BrokerListProxy>()) broker = brokers->GetData(brokerId);
    std::string scheme;
    if (HasProxy<Engine::Settings::ServerSettingsProxy>())
        if (auto server = GetProxy<Engine::Settings::ServerSettingsProxy>())
            scheme = server->Sheme().value_or("");
    // No separator is inserted, so the scheme must bring its own "://" and the path its own
    // slashes.
    return scheme + broker.Host + broker.Path;
}

Engine::Utils::FormFieldList BrokerApiService::CreateFormFields(const std::string&,
                                                                const std::vector<std::string>& requestParams,
                                                                const Values& values) {
    // Stays 0 without a clock service, and "r" then starts with "0".
    std::int64_t now = 0;
    if (HasProxy<Engine::ServerTime::ISyncronizedServerTimeService>())
        if (auto clock = GetService<Engine::ServerTime::ISyncronizedServerTimeService,
                                    Engine::ServerTime::ISyncronizedServerTimeService>())
            now = clock->ServerUnixTime();
    // The lower bound of 1,000,000 rules out shorter numbers, so no zero padding is needed.
    const std::int32_t digits =
        _draw ? _draw(1'000'000, 10'000'000) : Engine::Utils::RandomUtil::Random(1'000'000, 10'000'000);

    std::optional<std::string> deviceId;
    if (HasProxy<Engine::App::DeviceInfoProxy>())
        if (auto device = GetProxy<Engine::App::DeviceInfoProxy>()) deviceId = device->UniqueDeviceId();
    std::optional<std::string> protocol;
    if (HasProxy<Engine::Settings::VersionSettingsProxy>())
        if (auto version = GetProxy<Engine::Settings::VersionSettingsProxy>()) protocol = version->Protocol();
    std::optional<std::string> authKey;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>()) authKey = player->GetAuthKey();

    // The six common fields are added even when their value is absent: an empty optional goes into
    // the list under its name.
    Engine::Utils::FormFieldList fields;
    fields.reserve(6 + requestParams.size());
    fields.emplace_back(RequestParameter::ProtocolVersion, protocol);
    // Text is joined here, not numbers added: time 1700000000 and draw 4821937 give
    // "17000000004821937".
    fields.emplace_back(RequestParameter::Random, std::to_string(now) + std::to_string(digits));
    fields.emplace_back(BrokerParameter::Csid, authKey);
    fields.emplace_back(RequestParameter::Udid, deviceId);
    fields.emplace_back(RequestParameter::DeviceId, deviceId);
    fields.emplace_back(RequestParameter::Json, std::string("true"));
    // Name i takes value i. A name without a value is passed as nullopt, and values beyond the
    // last name are not read by this loop.
    for (std::size_t i = 0; i < requestParams.size(); ++i)
        SetField(fields, requestParams[i], i < values.size() ? values[i] : std::nullopt);
    return fields;
}

std::string BrokerApiService::EncodeFields(const BrokerCardList& cards) {
    return Platform::Codec::Base64Encode(
        CompactObject(cards, [](std::int32_t v) { return std::to_string(v); }));
}

// Nests one object per card: card 5 with cell 3 set to 1 is {"5":{"3":1}} before the Base64 step,
// which is applied once to the whole text.
std::string BrokerApiService::EncodeFields(const GameUI::CardsStateMap& states) {
    return Platform::Codec::Base64Encode(CompactObject(states, [](const auto& cells) {
        return CompactObject(cells, [](std::int32_t v) { return std::to_string(v); });
    }));
}

void BrokerApiService::StartNoobRound() {
    Request(BrokerApiConfig::StartNoobRound(), {});
}
void BrokerApiService::GetUserData(bool setUdid) {
    Request(BrokerApiConfig::GetUserData(), {Flag(setUdid)});
}
void BrokerApiService::UpdateUserData(bool setUdid) {
    Request(BrokerApiConfig::UpdateUserData(), {Flag(setUdid)});
}
void BrokerApiService::GetGameState() {
    Request(BrokerApiConfig::GetGameState(), {});
}
void BrokerApiService::GetRoomState() {
    // Asked once a second: only the newest ask counts, so a lost one is never replayed.
    Poll(BrokerApiConfig::GetRoomState(), {BrokerApiConfig::GetRoomState().Action()});
}
void BrokerApiService::GetUserAward(std::int32_t roundId) {
    Request(BrokerApiConfig::GetUserAward(), {std::to_string(roundId)});
}
void BrokerApiService::FinishNoobRound(std::int32_t cardsCount, const std::string& places, std::int32_t coins,
                                       std::int32_t credits, std::int32_t collectionItemId) {
    Request(BrokerApiConfig::FinishNoobRound(), {std::to_string(cardsCount), places, std::to_string(coins),
                                                 std::to_string(credits), std::to_string(collectionItemId)});
}
// The order of the values is the contract here. All four are plain numbers, so swapping two would
// still compile and send them under each other's names.
void BrokerApiService::GetCards(std::int32_t hallId, std::int32_t cardsCount, std::int32_t roomId,
                                std::int32_t bet) {
    Request(BrokerApiConfig::GetCards(), {std::to_string(hallId), std::to_string(cardsCount),
                                          std::to_string(roomId), std::to_string(bet)});
}
void BrokerApiService::LogOut(bool force) {
    Request(BrokerApiConfig::LogOut(), {Flag(force)});
}
void BrokerApiService::Bingo(std::int64_t cardId, const BrokerCardList& cards) {
    Request(BrokerApiConfig::Bingo(), {std::to_string(cardId), EncodeFields(cards)});
}
void BrokerApiService::ApplyPowerUp(const BrokerCardList& cards) {
    Request(BrokerApiConfig::ApplyPowerUp(), {EncodeFields(cards)});
}
void BrokerApiService::UpdateCell(std::int64_t cardId, std::int32_t cellId,
                                  const GameUI::CardsStateMap& cardsStates, std::int32_t automark) {
    Request(BrokerApiConfig::UpdateCell(), {std::to_string(cardId), std::to_string(cellId),
                                            EncodeFields(cardsStates), std::to_string(automark)});
}

}  // namespace Project::Broker
