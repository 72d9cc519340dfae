/*
 * Keeps two tables by notice key, command types in the controller and handlers in the view, and
 * runs a send over each. Each key maps to a shared set; a send holds on to the set it found, while
 * edits go through Writable, so a command or handler may change bindings during the send. A set
 * that becomes empty is erased with its key, so a key found in a table has at least one entry.
 */
#include <cstddef>
#include <memory>
#include <stdexcept>

#include "Framework/Core/Controller.h"
#include "Framework/Core/View.h"

namespace Quillon::Core {

using Interfaces::ICommand;

// ---- Controller -------------------------------------------------------------------------------

void Controller::DoBindCommand(const NoticeKey& key, const CommandType& commandType,
                               const std::optional<Interfaces::CommandRequirement>& requirement) {
    // Checked before the table is touched, so a refused binding leaves the key as it was.
    if (requirement && !commandType.IsCustomOf(requirement->payloadType)) {
        throw Exceptions::NoCommandInterfaceException(commandType.Key(), requirement->commandInterface);
    }
    auto* set = _commandTypesMap.Find(key);
    if (!set) {
        auto fresh = MakeShared<CommandSet>();
        fresh->value.Add(commandType);
        _commandTypesMap.try_emplace(key, std::move(fresh));
        return;
    }
    // Binding a type twice is a no-op that keeps its first position: A, B, then A again still runs
    // A, B. Testing before Writable leaves the set alone when nothing changes.
    if ((*set)->value.types.contains(commandType.Key())) return;
    Writable(*set).Add(commandType);
}

void Controller::UnbindCommand(const NoticeKey& key, const TypeKey& commandType) {
    auto* set = _commandTypesMap.Find(key);
    if (!set || !(*set)->value.types.contains(commandType)) return;
    Writable(*set).Remove(commandType);
    // Dropping the key with its last type keeps empty sets out of the table.
    if ((*set)->value.types.empty()) _commandTypesMap.erase(key);
}

bool Controller::IsCommandBound(const NoticeKey& key, const TypeKey& commandType) const {
    auto* set = _commandTypesMap.Find(key);
    return set && (*set)->value.types.contains(commandType);
}

}  // namespace Quillon::Core

namespace Quillon::Detail {

// CheckMade raises this once the command object exists but before Initialize. A send without
// payload needs ISimpleCommand; a typed one needs ICustomCommand of exactly the payload's type.
void ThrowCommandCast(const CommandTypeInfo& info, const Payload& payload) {
    const std::string required = payload.GetKind() == Payload::Kind::None
                                     ? std::string("ISimpleCommand")
                                     : "ICustomCommand<" + payload.Type().Name() + ">";
    throw Exceptions::InvalidCastError("Unable to cast the command \"" + info.type.Name() + "\" to \"" +
                                       required + "\"");
}

// Reached from RunMade for an untyped payload that is absent, or neither holds the command's
// payload type nor can be viewed as it. Initialize has already run by then.
void ThrowCommandArgument(const CommandTypeInfo& info, const Payload& payload) {
    throw std::invalid_argument("The payload of type \"" + payload.Type().Name() +
                                "\" cannot be passed to the command \"" + info.type.Name() + "\"");
}

}  // namespace Quillon::Detail

