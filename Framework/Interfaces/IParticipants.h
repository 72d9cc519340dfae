#pragma once
// What the containers and the controller see of a participant. A command class derives from
// Quillon::Patterns::SimpleCommand or CustomCommand<T> (Patterns/Command.h), which implement the
// command interfaces below; these interfaces are spelled only here, in Quillon::Interfaces.
#include "Framework/Core/NoticeKey.h"

namespace Quillon::Interfaces {

class IFacade;

// Receives the facade when registered.
class IFacadeInjectable {
public:
    virtual ~IFacadeInjectable() = default;
    virtual void Initialize(IFacade* core) = 0;
};

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void Destroy() = 0;
};

// A command: created by the controller for one send, initialised with the facade and the key sent.
class ICommand : public IDestroyable {
public:
    virtual void Initialize(IFacade* core, const NoticeKey& key) = 0;
};

// A command run by a send without payload (and by an untyped send, ignoring the payload).
class ISimpleCommand {
public:
    virtual ~ISimpleCommand() = default;
    virtual void Execute() = 0;
};

// A command run with a payload of exactly TNotice. An object payload is a std::shared_ptr<T>:
// ICustomCommand<std::shared_ptr<HttpResponse>>.
template <class TNotice>
class ICustomCommand {
public:
    using NoticeType = TNotice;
    virtual ~ICustomCommand() = default;
    virtual void Execute(const TNotice& notice) = 0;
};

// Marker (the system's own spelling): the controller does not destroy such a command after it
// ran. It is made with std::make_shared, so it keeps itself alive with shared_from_this() for as
// long as it needs and calls Destroy() itself.
class IDestoryableManually {
public:
    virtual ~IDestoryableManually() = default;
};

class IProxy : public IFacadeInjectable, public IDestroyable {};
class IMediator : public IFacadeInjectable, public IDestroyable {};
class IExtension : public IFacadeInjectable, public IDestroyable {};

}  // namespace Quillon::Interfaces
