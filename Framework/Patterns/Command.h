#pragma once
// The base of every command. A concrete command has a constructor without arguments, derives
// from Command and implements exactly one of ISimpleCommand (Execute()) and ICustomCommand<T>
// (Execute(const T&)):
//
//     class StartupCommand : public Command, public ISimpleCommand {
//     public:
//         void Execute() override { SendNotice(LoadingNoticeKey::SetLoadingProgress, progress); }
//     };
//
// The controller makes a new object per send: Initialize(core, key), Execute, Destroy.
#include <optional>

#include "Framework/Patterns/Communicator.h"

namespace Quillon::Patterns {

using Interfaces::ICustomCommand;
using Interfaces::IDestoryableManually;
using Interfaces::ISimpleCommand;

class Command : public NoticeDispatcher, public Interfaces::ICommand {
public:
    // Always the general error "An attempt was made to initialize the command without a key".
    void Initialize(Interfaces::IFacade* core) override;
    // As Communicator::Initialize, then keeps key.
    void Initialize(Interfaces::IFacade* core, const NoticeKey& key) override {
        Communicator::Initialize(core);
        _key = key;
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

}  // namespace Quillon::Patterns
