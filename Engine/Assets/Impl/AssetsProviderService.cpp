/*
 * Loads assets and asset groups on request and reports progress, completion and failure as
 * notices. What the store holds is answered at once; otherwise Start creates a provider, registers
 * it under a load id and downloads or queues it, and the provider's callbacks lead to OnProgress,
 * OnCache, OnComplete or OnError. Finish retires the provider and passes its slot on. _members
 * leads from an asset to the groups waiting for it, and _groups gathers results until
 * TryCompleteGroup finds each member loaded or failed. Handlers may request again, so entries
 * leave the maps before their notices go out.
 */
#include "Engine/Assets/Impl/AssetsProviderService.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Assets/API/IAssetsHelperService.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/Assets/Impl/AssetDecoders.h"
#include "Engine/Assets/Impl/AssetProviders.h"
#include "Engine/Assets/Impl/NoticeEquality.h"
#include "Engine/LocalStorage/API/AssetsCacheData.h"
#include "Engine/LocalStorage/API/CachedAssetsInfoProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace Engine::Assets {

using Utils::Log;

AssetsProviderService::AssetsProviderService() = default;

AssetsProviderService::AssetsProviderService(AssetProviderFactory factory) : _factory(std::move(factory)) {}

void AssetsProviderService::OnRegister() {
    if (!_factory) {
        // Cache files are read only under the asset cache root; a cache file that does not load
        // is removed with its index entry, so that the download is cached again.
        std::string root;
        // Without local storage the root stays empty, and the transfers then refuse every file
        // URI.
        if (HasProxy<LocalStorage::ILocalStorageProxy>())
            root = GetProxy<LocalStorage::ILocalStorageProxy>()->AssetsCachePath();
        _factory =
            MakeAssetProviderFactory(PlatformAssetTransfers(root), [this](const std::string& cachePath) {
                std::error_code code;
                // A file that is already gone counts as no error, and the index entry, known by
                // its bare file name, is still removed.
                std::filesystem::remove(cachePath, code);
                if (Facade() && HasProxy<LocalStorage::ICachedAssetsInfoProxy>())
                    GetProxy<LocalStorage::ICachedAssetsInfoProxy>()->TryRemoveFileName(
                        std::filesystem::path(cachePath).filename().string());
            });
    }
    // Read once at registration. Start queues only under a limit above 0, so 0 means no limit.
    if (HasProxy<App::ApplicationOptionsProxy>())
        _limit = GetProxy<App::ApplicationOptionsProxy>()->MaxRunningAssetProviders();
}

void AssetsProviderService::OnRemove() {
    // Cancelling may call back into the scheduler; take the loads out first.
    auto providers = std::move(_providers);
    // A moved-from map has an unspecified content, so it is cleared to be certainly empty before
    // Cancel can call back; an outcome reported then finds no load and is ignored.
    _providers.clear();
    for (auto& [asset, load] : providers) {
        if (load.provider) load.provider->Cancel();
        const_cast<AssetConfigBase*>(asset)->SetLoadingProgress(0);  // a cancelled load is idle again
    }
    _waiting.clear();
    _members.clear();
    _groups.clear();
    _pending.clear();
    _retired.clear();
    _failed.clear();
    _running = 0;
    _limit = 0;
}

// Null without a facade or a registered store; callers then go on as if nothing were stored.
std::shared_ptr<IAssetsProxy> AssetsProviderService::Store() const {
    return Facade() && HasProxy<IAssetsProxy>() ? GetProxy<IAssetsProxy>() : nullptr;
}

std::shared_ptr<IAssetsHelperService> AssetsProviderService::Helper() const {
    return Facade() && HasProxy<IAssetsHelperService>() ? GetProxy<IAssetsHelperService>() : nullptr;
}

// ---- notices ----

void AssetsProviderService::SendNoticeOf(const Notice& notice) {
    if (notice.Body().has_value())
        SendNotice(notice.Key(), notice.Body());
    else
        SendNotice(notice.Key());
}

void AssetsProviderService::SendPending(const INamedAssetConfig* config) {
    const auto found = _pending.find(config);
    if (found == _pending.end()) return;
    // Taken out first: a handler may request the same asset again.
    const auto notices = std::move(found->second);
    _pending.erase(found);
    for (const auto& notice : notices) SendNoticeOf(notice);
}

void AssetsProviderService::SendCompleted(AssetConfigBase* asset, const std::any& loaded) {
    SendNotice(asset->CompletedNoticeKey(), AssetResponseNotice{asset, loaded});
}

void AssetsProviderService::SendGroupCompleted(AssetGroupConfigBase* group, std::vector<std::any> objects) {
    SendNotice(group->CompletedNoticeKey(), AssetGroupResponseNotice{group, std::move(objects)});
}

// ---- requests ----

