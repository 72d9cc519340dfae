#pragma once
// A command over a UI component's state queue (its "StateQueue" state: a std::map from an order
// enum to a state value). TryGetNextState takes the entry with the smallest key, stores the
// shortened queue back, and only then hands the entry's value to TrySendNextState, so a listener
// that finishes its step at once and asks again in the same send gets the following entry. An
// empty or missing queue hands over no state; a null configuration logs "Config is null".
//
//     class StepRunner final : public ProjectGetNextStateCommand<RoundOverOrder, Quillon::NoticeKey> {
//         void Execute() override { TryGetNextState(&UIComponentConfig::Cards()); }
//         void TrySendNextState(const std::optional<Quillon::NoticeKey>& state) override;
//     };
//
// The queue is read with exactly TOrder and TState: a queue stored with other types reads as
// empty.
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Patterns/Command.h"

#include <map>
#include <memory>
#include <optional>

namespace Project::Rewards {

template <class TOrder, class TState>
class ProjectGetNextStateCommand : public Quillon::Patterns::SimpleCommand {
public:
    using Queue = std::map<TOrder, TState>;

protected:
    virtual void TrySendNextState(const std::optional<TState>& state) = 0;

    void TryGetNextState(const Engine::UI::UIComponentConfigBase* config) {
        if (!config) {
            Engine::Utils::Log::Error("Config is null");
            return;
        }
        auto states = HasProxy<Engine::UI::UIStateProxy>() ? GetProxy<Engine::UI::UIStateProxy>() : nullptr;
        auto queue = std::make_shared<Queue>(
            states ? states->template GetComponentStateQueue<TOrder, TState>(config) : Queue{});
        if (queue->empty()) {
            TrySendNextState(std::nullopt);
            return;
        }
        auto first = queue->begin();
        std::optional<TState> state(std::move(first->second));
        queue->erase(first);
        if (states) states->SetComponentStateQueue(config, std::move(queue));
        TrySendNextState(state);
    }
};

}  // namespace Project::Rewards
