// The asset cache: the index collected from the version's folder, saving once per name, reading
// back, and the removal of other versions' folders.
#include "Engine/LocalStorage/StorageTestSupport.h"

#include "Engine/LocalStorage/API/AssetsCacheHelperOf.h"
#include "Engine/LocalStorage/API/CachedAssetsInfoProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/Impl/AssetsCache/AssetsCacheCommands.h"
#include "Engine/LocalStorage/Impl/AssetsCache/CacheableAssetReaders.h"
#include "Engine/LocalStorage/Impl/Model/LocalStorageProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"

#include <boost/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace StorageTesting;
using namespace Engine::LocalStorage;
namespace fs = std::filesystem;

// The asset feature's helper as the cache sees it: cache names from a table, the reader given.
class FakeAssetsHelper : public Quillon::Patterns::Service, public IAssetsCacheHelper {
public:
    // An asset that is loaded locally has no cache name, which keeps it out of the cache. Any
    // other gets a prefix, so "logo" becomes "name-logo".
    std::optional<std::string> GetCacheableFileName(const AssetConfigBase& asset) const override {
        if (asset.LoadLocally) return std::nullopt;
        return "name-" + asset.Name;
    }
    // A local or an empty group gives no list at all instead of an empty one, so a caller cannot
    // take "no names" for "all names found".
    std::optional<std::vector<std::string>> GetCacheableFileNames(
        const AssetGroupConfigBase& group) const override {
        if (group.LoadLocally() || group.Members.empty()) return std::nullopt;
        std::vector<std::string> names;
        for (const auto* member : group.Members) names.push_back(*GetCacheableFileName(*member));
        return names;
    }
    std::optional<std::string> GetCacheDirectoryPath() const override { return directory; }
    std::optional<std::string> GetUri(const AssetConfigBase& asset) const override {
        return "Assets/" + asset.Name;
    }
    // Hands out the same reader for any asset. The pointer is borrowed: the helper keeps the
    // ownership, so it has to outlive the read.
    ICacheableAssetReader* GetCacheReader(const AssetConfigBase&) const override { return reader.get(); }

    std::optional<std::string> directory;
    std::shared_ptr<ICacheableAssetReader> reader = std::make_shared<JsonReader>();
};

// The registry of loaded assets.
class FakeAssets : public Quillon::Patterns::Proxy<int>, public IAssetsProxy {
public:
    std::vector<AssetConfigBase*> GetList() const override {
        std::vector<AssetConfigBase*> list;
        for (const auto& [asset, loaded] : held) list.push_back(asset);
        return list;
    }
    bool TryRemoveAsset(AssetConfigBase* asset) override { return held.erase(asset) != 0; }
    std::any TryGetAsset(const AssetConfigBase* asset) const override {
        // The map is keyed by non-const pointers, so the lookup needs the cast. The asset itself
        // is not changed.
        const auto found = held.find(const_cast<AssetConfigBase*>(asset));
        return found == held.end() ? std::any() : found->second;
    }
    // Takes only an asset whose progress is 100 and that is not held yet. The cache therefore has
    // to set the progress before it adds the asset, or the add is refused.
    bool TryAddAsset(AssetConfigBase* asset, std::any loaded) override {
        if (asset->LoadingProgress != 100 || held.contains(asset)) return false;
        held[asset] = std::move(loaded);
        return true;
    }
    std::map<AssetConfigBase*, std::any> held;
};

// A helper of the asset feature's shape, registered under its own class: no packaged resources,
// no readers.
class StandInAssetsHelper : public Quillon::Patterns::Service {
public:
    // Does not derive from IAssetsCacheHelper and lacks GetUri and GetCacheReader, so the adapter
    // has to supply both answers itself.
    std::optional<std::string> GetCacheableFileName(const AssetConfigBase& asset) const {
        return "md5-" + asset.Name;
    }
    std::optional<std::vector<std::string>> GetCacheableFileNames(const AssetGroupConfigBase&) const {
        return std::nullopt;
    }
    std::optional<std::string> GetCacheDirectoryPath() const { return directory; }
    std::optional<std::string> directory;
};

