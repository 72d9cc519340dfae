// The room chat's display lines: the panel rebuilds the lines of the whole model after every
// reply (every ten seconds in a round), and the model keeps every message since start, so the cost
// per message must stay flat as the model grows (the two totals in a ratio near 50). Also the
// merge of one 50-line reply into a model of 5,000 messages, half of its lines already held (its
// CPU time is the figure: pausing the timer for the set-up adds wall time).
#include <benchmark/benchmark.h>

#include "Project/Chat/Impl/Model/ChatProxies.h"
#include "Project/UI/Impl/View/Chat/ChatPanelCommands.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Project::Chat::ChatProxy;
using Project::Chat::Data::ChatMessageData;

ChatMessageData Line(std::int32_t id) {
    ChatMessageData message;
    message.Id = id;
    message.ExternalId = "player-" + std::to_string(id % 40) + "|fb";
    message.Nickname = "Player " + std::to_string(id % 40);
    message.Message = id % 3 == 0 ? "bingo again :) (crown) <nice>" : "good luck everyone, see you in the next round";
    return message;
}

void Fill(ChatProxy& model, std::int32_t count) {
    for (std::int32_t id = 1; id <= count; ++id) model.AddMessage(Line(id));
}

// What the update commands do: the model's lines in id order, each turned into its display line.
void BM_DisplayLines(benchmark::State& state) {
    ChatProxy model;
    Fill(model, static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        const auto lines =
            Project::UI::ChatPanel::UpdateChatMessagesCommandBase::PrepareLines(model.GetData());
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DisplayLines)->Arg(100)->Arg(5000);

void BM_MergeReplyIntoModel(benchmark::State& state) {
    std::vector<ChatMessageData> reply;
    for (std::int32_t id = 4976; id < 5026; ++id) reply.push_back(Line(id));  // 25 held, 25 new
    std::unique_ptr<ChatProxy> model;
    for (auto _ : state) {
        state.PauseTiming();
        model.reset();  // the last model's 5,000 messages are freed outside the timing
        model = std::make_unique<ChatProxy>();
        Fill(*model, 5000);
        state.ResumeTiming();
        for (const auto& message : reply) model->AddMessage(message);
        benchmark::DoNotOptimize(model->Count());
    }
}
// A fixed count: the paused set-up costs a thousand times the merge, and the default measuring
// time counts only the timed part, so it would run for minutes.
BENCHMARK(BM_MergeReplyIntoModel)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
