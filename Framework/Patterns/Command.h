#pragma once
// The base of every command. A concrete command has a constructor without arguments and derives
// from one of the two command bases: SimpleCommand (Execute(), run by a send without payload)
// or CustomCommand<T> (Execute(const T&), run by a send of exactly a T; an object payload is a
// std::shared_ptr<T>). Both derive from Command and from the matching interface of
// Quillon::Interfaces (ISimpleCommand, ICustomCommand<T>):
//
//     class StartupCommand : public SimpleCommand {
//     public:
//         void Execute() override { SendNotice(LoadingNoticeKey::SetLoadingProgress, progress); }
//     };
//     class OpenUrlCommand : public CustomCommand<std::string> {
//     public:
//         void Execute(const std::string& url) override;
//     };
//
// The controller makes a new object per send: Initialize(core, key), Execute, Destroy.
#include <optional>

#include "Framework/Patterns/Communicator.h"

namespace Quillon::Patterns {

class Command : public NoticeDispatcher, public Interfaces::ICommand {
public:
    // Always the general error "An attempt was made to initialize the command without a key".
    void Initialize(Interfaces::IFacade* core) override;
    // As Communicator::Initialize, then keeps key.
    void Initialize(Interfaces::IFacade* core, const NoticeKey& key) override {
        Communicator::Initialize(core);
        _key.emplace(key);
    }
    // Drops the facade and the key.
    void Destroy() override {
        Communicator::Destroy();
        _key.reset();
    }

    // The key of the send that made this command; absent before Initialize and after Destroy.
    const std::optional<NoticeKey>& Key() const { return _key; }

    // Unbinds this command's own class from its key: this send still completes, later sends of
    // the key no longer make it. A general error when the command holds no key.
    void Unbind();

    bool HasExtension(const TypeKey& type) const { return RequireFacade().HasExtension(type); }
    template <class TExtension>
    bool HasExtension() const {
        return HasExtension(TypeKey::Of<TExtension>());
    }
    // Installs under the extension's own class, through the registry's keyed form.
    void InstallExtension(std::shared_ptr<Interfaces::IExtension> extension);
    template <class TExtension>
    void InstallExtension() {
        RequireFacade().InstallExtension(TypeKey::Of<TExtension>(), std::make_shared<TExtension>());
    }
    void RemoveExtension(const TypeKey& type) { RequireFacade().RemoveExtension(type); }
    template <class TKey>
    void RemoveExtension() {
        RemoveExtension(TypeKey::Of<TKey>());
    }

protected:
    Command() = default;

private:
    std::optional<NoticeKey> _key;
};

// A command run by a send without payload.
class SimpleCommand : public Command, public Interfaces::ISimpleCommand {
protected:
    SimpleCommand() = default;
};

// A command run with a payload of exactly TNotice.
template <class TNotice>
class CustomCommand : public Command, public Interfaces::ICustomCommand<TNotice> {
protected:
    CustomCommand() = default;
};

}  // namespace Quillon::Patterns
