/*
 * Keeps accounts, sessions, profiles and social tokens in memory and mirrors them to one JSON
 * file. The constructor loads the file whole; one that cannot be read is moved aside, and if that
 * fails too, saving is switched off for the run. Sessions are stored by hash: StartSession hands
 * out the key itself, and FindBySession hashes the key it is given to look it up. The methods that
 * change data do not write the file, so the caller has to call Save afterwards.
 */
#include "Server/Impl/Accounts/AccountStore.h"

#include "Platform/Storage/FileSystem.h"
#include "Server/Impl/Accounts/ServerSecrets.h"

#include <iostream>
#include <stdexcept>

namespace Server::Accounts {
namespace {

// Load refuses a file with another number, so raising this sends existing files aside unless Load
// learns to read them.
constexpr std::int64_t kFormat = 1;

// ReadAccount and ToJson both walk the table of these rows, so a new row is read and written at
// once. It also becomes mandatory: a file stored before the row existed no longer loads.
struct TextMember {
    const char* key;
    std::string Account::*member;
};

// The account's own members in the state file, besides its raw player record.
constexpr TextMember kTextMembers[] = {
    {"network", &Account::network},           {"deviceId", &Account::deviceId},
    {"session", &Account::sessionHash},       {"linkedTo", &Account::linkedTo},
    {"pendingMerge", &Account::pendingMerge},
};

void Log(const std::string& line) {
    std::cerr << "heathmoor-server: " << line << std::endl;
}

// The whole file or nothing: a record that does not read leaves the file to a person.
Account ReadAccount(const std::string& externalId, const boost::json::value& value) {
    if (!value.is_object()) throw std::runtime_error("the account " + externalId + " is not an object");
    const auto& record = value.as_object();
    Account account;
    account.externalId = externalId;
    for (const auto& text : kTextMembers) {
        const auto* member = record.if_contains(text.key);
        // The key must be there but its text may be empty, as it is for an account that has no
        // session.
        if (!member || !member->is_string())
            throw std::runtime_error("the account " + externalId + " has no text \"" + text.key + "\"");
        account.*text.member = std::string(member->as_string());
    }
    const auto* player = record.if_contains("player");
    if (!player || !player->is_object())
        throw std::runtime_error("the account " + externalId + " has no player record");
    account.player = player->as_object();
    // This member and the inbox are optional because ToJson leaves them out when they are empty.
    if (const auto* extra = record.if_contains("additionalData"); extra && extra->is_object())
        account.additionalData = extra->as_object();
    if (const auto* inbox = record.if_contains("inbox"); inbox && inbox->is_object())
        account.inbox = inbox->as_object();
    if (account.network != kGuestNetwork && account.network != kSocialNetwork)
        throw std::runtime_error("the account " + externalId + " has the unknown network \"" +
                                 account.network + "\"");
    return account;
}

std::int64_t ReadCount(const boost::json::object& root, const char* key) {
    const auto* value = root.if_contains(key);
    // Boost.JSON parses 3 as int64, 3.0 as double and a positive integer above the int64 range as
    // uint64, so the last two are refused along with negatives.
    if (!value || !value->is_int64() || value->get_int64() < 0)
        throw std::runtime_error("\"" + std::string(key) + "\" is no count");
    return value->get_int64();
}

}  // namespace

AccountStore::AccountStore(ServerState& state) : _state(state) {
    Load();
}

std::filesystem::path AccountStore::FilePath() const {
    // Without a state directory the path is empty, which Load and Save take as the sign to leave
    // the disk alone.
    return _state.stateDir.empty() ? std::filesystem::path() : _state.stateDir / kFileName;
}

void AccountStore::Load() {
    const auto file = FilePath();
    if (file.empty() || !Platform::Storage::IsFile(file)) return;
    try {
        const auto text = Platform::Storage::ReadFile(file);
        if (!text) throw std::runtime_error(text.Message());
        boost::system::error_code ec;
        const auto value = boost::json::parse(*text, ec);
        if (ec || !value.is_object()) throw std::runtime_error("it is not a JSON object");
        const auto& root = value.as_object();
        if (ReadCount(root, "format") != kFormat)
            throw std::runtime_error("its format is not " + std::to_string(kFormat));
        // Everything is collected in locals and moved into the members after the last check, so a
        // fault in the middle of the file leaves the store empty instead of half filled.
        std::map<std::string, Account, std::less<>> accounts;
        std::map<std::string, std::string, std::less<>> sessions;
        std::map<std::string, boost::json::object, std::less<>> profiles;
        const auto* list = root.if_contains("accounts");
        if (!list || !list->is_object()) throw std::runtime_error("it has no \"accounts\" object");
        for (const auto& [id, record] : list->as_object()) {
            auto account = ReadAccount(std::string(id), record);
            // The session index is not in the file; it is rebuilt from the hash each account
            // carries.
            if (!account.sessionHash.empty()) sessions[account.sessionHash] = account.externalId;
            accounts.emplace(account.externalId, std::move(account));
        }
        const auto* known = root.if_contains("profiles");
        if (!known || !known->is_object()) throw std::runtime_error("it has no \"profiles\" object");
        for (const auto& [id, profile] : known->as_object()) {
            if (!profile.is_object())
                throw std::runtime_error("the profile of " + std::string(id) + " is not an object");
            profiles.emplace(std::string(id), profile.as_object());
        }
        // Written since the long-lived tokens outlive a restart; older files have none.
        std::map<std::string, std::string, std::less<>> tokens;
        if (const auto* issuedTokens = root.if_contains("socialTokens")) {
            if (!issuedTokens->is_object()) throw std::runtime_error("its \"socialTokens\" is not an object");
            for (const auto& [longHash, shortHash] : issuedTokens->as_object()) {
                if (!shortHash.is_string()) throw std::runtime_error("a social token is not a text");
                tokens.emplace(std::string(longHash), std::string(shortHash.as_string()));
            }
        }
        const auto issued = ReadCount(root, "sessionsIssued");
        const auto nextUid = ReadCount(root, "nextUid");
        _accounts = std::move(accounts);
        _sessions = std::move(sessions);
        _profiles = std::move(profiles);
        _socialTokens = std::move(tokens);
        // StartSession passes this count to MakeSessionKey, so it goes on from the stored value
        // instead of starting over after a restart.
        _sessionsIssued = static_cast<std::uint64_t>(issued);
        _nextUid = nextUid;
    } catch (const std::exception& e) {
        // Never over an earlier unreadable file: that one may hold accounts too.
        auto aside = file;
        aside += ".unreadable";
        // With .unreadable and .unreadable-2 taken, the loop ends at .unreadable-3. The name is
        // built anew from the file each round because += appends.
        for (int n = 2; Platform::Storage::Exists(aside); ++n) {
            aside = file;
            aside += ".unreadable-" + std::to_string(n);
        }
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            // The unreadable file is still in its place, and the next Save would replace it.
            _writable = false;
            Log("cannot read the accounts in " + file.string() + " (" + e.what() +
                ") nor move the file aside (" + ec.message() +
                "); accounts live in memory only for this run");
        } else {
            Log("cannot read the accounts in " + file.string() + " (" + e.what() + "); the file is kept as " +
                aside.string() + " and the accounts start empty");
        }
    }
}

