/*
 * Sends the requests for the return bonus and the hot deal bonus and handles their replies.
 * Replies that are accepted end in a player refresh, which brings the player's state up to date. A
 * return reply of "false" is ambiguous, so it sets a flag on ProjectPromoApiService, and
 * PromoReturnConfirmCommand settles the matter when the refreshed player data arrives. The return
 * promotion is reported as completed either straight from the reply or from that later
 * confirmation.
 */
#include "Project/Promo/API/PromoAwardCommands.h"

#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Promo/API/PromoApiConfig.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Promo/API/PromoConfig.h"
#include "Project/Promo/Impl/Model/ProjectPromoApiService.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <boost/json/object.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

namespace Project::Promo {

namespace {

using Engine::Utils::Log;

// "true" or "false" in any letter case; none for any other text.
std::optional<bool> ReadBoolean(const std::string& text) {
    std::string lower(text);
    // tolower is undefined for negative values, so each character goes through unsigned char
    // first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace

void PromoReturnRequestCommand::Execute() {
    if (auto service = FindProxy<ProjectPromoApiService>()) service->PromoReturn();
}

void CollectHotDealAwardRequestCommand::Execute() {
    if (auto service = FindProxy<ProjectPromoApiService>()) service->CollectHotDealAward();
}

// Acts only while a doubtful return reply is pending and the incoming player data carries the
// return flag. Data without that key leaves the question open for a later refresh.
void PromoReturnConfirmCommand::Execute(const std::shared_ptr<const boost::json::object>& raw) {
    auto service = FindProxy<ProjectPromoApiService>();
    if (!service || !service->ReturnAwardUnconfirmed() || !raw ||
        !raw->contains(Engine::Http::RawDataKey::needShowReturnPromo))
        return;
    // Cleared before the outcome is known, so one doubtful reply is settled once, whichever way it
    // goes.
    service->SetReturnAwardUnconfirmed(false);
    const auto game = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    // Reads the flag from the player proxy, not from the raw data, so the player's own parse must
    // have run already. A flag that is still set means the award was not taken.
    if (!game || game->GetNeedShowReturnPromo()) {
        Log::Error(std::string("Can't take a reward for the CollectReturnPromoAward"),
                   "PromoReturnConfirmCommand.cpp", "Execute");
        return;
    }
    SendNotice(Engine::Promo::PromoApiConfig::PromoCompleted().RequestNoticeKey(),
               std::string(ProjectPromoName::Return));
}

void CollectHotDealAwardResponseCommand::Execute(const Engine::Http::HttpResponsePtr& response) {
    // A reported error is only a warning and stops here; the player is not refreshed.
    if (response && response->Error.HasError()) {
        Log::Warn(response->Error.ToString(), "CollectHotDealAwardResponseCommand.cpp", "Execute");
        return;
    }
    if (!response || response->ResponseText.empty()) {
        Log::Error(std::string("Response is null"), "CollectHotDealAwardResponseCommand.cpp", "Execute");
        return;
    }
    // Tests whether the text could be read, not what it says: "TRUE" and "false" both go on to the
    // refresh, while "1" stops here.
    if (!ReadBoolean(response->ResponseText)) {
        Log::Error("The hot deal bonus reply \"{0}\" is neither true nor false, so nothing changes",
                   response->ResponseText, "CollectHotDealAwardResponseCommand.cpp", "Execute");
        return;
    }
    // "false" too: it is what a retry answers after the server granted the first try.
    SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
}

void PromoReturnResponseCommand::Execute(const Engine::Http::HttpResponsePtr& response) {
    static constexpr const char* kRefused = "Can't take a reward for the CollectReturnPromoAward";
    if (response && response->Error.HasError()) {
        Log::Warn(response->Error.ToString(), "PromoReturnResponseCommand.cpp", "Execute");
        return;
    }
    // A reply that never arrived whole says nothing about the bonus: it must not count as granted.
    if (!response || response->IsNetworkError || response->StatusCode != 200) {
        Log::Error(std::string(kRefused), "PromoReturnResponseCommand.cpp", "Execute");
        return;
    }
    if (response->ResponseText == "false") {
        const auto game = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
        auto service = FindProxy<ProjectPromoApiService>();
        // The player still showing the return promotion is what makes "false" doubtful. If the
        // flag is already down, or the service is missing, the reply is logged as a refusal.
        if (game && game->GetNeedShowReturnPromo() && service) {
            Log::Info(
                "The return award answered \"false\" while the player still holds it; the refreshed player "
                "tells whether it was taken");
            // Must come before the UpdatePlayer notice below, since the confirm command ignores
            // the refreshed player unless this is set.
            service->SetReturnAwardUnconfirmed(true);
        } else {
            Log::Error(std::string(kRefused), "PromoReturnResponseCommand.cpp", "Execute");
        }
        SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
        return;
    }
    // The completion goes out before the refresh is asked for.
    SendNotice(Engine::Promo::PromoApiConfig::PromoCompleted().RequestNoticeKey(), std::string(ProjectPromoName::Return));
    SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
}

}  // namespace Project::Promo
