#pragma once
// The request scheduler (IAssetsProviderService); see that interface for the contract. One
// provider per description at a time; the queued ones count against the running limit taken from
// the application options (MaxRunningAssetProviders; 0 or no options: no limit). Each load is
// numbered, and only the first outcome a load reports is acted on, so a provider that reports twice
// can neither release its slot twice nor send a second notice. A group is assembled from each
// member's one outcome: loaded members go into its dictionary, failed ones are left out, and it
// completes once every member has one or the other.
#include "Engine/Assets/API/IAssetsProviderService.h"
#include "Engine/Assets/Impl/IAssetProvider.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Engine/Clock.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace Engine::Assets {

class IAssetsProxy;
class IAssetsHelperService;

class AssetsProviderService : public Quillon::Patterns::Service, public IAssetsProviderService {
public:
    AssetsProviderService();
    explicit AssetsProviderService(AssetProviderFactory factory);

    void Request(AssetConfigBase* asset, bool needToSave, bool tryLoadFromCache, bool useQueue) override;
    void Request(AssetConfigBase* asset, const Notice& pendingNotice, bool needToSave, bool tryLoadFromCache,
                 bool useQueue) override;
    void Request(AssetGroupConfigBase* group, bool needToSave, bool tryLoadFromCache, bool useQueue) override;
    void Request(AssetGroupConfigBase* group, const Notice& pendingNotice, bool needToSave,
                 bool tryLoadFromCache, bool useQueue) override;
    void CancelSendingNoticeIfPending(const AssetConfigBase* asset, const Notice& pendingNotice) override;
    void CancelSendingNoticeIfPending(const AssetGroupConfigBase* group,
                                      const Notice& pendingNotice) override;

    // For tests and the benchmark.
    std::size_t RunningCount() const { return _running; }
    std::size_t WaitingCount() const { return _waiting.size(); }
    std::size_t LoadingCount() const { return _providers.size(); }
    std::uint32_t Limit() const { return _limit; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    struct Load {
        std::shared_ptr<IAssetProvider> provider;
        std::uint64_t id = 0;
        bool keep = false;     // needToSave of the requests so far
        bool counted = false;  // holds a running slot
    };
    struct Assembly {
        std::map<const AssetConfigBase*, std::any> loaded;
        std::set<const AssetConfigBase*> failed;
        bool keep = true;
    };

    void RequestGroup(AssetGroupConfigBase* group, bool needToSave, bool tryLoadFromCache, bool useQueue);
    void Start(AssetConfigBase* asset, bool needToSave, bool tryLoadFromCache, bool useQueue);
    // Removes the finished load and passes its slot on; false when `id` is not the current load.
    bool Finish(AssetConfigBase* asset, std::uint64_t id, bool& keep);
    void OnProgress(AssetConfigBase* asset, std::uint64_t id, int value);
    void OnComplete(AssetConfigBase* asset, std::uint64_t id, std::any loaded);
    void OnCache(AssetConfigBase* asset, std::uint64_t id, std::string bytes);
    void OnError(AssetConfigBase* asset, std::uint64_t id, std::string message);
    // Tells the asset's listeners and groups that it failed; `warn` logs the one line of a failure.
    void Fail(AssetConfigBase* asset, const std::string& message, bool warn);
    // Completes the group when each member has loaded or failed.
    void TryCompleteGroup(AssetGroupConfigBase* group);
    void SendPending(const INamedAssetConfig* config);
    void SendCompleted(AssetConfigBase* asset, const std::any& loaded);
    void SendGroupCompleted(AssetGroupConfigBase* group, std::vector<std::any> objects);
    void SendNoticeOf(const Notice& notice);
    void DropRetired() { _retired.clear(); }
    std::shared_ptr<IAssetsProxy> Store() const;
    std::shared_ptr<IAssetsHelperService> Helper() const;

    AssetProviderFactory _factory;
    std::unordered_map<const AssetConfigBase*, Load> _providers;
    std::deque<AssetConfigBase*> _waiting;
    std::unordered_map<const AssetConfigBase*, std::vector<AssetGroupConfigBase*>> _members;
    std::unordered_map<const AssetGroupConfigBase*, Assembly> _groups;
    std::unordered_map<const INamedAssetConfig*, std::vector<Notice>> _pending;
    std::uint32_t _limit = 0;
    std::uint32_t _running = 0;
    std::uint64_t _nextLoadId = 1;
    // A download that failed is not asked again for a while, or until its address (and with it
    // the content version) changes: a missing sound would otherwise be fetched and logged on
    // every use.
    struct Failure {
        std::string uri;
        Platform::SteadyTimePoint at;
        std::string message;
    };
    static constexpr std::chrono::minutes kFailureMemory{10};
    std::unordered_map<const AssetConfigBase*, Failure> _failed;
    // Providers whose load ended inside their own callback; dropped on the next request.
    std::vector<std::shared_ptr<IAssetProvider>> _retired;
};

}  // namespace Engine::Assets
