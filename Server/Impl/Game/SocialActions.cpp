// The social network's token exchange ("graphproxy" on the general script): a live session, the
// flag "getlat" = "True" and a short-lived token the network issued give a long-lived token that
// names the same user wherever a token is taken.
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Accounts/ServerSecrets.h"
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/SocialTokens.h"

#include <cstdio>

namespace Server::Game {

// Joins "ll-" and four random numbers of 16 hex digits into a 67-character token. The caller gets
// the only plain copy, since the store receives just the two hashes.
std::string SocialTokens::Issue(std::string_view shortToken) {
    std::string token = "ll-";
    for (int i = 0; i < 4; ++i) {
        char part[17];
        // Zero padding keeps the length fixed: 255 becomes "00000000000000ff", which with the
        // closing null fills all 17 bytes.
        std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(_state.random()));
        token += part;
    }
    auto& store = _state.Part<Accounts::AccountStore>();
    store.KeepSocialToken(Accounts::Sha256Hex(token), Accounts::Sha256Hex(shortToken));
    store.Save();
    return token;
}

std::optional<std::string> SocialTokens::ShortTokenHash(std::string_view longToken) const {
    return _state.Part<Accounts::AccountStore>().SocialTokenOf(Accounts::Sha256Hex(longToken));
}

void SocialTokens::KeepProfile(const std::string& guestId, const std::string& socialId, boost::json::object record) {
    // A guest has one pending profile: a later report replaces the earlier one, even under another
    // social id.
    _profiles[guestId] = Pending{socialId, std::move(record)};
}

std::optional<boost::json::object> SocialTokens::TakeProfile(const std::string& guestId, const std::string& socialId) {
    const auto found = _profiles.find(guestId);
    // A mismatched social id leaves the record in place, so a later call with the right id can
    // still take it.
    if (found == _profiles.end() || found->second.socialId != socialId) return std::nullopt;
    // Moved out before the erase, which destroys the map entry.
    auto record = std::move(found->second.record);
    _profiles.erase(found);
    return record;
}

namespace {

ActionReply GraphProxy(const ActionRequest& request, ServerState& state, Accounts::Account&) {
    // The match is exact, so "true" is refused.
    if (request.Required("getlat") != "True") return BadParameter(request, "getlat", "is not \"True\"");
    const std::string& shortToken = request.Required("sat");
    // Checked before Issue, so an unknown token adds nothing to the store.
    if (!state.Part<GameContent>().SocialUser(shortToken))
        return ErrorReply(ErrorCode::kInvalidAccessToken, "The social network does not know this access token",
                          request.action);
    const std::string longToken = state.Part<SocialTokens>().Issue(shortToken);
    // The lifetime is 60 days, sent as 5184000 seconds.
    return SuccessReply({{"access_token", longToken}, {"expires_in", SocialTokens::kLongLivedSeconds}});
}

}  // namespace

void RegisterSocialActions(GameActionRegistry& registry) {
    registry.Add({Script::kGeneral, "graphproxy", {"getlat", "sat"}, RequireSession(&GraphProxy)});
}

}  // namespace Server::Game