// std::map keeps its elements in place, so the pointer stays valid when further accounts are
// created.
Account* AccountStore::Find(std::string_view externalId) {
    const auto it = _accounts.find(externalId);
    return it == _accounts.end() ? nullptr : &it->second;
}

Account* AccountStore::FindBySession(std::string_view sessionKey) {
    if (sessionKey.empty()) return nullptr;
    const auto it = _sessions.find(Sha256Hex(sessionKey));
    return it == _sessions.end() ? nullptr : Find(it->second);
}

Account& AccountStore::Create(std::string externalId, std::string network, std::string deviceId,
                              boost::json::object player) {
    // Checked before a uid is taken, so a refused call does not use one up.
    if (_accounts.contains(externalId))
        throw std::logic_error("the account " + externalId + " exists already");
    // Has to be read before network is moved into the account below.
    const bool social = network == kSocialNetwork;
    // These fields replace whatever the given record holds under the same keys. With _nextUid at 7
    // this account gets uid 7 and the next one 8.
    player["idExternal"] = externalId;
    player["network"] = network;
    player["uid"] = _nextUid++;
    player["connected"] = social ? 1 : 0;
    player["is_registr"] = 1;
    // The values follow the order in which Account declares its members, so a member added or
    // moved there has to be matched here.
    Account account{externalId, std::move(network), std::move(deviceId), {}, {}, {}, std::move(player), {}, {}};
    return _accounts.emplace(externalId, std::move(account)).first->second;
}