void AssetsProviderService::Request(AssetConfigBase* asset, bool needToSave, bool tryLoadFromCache,
                                    bool useQueue) {
    if (!asset) return;
    DropRetired();
    if (const auto store = Store(); store && store->ContainsAsset(asset)) {
        SendCompleted(asset, store->TryGetAsset(asset));
        return;
    }
    // A running load goes to Start as well, where a saving request can still turn its keep flag
    // on.
    if (asset->LoadingProgress == 0 || _providers.count(asset))
        Start(asset, needToSave, tryLoadFromCache, useQueue);
}

void AssetsProviderService::Request(AssetConfigBase* asset, const Notice& pendingNotice, bool needToSave,
                                    bool tryLoadFromCache, bool useQueue) {
    if (!asset) return;
    DropRetired();
    if (const auto store = Store(); store && store->ContainsAsset(asset)) {
        SendCompleted(asset, store->TryGetAsset(asset));
        SendNoticeOf(pendingNotice);
        return;
    }
    // Stored before Start, since Start may fail within the call, and Fail must find the list to
    // drop it.
    _pending[asset].push_back(pendingNotice);
    if (asset->LoadingProgress == 0 || _providers.count(asset))
        Start(asset, needToSave, tryLoadFromCache, useQueue);
}

void AssetsProviderService::Request(AssetGroupConfigBase* group, bool needToSave, bool tryLoadFromCache,
                                    bool useQueue) {
    if (!group) return;
    DropRetired();
    RequestGroup(group, needToSave, tryLoadFromCache, useQueue);
}

void AssetsProviderService::Request(AssetGroupConfigBase* group, const Notice& pendingNotice, bool needToSave,
                                    bool tryLoadFromCache, bool useQueue) {
    if (!group) return;
    DropRetired();
    // A fully loaded group is answered within RequestGroup, so its notice can follow directly and
    // needs no entry in _pending.
    if (group->LoadingProgress() >= 100) {
        RequestGroup(group, needToSave, tryLoadFromCache, useQueue);
        SendNoticeOf(pendingNotice);
        return;
    }
    _pending[group].push_back(pendingNotice);
    RequestGroup(group, needToSave, tryLoadFromCache, useQueue);
}

void AssetsProviderService::RequestGroup(AssetGroupConfigBase* group, bool needToSave, bool tryLoadFromCache,
                                         bool useQueue) {
    const auto store = Store();
    const auto progress = group->LoadingProgress();
    if (progress >= 100) {
        std::vector<std::any> objects;
        objects.reserve(group->Members.size());
        if (store)
            for (const auto* member : group->Members)
                if (auto object = store->TryGetAsset(member); object.has_value())
                    objects.push_back(std::move(object));
        SendGroupCompleted(group, std::move(objects));
        return;
    }
    if (progress > 0) SendNotice(group->ProgressNoticeKey(), group);
    if (_groups.count(group)) return;
    auto& assembly = _groups[group];
    assembly.keep = needToSave;
    for (auto* member : group->Members) {
        if (store && store->ContainsAsset(member)) {
            _groups[group].loaded[member] = store->TryGetAsset(member);
            SendCompleted(member, store->TryGetAsset(member));
            continue;
        }
        // The member feeds this group whether this request starts it or another load runs.
        auto& groups = _members[member];
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
        if (_providers.count(member) || member->LoadingProgress == 0)
            Start(member, needToSave, tryLoadFromCache, useQueue);
    }
    // Every member may have been stored already (a handler may have removed the group meanwhile).
    if (_groups.count(group)) TryCompleteGroup(group);
}