// Makes one deletion fail on demand: the folder "10" reports a failure and stays on disk, the
// others are really deleted by the base class.
class FailingRemoveCommand : public RemoveOutdatedAssetsCacheCommand {
protected:
    Platform::Storage::FileStatus DeleteFolder(const fs::path& folder) override {
        if (folder.filename() == "10") return Platform::Storage::FileStatus::Failure("folder 10 is busy");
        return RemoveOutdatedAssetsCacheCommand::DeleteFolder(folder);
    }
};

class AssetsCacheTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        facade->RegisterProxy<ILocalStorageProxy>(std::make_shared<LocalStorageProxy>());
        // Has to be in place before SetVersion at the end, because Root() asks the storage for the
        // cache path.
        storage = facade->RetrieveProxy<ILocalStorageProxy>(Quillon::TypeKey::Of<ILocalStorageProxy>());
        facade->RegisterProxy<ICachedAssetsInfoProxy>(std::make_shared<CachedAssetsInfoProxy>());
        index = facade->RetrieveProxy<ICachedAssetsInfoProxy>(Quillon::TypeKey::Of<ICachedAssetsInfoProxy>());
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::VersionSettingsProxy>(), versions);
        facade->RegisterProxy<IAssetsCacheHelper>(helper);
        facade->RegisterProxy<IAssetsProxy>(assets);
        facade->BindCommand<CollectAssetsCacheInfoCommand>(LocalStorageNoticeKey::CollectAssetsCacheInfo);
        facade->BindCommand<TryGetAssetFromCacheCommand>(LocalStorageNoticeKey::TryGetAssetFromCache);
        facade->BindCommand<SaveAssetToCacheCommand>(LocalStorageNoticeKey::SaveAssetToCache);
        facade->BindCommand<RemoveOutdatedAssetsCacheCommand>(
            LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
        SetVersion("12");
    }
    // Changes the version setting and the helper's directory together, so that both point at the
    // same folder: "12" gives the folder 12 under the root. Without a version the directory is the
    // root itself.
    void SetVersion(std::optional<std::string> version) {
        versions->SetSrc(version);
        helper->directory = (Root() / version.value_or("")).string();
    }
    fs::path Root() const { return storage->AssetsCachePath(); }
    // Returned as a set, so the tests do not depend on the order in which the index lists its
    // names.
    std::set<std::string> Names() const {
        const auto names = index->GetFileNames();
        return {names.begin(), names.end()};
    }
    // Lists files and folders of one level. The check for existence is needed because the iterator
    // throws on a missing folder, while the tests want an empty set for it.
    std::set<std::string> Entries(const fs::path& folder) const {
        std::set<std::string> names;
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                names.insert(entry.path().filename().string());
        return names;
    }
    // The notice carries the address of the asset, which has to stay alive until SendNotice
    // returns. A temporary passed to this method does.
    void Save(const AssetConfigBase& asset, std::optional<std::string> bytes) {
        facade->SendNotice(LocalStorageNoticeKey::SaveAssetToCache,
                           SaveAssetToCacheNotice{&asset, std::move(bytes)});
    }
    // The answer comes back in the notice: it is shared with the command, which fills in Asset
    // before SendNotice returns. An empty value means that no asset was found. With needToSave
    // false the asset is returned without joining the loaded ones.
    std::any TryGet(AssetConfigBase& asset, bool needToSave = true) {
        auto notice = std::make_shared<TryGetAssetFromCacheNotice>(&asset, needToSave);
        facade->SendNotice(LocalStorageNoticeKey::TryGetAssetFromCache, notice);
        return notice->Asset;
    }
    static AssetConfigBase Asset(std::string name) {
        AssetConfigBase asset;
        asset.Name = std::move(name);
        return asset;
    }

    std::shared_ptr<ILocalStorageProxy> storage;
    std::shared_ptr<ICachedAssetsInfoProxy> index;
    std::shared_ptr<Engine::Settings::VersionSettingsProxy> versions =
        std::make_shared<Engine::Settings::VersionSettingsProxy>();
    std::shared_ptr<FakeAssetsHelper> helper = std::make_shared<FakeAssetsHelper>();
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
};