std::string AccountStore::StartSession(Account& account) {
    // An account has one session at a time: the old hash leaves the index before it is
    // overwritten, after which the earlier key finds nothing.
    if (!account.sessionHash.empty()) _sessions.erase(account.sessionHash);
    const std::string key =
        MakeSessionKey(_state.Part<ServerSecrets>(), account.externalId, ++_sessionsIssued);
    account.sessionHash = Sha256Hex(key);
    _sessions[account.sessionHash] = account.externalId;
    // This map is neither saved nor loaded, so after a restart SignedInOn finds nobody on a device
    // until a session starts there again.
    if (!account.deviceId.empty()) _lastOnDevice[account.deviceId] = account.externalId;
    return key;
}

void AccountStore::KeepSocialToken(std::string longTokenHash, std::string shortTokenHash) {
    _socialTokens[std::move(longTokenHash)] = std::move(shortTokenHash);
}

std::optional<std::string> AccountStore::SocialTokenOf(std::string_view longTokenHash) const {
    const auto found = _socialTokens.find(longTokenHash);
    if (found == _socialTokens.end()) return std::nullopt;
    return found->second;
}

Account* AccountStore::SignedInOn(std::string_view deviceId) {
    const auto it = _lastOnDevice.find(deviceId);
    return it == _lastOnDevice.end() ? nullptr : Find(it->second);
}

// A later SetProfile for the same id overwrites the object behind the returned pointer.
const boost::json::object* AccountStore::Profile(std::string_view externalId) const {
    const auto it = _profiles.find(externalId);
    return it == _profiles.end() ? nullptr : &it->second;
}

void AccountStore::SetProfile(const std::string& externalId, boost::json::object profile) {
    _profiles[externalId] = std::move(profile);
}

boost::json::object AccountStore::ToJson() const {
    boost::json::object accounts;
    for (const auto& [id, account] : _accounts) {
        boost::json::object record;
        for (const auto& text : kTextMembers) record[text.key] = account.*text.member;
        record["player"] = account.player;
        if (!account.additionalData.empty()) record["additionalData"] = account.additionalData;
        if (!account.inbox.empty()) record["inbox"] = account.inbox;
        accounts[id] = std::move(record);
    }
    boost::json::object profiles;
    for (const auto& [id, profile] : _profiles) profiles[id] = profile;
    boost::json::object tokens;
    for (const auto& [longHash, shortHash] : _socialTokens) tokens[longHash] = shortHash;
    // Load requires each of these keys except socialTokens; renaming a required one makes the next
    // start set the existing file aside.
    return {{"format", kFormat},
            {"sessionsIssued", static_cast<std::int64_t>(_sessionsIssued)},
            {"nextUid", _nextUid},
            {"accounts", std::move(accounts)},
            {"profiles", std::move(profiles)},
            {"socialTokens", std::move(tokens)}};
}

void AccountStore::Save() {
    const auto file = FilePath();
    if (file.empty() || !_writable) return;
    Platform::Storage::WriteOptions options;
    // The file holds session hashes and player records, so it is opened to its owner alone.
    options.permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    const auto status =
        Platform::Storage::WriteFileAtomic(file, boost::json::serialize(ToJson()) + "\n", options);
    // A failed write is only logged; memory keeps the changes, and a later Save writes the full
    // state again.
    if (!status) Log("cannot store the accounts: " + status.Message());
}

std::vector<const Account*> AccountStore::All() const {
    std::vector<const Account*> all;
    for (const auto& [id, account] : _accounts) all.push_back(&account);
    return all;
}

}  // namespace Server::Accounts
