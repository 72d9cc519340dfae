#pragma once
// The game server's accounts: one per external id ("<device id>|gst" for a device's guest,
// "<social id>|fb" for a social network user), each with its raw player record and at most one
// live session. A session key is handed out at login and only its SHA-256 is kept, so neither
// memory dumps nor the state file give a usable key. Besides the accounts the store keeps the
// profiles that clients report of users who have no account here (their friends).
//
// Without a state folder everything lives in memory. With one, the store is read from
// "accounts.json" there when it is made and written back (atomically, mode 0600) by `Save`, which
// the actions call after each change; a file that cannot be read is moved aside, never
// overwritten. Used under the server state's mutex, like every part of it.
#include "Server/Impl/ServerState.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server::Accounts {

inline constexpr const char* kGuestNetwork = "gst";
inline constexpr const char* kSocialNetwork = "fb";

struct Account {
    std::string externalId;
    std::string network;         // kGuestNetwork or kSocialNetwork
    std::string deviceId;        // the device that last logged in to it
    std::string sessionHash;     // SHA-256 of the live session key; empty before the first login
    std::string linkedTo;        // a guest connected to a social account: that account's id
    std::string pendingMerge;    // a guest whose balance choice is awaited: the social account's id
    boost::json::object player;  // the raw player keys, as the account call answers them
    // The last dynamic link's parameters the account call brought ("additional_data"), texts only.
    boost::json::object additionalData;
    // The message centre's record (MessageInbox.h): the messages addressed to the account, the ids
    // it has taken and what it sent today. Kept apart from the player keys the account call answers.
    boost::json::object inbox;

    bool IsGuest() const { return network == kGuestNetwork; }
};

class AccountStore {
public:
    static constexpr const char* kFileName = "accounts.json";

    explicit AccountStore(ServerState& state);

    Account* Find(std::string_view externalId);
    // The account whose live session this key is; nothing for an empty or unknown key.
    Account* FindBySession(std::string_view sessionKey);

    // A new account with the given raw player keys; its identity keys ("idExternal", "network",
    // "uid", "connected", "is_registr") are set here. Raises std::logic_error when the id is taken.
    Account& Create(std::string externalId, std::string network, std::string deviceId,
                    boost::json::object player);
    // Opens a new session on the account and answers its key; the account's earlier key stops
    // working at once.
    std::string StartSession(Account& account);
    // The account whose session was started last from the device (its `deviceId` at that
    // moment); null when none was since the server started.
    Account* SignedInOn(std::string_view deviceId);

    // The long-lived social tokens the server issued, as SHA-256 of the long token -> SHA-256 of
    // the short token it was exchanged for; kept with the accounts, so they outlive a restart.
    void KeepSocialToken(std::string longTokenHash, std::string shortTokenHash);
    std::optional<std::string> SocialTokenOf(std::string_view longTokenHash) const;

    // Profiles of users without an account here, by external id.
    const boost::json::object* Profile(std::string_view externalId) const;
    void SetProfile(const std::string& externalId, boost::json::object profile);

    // Writes the state file when there is a state folder; a failure is logged and the accounts
    // stay in memory.
    void Save();

    std::vector<const Account*> All() const;
    std::filesystem::path FilePath() const;  // empty without a state folder

private:
    void Load();
    boost::json::object ToJson() const;

    ServerState& _state;
    std::map<std::string, Account, std::less<>> _accounts;
    std::map<std::string, std::string, std::less<>> _sessions;  // session hash -> external id
    std::map<std::string, std::string, std::less<>> _lastOnDevice;  // device id -> external id
    std::map<std::string, boost::json::object, std::less<>> _profiles;
    std::map<std::string, std::string, std::less<>> _socialTokens;  // long-token hash -> short-token hash
    std::uint64_t _sessionsIssued = 0;
    std::int64_t _nextUid = 1;
    bool _writable = true;
};

}  // namespace Server::Accounts