// Only the direct files of folder 12 count: "ccc" lies one level deeper and "old" belongs to
// another version.
TEST_F(AssetsCacheTest, CollectingIndexesTheFilesOfTheVersionFolderOnly) {
    WriteText(Root() / "12" / "aaa", "1");
    WriteText(Root() / "12" / "bbb", "2");
    WriteText(Root() / "12" / "sub" / "ccc", "3");
    WriteText(Root() / "11" / "old", "4");
    facade->SendNotice(LocalStorageNoticeKey::CollectAssetsCacheInfo);
    EXPECT_EQ(Names(), (std::set<std::string>{"aaa", "bbb"}));
}

// Nothing has been written yet, so the folder of version 12 does not exist. That is an ordinary
// state and not an error, hence the check that the log did not grow.
TEST_F(AssetsCacheTest, CollectingFromAMissingFolderLeavesTheIndexEmptyWithoutALine) {
    const auto before = LogLines().size();
    facade->SendNotice(LocalStorageNoticeKey::CollectAssetsCacheInfo);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(LogLines().size(), before);
}

TEST_F(AssetsCacheTest, CollectingRefusesWhatCannotNameTheFolder) {
    struct Case {
        std::function<void()> arrange;
        const char* line;
    };
    // The cases build on each other, since no step is undone. Removing the helper has to come
    // last, because it cannot be asked for a directory afterwards.
    const Case cases[] = {
        {[&] { SetVersion("../12"); }, "is not a valid folder name"},
        {[&] { helper->directory.reset(); }, "Cannot get the path of the directory of cached assets"},
        {[&] { facade->RemoveProxy(Quillon::TypeKey::Of<IAssetsCacheHelper>()); },
         "The AssetsHelperService is not available to collect cached assets info"},
    };
    // A collection that fell back to the root folder would pick up this file, and the index would
    // no longer be empty.
    WriteText(Root() / "aaa", "at the root");
    for (const auto& c : cases) {
        c.arrange();
        facade->SendNotice(LocalStorageNoticeKey::CollectAssetsCacheInfo);
        EXPECT_TRUE(Logged(c.line)) << c.line;
        EXPECT_TRUE(Names().empty()) << c.line;
    }
}

// The bytes hold a zero in the middle, so the length of 10 is given explicitly: without it the
// string would end after the fourth byte. Reading all ten back shows that the cache writes raw
// bytes, not text.
TEST_F(AssetsCacheTest, AnAssetIsWrittenOncePerNameAndIndexed) {
    const auto logo = Asset("logo");
    Save(logo, std::string("\x89PNG\0bytes", 10));
    const auto file = Root() / "12" / "name-logo";
    EXPECT_EQ(ReadText(file), std::string("\x89PNG\0bytes", 10));
    EXPECT_TRUE(index->Contains("name-logo"));
    // Asks by asset instead of by name: the index gets the name from the helper first.
    EXPECT_TRUE(index->Contains(logo));

    // The file is deleted behind the back of the index. The second save then writes nothing, which
    // shows that the index decides and not the disk.
    fs::remove(file);
    Save(logo, std::string("again"));  // the index holds the name: taken to be there
    EXPECT_FALSE(fs::exists(file));
}

// Takes the obstacles one after another with the same asset. Each save must log its own line and
// leave the index as well as the disk untouched.
TEST_F(AssetsCacheTest, NothingIsCachedWithoutBytesVersionSettingsOrAWritableFolder) {
    const auto logo = Asset("logo");
    // An empty string and a missing value both count as no bytes, so the same line is expected
    // twice.
    Save(logo, std::string());
    Save(logo, std::nullopt);
    const auto errors = ErrorLines();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const auto& line) {
                                return line.find(R"(No bytes to write an asset with name "logo")") !=
                                       std::string::npos;
                            }),
              2);

    // This version would lead out of the cache root into its parent folder, so the save has to end
    // with an error line.
    SetVersion("..");
    Save(logo, std::string("x"));
    EXPECT_TRUE(Logged(R"(Cannot write an asset with name "logo" to the cache)"));

    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Settings::VersionSettingsProxy>());
    Save(logo, std::string("x"));
    EXPECT_TRUE(Logged(R"(The VersionSettingsProxy is not available to cache an asset with name "logo")"));
    EXPECT_TRUE(Names().empty());
    // The root stays completely empty, so a failed save does not leave a version folder behind
    // either.
    EXPECT_TRUE(Entries(Root()).empty());
}

