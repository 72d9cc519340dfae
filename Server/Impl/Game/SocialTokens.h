#pragma once
// What the game server keeps of the social network:
// - the long-lived tokens "graphproxy" issued, each only as the SHA-256 of the token, mapped to
//   the SHA-256 of the short token it was exchanged for (so a long-lived token names the same
//   social user, and no token is kept in the clear); kept in the account store, so with a state
//   folder they outlive a restart as the sessions do;
// - in memory only, the social profile a guest's session reported before its "changeNetwork" ("me" under the
//   social id the profile reply gave the player), applied only to the account that call
//   connects, once the access token has named that user.
#include "Server/Impl/ServerState.h"

#include <boost/json/object.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Server::Game {

class SocialTokens {
public:
    static constexpr std::int64_t kLongLivedSeconds = 60LL * 24 * 60 * 60;

    explicit SocialTokens(ServerState& state) : _state(state) {}

    // A new long-lived token for the short one.
    std::string Issue(std::string_view shortToken);
    // SHA-256 (hex) of the short token a long-lived token stands for; nothing for another text.
    std::optional<std::string> ShortTokenHash(std::string_view longToken) const;

    void KeepProfile(const std::string& guestId, const std::string& socialId, boost::json::object record);
    // The record the guest's session kept for this social id (taken: it is kept no longer).
    std::optional<boost::json::object> TakeProfile(const std::string& guestId, const std::string& socialId);

private:
    ServerState& _state;
    struct Pending {
        std::string socialId;
        boost::json::object record;
    };
    std::map<std::string, Pending, std::less<>> _profiles;  // guest id -> its reported profile
};

}  // namespace Server::Game
