// The parse of a game data with 500 halls and 500 rooms (each room with the twelve lines and
// the payoffs of the served rooms), as ParseGameData runs it at start-up: the hall and room
// catalogues on a facade of their own, installed afresh for every iteration.
//
// The hall catalogue keeps its by-type views in order by inserting each hall after the halls
// with equal keys, which gives the order a stable re-sort of the appended list gives.
// BM_HallViewsResortedOnEverySet measures that re-sort as the system words it (append, then a
// new stably sorted list on every set) over the same 500 halls, for comparison.
#include <benchmark/benchmark.h>

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Framework/Quillon.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Halls/HallsExtension.h"
#include "Project/Rooms/API/RoomListProxy.h"
#include "Project/Rooms/RoomsExtension.h"

#include <boost/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class BenchFacade : public Quillon::Patterns::Facade {};

constexpr int kCount = 500;

boost::json::object GameData() {
    boost::json::object halls, rooms;
    for (int i = 0; i < kCount; ++i) {
        const std::string code = "hall_" + std::to_string(i);
        halls[code] = {{"code", code},
                       {"id", i + 1},
                       {"order_id", (i * 7) % 50},
                       {"enabled", 1},
                       {"allowed_level", (i * 13) % 100},
                       {"type", i % 2 ? "default" : "vip"},
                       {"subtype", "type_" + std::to_string(i % 5)},
                       {"payoff_rate", 0.9},
                       {"settings",
                        {{"AWARDS", R"({"bingo1":100,"bingo2":60,"bingo3":40})"},
                         {"CARD_BASE_PRICE", 2},
                         {"CELL_BASE_XP", 1},
                         {"COINS_PER_BINGO", 10},
                         {"TAG_CLOSING_SOON", ""},
                         {"TAG_NEW", 0},
                         {"TAG_OPEN_FOR_ALL", 1},
                         {"UNLIMITED_BOOSTERS", 0}}}};
        rooms[std::to_string(i + 1)] = {
            {"id", i + 1},
            {"type", "type_" + std::to_string(i % 5)},
            {"codeRanks", "rookie,skilled"},
            {"settings",
             {{"BALLS_COUNT", 75},
              {"CARD_SIZE", "5x5"},
              {"IS_WILD_ALLOWED", 1},
              {"WILD_POSITIONS", "12"},
              {"CARDS_LOWER_LIMIT", 1},
              {"CARDS_UPPER_LIMIT", 4},
              {"MAX_CARDS_COUNT_FOR_USER", 4},
              {"BINGO_RATE", 0.1},
              {"CHARGING_UPPER_LIMIT", 100},
              {"POWER_UPS_ENABLED", 1},
              {"COOLING_TIMEOUT", 5},
              {"NEXT_BALL_TIMEOUT", 4},
              {"START_ROUND_TIMEOUT", 30},
              {"BALLS_COUNT_TO_START_GAME", 3},
              {"CELL_BASE_CHARGE", 2},
              {"START_ROUND_COINS", R"({"1":10,"2":20,"4":40})"},
              {"ROOMS_LIMIT", 20},
              {"BALLS_PER_TIME", 1},
              {"ADDITIONAL_TIME", 10},
              {"BINGO_LINES",
               "[[0,1,2,3,4],[5,6,7,8,9],[10,11,12,13,14],[15,16,17,18,19],[20,21,22,23,24],[0,5,10,15,20],"
               "[1,6,11,16,21],[2,7,12,17,22],[3,8,13,18,23],[4,9,14,19,24],[0,6,12,18,24],[4,8,12,16,20]]"},
              {"DIAMOND_PAYOFFS", R"({"1":[1,2,3,4,5],"2":[2,4,6,8,10],"4":[4,8,12,16,20]})"}}}};
    }
    return {{"halls", halls}, {"rooms", rooms}};
}

template <class T>
void Install(BenchFacade& facade) {
    facade.InstallExtension(Quillon::TypeKey::Of<T>(), std::make_shared<T>());
}

void BM_ParseGameData(benchmark::State& state) {
    const auto gameData = GameData();
    auto facade = Quillon::Patterns::Facade::GetOrNewCore<BenchFacade>();
    for (auto _ : state) {
        state.PauseTiming();
        Install<Project::Halls::HallsExtension>(*facade);
        Install<Project::Rooms::RoomsExtension>(*facade);
        state.ResumeTiming();
        facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, gameData);
        state.PauseTiming();
        auto halls = facade->RetrieveProxy<Project::Halls::HallListProxy>(
            Quillon::TypeKey::Of<Project::Halls::HallListProxy>());
        if (halls->GetList().size() != kCount) state.SkipWithError("the halls were not all parsed");
        facade->RemoveExtension(Quillon::TypeKey::Of<Project::Halls::HallsExtension>());
        facade->RemoveExtension(Quillon::TypeKey::Of<Project::Rooms::RoomsExtension>());
        state.ResumeTiming();
    }
    Quillon::Patterns::Facade::RemoveCore<BenchFacade>();
    state.SetItemsProcessed(state.iterations() * 2 * kCount);
}
BENCHMARK(BM_ParseGameData)->Unit(benchmark::kMillisecond);

// The three views kept by appending and re-sorting the whole list on every set.
void BM_HallViewsResortedOnEverySet(benchmark::State& state) {
    std::vector<Project::Halls::HallData> input;
    for (int i = 0; i < kCount; ++i) {
        Project::Halls::HallData hall;
        hall.Code = "hall_" + std::to_string(i);
        hall.OrderId = (i * 7) % 50;
        hall.AllowedLevel = (i * 13) % 100;
        hall.Type = i % 2 ? "default" : "vip";
        input.push_back(hall);
    }
    using List = std::vector<Project::Halls::HallData>;
    const auto sorted = [](const List& list, auto key) {
        List copy = list;
        std::stable_sort(copy.begin(), copy.end(),
                         [&](const auto& a, const auto& b) { return key(a) < key(b); });
        return copy;
    };
    for (auto _ : state) {
        List all;
        Quillon::OrderedMap<std::string, List> byOrder, byLevel;
        for (const auto& hall : input) {
            all.push_back(hall);
            byOrder[*hall.Type].push_back(hall);
            byLevel[*hall.Type].push_back(hall);
            all = sorted(all, [](const auto& h) { return h.AllowedLevel; });
            byOrder[*hall.Type] = sorted(byOrder[*hall.Type], [](const auto& h) { return h.OrderId; });
            byLevel[*hall.Type] = sorted(byLevel[*hall.Type], [](const auto& h) { return h.AllowedLevel; });
        }
        benchmark::DoNotOptimize(all.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_HallViewsResortedOnEverySet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
