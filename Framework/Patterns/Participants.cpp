/*
 * Gives participants their guarded access to the facade and lets commands unbind themselves and
 * install extensions through it, throwing when the state a call needs is absent.
 */
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Communicator.h"

namespace Quillon::Patterns {

void Communicator::ThrowInitializeError(bool twice) {
    if (twice) throw std::runtime_error("An attempt was made to initialize more than once");
    throw std::runtime_error("An attempt was made to initialize with null reference of a core");
}

Interfaces::IFacade& Communicator::RequireFacade() const {
    if (!_facade) {
        throw std::runtime_error("An attempt was made to reach the facade of a participant that holds none");
    }
    return *_facade;
}

void Command::Initialize(Interfaces::IFacade*) {
    throw std::runtime_error("An attempt was made to initialize the command without a key");
}

void Command::Unbind() {
    // Checked before the facade, so a command lacking both reports the missing key.
    if (!_key) {
        throw std::runtime_error(
            "An attempt was made to unbind the command with a null reference to the key");
    }
    // typeid on the dereferenced object yields the most derived class, not Command.
    RequireFacade().UnbindCommand(*_key, TypeKey::OfDynamic(typeid(*this)));
}

void Command::InstallExtension(std::shared_ptr<Interfaces::IExtension> extension) {
    if (!extension) throw std::invalid_argument("An absent extension cannot be installed");
    // Taken before the call because the next line moves the pointer away.
    TypeKey key = TypeKey::OfDynamic(typeid(*extension));
    RequireFacade().InstallExtension(key, std::move(extension));
}

}  // namespace Quillon::Patterns