void AssetsProviderService::Start(AssetConfigBase* asset, bool needToSave, bool tryLoadFromCache,
                                  bool useQueue) {
    // One load serves all requests for an asset. A later request can raise keep but not lower it,
    // so a single saving request is enough to have the result stored.
    if (const auto found = _providers.find(asset); found != _providers.end()) {
        if (needToSave) found->second.keep = true;
        return;
    }
    const auto helper = Helper();
    const auto uri = helper ? helper->GetUri(*asset) : std::nullopt;
    // A recent failure is answered from memory, but only for the same address. If it was recorded
    // while there was no address, and GetUri now gives one, the entry is dropped and a download is
    // tried at once.
    if (const auto failed = _failed.find(asset); failed != _failed.end()) {
        if (failed->second.uri == uri.value_or("") &&
            Platform::Clock::SteadyNow() - failed->second.at < kFailureMemory) {
            Fail(asset, failed->second.message, false);
            return;
        }
        _failed.erase(failed);
    }
    std::shared_ptr<IAssetProvider> provider = asset->Type && _factory ? _factory(*asset->Type) : nullptr;
    const std::uint64_t id = _nextLoadId++;
    if (!provider) {
        // Id 0 tells OnError that there is no registered load to finish; such a failure is not
        // remembered.
        OnError(asset, 0, fmt::format("No provider loads the asset \"{0}\"", asset->Name));
        return;
    }
    AssetProviderCallbacks callbacks;
    // The id lets OnProgress, OnComplete and OnError ignore a late call from an earlier load of
    // the same asset.
    callbacks.Progress = [this, asset, id](int value) { OnProgress(asset, id, value); };
    callbacks.Complete = [this, asset, id](std::any loaded) { OnComplete(asset, id, std::move(loaded)); };
    callbacks.Cache = [this, asset, id](std::string bytes) { OnCache(asset, id, std::move(bytes)); };
    callbacks.Error = [this, asset, id](std::string message) { OnError(asset, id, std::move(message)); };
    const auto cachePath = tryLoadFromCache && helper ? helper->GetCachePath(*asset) : std::nullopt;
    provider->Initialize(uri.value_or(""), cachePath, asset->LoadLocally, std::move(callbacks));
    // Registered before Download, because a progress or outcome callback during that call is
    // accepted only if the entry with its id exists.
    auto& load = _providers[asset];
    load.provider = provider;
    load.id = id;
    load.keep = needToSave;
    // With a limit of 2, two such loads run and a third waits in _waiting, uncounted. Loads with
    // useQueue off start at once and take no slot, so they can exceed the limit.
    if (_limit > 0 && useQueue) {
        if (_running >= _limit) {
            _waiting.push_back(asset);
            return;
        }
        ++_running;
        load.counted = true;
    }
    provider->Download();
}

// ---- provider callbacks ----

bool AssetsProviderService::Finish(AssetConfigBase* asset, std::uint64_t id, bool& keep) {
    // Ends a load once: an unknown or outdated id gives false, so a second outcome changes
    // nothing. The keep flag is read out before the entry is erased.
    const auto found = _providers.find(asset);
    if (found == _providers.end() || found->second.id != id) return false;
    keep = found->second.keep;
    const bool counted = found->second.counted;
    // Finish is reached from the provider's own callback, so the provider is parked here instead
    // of being destroyed while it may still be executing.
    _retired.push_back(std::move(found->second.provider));
    _providers.erase(found);
    if (!counted) return true;
    while (!_waiting.empty()) {
        AssetConfigBase* next = _waiting.front();
        _waiting.pop_front();
        const auto waiting = _providers.find(next);
        if (waiting == _providers.end()) continue;
        // The slot passes to the first waiting provider; the count stays.
        waiting->second.counted = true;
        // Held by a local pointer, as the load may end within Download and its map entry be
        // erased.
        auto provider = waiting->second.provider;
        provider->Download();
        return true;
    }
    // Nobody waits, so the slot is given back. With a limit of 2 and one load waiting, the first
    // finish leaves the count at 2 and the second lowers it to 1.
    if (_running > 0) --_running;
    return true;
}

void AssetsProviderService::OnProgress(AssetConfigBase* asset, std::uint64_t id, int value) {
    const auto found = _providers.find(asset);
    if (found == _providers.end() || found->second.id != id) return;
    asset->SetLoadingProgress(value);
    SendNotice(asset->ProgressNoticeKey(), asset);
    if (const auto groups = _members.find(asset); groups != _members.end()) {
        // A copy, since a handler may change _members while the notices go out.
        const auto copy = groups->second;
        for (auto* group : copy) SendNotice(group->ProgressNoticeKey(), group);
    }
}

void AssetsProviderService::OnComplete(AssetConfigBase* asset, std::uint64_t id, std::any loaded) {
    bool keep = false;
    if (!Finish(asset, id, keep)) {
        Log::Warn(fmt::format("A second outcome of loading the asset \"{0}\" was ignored", asset->Name));
        return;
    }
    asset->SetLoadingProgress(100);
    std::vector<AssetGroupConfigBase*> groups;
    if (const auto found = _members.find(asset); found != _members.end()) {
        groups = std::move(found->second);
        _members.erase(found);
    }
    // Three endings: a kept asset goes to the store; one that is neither kept nor awaited by a
    // group is announced and released; one loaded only for groups is handed to them below without
    // a completion notice of its own.
    if (keep) {
        const auto store = Store();
        if (!store || !store->TryAddAsset(asset, loaded))
            Log::Error(fmt::format("An asset with the name \"{0}\" has already been added", asset->Name));
        SendCompleted(asset, loaded);
    } else if (groups.empty()) {
        SendCompleted(asset, loaded);
        ForgetAssetSprites(loaded);  // released: its pictures go with it
        loaded.reset();
        // Back to 0, or the next request would take the asset for loaded and start nothing.
        asset->SetLoadingProgress(0);
    }
    SendPending(asset);
    for (auto* group : groups) {
        const auto assembly = _groups.find(group);
        if (assembly == _groups.end()) continue;
        assembly->second.loaded[asset] = loaded;
        TryCompleteGroup(group);
    }
}

