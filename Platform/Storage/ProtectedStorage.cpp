/*
 * Keeps named secrets in memory and mirrors them to one encrypted file. Get, Set and Delete take
 * the mutex and call LoadOnce, which reads the key and decrypts the store on first use. A change
 * is made on a copy of the table; Write serializes, encrypts and saves that copy, and only after
 * success is it swapped in, so a failed write leaves memory as it was. The private methods take no
 * lock themselves and rely on their caller holding it. The fake keeps the same contract with a
 * plain map and a log of calls.
 */
#include "Platform/Storage/ProtectedStorage.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Folders.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace Platform::Storage {
namespace fs = std::filesystem;
namespace {

// These five bytes open every store file and are also fed to the cipher as authenticated data.
// Changing them makes existing stores unreadable.
constexpr std::string_view kMagic = "HMPS\x01";
// The key length AES-256 demands; LoadOnce treats a key file of any other length as damaged.
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// Wipes a buffer that held a key or plain secrets before its memory is given back.
struct Wiped {
    std::string bytes;
    Wiped() = default;
    explicit Wiped(std::string value) : bytes(std::move(value)) {}
    // Moving is what lets Decrypt return one inside an optional. With copying deleted, the
    // contents cannot be duplicated by accident.
    Wiped(Wiped&& other) noexcept : bytes(std::move(other.bytes)) {}
    Wiped(const Wiped&) = delete;
    Wiped& operator=(const Wiped&) = delete;
    ~Wiped() {
        // A plain memset on memory that is about to be freed may be optimized away;
        // OPENSSL_cleanse is not.
        if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
    }
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Views and const strings pick this overload; a non-const std::string picks the writable one
// below.
const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// magic | nonce | ciphertext | tag, or unset when the library fails.
std::optional<std::string> Encrypt(std::string_view key, std::string_view plain) {
    std::string out(kMagic);
    std::string nonce(kNonceSize, '\0');
    // The same key serves every write, and GCM loses both its secrecy and its authentication when
    // a nonce repeats under one key. So without fresh random bytes nothing is encrypted.
    if (RAND_bytes(Bytes(nonce), static_cast<int>(nonce.size())) != 1) return std::nullopt;
    out += nonce;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    // The order matters: choose the cipher, set the nonce length, then give key and nonce. The
    // last call has a null output, which makes OpenSSL take the magic as additional authenticated
    // data instead of encrypting it.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &length, Bytes(kMagic), static_cast<int>(kMagic.size())) != 1)
        return std::nullopt;
    const size_t start = out.size();
    // GCM ciphertext is as long as the plain text, so 20 plain bytes give 5 + 12 + 20 + 16 = 53
    // bytes. The pointer below is taken after the resize because the resize may move the buffer.
    out.resize(start + plain.size() + kTagSize);
    auto* cipher = reinterpret_cast<unsigned char*>(out.data()) + start;
    if (EVP_EncryptUpdate(ctx.get(), cipher, &length, Bytes(plain), static_cast<int>(plain.size())) != 1)
        return std::nullopt;
    int finalLength = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + length, &finalLength) != 1) return std::nullopt;
    const size_t cipherSize = static_cast<size_t>(length + finalLength);
    // The tag exists only once the encryption is finished, and it goes directly behind the
    // ciphertext, where Decrypt looks for it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipher + cipherSize) != 1)
        return std::nullopt;
    out.resize(start + cipherSize + kTagSize);
    return out;
}

