#pragma once
// The paged list command: walks a source's items from a remembered position, keeps those that
// pass the subclass's filter, and remembers the position, the number delivered since the list
// restarted and the search text in force in the UI state store under the list's component:
//
//   "CurrentListPosition" (int)   the index of the next item to examine
//   "CurrentListSize" (int)       the items delivered since the list restarted
//   "CurrentSearchTarget"         the search text in force (optional text; another type: none)
//
// Every examined item advances the position, kept or not, so a later page never examines an item
// twice. The whole states dictionary is written back, so a popup's other states survive.
//
//     class MyListCommand : public ProjectGetDataCommand<UIComponentScrollListNotice, IAnotherPlayerProxy,
//                                                        IProjectAnotherPlayerProxy, UserDataPtr> {...};
//     auto page = GetList(notice.Config, 10, notice.SearchTarget, notice.MoveToStart);
#include "Engine/UI/API/UIStateProxy.h"
#include "Framework/Patterns/Command.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

struct PagedListState {
    static constexpr const char* CurrentListPosition = "CurrentListPosition";
    static constexpr const char* CurrentListSize = "CurrentListSize";
    static constexpr const char* CurrentSearchTarget = "CurrentSearchTarget";

    // An int state, 0 when absent or of another type.
    static std::int32_t IntOf(const Engine::UI::ComponentStates& states, const char* name) {
        const std::any* value = states.Find(name);
        const auto* number = value ? std::any_cast<std::int32_t>(value) : nullptr;
        return number ? *number : 0;
    }
    // A text state: none when absent or of another type.
    static std::optional<std::string> TextOf(const Engine::UI::ComponentStates& states, const char* name) {
        const std::any* value = states.Find(name);
        if (!value) return std::nullopt;
        if (const auto* text = std::any_cast<std::optional<std::string>>(value)) return *text;
        if (const auto* text = std::any_cast<std::string>(value)) return *text;
        return std::nullopt;
    }
};

template <class TNotice, class TKey, class TProxy, class TData>
class ProjectGetDataCommand : public Quillon::Patterns::CustomCommand<TNotice> {
public:
    void Execute(const TNotice& notice) override = 0;

protected:
    // Whether the source has an item at `id`.
    virtual bool HasData(TProxy& proxy, std::int32_t id) = 0;
    // The item at `id` (HasData answered true).
    virtual TData GetData(TProxy& proxy, std::int32_t id) = 0;
    // Whether the item belongs in the list, given a copy of all the list's states and the search
    // text in force.
    virtual bool Predicate(const TData& data, const Engine::UI::ComponentStates& states,
                           const std::optional<std::string>& target) = 0;
    // Before a page's walk: a source whose items are read through a list it builds reads it here,
    // once a page, not once an item.
    virtual void BeginPage(TProxy& proxy) { (void)proxy; }

    // The next page of at most `amount` items; none when no proxy is registered under TKey.
    std::vector<TData> GetList(const Engine::UI::UIComponentConfigBase* config, std::int32_t amount,
                               const std::optional<std::string>& target, bool moveToStart) {
        std::vector<TData> result;
        auto proxy = this->template FindProxy<TKey, TProxy>();
        auto store = this->template FindProxy<Engine::UI::UIStateProxy>();
        if (!proxy || !store) return result;
        Engine::UI::ComponentStates states = store->GetComponentStates(config);
        if (!states.contains(PagedListState::CurrentListPosition))
            states[PagedListState::CurrentListPosition] = std::int32_t{0};
        if (!states.contains(PagedListState::CurrentListSize))
            states[PagedListState::CurrentListSize] = std::int32_t{0};
        if (!states.contains(PagedListState::CurrentSearchTarget))
            states[PagedListState::CurrentSearchTarget] = target;
        if (moveToStart) {
            states[PagedListState::CurrentListPosition] = std::int32_t{0};
            states[PagedListState::CurrentListSize] = std::int32_t{0};
        }
        std::int32_t position = PagedListState::IntOf(states, PagedListState::CurrentListPosition);
        std::optional<std::string> search = target;
        if (target)
            states[PagedListState::CurrentSearchTarget] = target;
        else
            search = PagedListState::TextOf(states, PagedListState::CurrentSearchTarget);

        BeginPage(*proxy);
        while (static_cast<std::int32_t>(result.size()) < amount && HasData(*proxy, position)) {
            TData item = GetData(*proxy, position);
            if (Predicate(item, states, search)) result.push_back(std::move(item));
            ++position;
        }
        const std::int32_t size = PagedListState::IntOf(states, PagedListState::CurrentListSize);
        states[PagedListState::CurrentListPosition] = position;
        states[PagedListState::CurrentListSize] = size + static_cast<std::int32_t>(result.size());
        store->SetComponentStates(config, states);
        return result;
    }
};

}  // namespace Project::UI
