#pragma once
// The game server's secrets: the social network client key ("PRIVATE_KEY"), the statistics salt
// ("STATISTIC_SALT"), the loading log signature ("LSIG"), the attribution developer key
// ("APPSFLYER_DEVELOPER_KEY"), the key session keys are made with ("SESSION_KEY") and the key the
// stand-in store signs its receipts with ("STORE_KEY", which never leaves the server); with them the
// loading log id ("IL"), which is no secret but the server's own. Each is derived from the seed
// unless the secrets file (--secrets FILE) sets it. Secrets go to clients in the settings reply
// only: never to a log line or a state file.
#include "Server/Impl/ServerState.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Server::Accounts {

struct ServerSecrets {
    std::string privateKey;
    std::string statisticSalt;
    std::string loadingLogSignature;
    std::string attributionDeveloperKey;
    std::string sessionKey;
    std::string storeKey;
    std::string loadingLogId;

    ServerSecrets() = default;
    // As a part of the server state: Load(state.seed, state.secretsFile).
    explicit ServerSecrets(ServerState& state);

    // The same seed always gives the same secrets; different seeds give unrelated ones.
    static ServerSecrets FromSeed(std::uint64_t seed);
    // FromSeed, then the members that the file's JSON object names (by the keys above) replaced.
    // An empty path gives FromSeed. Raises std::runtime_error for an unreadable file, a text that
    // is no JSON object, an unknown key, or a value that is no non-empty text.
    static ServerSecrets Load(std::uint64_t seed, const std::filesystem::path& file);
};

// The session key handed out with the `serial`-th login of an account: unguessable without the
// session secret, different for every (account, serial).
std::string MakeSessionKey(const ServerSecrets& secrets, std::string_view externalId, std::uint64_t serial);

// 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);
std::string HmacSha256Hex(std::string_view key, std::string_view bytes);
// Compares in a time that does not depend on where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace Server::Accounts