// The plain text, or unset when the file is no store or fails authentication.
std::optional<Wiped> Decrypt(std::string_view key, std::string_view file) {
    // The smallest store is 5 + 12 + 16 = 33 bytes, one with no ciphertext. This check also keeps
    // the size subtractions below from wrapping around.
    if (file.size() < kMagic.size() + kNonceSize + kTagSize || !file.starts_with(kMagic)) return std::nullopt;
    const auto nonce = file.substr(kMagic.size(), kNonceSize);
    // What lies between nonce and tag: for a file of 53 bytes, 53 - 5 - 12 - 16 = 20 bytes.
    const auto cipher =
        file.substr(kMagic.size() + kNonceSize, file.size() - kMagic.size() - kNonceSize - kTagSize);
    // Copied because the control call that sets the tag takes a non-const pointer.
    std::string tag(file.substr(file.size() - kTagSize));
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    // Mirrors the setup in Encrypt; the same magic must be fed as authenticated data or the tag
    // will not match.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &length, Bytes(kMagic), static_cast<int>(kMagic.size())) != 1)
        return std::nullopt;
    // Plain text lands here before the tag has been checked, so the buffer is a Wiped: each early
    // return below cleans it.
    Wiped plain(std::string(cipher.size() + kTagSize, '\0'));
    if (EVP_DecryptUpdate(ctx.get(), Bytes(plain.bytes), &length, Bytes(cipher),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Bytes(tag)) != 1)
        return std::nullopt;
    int finalLength = 0;
    // The tag is compared here. A wrong key or a changed byte in nonce, ciphertext or tag fails
    // this call, and the unverified text is dropped.
    if (EVP_DecryptFinal_ex(ctx.get(), Bytes(plain.bytes) + length, &finalLength) != 1) return std::nullopt;
    plain.bytes.resize(static_cast<size_t>(length + finalLength));
    return std::optional<Wiped>(std::move(plain));
}

// Appends the size as four bytes, lowest first: 300 (0x012C) becomes 2C 01 00 00.
void PutLength(std::string& out, size_t size) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((size >> (8 * i)) & 0xff);
}

// Takes one length-prefixed text off the front of the view. False means that fewer bytes remain
// than the prefix needs or announces; the view may then already stand past the prefix, so the
// caller must give up.
bool TakeText(std::string_view& in, std::string& text) {
    if (in.size() < 4) return false;
    size_t size = 0;
    // The cast to unsigned char keeps bytes above 0x7F from being sign-extended over the higher
    // bits. 2C 01 00 00 gives 0x2C + 0x0100 = 300.
    for (int i = 0; i < 4; ++i) size |= static_cast<size_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    if (in.size() < size) return false;
    text.assign(in.substr(0, size));
    in.remove_prefix(size);
    return true;
}

// A secret "a" with the value "xy" takes 4 + 1 + 4 + 2 = 11 bytes. An empty table gives an empty
// text, which Deserialize accepts as no secrets.
std::string Serialize(const std::map<std::string, std::string, std::less<>>& secrets) {
    std::string out;
    for (const auto& [name, value] : secrets) {
        PutLength(out, name.size());
        out += name;
        PutLength(out, value.size());
        out += value;
    }
    return out;
}

// On malformed input the entries read so far stay in the table, so the caller passes a scratch
// one. If a name occurs twice, the later value wins.
bool Deserialize(std::string_view in, std::map<std::string, std::string, std::less<>>& secrets) {
    while (!in.empty()) {
        std::string name, value;
        if (!TakeText(in, name) || !TakeText(in, value)) return false;
        secrets.insert_or_assign(std::move(name), std::move(value));
    }
    return true;
}

// The folder of a store file, made when missing and then readable by the user alone.
FileStatus PrepareFolder(const fs::path& file) {
    const auto folder = file.parent_path();
    // A path without a folder part needs none, and a folder that already exists keeps its
    // permissions.
    if (folder.empty() || IsFolder(folder)) return {};
    if (auto status = CreateFolders(folder); !status) return status;
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return {};
}

}  // namespace

// ---- EncryptedFileProtectedStorage -----------------------------------------------------------

EncryptedFileProtectedStorage::EncryptedFileProtectedStorage()
    : EncryptedFileProtectedStorage(Folders::Data() / kDefaultFolderName / kStoreFileName,
                                    Folders::Data() / kDefaultFolderName / kKeyFileName) {}

// Only stores the paths; the disk is first touched by the first Get, Set or Delete.
EncryptedFileProtectedStorage::EncryptedFileProtectedStorage(fs::path storeFile, fs::path keyFile)
    : _storeFile(std::move(storeFile)), _keyFile(std::move(keyFile)) {}

