// The room chat panel's update: every reply hands the panel the model's whole line list, so each
// incoming line is compared with the shown ones. With the shown lines in a set the cost is linear
// in the list: 100 and 5,000 shown lines with one new give a ratio of the two times near 50 (a
// search of the shown list for each incoming line would give about 2,500). Only the new line is
// measured ("measurements/update" stays 1). Each run starts from the shown lines rebuilt outside
// the timing, so its CPU time is the figure.
#include <benchmark/benchmark.h>

#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Project/UI/Impl/View/Chat/ChatPanelViews.h"
#include "Project/UI/Impl/View/Chat/ChatShownLines.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using Project::UI::ChatMessageElementBehaviour;
using Project::UI::ChatPanelBehaviour;
using Project::UI::ChatPanelMediator;
using Project::UI::ChatShownLines;
using Line = Project::UI::Data::ChatMessageData;

Line MakeLine(std::int32_t id) {
    const std::string name = "Player " + std::to_string(id % 40);
    return {id, "player-" + std::to_string(id % 40) + "|fb",
            "<link=\"" + std::to_string(id) + "\"><b>" + name + ":</b></link> " +
                (id % 3 == 0 ? "bingo again <sprite name=\":)\"> nice" : "good luck everyone, see you in the next round")};
}

// The panel and its hidden measuring row, made from the packaged templates as the mediator makes them.
struct Panel {
    GameEngine engine;
    std::shared_ptr<ChatPanelBehaviour> view;
    std::shared_ptr<ChatMessageElementBehaviour> row;
    Platform::Scene::Vector2 rowSize{};
    Panel() {
        UI::Screen::Of(engine).SetSize(1280, 720);
        auto& templates = UI::TemplateRegistry::Shared();
        templates.InstantiateScene(engine, "UI/StartScene");
        auto root = UI::CreateElement(engine, nullptr, "Root");
        UI::RectOf(*root)->SetSize({1280, 720});
        view = UI::Instantiate(engine, templates.Find("Components/Chat/ChatPanel"), root.get())
                   ->GetComponent<ChatPanelBehaviour>();
        engine.Step(1.0 / 60);
        auto* content = view->TransformElementRoot->Object();
        row = UI::Instantiate(engine, templates.Find("Components/Chat/ChatMessageElement"), content)
                  ->GetComponent<ChatMessageElementBehaviour>();
        rowSize = UI::RectOf(*row->Object())->Size();
        row->Object()->SetActive(false);
        // The pooled rows, as the mediator makes and fills them.
        view->CreateElementAction = [this](int, Platform::SceneObject& parent) {
            return UI::Instantiate(engine, UI::TemplateRegistry::Shared().Find("Components/Chat/ChatMessageElement"),
                                   &parent)
                ->GetComponent<ChatMessageElementBehaviour>();
        };
        view->SetElementAction = [this](int index, const std::shared_ptr<ChatMessageElementBehaviour>& line) {
            if (index < 0 || index >= static_cast<int>(shown->Messages().size())) return false;
            line->SetMessage(shown->Messages()[index].PreparedMessage, 18);
            return true;
        };
        view->DestroyElementAction = [](const std::shared_ptr<ChatMessageElementBehaviour>& line) {
            line->Object()->DestroyImmediate();
        };
    }
    std::unique_ptr<ChatShownLines> shown;
    float Slot(const Line& line) { return ChatPanelMediator::SlotHeight(*row, line.PreparedMessage, 18); }
};

void BM_MessagesUpdatedOneNew(benchmark::State& state) {
    const auto shown = static_cast<std::int32_t>(state.range(0));
    Panel panel;
    std::vector<Line> update;
    for (std::int32_t id = 1; id <= shown + 1; ++id) update.push_back(MakeLine(id));
    const std::span<const Line> before(update.data(), update.size() - 1);
    const auto slot = [&](const Line& line) { return panel.Slot(line); };
    long measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel.shown = std::make_unique<ChatShownLines>();
        panel.view->InitializeList(panel.rowSize);
        panel.shown->Append(before, *panel.view, slot);
        const int measuredBefore = panel.shown->Measurements();
        state.ResumeTiming();
        benchmark::DoNotOptimize(panel.shown->Append(update, *panel.view, slot));
        state.PauseTiming();
        measured += panel.shown->Measurements() - measuredBefore;
        panel.shown.reset();  // the shown lines are freed outside the timing
        state.ResumeTiming();
    }
    state.counters["measurements/update"] =
        static_cast<double>(measured) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (shown + 1));
}
// A fixed count: the paused set-up costs far more than the update, and the default measuring time
// counts only the timed part, so it would run for minutes.
BENCHMARK(BM_MessagesUpdatedOneNew)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
