// The parse of a "collections" section of 20 halls with 10 episodes of 24 items each (4800 items),
// as every game-data reply runs it, into a fresh catalogue per iteration; the picture groups are
// registered once per run, so after the first iteration the parse meets known codes only.
#include <benchmark/benchmark.h>

#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/Collections/Impl/Controller/CollectionCommands.h"
#include "Project/Collections/Impl/Model/CollectionListProxy.h"

#include <boost/json.hpp>

#include <string>

namespace {

boost::json::object GameData() {
    boost::json::object section;
    for (int hall = 1; hall <= 20; ++hall)
        for (int number = 1; number <= 10; ++number) {
            boost::json::object items;
            for (int item = 1; item <= 24; ++item) {
                const int id = (hall * 10 + number) * 100 + item;
                items[std::to_string(id)] = {{"id", id},       {"idInCollection", item}, {"code", "item"},
                                             {"isBuyable", 1}, {"isGiftable", 0},        {"isRequestable", 1},
                                             {"price", "10"}};
            }
            const std::string code = "hall" + std::to_string(hall) + "_episode" + std::to_string(number);
            section[code] = {{"id", hall * 10 + number},
                             {"hallId", hall},
                             {"code", code},
                             {"enabled", 1},
                             {"allowedLevel", 3},
                             {"openLevelOffset", 1},
                             {"openedUntil", 1800000000},
                             {"completionAwards", {{"1", {{"credits", 100}, {"chest", {{"1", 1}}}}}}},
                             {"items", std::move(items)}};
        }
    return {{"collections", std::move(section)}};
}

void BM_CollectionsParse(benchmark::State& state) {
    const boost::json::object data = GameData();
    Project::Collections::CollectionAssetGroupConfigProxy pictures;
    for (auto _ : state) {
        Project::Collections::CollectionListProxy collections;
        Project::Collections::ParseCollectionsCommand::Parse(&data, collections, &pictures);
        benchmark::DoNotOptimize(collections.Data);
    }
    state.SetItemsProcessed(state.iterations() * 4800);
}
BENCHMARK(BM_CollectionsParse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