namespace Quillon::Core {

void Controller::SendPayload(const NoticeKey& key, const Payload& payload) {
    auto* set = _commandTypesMap.Find(key);
    if (!set) return;
    // The snapshot: binding and unbinding from here on change the table, not this set.
    SharedPtr<CommandSet> snapshot = *set;
    // Read once: if a command causes Destroy, which nulls _core, the later commands of this send
    // still get the same pointer.
    Interfaces::IFacade* core = _core;
    // An exception from one command leaves the loop, so the commands after it do not run.
    for (const CommandTypeInfo* info : snapshot->value.order) info->run(*info, core, key, payload);
}

void Controller::Destroy() {
    _commandTypesMap.clear();
    _core = nullptr;
}

// ---- View -------------------------------------------------------------------------------------

void View::AddNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) {
    if (!handler) return;
    auto* set = _handlersMap.Find(key);
    if (!set) {
        // The first handler fixes the type for the key. Once the last one is removed the key goes
        // too, and a handler of another type may then be added.
        auto fresh = MakeShared<HandlerSet>(HandlerSet{&handler.Type(), {}});
        fresh->value.handlers.insert(handler);
        _handlersMap.try_emplace(key, std::move(fresh));
        return;
    }
    const HandlerTypeInfo& keyType = *(*set)->value.type;
    if (!(keyType.handlerType == handler.HandlerType())) {
        throw Exceptions::RegisterActionException(key, handler.HandlerType(), keyType.handlerType);
    }
    // Unlike a repeated command binding, a repeated handler is an error. Equality is by type,
    // owner and method, so a newly made handler for the same pair counts as a duplicate.
    if ((*set)->value.handlers.contains(handler)) throw Exceptions::DuplicateHandlerException(key, "add");
    Writable(*set).handlers.insert(handler);
}

bool View::HasNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) const {
    if (!handler) return false;
    auto* set = _handlersMap.Find(key);
    return set && (*set)->value.handlers.contains(handler);
}

bool View::RemoveNoticeHandler(const NoticeKey& key, const NoticeHandler& handler) {
    if (!handler) return false;
    auto* set = _handlersMap.Find(key);
    if (!set || !(*set)->value.handlers.contains(handler)) return false;
    Writable(*set).handlers.erase(handler);
    if ((*set)->value.handlers.empty()) _handlersMap.erase(key);
    return true;
}

void View::SendPayload(const NoticeKey& key, const Payload& payload) {
    auto* set = _handlersMap.Find(key);
    if (!set) return;
    // The snapshot, taken after every command of the notice has run: a handler removed from here
    // on is still called, and it keeps its owner alive until it has been.
    SharedPtr<HandlerSet> snapshot = *set;
    const HandlerTypeInfo& type = *snapshot->value.type;
    const auto& handlers = snapshot->value.handlers;
    switch (payload.GetKind()) {
        case Payload::Kind::None:
            // Every handler of a key has the key's type, so the first one decides.
            if (type.takesPayload) throw Exceptions::InvalidActionException(key, "Action", type.handlerType);
            for (const NoticeHandler& handler : handlers) handler.Call(nullptr);
            break;
        case Payload::Kind::Typed:
            // The match is exact: a typed payload is not tried as one of its bases, as an untyped
            // one is below.
            if (!type.takesPayload || !(type.payloadType == payload.Type())) {
                throw Exceptions::InvalidActionException(key, "Action<{0}>", payload.Type(),
                                                         type.handlerType);
            }
            for (const NoticeHandler& handler : handlers) handler.Call(payload.Raw());
            break;
        case Payload::Kind::Untyped: {
            // Declared outside the if so that value, and the scratch given to View, last through
            // the handler calls.
            const void* value = nullptr;
            PayloadScratch scratch;  // a derived object payload viewed as the base taken
            if (type.takesPayload && payload.HasValue()) {
                // An exact match is tried first, and the base view only if that gives null.
                value = type.fromAny(*payload.Any());
                if (!value) value = PayloadBases::View(*payload.Any(), type.payloadType.Index(), scratch);
            }
            // Payload and handler must agree: a value sent to an Action throws, and so does an
            // empty payload sent to an Action<T>. The second half catches a value of an unrelated
            // type. All this precedes the first call, so on a mismatch no handler runs.
            if (payload.HasValue() != type.takesPayload || (type.takesPayload && !value)) {
                throw std::invalid_argument("The payload of type \"" + payload.Type().Name() +
                                            "\" cannot be passed to the handler type \"" +
                                            type.handlerType.Name() + "\" of the notice key " + key.Quoted());
            }
            for (const NoticeHandler& handler : handlers) handler.Call(value);
            break;
        }
    }
}

void View::Destroy() {
    // Mediators go first, while the handler table is still filled, so a handler removal made
    // during their destruction finds its entry. The clear then drops whatever is left.
    _mediatorsMap.DestroyAll();
    _handlersMap.clear();
}

}  // namespace Quillon::Core
