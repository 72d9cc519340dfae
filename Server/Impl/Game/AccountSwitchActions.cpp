// Switching a device's player between its guest account and a social network account: connect
// ("changeNetwork", which may ask which balance to keep), the choice ("setActiveBalance") and the
// way back to the guest ("disconnect").
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/SocialTokens.h"
#include "Server/Impl/Game/MessageInbox.h"

namespace Server::Game {
namespace {

using Accounts::Account;
using Accounts::AccountStore;

// What moves to the social account when the player keeps the guest's balance.
constexpr const char* kBalanceKeys[] = {"credits",  "coins", "level",      "rating",
                                        "powerUps", "rank",  "bingoCount", "stars"};

bool HasProgress(const Account& account) {
    const auto number = [&](const char* key) {
        const auto* value = account.player.if_contains(key);
        return value ? IntOf(*value) : 0;
    };
    return number("level") > 1 || number("rating") > 0;
}

boost::json::object Balance(ServerState& state, const Account& account) {
    const auto number = [&](const char* key) {
        const auto* value = account.player.if_contains(key);
        return value ? IntOf(*value) : 0;
    };
    std::int64_t boosters = 0;
    if (const auto* powerUps = account.player.if_contains("powerUps"); powerUps && powerUps->is_object())
        for (const auto& [code, booster] : powerUps->as_object())
            if (booster.is_object() && booster.as_object().contains("amount"))
                boosters += IntOf(booster.at("amount"));
    return {{"credits", number("credits")},
            {"boosters", boosters},
            {"progress", LevelProgressPercent(state.Part<GameContent>().GameData(), number("level"), number("rating"))},
            {"level", number("level")}};
}

boost::json::object AuthData(const Account& account, const std::string& sessionKey, bool withConnected) {
    boost::json::object data{
        {"idExternal", account.externalId}, {"authKey", sessionKey}, {"network", account.network}};
    if (withConnected) data["connected"] = account.IsGuest() ? 0 : 1;
    return data;
}

// The guest is now played as the social account, from this device. The profile the guest's
// session reported for that social id (before this call) goes to it now, and only to it.
std::string Connect(ServerState& state, Account& guest, Account& social) {
    auto& store = state.Part<AccountStore>();
    if (auto record = state.Part<SocialTokens>().TakeProfile(guest.externalId, social.externalId))
        ApplyReportedProfile(*record, social.player);
    guest.linkedTo = social.externalId;
    guest.pendingMerge.clear();
    social.deviceId = guest.deviceId;
    return store.StartSession(social);
}

// The social account of a network user: as the network knows it, with its earlier progress when
// it had played before; made from the guest's progress when it is new.
Account& SocialAccount(ServerState& state, const boost::json::object& user, const std::string& externalId,
                       const Account& guest) {
    if (Account* known = state.Part<AccountStore>().Find(externalId)) return *known;
    return CreateSocialAccount(state, user, externalId, guest.player, guest.deviceId);
}

// The session names the guest; "eid" is the guest's id, or the social id the client's profile
// reply already gave the player, which must then be the token's user.
ActionReply ChangeNetwork(const ActionRequest& request, ServerState& state, Account& guest) {
    const std::string& eid = request.Required("eid");
    const bool ownId = eid == guest.externalId;
    if (!ownId && !eid.ends_with(std::string("|") + Accounts::kSocialNetwork)) return InvalidSession(request);
    if (!guest.IsGuest())
        return ErrorReply(ErrorCode::kNotAGuest, "Only a guest account can be connected", request.action);
    const auto user = state.Part<GameContent>().SocialUser(request.Required("external_data"));
    if (!user || !user->contains("id") || !user->at("id").is_string())
        return ErrorReply(ErrorCode::kInvalidAccessToken,
                          "The social network does not know this access token", request.action);
    const std::string socialId = std::string(user->at("id").as_string()) + "|" + Accounts::kSocialNetwork;
    if (!ownId && eid != socialId) return InvalidSession(request);

    auto& store = state.Part<AccountStore>();
    Account& social = SocialAccount(state, *user, socialId, guest);
    if (guest.linkedTo != social.externalId && HasProgress(guest) && HasProgress(social)) {
        guest.pendingMerge = social.externalId;
        store.Save();
        return SuccessReply({{"choose_balance", {{"guest", Balance(state, guest)}, {"social", Balance(state, social)}}}});
    }
    const std::string sessionKey = Connect(state, guest, social);
    store.Save();
    return SuccessReply({{"connected", 1}, {"userAuthData", AuthData(social, sessionKey, false)}});
}

// The player's choice after "changeNetwork" asked for it: the guest's balance replaces the social
// account's, or the social account's stays; either way the social account is played from now on.
ActionReply SetActiveBalance(const ActionRequest& request, ServerState& state) {
    const std::string& choice = request.Required("activeBalance");
    if (choice != "guest" && choice != "social")
        return BadParameter(request, "activeBalance", "is neither guest nor social");
    auto& store = state.Part<AccountStore>();
    if (!IsDeviceId(request.Required("gid")) || !DeviceSession(store, request.Required("gid")))
        return InvalidSession(request);
    const std::string& eid = request.Required("eid");
    Account* guest = store.Find(eid);
    // As with "changeNetwork", the client may name the social id its profile reply already gave
    // the player: the choice is then the one the device's guest awaits for that account.
    if (guest && !guest->IsGuest() && IsDeviceId(request.Required("gid"))) {
        Account* deviceGuest = store.Find(GuestId(request.Required("gid")));
        guest = deviceGuest && deviceGuest->pendingMerge == eid ? deviceGuest : nullptr;
    }
    Account* social = guest && guest->IsGuest() && guest->deviceId == request.Required("gid") &&
                              DeviceSession(store, request.Required("gid")) == guest
                          ? store.Find(guest->pendingMerge)
                          : nullptr;
    if (!social)
        return ErrorReply(ErrorCode::kNoPendingChoice, "No choice of balance is awaited for this player",
                          request.action);
    if (choice == "guest")
        for (const char* key : kBalanceKeys)
            if (const auto* value = guest->player.if_contains(key)) social->player[key] = *value;
    const std::string sessionKey = Connect(state, *guest, *social);
    store.Save();
    return SuccessReply({{"userAuthData", AuthData(*social, sessionKey, true)}});
}

// Back to the device's guest account.
ActionReply Disconnect(const ActionRequest& request, ServerState& state) {
    const std::string& deviceId = request.Required("gid");
    if (!IsDeviceId(deviceId)) return BadParameter(request, "gid", "is not a device id");
    auto& store = state.Part<AccountStore>();
    // Only a device that plays with a live session goes back: not one that never logged in, nor
    // one whose social account has since been logged in from another device.
    if (!DeviceSession(store, deviceId)) return InvalidSession(request);
    Account* guest = store.Find(GuestId(deviceId));
    guest->pendingMerge.clear();
    guest->linkedTo.clear();
    const std::string sessionKey = store.StartSession(*guest);
    store.Save();
    return SuccessReply({{"userAuthData", AuthData(*guest, sessionKey, true)}});
}

}  // namespace

Account& CreateSocialAccount(ServerState& state, const boost::json::object& user, const std::string& externalId,
                             const boost::json::object& fresh, const std::string& deviceId) {
    const auto* earlier = user.if_contains("player");
    boost::json::object player = earlier ? state.Part<GameContent>().NewPlayer() : fresh;
    if (earlier && earlier->is_object())
        for (const auto& [key, value] : earlier->as_object()) player[key] = value;
    if (const auto* profile = user.if_contains("profile"); profile && profile->is_object())
        for (const auto& [key, value] : profile->as_object()) player[key] = value;
    Account& account =
        state.Part<AccountStore>().Create(externalId, Accounts::kSocialNetwork, deviceId, std::move(player));
    // The test user's messages arrive once, with the new account.
    if (const auto* inbox = user.if_contains("inbox"); inbox && inbox->is_array())
        for (const auto& message : inbox->as_array())
            if (message.is_object())
                DeliverMessage(account, message.as_object(), state.Part<GameContent>().UnixNow());
    return account;
}

void RegisterAccountSwitchActions(GameActionRegistry& registry) {
    registry.Add({Script::kSetup,
                  "changeNetwork",
                  {"eid", "ak", "gid", "external_data"},
                  RequireSession(&ChangeNetwork)});
    registry.Add({Script::kSetup, "disconnect", {"gid"}, &Disconnect});
    registry.Add({Script::kSetup, "setActiveBalance", {"eid", "gid", "activeBalance"}, &SetActiveBalance});
}

}  // namespace Server::Game
