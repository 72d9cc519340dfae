#pragma once
// The controller: command types grouped by notice key, in bind order; each send makes a new
// object of every bound type and runs it.
#include <vector>

#include "Framework/Core/Census.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Core/SharedSet.h"
#include "Framework/Interfaces/IFacade.h"

namespace Quillon::Core {

class Controller final : public Interfaces::IController, public Interfaces::IDestroyable {
public:
    explicit Controller(Interfaces::IFacade* core) : _core(core) {}

    void DoBindCommand(const NoticeKey& key, const CommandType& commandType,
                       const std::optional<Interfaces::CommandRequirement>& requirement) override;
    void UnbindCommand(const NoticeKey& key, const TypeKey& commandType) override;
    bool IsCommandBound(const NoticeKey& key, const TypeKey& commandType) const override;

    // The command step of a send: the key's command types as they are now, each made, run and
    // destroyed in order.
    void SendPayload(const NoticeKey& key, const Payload& payload) override;

    void Destroy() override;

    // For the census: each key's command types, in bind order.
    void CountCommands(std::vector<FacadeCensus::Commands>& into) const {
        for (const auto& [key, set] : _commandTypesMap) {
            FacadeCensus::Commands entry{key, {}};
            for (const auto& command : set->value.types) entry.types.push_back(command.first);
            into.push_back(std::move(entry));
        }
    }

private:
    struct CommandSet {
        OrderedMap<TypeKey, const CommandTypeInfo*> types;
        std::vector<const CommandTypeInfo*> order;  // the same types in the same order, for the sends
        void Add(const CommandType& type) {
            types.try_emplace(type.Key(), &type.Info());
            Reorder();
        }
        void Remove(const TypeKey& type) {
            types.erase(type);
            Reorder();
        }
        void Reorder() {
            order.clear();
            for (const auto& entry : types) order.push_back(entry.second);
        }
    };

    Interfaces::IFacade* _core;
    OrderedMap<NoticeKey, SharedPtr<CommandSet>> _commandTypesMap;
};

}  // namespace Quillon::Core
