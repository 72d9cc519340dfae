// The setup calls of the client's start-up: its settings and catalogues, the guest login of the
// device and the player's account.
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/PromoCatalogue.h"

#include "Platform/Codec/Codec.h"

#include <boost/json.hpp>

#include <cctype>
#include <iostream>

namespace Server::Game {
namespace {

using Accounts::Account;
using Accounts::AccountStore;

// The language the client plays in, kept when it reads as a language code.
void RememberLanguage(const ActionRequest& request, Account& account) {
    const std::string& language = request.Required("lang");
    if (language.empty() || language.size() > 8) return;
    for (const char c : language)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return;
    account.player["lang"] = language;
}

ActionReply GetGameData(const ActionRequest& request, ServerState& state) {
    const auto& content = state.Part<GameContent>();
    auto gameData = content.GameData();
    gameData["promos"] = state.Part<PromoCatalogue>().Served();
    return SuccessReply({{"gameConfig", content.GameConfig(request)},
                         {"gameData", gameData},
                         {"mobileSettings", content.MobileSettings()}});
}

// The device's guest account, made on its first login; every login opens a new session. A guest
// connected to a social account ("changeNetwork", until "disconnect") logs in as that account.
ActionReply LoadUserAuthData(const ActionRequest& request, ServerState& state) {
    const std::string& deviceId = request.Required("gid");
    if (!IsDeviceId(deviceId)) return BadParameter(request, "gid", "is not a device id");
    const std::string guestId = GuestId(deviceId);
    if (request.Required("eid") != guestId)
        return BadParameter(request, "eid", "is not the guest id of the device");

    auto& store = state.Part<AccountStore>();
    Account* account = store.Find(guestId);
    if (account && !account->linkedTo.empty()) {
        if (Account* social = store.Find(account->linkedTo)) {
            social->deviceId = deviceId;
            RememberLanguage(request, *social);
            const std::string sessionKey = store.StartSession(*social);
            store.Save();
            return SuccessReply({{"idExternal", social->externalId},
                                 {"authKey", sessionKey},
                                 {"connected", 1},
                                 {"network", social->network}});
        }
    }
    if (account) {
        account->player["is_registr"] = 0;
    } else {
        account = &store.Create(guestId, Accounts::kGuestNetwork, deviceId,
                                state.Part<GameContent>().NewGuestPlayer(guestId));
    }
    account->deviceId = deviceId;
    RememberLanguage(request, *account);
    const std::string sessionKey = store.StartSession(*account);
    store.Save();
    return SuccessReply({{"idExternal", guestId},
                         {"authKey", sessionKey},
                         {"connected", 0},
                         {"network", Accounts::kGuestNetwork}});
}

constexpr std::size_t kMaxAdditionalData = 4096;

// The dynamic link's parameters the client forwards: Base64 of a JSON object of texts, at most
// 4 KB decoded. Anything else is logged and dropped; the account is answered as usual either way
// (the call may be the start-up's own account load, which is not retried).
void RememberAdditionalData(const ActionRequest& request, Account& account) {
    const std::string& encoded = request.Required("additional_data");
    if (encoded.empty()) return;
    const auto drop = [&](const std::string& why) {
        std::cerr << "heathmoor-server: getUserData of " << account.externalId
                  << ": \"additional_data\" is dropped: " << why << std::endl;
    };
    if (encoded.size() > (kMaxAdditionalData + 2) / 3 * 4 + 4) return drop("it is longer than 4 KB");
    std::string decoded;
    try {
        decoded = Platform::Codec::Base64Decode(encoded);
    } catch (const std::exception&) {
        return drop("it is not Base64");
    }
    if (decoded.size() > kMaxAdditionalData) return drop("it is longer than 4 KB");
    boost::system::error_code ec;
    const boost::json::value parsed = boost::json::parse(decoded, ec);
    if (ec || !parsed.is_object()) return drop("it is not a JSON object");
    for (const auto& [key, value] : parsed.as_object())
        if (!value.is_string()) return drop("its member \"" + std::string(key) + "\" is not a text");
    account.additionalData = parsed.as_object();
}

// The account of the session, which must be the one the client names. A social account also
// needs its own social token in "external_data": the session key alone comes from a device id
// (a guest connected to it logs in as it), and device ids are no secret.
ActionReply GetUserData(const ActionRequest& request, ServerState& state, Account& account) {
    if (request.Required("eid") != account.externalId) return InvalidSession(request);
    if (!account.IsGuest() && !TokenNamesAccount(state, request.Required("external_data"), account.externalId))
        return ErrorReply(ErrorCode::kInvalidAccessToken, "The access token is not one of this account's user",
                          request.action);
    RememberLanguage(request, account);
    RememberAdditionalData(request, account);
    account.player["lastVisit"] = std::to_string(state.Part<GameContent>().UnixNow());
    state.Part<AccountStore>().Save();
    return SuccessReply({{"account", OwnView(account)}});
}

}  // namespace

void RegisterStartupActions(GameActionRegistry& registry) {
    registry.Add({Script::kSetup, "getGameData", {"gdv", "tv"}, &GetGameData});
    registry.Add({Script::kSetup, "loadUserAuthData", {"eid", "gid"}, &LoadUserAuthData});
    registry.Add({Script::kSetup,
                  "getUserData",
                  {"eid", "ak", "gid", "external_data", "additional_data"},
                  RequireSession(&GetUserData)});
}

}  // namespace Server::Game
