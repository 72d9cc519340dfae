#pragma once
// The UI state store: named values per UI component. A sender stores a component's parameters
// and then opens the component; its mediator reads them while it registers and removes them when
// it goes. Keys are component configurations by identity; values are of any kind.
//
// Typed reads answer the stored value only when it is exactly of the requested type (an integer
// stored where an enum is asked for does not count); otherwise the type's default (for an
// optional type: no value). A read of a record returns a copy.
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Proxy.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace Engine::UI {

// A component's named states, in the order they were first stored (a chest's rewards show in the
// reply's order).
using ComponentStates = Quillon::OrderedMap<std::string, std::any>;

class UIStateProxy
    : public Quillon::Patterns::Proxy<std::unordered_map<const UIComponentConfigBase*, ComponentStates>> {
public:
    UIStateProxy() = default;

    // A copy of the component's states; empty when it has none.
    ComponentStates GetComponentStates(const UIComponentConfigBase* config) const;
    // Replaces the component's states by a copy of `states` (none: an empty set), creating the
    // entry when missing.
    void SetComponentStates(const UIComponentConfigBase* config,
                            const std::optional<ComponentStates>& states);
    // Drops the component's entry with all its states.
    void RemoveComponentState(const UIComponentConfigBase* config);

    template <class T>
    T GetComponentState(const UIComponentConfigBase* config,
                        const std::string& name = UIStateName::State) const {
        const std::any* value = Find(config, name);
        if (!value) return T{};
        if (const T* exact = std::any_cast<T>(value)) return *exact;
        if constexpr (IsOptional<T>::value) {
            using Inner = typename T::value_type;
            if (const Inner* inner = std::any_cast<Inner>(value)) return T(*inner);
        }
        return T{};
    }
    // Stores the value under the name, replacing an earlier one. A std::any is stored as the
    // value it holds.
    template <class T>
    void SetComponentState(const UIComponentConfigBase* config, const std::string& name, const T& value) {
        if constexpr (std::is_same_v<T, std::any>)
            Store(config, name, value);
        else
            Store(config, name, std::any(value));
    }
    template <class T>
    void SetComponentState(const UIComponentConfigBase* config, const T& value) {
        SetComponentState(config, UIStateName::State, value);
    }

    // A new sorted list with the entries of the queue stored under "StateQueue"; empty when none
    // is stored or the stored one is of another kind.
    template <class K, class V>
    std::map<K, V> GetComponentStateQueue(const UIComponentConfigBase* config) const {
        const std::any* value = Find(config, UIStateName::StateQueue);
        if (!value) return {};
        if (const auto* queue = std::any_cast<std::shared_ptr<std::map<K, V>>>(value); queue && *queue)
            return **queue;
        return {};
    }
    // Stores the list object itself (not a copy) under "StateQueue".
    template <class K, class V>
    void SetComponentStateQueue(const UIComponentConfigBase* config, std::shared_ptr<std::map<K, V>> queue) {
        Store(config, UIStateName::StateQueue, std::any(std::move(queue)));
    }

    std::string GetCurrentTabName(const UIComponentConfigBase* config) const {
        return GetComponentState<std::string>(config, UIStateName::CurrentTabState);
    }
    void SetCurrentTabName(const UIComponentConfigBase* config, const std::string& tab) {
        SetComponentState(config, UIStateName::CurrentTabState, tab);
    }
    std::string GetNextTabName(const UIComponentConfigBase* config) const {
        return GetComponentState<std::string>(config, UIStateName::NextTabState);
    }
    void SetNextTabName(const UIComponentConfigBase* config, const std::string& tab) {
        SetComponentState(config, UIStateName::NextTabState, tab);
    }

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    const std::any* Find(const UIComponentConfigBase* config, const std::string& name) const;
    void Store(const UIComponentConfigBase* config, const std::string& name, std::any value);
};

// On SetComponentState: stores the notice's value for its component ("Config is null" without one).
class SetComponentStateCommand : public Quillon::Patterns::CustomCommand<UIComponentStateNotice> {
public:
    void Execute(const UIComponentStateNotice& notice) override;
};

// On RemoveComponentState: drops every state of the component ("Config is null" without one).
class RemoveComponentStateCommand : public Quillon::Patterns::CustomCommand<const UIComponentConfigBase*> {
public:
    void Execute(const UIComponentConfigBase* const& config) override;
};

}  // namespace Engine::UI
