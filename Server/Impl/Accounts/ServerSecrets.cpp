/*
 * Derives a set of named secrets from one number, lets a JSON file replace some of them, and
 * supplies the SHA-256 and HMAC helpers this rests on. One table ties each JSON key to the member
 * it fills. The derivation and the file reader both walk it, so a key's name is also the label its
 * default is derived from. Session keys are then made from the resulting session secret, whether
 * derived or overridden.
 */
#include "Server/Impl/Accounts/ServerSecrets.h"

#include "Platform/Codec/Codec.h"
#include "Platform/Storage/FileSystem.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <boost/json.hpp>

#include <array>
#include <stdexcept>

namespace Server::Accounts {
namespace {

struct SecretKey {
    const char* name;
    std::string ServerSecrets::*member;
};

// Changing a name here changes the derived value for every seed as well as the key the file must
// use; the order of rows has no effect.
constexpr SecretKey kKeys[] = {
    {"PRIVATE_KEY", &ServerSecrets::privateKey},
    {"STATISTIC_SALT", &ServerSecrets::statisticSalt},
    {"LSIG", &ServerSecrets::loadingLogSignature},
    {"APPSFLYER_DEVELOPER_KEY", &ServerSecrets::attributionDeveloperKey},
    {"SESSION_KEY", &ServerSecrets::sessionKey},
    {"STORE_KEY", &ServerSecrets::storeKey},
    {"IL", &ServerSecrets::loadingLogId},
};

}  // namespace

ServerSecrets::ServerSecrets(ServerState& state) : ServerSecrets(Load(state.seed, state.secretsFile)) {}

ServerSecrets ServerSecrets::FromSeed(std::uint64_t seed) {
    const std::string root = "heathmoor-server seed " + std::to_string(seed);
    ServerSecrets secrets;
    for (const auto& key : kKeys) secrets.*key.member = HmacSha256Hex(root, key.name).substr(0, 32);
    // Runs after the loop, which has already put 32 hex digits here; 12 of them stay, giving 15
    // characters with the prefix.
    secrets.loadingLogId = "il-" + secrets.loadingLogId.substr(0, 12);
    return secrets;
}

ServerSecrets ServerSecrets::Load(std::uint64_t seed, const std::filesystem::path& file) {
    ServerSecrets secrets = FromSeed(seed);
    if (file.empty()) return secrets;
    // Always throws, so the code after each check may dereference the text, the object and the
    // found key.
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error("the secrets file " + file.string() + " " + why);
    };
    const auto text = Platform::Storage::ReadFile(file);
    if (!text) fail("cannot be read: " + text.Message());
    boost::system::error_code ec;
    const auto value = boost::json::parse(*text, ec);
    if (ec || !value.is_object()) fail("is not a JSON object");
    for (const auto& [name, member] : value.as_object()) {
        const SecretKey* key = nullptr;
        for (const auto& k : kKeys)
            if (name == k.name) key = &k;
        if (!key) fail("has the unknown key \"" + std::string(name) + "\"");
        if (!member.is_string() || member.as_string().empty())
            fail("needs a non-empty text for \"" + std::string(name) + "\"");
        secrets.*key->member = std::string(member.as_string());
    }
    return secrets;
}

std::string MakeSessionKey(const ServerSecrets& secrets, std::string_view externalId, std::uint64_t serial) {
    // The "#" keeps the pairs apart: id "a1" with serial 2 gives "a1#2", while "a" with 12 gives
    // "a#12".
    return HmacSha256Hex(secrets.sessionKey, std::string(externalId) + "#" + std::to_string(serial))
        .substr(0, 32);
}

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The buffer fits OpenSSL's largest digest; `length` comes back as 32, and only those bytes
    // become hex.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return Platform::Codec::ToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

std::string HmacSha256Hex(std::string_view key, std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data(), &length))
        throw std::runtime_error("HMAC-SHA-256 failed");
    return Platform::Codec::ToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

bool SameSecret(std::string_view a, std::string_view b) {
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // texts.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Server::Accounts