// The key and the secret values live in ordinary strings, which do not clear their memory, so they
// are wiped by hand.
EncryptedFileProtectedStorage::~EncryptedFileProtectedStorage() {
    if (!_key.empty()) OPENSSL_cleanse(_key.data(), _key.size());
    for (auto& [name, value] : _secrets)
        if (!value.empty()) OPENSSL_cleanse(value.data(), value.size());
}

// Copies rather than moves, so the original stays in place until an atomic write replaces it.
// Callers abandon their write when this returns false.
bool EncryptedFileProtectedStorage::KeepDamaged(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    const auto status = CopyFile(file, aside, {kOwnerOnly});
    if (!status)
        Console::Warning("Cannot keep the damaged protected storage file aside: " + status.Message());
    return status.Ok();
}

// Leaves the secrets empty on every failure. The flag is set before any reading, so a failed load
// is not tried again by this object.
void EncryptedFileProtectedStorage::LoadOnce() {
    if (_loaded) return;
    _loaded = true;
    const std::string storeName = QuoteForMessage(_storeFile.string());

    // Three bad cases differ: a missing key file is silent, an unreadable one blocks later writes,
    // and one of the wrong length leaves the key empty so that EnsureKey can make a new one.
    if (Exists(_keyFile)) {
        auto bytes = ReadFile(_keyFile);
        if (!bytes) {
            // Never replaced while it may still be good: writes are refused (see EnsureKey).
            _keyUnreadable = true;
            Console::Warning("Cannot read the protected storage key: " + bytes.Message());
        } else {
            Wiped key(std::move(bytes).Value());
            if (key.bytes.size() == kKeySize)
                _key.swap(key.bytes);
            else
                Console::Warning("The protected storage key " + QuoteForMessage(_keyFile.string()) +
                                 " is damaged");
        }
    }
    if (!Exists(_storeFile)) return;

    // Besides warning, this sets the flag that makes the next Write copy the store aside first.
    auto damaged = [&](const std::string& reason) {
        _storeDamaged = true;
        Console::Warning("The protected storage " + storeName + " cannot be read (" + reason +
                         "); starting with no secrets");
    };
    if (_key.empty()) return damaged("its key is missing or damaged");
    auto file = ReadFile(_storeFile);
    if (!file) return damaged(file.Message());
    const auto plain = Decrypt(_key, *file);
    if (!plain) return damaged("it is damaged or was written under another key");
    // Filled apart from the member, so a store that breaks off halfway leaves no partial set
    // behind.
    Table secrets;
    if (!Deserialize(plain->bytes, secrets)) return damaged("its content is malformed");
    _secrets = std::move(secrets);
}

// Returns at once when a key is in memory; otherwise it creates one on disk and then adopts it.
bool EncryptedFileProtectedStorage::EnsureKey() {
    if (!_key.empty()) return true;
    if (_keyUnreadable) {
        Console::Warning("The protected storage key cannot be read; secrets are not written");
        return false;
    }
    if (auto status = PrepareFolder(_keyFile); !status) {
        Console::Warning("Cannot create the protected storage key: " + status.Message());
        return false;
    }
    // A key file present at this point was not adopted by LoadOnce, for instance because of its
    // length. It is copied aside before being replaced, and without that copy no new key is made.
    if (IsFile(_keyFile) && !KeepDamaged(_keyFile)) return false;
    Wiped key(std::string(kKeySize, '\0'));
    if (RAND_bytes(Bytes(key.bytes), static_cast<int>(kKeySize)) != 1) {
        Console::Warning("Cannot create the protected storage key: no random bytes");
        return false;
    }
    // The file is written before the key is adopted. A store encrypted under a key that never
    // reached the disk could not be opened by the next run.
    if (auto status = WriteFileAtomic(_keyFile, key.bytes, {kOwnerOnly}); !status) {
        Console::Warning("Cannot create the protected storage key: " + status.Message());
        return false;
    }
    _key.swap(key.bytes);
    return true;
}

