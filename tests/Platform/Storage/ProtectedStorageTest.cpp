/*
 * Exercises the encrypted secret store on real files, and the fake that stands in for it
 * elsewhere. The fixture gives paths under a temporary data folder. Tests write through one
 * storage object, inspect or damage the bytes on disk, then read through a second object, so that
 * the answer comes from the files and not from memory. Store and key files belong together: losing
 * or changing either makes the secrets unreadable, which must show up as a missing value plus a
 * warning.
 */
#include "Platform/Storage/ProtectedStorage.h"

#include "Platform/Storage/StorageTestSupport.h"

#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace Platform::Storage;
using StorageTest::ReadRaw;
using StorageTest::Warnings;
using StorageTest::WriteRaw;

// Read and write for the owner and nothing for group or others, 0600 in octal. The test compares
// for equality, so one extra bit fails it.
constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
// Searched for in the raw store file and in warning texts, so it must be long and distinctive
// enough not to turn up there by chance.
const std::string kSecret = "s3cr3t-private-key-value";

class ProtectedStorageTest : public StorageTest::StorageFixture {
protected:
    fs::path Folder() const { return Data() / "ProtectedStorage"; }
    fs::path Store() const { return Folder() / "secrets.bin"; }
    fs::path Key() const { return Folder() / "secrets.key"; }

    // Passes on an empty list too, so a caller that expects a warning has to check for one
    // separately.
    void ExpectNoSecretInWarnings() const {
        for (const auto& line : Warnings()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    }
};

TEST_F(ProtectedStorageTest, SecretsSurviveARestartEncryptedInOwnerOnlyFiles) {
    // The explicit length of 3 keeps the leading zero byte. Built from the literal alone, the
    // string would end at that zero and be empty.
    const std::string binary("\0\x01\xff", 3);
    {
        // The scope destroys the writing object before the second half runs, so the later reads
        // depend on what reached the disk.
        EncryptedFileProtectedStorage storage;
        EXPECT_EQ(storage.Get("PrivateKey"), std::nullopt);
        EXPECT_FALSE(fs::exists(Folder())) << "nothing is created before the first write";
        ASSERT_TRUE(storage.Set("PrivateKey", kSecret));
        ASSERT_TRUE(storage.Set("StatisticSalt", ""));
        ASSERT_TRUE(storage.Set("Binary", binary));
        EXPECT_EQ(storage.Get("PrivateKey"), kSecret);
    }
    EXPECT_EQ(fs::status(Store()).permissions() & fs::perms::mask, kOwnerOnly);
    EXPECT_EQ(fs::status(Key()).permissions() & fs::perms::mask, kOwnerOnly);
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::mask, fs::perms::owner_all);
    // The key file holds the 32 raw key bytes and nothing else, neither header nor text encoding.
    EXPECT_EQ(fs::file_size(Key()), 32u);
    EXPECT_EQ(ReadRaw(Store()).find(kSecret), std::string::npos);
    // The names of secrets are hidden as well as their values.
    EXPECT_EQ(ReadRaw(Store()).find("PrivateKey"), std::string::npos);

    EncryptedFileProtectedStorage storage;
    EXPECT_EQ(storage.Get("PrivateKey"), kSecret);
    EXPECT_EQ(storage.Get("StatisticSalt"), "");
    EXPECT_EQ(storage.Get("Binary"), binary);
    EXPECT_TRUE(storage.Delete("StatisticSalt"));
    // Deleting a name that was never stored counts as success, as the wanted state already holds.
    EXPECT_TRUE(storage.Delete("Never"));
    // A new object has to load the file, which proves that the deletion was written and not only
    // applied in memory.
    EXPECT_EQ(EncryptedFileProtectedStorage().Get("StatisticSalt"), std::nullopt);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ProtectedStorageTest, EveryWriteUsesAFreshNonce) {
    EncryptedFileProtectedStorage storage;
    ASSERT_TRUE(storage.Set("a", "1"));
    const auto first = ReadRaw(Store());
    ASSERT_TRUE(storage.Set("a", "2"));
    // Goes back to the first value so that both snapshots hold the same plain content. Any
    // difference between them then comes from the encryption, not from the data.
    ASSERT_TRUE(storage.Set("a", "1"));
    const auto again = ReadRaw(Store());
    EXPECT_EQ(first.size(), again.size());
    // The nonce is the 12 bytes from offset 5, right behind the 5 leading bytes. A change to the
    // file layout must be followed here and in the byte offsets of the damage cases.
    EXPECT_NE(first.substr(5, 12), again.substr(5, 12));
    EXPECT_NE(first, again);
}