// Walks through the sources in turn: first nothing is found, then the cached file is read, then
// the loaded asset is returned.
TEST_F(AssetsCacheTest, TryGetAnswersTheLoadedTheCachedOrNoAsset) {
    auto config = Asset("config");
    EXPECT_FALSE(TryGet(config).has_value());  // not cached, not packaged

    Save(config, std::string(R"({"b":1,"a":[true]})"));
    const auto cached = TryGet(config);
    ASSERT_TRUE(cached.has_value());
    // The cast names the exact type the JSON reader stores and throws on any other, so it checks
    // the type as well.
    const auto json = std::any_cast<std::shared_ptr<const boost::json::value>>(cached);
    // "b" was written before "a" and still comes first, so the document keeps its order and is not
    // sorted by key.
    EXPECT_EQ(json->as_object().begin()->key(), "b");
    EXPECT_EQ(config.LoadingProgress, 100);
    EXPECT_EQ(assets->held.size(), 1u);  // joined the loaded assets

    // The registry refuses an asset it already holds. Had this call read the file again and tried
    // to add the result, the log would show the line checked below.
    EXPECT_TRUE(TryGet(config).has_value());  // now answered from the loaded assets
    EXPECT_FALSE(Logged("has already been added"));

    auto other = Asset("other");
    Save(other, std::string(R"([1])"));
    // Without saving, the asset is handed over, but its progress stays at 0 and the registry still
    // holds just the first one.
    EXPECT_TRUE(TryGet(other, false).has_value());
    EXPECT_EQ(other.LoadingProgress, 0);
    EXPECT_EQ(assets->held.size(), 1u);
}

// Saving does not look at the content, so the broken text gets into the cache. It is noticed on
// reading, where the outcome is a log line and an empty answer, not an exception.
TEST_F(AssetsCacheTest, ADamagedCachedFileGivesNoAsset) {
    auto config = Asset("config");
    Save(config, std::string("{not json"));
    EXPECT_FALSE(TryGet(config).has_value());
    EXPECT_TRUE(Logged("is not a JSON document"));
}

