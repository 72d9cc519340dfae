#pragma once
// Protected storage for secrets that arrive from the servers (keys, salts, signatures): named
// secret texts that never lie on the disk in the clear.
//
// EncryptedFileProtectedStorage keeps every secret in one file readable only by the user (0600),
// encrypted with AES-256-GCM under a random 32-byte key held in a separate 0600 file, created on
// the first write; each write encrypts the whole set again under a fresh random 12-byte nonce and
// replaces the file atomically. A missing store is an empty one; a damaged store, or one whose key
// is missing or wrong, gives empty secrets and a console warning (never a secret's value), and is
// kept beside as "<file>.damaged" before the next write replaces it.
//
// Store file: "HMPS" 0x01 | nonce (12) | ciphertext | tag (16); the header is authenticated too.
// Plain text: per secret, u32 name length, name, u32 value length, value (little-endian).
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Storage {

class IProtectedStorage {
public:
    virtual ~IProtectedStorage() = default;
    // The secret stored under `name`, unset when there is none.
    virtual std::optional<std::string> Get(std::string_view name) = 0;
    // Stores and writes at once; false (with a console warning) when the write failed, and then
    // the storage holds what it held before.
    [[nodiscard]] virtual bool Set(std::string_view name, std::string_view secret) = 0;
    // Removes the secret; true when nothing is left under the name on the disk.
    [[nodiscard]] virtual bool Delete(std::string_view name) = 0;
};

class EncryptedFileProtectedStorage final : public IProtectedStorage {
public:
    static constexpr std::string_view kDefaultFolderName = "ProtectedStorage";
    static constexpr std::string_view kStoreFileName = "secrets.bin";
    static constexpr std::string_view kKeyFileName = "secrets.key";

    // The two files in Folders::Data() / "ProtectedStorage" (made 0700 when created).
    EncryptedFileProtectedStorage();
    EncryptedFileProtectedStorage(std::filesystem::path storeFile, std::filesystem::path keyFile);
    ~EncryptedFileProtectedStorage() override;

    std::optional<std::string> Get(std::string_view name) override;
    bool Set(std::string_view name, std::string_view secret) override;
    bool Delete(std::string_view name) override;

    const std::filesystem::path& StoreFile() const { return _storeFile; }
    const std::filesystem::path& KeyFile() const { return _keyFile; }

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    void LoadOnce();
    [[nodiscard]] bool Write(const Table& secrets);
    bool EnsureKey();
    bool KeepDamaged(const std::filesystem::path& file);

    std::mutex _mutex;
    std::filesystem::path _storeFile, _keyFile;
    bool _loaded = false;
    bool _storeDamaged = false;   // a store that could not be read is kept aside before a write
    bool _keyUnreadable = false;  // a key file that exists but cannot be read is never replaced
    std::string _key;             // empty until loaded or created
    Table _secrets;
};

// Test stand-in: secrets in memory, a record of every call, and writes that can be told to fail.
class FakeProtectedStorage final : public IProtectedStorage {
public:
    struct Call {
        std::string operation;  // "Get", "Set" or "Delete"
        std::string name;
        std::optional<std::string> secret;  // the value given to Set
        bool operator==(const Call&) const = default;
    };

    std::optional<std::string> Get(std::string_view name) override;
    bool Set(std::string_view name, std::string_view secret) override;
    bool Delete(std::string_view name) override;

    // Puts a secret in place without recording a call (what an earlier run left behind).
    void Preset(std::string_view name, std::string_view secret);
    std::map<std::string, std::string, std::less<>> Secrets() const;
    std::vector<Call> Calls() const;
    void ClearCalls();
    void SetFailWrites(bool fail);

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string, std::less<>> _secrets;
    std::vector<Call> _calls;
    bool _failWrites = false;
};

}  // namespace Platform::Storage