void AssetsProviderService::OnCache(AssetConfigBase* asset, std::uint64_t /*id*/, std::string bytes) {
    SendNotice(LocalStorage::LocalStorageNoticeKey::SaveAssetToCache,
               LocalStorage::SaveAssetToCacheNotice{asset, std::move(bytes)});
}

void AssetsProviderService::OnError(AssetConfigBase* asset, std::uint64_t id, std::string message) {
    bool keep = false;
    if (id != 0 && !Finish(asset, id, keep)) {
        Log::Warn(fmt::format("A second outcome of loading the asset \"{0}\" was ignored: {1}", asset->Name,
                              message));
        return;
    }
    if (id == 0) {
        Log::Error(message);
        Fail(asset, message, false);
        return;
    }
    const auto helper = Helper();
    // Remembered before Fail sends the error notice, so a handler that asks again gets the stored
    // failure instead of a new download.
    _failed[asset] =
        Failure{helper ? helper->GetUri(*asset).value_or("") : std::string{}, Platform::Clock::SteadyNow(), message};
    Fail(asset, message, true);
}

// Common end of a failed load, a remembered failure and a missing provider. Only the first sets
// warn, so a failure answered from memory adds no log lines here.
void AssetsProviderService::Fail(AssetConfigBase* asset, const std::string& message, bool warn) {
    if (warn)
        Log::Warn(fmt::format("{0} (not asked again for {1} minutes)", message, kFailureMemory.count()));
    // An asset's pending notices follow a completed load only, so they are dropped unsent.
    _pending.erase(asset);
    std::vector<AssetGroupConfigBase*> groups;
    if (const auto found = _members.find(asset); found != _members.end()) {
        groups = std::move(found->second);
        _members.erase(found);
    }
    // Set to idle before the notice, so that a handler's new request is let through to Start.
    asset->SetLoadingProgress(0);
    SendNotice(asset->ErrorNoticeKey(), AssetErrorNotice{asset, message});
    for (auto* group : groups) {
        const auto assembly = _groups.find(group);
        if (assembly == _groups.end()) continue;
        // A failed member counts as settled, so it does not hold up the group.
        assembly->second.failed.insert(asset);
        if (warn)
            Log::Error(fmt::format("The asset group \"{0}\" completes without its member \"{1}\"",
                                   group->Name, asset->Name));
        TryCompleteGroup(group);
    }
}

void AssetsProviderService::TryCompleteGroup(AssetGroupConfigBase* group) {
    const auto found = _groups.find(group);
    if (found == _groups.end()) return;
    // Goes on only when each member is settled, loaded or failed; an empty member list passes at
    // once.
    for (const auto* member : group->Members)
        if (!found->second.loaded.count(member) && !found->second.failed.count(member)) return;
    // Out of the buffer before its notice: a handler may request the group again.
    Assembly assembly = std::move(found->second);
    _groups.erase(found);
    const auto store = Store();
    std::vector<std::any> objects;
    objects.reserve(group->Members.size());
    // Results follow the order of Members, not of arrival. With members A, B and C where B failed,
    // the list is A, C, so positions need not match those in Members.
    for (auto* member : group->Members) {
        const auto loaded = assembly.loaded.find(member);
        if (loaded == assembly.loaded.end()) continue;
        objects.push_back(loaded->second);
        // Members that were not kept become idle before the notice, so a handler can request them
        // again.
        if (!assembly.keep && !(store && store->ContainsAsset(member))) member->SetLoadingProgress(0);
    }
    SendGroupCompleted(group, std::move(objects));
    for (auto* member : group->Members)
        if (!(store && store->ContainsAsset(member)) && assembly.loaded.count(member))
            member->SetLoadingProgress(0);
    assembly.loaded.clear();
    SendPending(group);
}

// ---- cancelling pending notices ----

void AssetsProviderService::CancelSendingNoticeIfPending(const AssetConfigBase* asset,
                                                         const Notice& pendingNotice) {
    // Only the notices go; the load itself runs on. Each equal entry is removed, and a notice that
    // SendPending has already taken out can no longer be cancelled.
    const auto found = _pending.find(asset);
    if (found == _pending.end()) return;
    auto& list = found->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Notice& notice) { return NoticesEqual(notice, pendingNotice); }),
               list.end());
}

void AssetsProviderService::CancelSendingNoticeIfPending(const AssetGroupConfigBase* group,
                                                         const Notice& pendingNotice) {
    // The same for a group, whose assembly and member loads go on.
    const auto found = _pending.find(group);
    if (found == _pending.end()) return;
    auto& list = found->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Notice& notice) { return NoticesEqual(notice, pendingNotice); }),
               list.end());
}

}  // namespace Engine::Assets