// "12a" goes although it begins with the current version, so a matching start is not enough to be
// kept. "loose" stays because the removal deals with folders only.
TEST_F(AssetsCacheTest, OnlyTheCurrentVersionFolderSurvivesTheRemoval) {
    for (const char* folder : {"11", "12", "12a", "x(12", "old)"}) WriteText(Root() / folder / "f", "1");
    WriteText(Root() / "loose", "root file");
    facade->SendNotice(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
    // "x(12" is known by "12"; "old)" is known by no name: both kept, as the cache always did.
    EXPECT_EQ(Entries(Root()), (std::set<std::string>{"12", "x(12", "old)", "loose"}));

    // Without a version no folder is the current one, so "12" and "x(12" go as well. "old)" stays
    // again, as it has no name that could be compared.
    SetVersion(std::nullopt);
    facade->SendNotice(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
    EXPECT_EQ(Entries(Root()), (std::set<std::string>{"old)", "loose"}));
}

TEST_F(AssetsCacheTest, AFolderThatCannotBeDeletedIsLoggedAndTheRemovalGoesOn) {
    // The original command has to be unbound first. If both were bound, it would delete folder 10
    // for real and the failure would prove nothing.
    facade->UnbindCommand(LocalStorageNoticeKey::RemoveOutdatedAssetsCache,
                          Quillon::TypeKey::Of<RemoveOutdatedAssetsCacheCommand>());
    facade->BindCommand<FailingRemoveCommand>(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
    for (const char* folder : {"10", "11", "12"}) WriteText(Root() / folder / "f", "1");
    EXPECT_NO_THROW(facade->SendNotice(LocalStorageNoticeKey::RemoveOutdatedAssetsCache));
    // Folder 11 is gone although 10 failed, so one failure does not end the loop over the folders.
    EXPECT_EQ(Entries(Root()), (std::set<std::string>{"10", "12"}));
    EXPECT_TRUE(Logged("Cannot delete the outdated folder of cached assets: folder 10 is busy"));
}

// Without the settings nothing tells a current folder from an outdated one, so the removal deletes
// nothing, not even folder 11.
TEST_F(AssetsCacheTest, TheRemovalNeedsTheVersionSettings) {
    WriteText(Root() / "11" / "f", "1");
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Settings::VersionSettingsProxy>());
    facade->SendNotice(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
    EXPECT_TRUE(Logged("The VersionSettingsProxy is not available to get a valid version of assets"));
    EXPECT_EQ(Entries(Root()), (std::set<std::string>{"11"}));
}

// A name can be added once and removed once, and the repeated call answers false. A group counts
// as cached only when the names of all its members are in the index.
TEST_F(AssetsCacheTest, TheIndexAnswersForAssetsAndGroups) {
    auto a = Asset("a");
    auto b = Asset("b");
    AssetGroupConfigBase group{"g", {&a, &b}};
    EXPECT_TRUE(index->TrySaveFileName("name-a"));
    EXPECT_FALSE(index->TrySaveFileName("name-a"));
    EXPECT_FALSE(index->ContainsAll(group));
    index->TrySaveFileName("name-b");
    EXPECT_TRUE(index->ContainsAll(group));
    // An empty group has no names that could be missing, yet the answer is false, because the
    // helper gives no list for it.
    EXPECT_FALSE(index->ContainsAll(AssetGroupConfigBase{"empty", {}}));

    // Has the same name as the cached asset "a", but a local asset gets no cache name, so the
    // index cannot find it.
    auto local = Asset("a");
    local.LoadLocally = true;
    EXPECT_FALSE(index->Contains(local));
    EXPECT_TRUE(index->TryRemoveFileName("name-a"));
    EXPECT_FALSE(index->TryRemoveFileName("name-a"));

    // "name-b" is still in the index here. The answer is false because without the helper an asset
    // cannot be turned into its cache name.
    facade->RemoveProxy(Quillon::TypeKey::Of<IAssetsCacheHelper>());
    EXPECT_FALSE(index->Contains(b));
    EXPECT_FALSE(index->ContainsAll(group));
}

TEST_F(AssetsCacheTest, TheAssetFeatureServesTheCacheThroughTheHelperAdapter) {
    // The fixture's helper has to go first, so that the adapter can take its place under the
    // interface.
    facade->RemoveProxy(Quillon::TypeKey::Of<IAssetsCacheHelper>());
    auto standIn = std::make_shared<StandInAssetsHelper>();
    // Set by hand, because SetVersion only updates the directory of the fixture's own helper.
    standIn->directory = (Root() / "12").string();
    facade->RegisterProxy(Quillon::TypeKey::Of<StandInAssetsHelper>(), standIn);
    facade->RegisterProxy<IAssetsCacheHelper>(std::make_shared<AssetsCacheHelperOf<StandInAssetsHelper>>());

    auto logo = Asset("logo");
    Save(logo, std::string("png"));
    EXPECT_EQ(ReadText(Root() / "12" / "md5-logo"), "png");
    // The file was written a line earlier, so it is the missing reader and not a missing file that
    // leaves the answer empty.
    EXPECT_FALSE(TryGet(logo).has_value());  // no reader for its kind

    // Placed in the folder without a save, so the index can know it only by collecting through the
    // adapter's directory.
    WriteText(Root() / "12" / "md5-other", "1");
    facade->SendNotice(LocalStorageNoticeKey::CollectAssetsCacheInfo);
    EXPECT_EQ(Names(), (std::set<std::string>{"md5-logo", "md5-other"}));

    // The adapter itself stays registered, but what it passes calls on to is gone. The save has to
    // notice this and log the same kind of line as for a helper that was never there.
    facade->RemoveProxy(Quillon::TypeKey::Of<StandInAssetsHelper>());  // the asset feature is gone
    Save(Asset("late"), std::string("x"));
    EXPECT_TRUE(Logged("The AssetsHelperService is not available to cache an asset"));
}

}  // namespace