// Writes the whole table, not a difference. It does not touch the member table; Set and Delete
// swap theirs in after a true result.
bool EncryptedFileProtectedStorage::Write(const Table& secrets) {
    if (!EnsureKey()) return false;
    if (auto status = PrepareFolder(_storeFile); !status) {
        Console::Warning("Cannot write the protected storage: " + status.Message());
        return false;
    }
    const Wiped plain(Serialize(secrets));
    const auto sealed = Encrypt(_key, plain.bytes);
    if (!sealed) {
        Console::Warning("Cannot write the protected storage: the encryption failed");
        return false;
    }
    // Done last before the replacement, so a failed encryption causes no copy. The flag is cleared
    // only after a successful write, so a failed one repeats this step next time.
    if (_storeDamaged && IsFile(_storeFile) && !KeepDamaged(_storeFile)) return false;
    if (auto status = WriteFileAtomic(_storeFile, *sealed, {kOwnerOnly}); !status) {
        Console::Warning("Cannot write the protected storage: " + status.Message());
        return false;
    }
    _storeDamaged = false;
    return true;
}

std::optional<std::string> EncryptedFileProtectedStorage::Get(std::string_view name) {
    std::lock_guard lock(_mutex);
    LoadOnce();
    const auto it = _secrets.find(name);
    if (it == _secrets.end()) return std::nullopt;
    return it->second;
}

bool EncryptedFileProtectedStorage::Set(std::string_view name, std::string_view secret) {
    std::lock_guard lock(_mutex);
    LoadOnce();
    // An unchanged value counts as stored and causes no write.
    if (const auto it = _secrets.find(name); it != _secrets.end() && it->second == secret) return true;
    Table next = _secrets;
    next.insert_or_assign(std::string(name), std::string(secret));
    if (!Write(next)) return false;
    _secrets.swap(next);
    return true;
}

bool EncryptedFileProtectedStorage::Delete(std::string_view name) {
    std::lock_guard lock(_mutex);
    LoadOnce();
    // Nothing to remove, so neither key nor store is written.
    if (_secrets.find(name) == _secrets.end()) return true;
    Table next = _secrets;
    next.erase(next.find(name));
    if (!Write(next)) return false;
    _secrets.swap(next);
    return true;
}

// ---- FakeProtectedStorage ------------------------------------------------------------------

std::optional<std::string> FakeProtectedStorage::Get(std::string_view name) {
    std::lock_guard lock(_mutex);
    // Calls are recorded before the outcome is known, so failed ones appear in the log too.
    _calls.push_back({"Get", std::string(name), std::nullopt});
    const auto it = _secrets.find(name);
    if (it == _secrets.end()) return std::nullopt;
    return it->second;
}

bool FakeProtectedStorage::Set(std::string_view name, std::string_view secret) {
    std::lock_guard lock(_mutex);
    _calls.push_back({"Set", std::string(name), std::string(secret)});
    if (_failWrites) return false;
    _secrets.insert_or_assign(std::string(name), std::string(secret));
    return true;
}

bool FakeProtectedStorage::Delete(std::string_view name) {
    std::lock_guard lock(_mutex);
    _calls.push_back({"Delete", std::string(name), std::nullopt});
    const auto it = _secrets.find(name);
    // An absent name succeeds even while writes are told to fail, as in the file storage, where
    // this case writes nothing.
    if (it == _secrets.end()) return true;
    if (_failWrites) return false;
    _secrets.erase(it);
    return true;
}

// Takes effect even while writes are told to fail.
void FakeProtectedStorage::Preset(std::string_view name, std::string_view secret) {
    std::lock_guard lock(_mutex);
    _secrets.insert_or_assign(std::string(name), std::string(secret));
}

std::map<std::string, std::string, std::less<>> FakeProtectedStorage::Secrets() const {
    std::lock_guard lock(_mutex);
    return _secrets;
}

std::vector<FakeProtectedStorage::Call> FakeProtectedStorage::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

void FakeProtectedStorage::ClearCalls() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

void FakeProtectedStorage::SetFailWrites(bool fail) {
    std::lock_guard lock(_mutex);
    _failWrites = fail;
}

}  // namespace Platform::Storage