TEST_F(ProtectedStorageTest, DamagedStoreGivesNoSecretsAWarningAndRecovers) {
    // Each case gets a valid store and key and spoils one of them. The 20 bytes kept by the
    // truncated case reach past the 17 bytes of header and nonce, so that cut falls in the
    // encrypted part.
    const std::pair<const char*, std::function<void(const fs::path& store, const fs::path& key)>> cases[] = {
        {"empty store", [](auto& store, auto&) { WriteRaw(store, ""); }},
        {"truncated store", [](auto& store, auto&) { WriteRaw(store, ReadRaw(store).substr(0, 20)); }},
        {"flipped cipher byte",
         [](auto& store, auto&) {
             auto bytes = ReadRaw(store);
             // The encrypted bytes start at 5 + 12 = 17, so index 18 is the second of them.
             bytes[18] ^= 1;
             WriteRaw(store, bytes);
         }},
        {"flipped tag byte",
         [](auto& store, auto&) {
             auto bytes = ReadRaw(store);
             // The tag ends the file, so flipping the top bit of the last byte changes the tag
             // alone.
             bytes.back() ^= static_cast<char>(0x80);
             WriteRaw(store, bytes);
         }},
        {"wrong magic",
         [](auto& store, auto&) {
             auto bytes = ReadRaw(store);
             bytes[0] = 'X';
             WriteRaw(store, bytes);
         }},
        {"key missing", [](auto&, auto& key) { fs::remove(key); }},
        {"key too short", [](auto&, auto& key) { WriteRaw(key, "short"); }},
        {"another key", [](auto&, auto& key) { WriteRaw(key, std::string(32, 'k')); }},
        {"store is a folder",
         [](auto& store, auto&) {
             fs::remove(store);
             fs::create_directories(store / "x");
         }},
    };
    for (const auto& [label, damage] : cases) {
        SCOPED_TRACE(label);
        // Starts each case with neither files nor key. A .damaged copy left by the case before
        // would otherwise satisfy the last check of this one.
        fs::remove_all(Folder());
        ASSERT_TRUE(EncryptedFileProtectedStorage().Set("PrivateKey", kSecret));
        damage(Store(), Key());
        // Drops what was recorded during the setup, so the warnings checked below come from
        // loading the damaged files.
        Platform::Console::ClearRecorded();

        EncryptedFileProtectedStorage storage;
        EXPECT_EQ(storage.Get("PrivateKey"), std::nullopt);
        EXPECT_FALSE(Warnings().empty());
        ExpectNoSecretInWarnings();
        if (fs::is_directory(Store())) continue;  // a folder is not replaced by a file

        // Writing after the failed load must leave a store and key that match again, which the
        // reopened object confirms. The old secret stays lost.
        ASSERT_TRUE(storage.Set("LoadingLogSignature", "new"));
        EncryptedFileProtectedStorage reopened;
        EXPECT_EQ(reopened.Get("LoadingLogSignature"), "new");
        EXPECT_EQ(reopened.Get("PrivateKey"), std::nullopt);
        // The += operator appends to the file name without a separator, giving secrets.bin.damaged
        // beside the new store.
        EXPECT_TRUE(fs::exists(fs::path(Store()) += ".damaged"));
    }
}

TEST_F(ProtectedStorageTest, FailedWriteKeepsWhatWasStored) {
    const auto store = Data() / "elsewhere" / "store.bin";
    EncryptedFileProtectedStorage storage(store, Data() / "keys" / "store.key");
    ASSERT_TRUE(storage.Set("PrivateKey", "old"));
    fs::remove(store);
    // A folder that is not empty now sits at the store's path, so a file can neither be opened for
    // writing there nor be renamed over it.
    fs::create_directories(store / "blocked");
    EXPECT_FALSE(storage.Set("PrivateKey", "new"));
    EXPECT_FALSE(storage.Delete("PrivateKey"));
    // The store file is gone by now, so "old" can only come from memory: a failed write must not
    // leave the new value or the deletion behind there.
    EXPECT_EQ(storage.Get("PrivateKey"), "old");
    EXPECT_FALSE(Warnings().empty());
}

TEST_F(ProtectedStorageTest, FakeRecordsCallsAndCanFailWrites) {
    FakeProtectedStorage storage;
    storage.Preset("StatisticSalt", "salt");
    EXPECT_EQ(storage.Get("StatisticSalt"), "salt");
    EXPECT_TRUE(storage.Set("PrivateKey", "pk"));
    storage.SetFailWrites(true);
    EXPECT_FALSE(storage.Set("PrivateKey", "other"));
    EXPECT_FALSE(storage.Delete("StatisticSalt"));
    // Refused writes leave the secrets as they were but still appear in the call list below.
    // Preset fills a value without being recorded as a call.
    EXPECT_EQ(storage.Secrets(), (std::map<std::string, std::string, std::less<>>{
                                     {"PrivateKey", "pk"}, {"StatisticSalt", "salt"}}));
    EXPECT_EQ(storage.Calls(),
              (std::vector<FakeProtectedStorage::Call>{{"Get", "StatisticSalt", std::nullopt},
                                                       {"Set", "PrivateKey", "pk"},
                                                       {"Set", "PrivateKey", "other"},
                                                       {"Delete", "StatisticSalt", std::nullopt}}));
}

}  // namespace
