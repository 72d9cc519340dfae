/*
 * Turns request notices into service calls and replies into notices for other features. The
 * request handlers unpack their payload into the arguments of one service call. The reply handlers
 * first look up the members they need in the body and stop when these are missing. Only the broker
 * state reply also writes to a proxy, the round-server list.
 */
#include "Project/GameApi/API/ProjectGameApiCommands.h"

#include "Engine/Http/API/RawDataKey.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/Broker/API/BrokerListProxy.h"
#include "Project/Http/ProjectRawDataKey.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <fmt/format.h>
#include <boost/json.hpp>

namespace Project::GameApi {

namespace {

using Engine::Utils::ConvertUtil;
using Engine::Utils::Log;

constexpr std::string_view UpdatingState = "updating";

// A popup is open while its extension is installed; a popup without one (a stand-in) while it is
// the head of its queue.
bool IsPopupOpen(const Quillon::Patterns::Command& command, const Engine::UI::PopupConfigBase& popup) {
    // When the popup names an extension, that alone decides and the queue is not looked at.
    if (const auto& extension = popup.ExtensionType()) return command.HasExtension(*extension);
    if (!command.HasProxy<Engine::UI::PopupProxy>()) return false;
    const auto popups = command.GetProxy<Engine::UI::PopupProxy>();
    // Compares addresses, so an equal config in another object does not count as open, nor does a
    // popup waiting behind the head.
    return popups && popups->GetFirstPopupOrDefault(popup.Modality()) == &popup;
}

}  // namespace

void GetFriendsInfoRequestCommand::Send(ProjectGameApiService& service,
                                        const Engine::UsersStorage::ExternalIdList& ids) {
    // Only a null pointer stops here; an empty list passes and is sent as an empty "ids" text.
    if (!ids) {
        Log::Error("The list of ids of friends is null");
        return;
    }
    service.GetFriendsInfo(*ids);
}

void ChangeSoundLevelsRequestCommand::Send(ProjectGameApiService& service,
                                           const Engine::Users::SoundLevelsData& levels) {
    // The service takes music before sound, all as the same integer type, so swapped arguments
    // would still compile.
    service.ChangeSoundLevel(levels.Music, levels.Sound, levels.Voice);
}

void CollectEpisodeAwardRequestCommand::Send(ProjectGameApiService& service, const std::string& episodeCode) {
    service.CollectEpisodeAward(episodeCode);
}

void SetChatFontRequestCommand::Send(ProjectGameApiService& service, const Users::ChatFontSize& fontSize) {
    service.SetChatFont(fontSize);
}

void CheckBrokerStateRequestCommand::Send(ProjectGameApiService& service, const std::int32_t& brokerId) {
    service.CheckBrokerState(brokerId);
}

void CheckBrokerStateResponseCommand::OnResponse(const boost::json::object& body,
                                                 const Engine::Http::HttpResponse&) {
    const auto* idValue = body.if_contains(Engine::Http::RawDataKey::brokerId);
    const auto* stateValue = body.if_contains(Engine::Http::RawDataKey::state);
    if (!idValue || !stateValue) return;
    std::int32_t brokerId = 0;
    try {
        // Converted before anything is stored or sent, so a bad id also opens no popup and
        // announces no state.
        brokerId = ConvertUtil::ToInt32(*idValue);
    } catch (const std::exception& error) {
        Log::Error("The round server id {0} of the round server state is not a whole number: {1}",
                   boost::json::serialize(*idValue), error.what());
        return;
    }
    const std::string state = ConvertUtil::ToText(*stateValue);

    if (HasProxy<Broker::BrokerListProxy>()) {
        if (auto brokers = GetProxy<Broker::BrokerListProxy>()) {
            // This is a copy, so the new state reaches the list only through SetData. The id is
            // set too, for an entry that did not exist before.
            auto broker = brokers->GetData(brokerId);
            broker.Id = brokerId;
            broker.State = state;
            brokers->SetData(brokerId, broker);
        }
    }
    const Engine::UI::PopupConfigBase* updateGame = &Project::UI::PopupConfig::UpdateGame();
    if (state == UpdatingState && !IsPopupOpen(*this, *updateGame))
        SendNotice(Engine::UI::UINoticeKey::ShowPopup, updateGame);
    // Sent for "updating" as well, and even when there is no list to store the state in. It
    // follows SetData, so a listener that reads the list finds the new state.
    SendNotice(BingoGame::BingoGameNoticeKey::BrokerStateReceived, state);
}

void CollectEpisodeAwardResponseCommand::OnResponse(const boost::json::object& body,
                                                    const Engine::Http::HttpResponse&) {
    const auto* award = body.if_contains(Http::ProjectRawDataKey::award);
    if (!award) {
        Log::Error("Response is null");
        return;
    }
    // The value is copied into a shared object, so the notice does not depend on how long the
    // reply body lives.
    SendNotice(Collections::ProjectCollectionsNoticeKey::CollectionEpisodeAwards,
               Engine::Users::RawValue(std::make_shared<const boost::json::value>(*award)));
}

void GetFriendsInfoResponseCommand::OnResponse(const boost::json::object& body,
                                               const Engine::Http::HttpResponse&) {
    const auto* friendsValue = body.if_contains(Engine::Http::RawDataKey::friends);
    // A missing "friends" and one that is not an object, such as an array, both give null here and
    // send nothing.
    const auto* friends = friendsValue ? friendsValue->if_object() : nullptr;
    if (!friends) return;
    for (const auto& member : *friends) {
        Engine::Users::RawDictionary raw;
        // For {"12":{"a":1},"15":null} two notices go out: "12" with a copy of its object and "15"
        // with null raw data. Since raw is made anew for each member, nothing carries over from
        // the one before.
        if (const auto* user = member.value().if_object())
            raw = std::make_shared<const boost::json::object>(*user);
        SendNotice(Engine::Users::AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer,
                   Engine::Users::RawAnotherPlayerDataNotice{std::move(raw), std::string(member.key())});
    }
}

}  // namespace Project::GameApi
