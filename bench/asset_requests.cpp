// The asset scheduler: the request of a 37-member scene group whose members are all stored
// (every scene switch pays it), with its heap allocations per request (counted by the replaced
// operator new below).
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Assets/Impl/AssetsHelperService.h"
#include "Engine/Assets/Impl/AssetsProviderService.h"
#include "Engine/Assets/Impl/AssetsProxy.h"
#include "Framework/Quillon.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
long allocations = 0;  // one thread: a plain counter
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace Engine::Assets;

class BenchFacade : public Quillon::Patterns::Facade {};

void StoredSceneGroup(benchmark::State& state) {
    auto facade = Quillon::Patterns::Facade::GetOrNewCore<BenchFacade>();
    auto store = std::make_shared<AssetsProxy>();
    facade->RegisterProxy<IAssetsProxy>(store);
    auto scheduler = std::make_shared<AssetsProviderService>([](const AssetTypeConfig&) { return nullptr; });
    facade->RegisterProxy<IAssetsProviderService>(scheduler);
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
    const Quillon::Patterns::Notice pending("HideScene", std::string("Preloader"));
    long before = allocations;
    for (auto _ : state) scheduler->Request(&group, pending, true, true, true);
    state.counters["allocs/request"] = benchmark::Counter(static_cast<double>(allocations - before) /
                                                          static_cast<double>(state.iterations()));
    facade.reset();
    Quillon::Patterns::Facade::RemoveCore<BenchFacade>();
}
BENCHMARK(StoredSceneGroup);

}  // namespace

BENCHMARK_MAIN();
