/*
 * Keeps named state values for each UI component, keyed by the address of its config, with
 * commands that write and remove them on notice. Reading an unknown component or name yields an
 * empty result and adds no entry, while writing creates what is needed.
 */
#include "Engine/UI/API/UIStateProxy.h"

#include "Engine/Utils/API/Log.h"

namespace Engine::UI {

ComponentStates UIStateProxy::GetComponentStates(const UIComponentConfigBase* config) const {
    auto found = Data.find(config);
    return found == Data.end() ? ComponentStates{} : found->second;
}

void UIStateProxy::SetComponentStates(const UIComponentConfigBase* config,
                                      const std::optional<ComponentStates>& states) {
    // The ordered map is not assignable (its entries hold const keys): refill it in order.
    auto& held = Data[config];
    held.clear();
    // Without states the component keeps an empty entry; only RemoveComponentState erases it.
    if (states)
        for (const auto& [name, value] : *states) held.try_emplace(name, value);
}

void UIStateProxy::RemoveComponentState(const UIComponentConfigBase* config) {
    Data.erase(config);
}

// The pointer leads into the stored map, so it must not be kept across a SetComponentStates or
// RemoveComponentState for the same config.
const std::any* UIStateProxy::Find(const UIComponentConfigBase* config, const std::string& name) const {
    auto entry = Data.find(config);
    if (entry == Data.end()) return nullptr;
    auto value = entry->second.find(name);
    return value == entry->second.end() ? nullptr : &value->second;
}

void UIStateProxy::Store(const UIComponentConfigBase* config, const std::string& name, std::any value) {
    // Creates the component's entry on first use and replaces a value already stored under that
    // name.
    Data[config][name] = std::move(value);
}

void SetComponentStateCommand::Execute(const UIComponentStateNotice& notice) {
    if (!notice.Config) {
        Utils::Log::Error("Config is null");
        return;
    }
    if (auto proxy = GetProxy<UIStateProxy>())
        proxy->SetComponentState(notice.Config, notice.StateName, notice.StateValue);
}

void RemoveComponentStateCommand::Execute(const UIComponentConfigBase* const& config) {
    if (!config) {
        Utils::Log::Error("Config is null");
        return;
    }
    if (auto proxy = GetProxy<UIStateProxy>()) proxy->RemoveComponentState(config);
}

}  // namespace Engine::UI
