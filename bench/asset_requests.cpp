// The asset scheduler: the request of a 37-member scene group whose members are all stored
// (every scene switch pays it), with its heap allocations per request (counted by the replaced
// operator new below); and downloads per second through the scheduler (limit 2) from an
// in-process heathmoor-server on loopback, each written to the asset cache.
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Assets/Impl/AssetsHelperService.h"
#include "Engine/Assets/Impl/AssetsProviderService.h"
#include "Engine/Assets/Impl/AssetsProxy.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/LocalStorage/API/AssetsCacheData.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Server/Impl/HeathmoorServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"

using BenchSupport::allocations;

namespace {

using namespace Engine::Assets;

// An empty type that selects one facade core. Both benchmarks use it, so each removes the core at
// its end and the next run starts with no proxies registered.
class BenchFacade : public Quillon::Patterns::Facade {};

void StoredSceneGroup(benchmark::State& state) {
    auto facade = Quillon::Patterns::Facade::GetOrNewCore<BenchFacade>();
    auto store = std::make_shared<AssetsProxy>();
    facade->RegisterProxy<IAssetsProxy>(store);
    // The provider factory returns null: this scheduler has nothing to download with, so the run
    // depends on every member being in the store already.
    auto scheduler = std::make_shared<AssetsProviderService>([](const AssetTypeConfig&) { return nullptr; });
    facade->RegisterProxy<IAssetsProviderService>(scheduler);
    // `members` owns the configs, while `list`, the group and the store work with plain pointers
    // to them. The configs sit behind unique_ptr, so their addresses hold when the vector grows.
    std::vector<std::unique_ptr<ObjectTemplateAssetConfigBase>> members;
    std::vector<const INamedAssetConfig*> list;
    for (int i = 0; i < 37; ++i) {
        members.push_back(std::make_unique<ObjectTemplateAssetConfigBase>(
            "Member" + std::to_string(i), std::vector<std::string>{"game"}, "member"));
        members.back()->SetLoadingProgress(100);
        store->TryAddAsset(members.back().get(), std::make_shared<int>(i));
        list.push_back(members.back().get());
    }
    AssetGroupConfigBase group("Lobby", list);
    // Built once, outside the loop, so its strings are not counted as allocations of a request.
    const Quillon::Patterns::Notice pending("HideScene", std::string("Preloader"));
    // Read after the whole setup, so the difference below covers only the loop. 370 allocations in
    // 10 iterations would give 37 per request.
    long before = allocations;
    for (auto _ : state) scheduler->Request(&group, pending, true, true, true);
    state.counters["allocs/request"] = benchmark::Counter(static_cast<double>(allocations - before) /
                                                          static_cast<double>(state.iterations()));
    facade.reset();
    Quillon::Patterns::Facade::RemoveCore<BenchFacade>();
}
BENCHMARK(StoredSceneGroup);

// Writes each downloaded asset's bytes to a file, as the asset cache's save does.
class WriteToCacheCommand
    : public Quillon::Patterns::CustomCommand<Engine::LocalStorage::SaveAssetToCacheNotice> {
protected:
    // The file is truncated on opening, so later batches overwrite the files of the same asset
    // names. A notice without bytes leaves an empty file.
    void Execute(const Engine::LocalStorage::SaveAssetToCacheNotice& notice) override {
        static const auto folder = std::filesystem::temp_directory_path() / "heathmoor-bench-assets";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / notice.Config->Name, std::ios::binary) << notice.Bytes.value_or("");
    }
};

// Each iteration requests 16 assets and steps the engine until the scheduler has none left
// loading. The benchmark library may call this function several times, so the global state (the
// AsyncCall root, the shared web facility, the facade core) is set up here and taken down at the
// end.
void DownloadsOverLoopback(benchmark::State& state) {
    Server::HeathmoorServer server(Server::ServerOptions{});
    if (!server.Start()) return state.SkipWithError("the server did not start");
    Platform::GameEngine engine;
    auto root = engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    Engine::Utils::AsyncCall::ResetForTests();
    Engine::Utils::AsyncCall::Initialize(root);
    // Kept in a variable as well as in the shared facility, because the loop below waits on this
    // same transport.
    auto curl = std::make_shared<Platform::Http::CurlHttpTransport>();
    Engine::Http::WebRequestFacility::SetShared(std::make_shared<Engine::Http::WebRequestFacility>(curl));
    auto facade = Quillon::Patterns::Facade::GetOrNewCore<BenchFacade>();
    auto store = std::make_shared<AssetsProxy>();
    facade->RegisterProxy<IAssetsProxy>(store);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port()) + "/content/";
    // Turns an asset into its address on the server started above; it names no cache file or cache
    // folder.
    struct Uris : Quillon::Patterns::Service, IAssetsHelperService {
        std::string base;
        std::optional<std::string> GetUri(const AssetConfigBase& a) const override {
            // The base already ends in a slash, so the file name must not begin with one.
            return base + a.FileName;
        }
        std::optional<std::string> GetCacheableFileName(const AssetConfigBase&) const override { return {}; }
        std::optional<std::vector<std::string>> GetCacheableFileNames(
            const AssetGroupConfigBase&) const override {
            return {};
        }
        std::optional<std::string> GetCacheDirectoryPath() const override { return {}; }
        std::optional<std::string> GetCachePath(const AssetConfigBase&) const override { return {}; }
    };
    auto uris = std::make_shared<Uris>();
    uris->base = base;
    facade->RegisterProxy<IAssetsHelperService>(uris);
    Engine::App::ApplicationOptions options;
    options.MaxRunningAssetProviders = 2;
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                          std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
    auto scheduler = std::make_shared<AssetsProviderService>();
    facade->RegisterProxy<IAssetsProviderService>(scheduler);
    // The files are written by this command while the loop runs, so disk time is part of the
    // measured time.
    facade->BindCommand<WriteToCacheCommand>(Engine::LocalStorage::LocalStorageNoticeKey::SaveAssetToCache);
    std::vector<std::unique_ptr<AssetConfigBase>> assets;
    long downloads = 0;
    for (auto _ : state) {
        // The scheduler was handed plain pointers to these configs. They may go only now, when the
        // previous batch has ended with a loading count of 0.
        assets.clear();
        // Sixteen differently named assets that all point at the same picture, so each batch moves
        // the same number of bytes.
        for (int i = 0; i < 16; ++i)
            assets.push_back(std::make_unique<AssetConfigBase>("Bench" + std::to_string(i),
                                                               AssetTypeConfig::Texture(), std::nullopt,
                                                               "images/sample.png", "", false, false));
        for (auto& asset : assets) scheduler->Request(asset.get(), false, false, true);
        // Each batch has its own 30 seconds, so a download that hangs ends the benchmark with an
        // error instead of looping forever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (scheduler->LoadingCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return state.SkipWithError("downloads did not end");
            // Sleeps up to 5 ms for network activity instead of spinning; the engine step after it
            // lets the main thread's side of the downloads go on.
            curl->WaitForActivity(std::chrono::milliseconds(5));
            engine.Step(0.001);
        }
        downloads += 16;
    }
    state.SetItemsProcessed(downloads);
    facade->RemoveProxy(Quillon::TypeKey::Of<IAssetsProviderService>());
    facade.reset();
    Quillon::Patterns::Facade::RemoveCore<BenchFacade>();
    Engine::Http::WebRequestFacility::SetShared(nullptr);
    Engine::Utils::AsyncCall::ResetForTests();
}
// Much of the time is spent waiting for the network. Wall time counts that wait, while CPU time
// would leave it out and show too high a rate.
BENCHMARK(DownloadsOverLoopback)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
