// The cost of one SendNotice reaching one bound command and one view handler, for a value
// payload and a shared object payload, next to a direct std::function call doing the same work;
// and the heap allocations per send (counted by the replaced operator new below).
//
// The value and the shared send run the same instructions (the payload travels as one pointer
// either way). On a shared machine a whole benchmark can land in a slow phase, nearly doubling its
// time, so compare medians of repeated runs pinned to one core:
//
//     taskset -c N ./bench_notice_dispatch --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Instruction counts repeat exactly where times do not; the count per send is the total inside
// Facade::SendPayload divided by its calls:
//
//     valgrind --tool=callgrind --toggle-collect='Quillon::Patterns::Facade::SendPayload*'
//         ./bench_notice_dispatch --benchmark_filter='^BM_SendNotice_Value$' --benchmark_min_time=0.2
//
// (one command line).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "Framework/Quillon.h"

#include "AllocationCounter.h"

using BenchSupport::allocations;

namespace Bench {

using namespace Quillon;
using namespace Quillon::Patterns;

enum class BenchNoticeKey { Value, Shared, Plain };
BOOST_DESCRIBE_ENUM(BenchNoticeKey, Value, Shared, Plain)

struct ValueNotice {
    int amount = 0;
    int round = 0;
};
struct ObjectNotice {
    int amount = 0;
    int answer = 0;
};

long commandSum = 0;
long handlerSum = 0;

class ValueCommand : public Quillon::Patterns::CustomCommand<ValueNotice> {
public:
    void Execute(const ValueNotice& notice) override { commandSum += notice.amount; }
};
class ObjectCommand : public Quillon::Patterns::CustomCommand<std::shared_ptr<ObjectNotice>> {
public:
    void Execute(const std::shared_ptr<ObjectNotice>& notice) override {
        notice->answer = notice->amount + 1;
    }
};
class PlainCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override { ++commandSum; }
};

class BenchMediator : public Mediator<int> {
public:
    void OnRegister() override {
        AddContextHandler(BenchNoticeKey::Value, &BenchMediator::OnValue);
        AddContextHandler(BenchNoticeKey::Shared, &BenchMediator::OnShared);
        AddContextHandler(BenchNoticeKey::Plain, &BenchMediator::OnPlain);
    }
    void OnValue(const ValueNotice& notice) { handlerSum += notice.round; }
    void OnShared(const std::shared_ptr<ObjectNotice>& notice) { handlerSum += notice->answer; }
    void OnPlain() { ++handlerSum; }
};

class BenchExtension : public Extension {
protected:
    void Extend() override {
        Extension::Extend();
        BindCommand<ValueCommand>(BenchNoticeKey::Value);
        BindCommand<ObjectCommand>(BenchNoticeKey::Shared);
        BindCommand<PlainCommand>(BenchNoticeKey::Plain);
        AddMediator<BenchMediator>();
    }
};

class BenchFacade : public Facade {};

std::shared_ptr<BenchFacade> MakeFacade() {
    auto facade = Facade::GetOrNewCore<BenchFacade>();
    if (!facade->HasExtension(TypeKey::Of<BenchExtension>()))
        facade->InstallExtension<BenchExtension>(std::make_shared<BenchExtension>());
    return facade;
}

void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs/send"] = benchmark::Counter(static_cast<double>(allocations - before) /
                                                       static_cast<double>(state.iterations()));
}

void BM_DirectFunction_Value(benchmark::State& state) {
    // The same work as the value send: the command's and the handler's, behind one std::function.
    std::function<void(const ValueNotice&)> direct = [](const ValueNotice& notice) {
        commandSum += notice.amount;
        handlerSum += notice.round;
    };
    benchmark::DoNotOptimize(direct);
    ValueNotice notice{1, 2};
    long before = allocations;
    for (auto _ : state) {
        direct(notice);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_DirectFunction_Value);

void BM_SendNotice_Value(benchmark::State& state) {
    auto facade = MakeFacade();
    ValueNotice notice{1, 2};
    long before = allocations;
    for (auto _ : state) {
        facade->SendNotice(BenchNoticeKey::Value, notice);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SendNotice_Value);

void BM_DirectFunction_Shared(benchmark::State& state) {
    std::function<void(const std::shared_ptr<ObjectNotice>&)> direct =
        [](const std::shared_ptr<ObjectNotice>& n) {
            n->answer = n->amount + 1;
            handlerSum += n->answer;
        };
    benchmark::DoNotOptimize(direct);
    auto notice = std::make_shared<ObjectNotice>(ObjectNotice{1, 0});
    long before = allocations;
    for (auto _ : state) {
        direct(notice);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_DirectFunction_Shared);

void BM_SendNotice_Shared(benchmark::State& state) {
    auto facade = MakeFacade();
    auto notice = std::make_shared<ObjectNotice>(ObjectNotice{1, 0});
    long before = allocations;
    for (auto _ : state) {
        facade->SendNotice(BenchNoticeKey::Shared, notice);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SendNotice_Shared);

void BM_SendNotice_NoPayload(benchmark::State& state) {
    auto facade = MakeFacade();
    long before = allocations;
    for (auto _ : state) {
        facade->SendNotice(BenchNoticeKey::Plain);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SendNotice_NoPayload);

void BM_SendNotice_Untyped(benchmark::State& state) {
    auto facade = MakeFacade();
    std::any notice = ValueNotice{1, 2};
    long before = allocations;
    for (auto _ : state) {
        facade->SendNotice(BenchNoticeKey::Value, notice);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SendNotice_Untyped);

}  // namespace Bench

BENCHMARK_MAIN();
