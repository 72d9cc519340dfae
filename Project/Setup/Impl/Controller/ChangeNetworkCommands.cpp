/*
 * Sends the request that ties the player to a social account and handles its reply. The reply ends
 * in one of three ways: a merge popup when both balances are given, a new identity followed by a
 * player request, or no further step when it holds neither. On the popup path the identity stays
 * unchanged until the player has chosen.
 */
#include "Project/Setup/Impl/Controller/ChangeNetworkCommands.h"

#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/Setup/API/SetupCallSourcesProxy.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Setup/Impl/Controller/AccountIdentity.h"
#include "Project/Setup/Impl/Model/ProjectSetupApiService.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <fmt/format.h>
#include <boost/json.hpp>

namespace Project::Setup {

using Engine::Http::RawDataKey;
using Engine::Utils::ConvertUtil;
using Engine::Utils::Log;

void ChangeNetworkRequestCommand::Execute() {
    auto service = GetService<ProjectSetupApiService>();
    if (!service) {
        Log::Error("The account switching service is not registered, so the network is not changed");
        return;
    }
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    auto sources = GetProxy<Engine::Setup::SetupCallSourcesProxy>();
    // A missing proxy does not stop the request; its values go out as absent. The order is that of
    // the service's parameters, with the access token last.
    service->ChangeNetwork(player ? player->GetExternalId() : std::nullopt,
                           player ? player->GetAuthKey() : std::nullopt, DeviceId(*this),
                           sources ? sources->AccessToken() : std::nullopt);
}

// For example, a side with credits 500 and level 3 only gives Credits 500, Boosters 0, Progress 0
// and Level 3. An empty object gives a balance of zeros, while a non-object gives no balance at
// all.
std::optional<UserBalanceData> ChangeNetworkResponseCommand::ReadBalance(UserBalanceType type,
                                                                         const boost::json::value& raw) {
    if (!raw.is_object()) return std::nullopt;
    const auto& side = raw.get_object();
    const auto number = [&](const char* key) -> std::int32_t {
        const auto* value = side.if_contains(key);
        if (!value) return 0;
        // Caught per number, so one unreadable value does not cost the side its other numbers.
        try {
            return ConvertUtil::ToInt32(*value);
        } catch (const std::exception& error) {
            Log::Warn(fmt::format("The balance's \"{0}\" does not read as a number, so it counts as 0: {1}",
                                  key, error.what()));
            return 0;
        }
    };
    UserBalanceData balance;
    balance.BalanceType = type;
    balance.Credits = number(RawDataKey::credits);
    balance.Boosters = number(RawDataKey::boosters);
    balance.Progress = number("progress");
    balance.Level = number(RawDataKey::level);
    return balance;
}

void ChangeNetworkResponseCommand::OnResponse(const boost::json::object& body,
                                              const Engine::Http::HttpResponse&) {
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    // Set before the branches below, so the flag is also updated when the popup opens or no
    // identity follows.
    if (const auto* connected = body.if_contains(RawDataKey::connected); connected && player) {
        player->SetSocialNetworkConnected(ConvertUtil::ToBoolean(*connected));
    }

    const auto* choice = body.if_contains(RawDataKey::choose_balance);
    if (choice && choice->is_object()) {
        const auto& sides = choice->get_object();
        const auto* guest = sides.if_contains(RawDataKey::guest);
        const auto* social = sides.if_contains(RawDataKey::social);
        // Only the presence of both sides is tested. A side that is present but not an object
        // still opens the popup, with an absent balance in its state.
        if (guest && social) {
            const auto& popup = Project::UI::PopupConfig::MergeAccounts();
            if (auto states = GetProxy<Engine::UI::UIStateProxy>()) {
                Engine::UI::ComponentStates merge;
                merge[UserBalanceState::Guest] = ReadBalance(UserBalanceType::Guest, *guest);
                merge[UserBalanceState::Social] = ReadBalance(UserBalanceType::Social, *social);
                // The states are stored under the popup's address before the notice is sent, so
                // they are in place when it opens.
                states->SetComponentStates(&popup, merge);
            }
            // The cast gives the payload the base pointer type instead of the concrete config's.
            SendNotice(Engine::UI::UINoticeKey::ShowPopup,
                       static_cast<const Engine::UI::PopupConfigBase*>(&popup));
            // Leaving here keeps any "userAuthData" in the same reply from being applied before
            // the choice.
            return;
        }
    }

    const auto* authData = FindUserAuthData(body);
    if (!authData) return;
    ApplyUserAuthData(*this, *authData);
    // Overrides a false "connected" from the same reply: an applied identity counts as connected.
    if (player) player->SetSocialNetworkConnected(true);
    SendNotice(Engine::Setup::SetupApiConfig::Player().RequestNoticeKey());
}

}  // namespace Project::Setup
