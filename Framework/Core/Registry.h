#pragma once
// The registry: extensions (feature modules), each under a type key, in installation order.
#include "Framework/Core/ParticipantMap.h"
#include "Framework/Interfaces/IFacade.h"

namespace Quillon::Core {

class Registry final : public Interfaces::IRegistry, public Interfaces::IDestroyable {
public:
    using ExtensionTest = bool (*)(const Interfaces::IExtension&);

    explicit Registry(Interfaces::IFacade* core) : _extensionsMap(core, "extension") {}

    // Installs under key; when isA is given, the extension must pass it (IncompatibleKeyException).
    void Install(const TypeKey& key, std::shared_ptr<Interfaces::IExtension> extension, ExtensionTest isA) {
        _extensionsMap.Register(key, std::move(extension), isA);
    }
    void DoInstallExtension(const TypeKey& key, std::shared_ptr<Interfaces::IExtension> extension) override {
        _extensionsMap.Register(key, std::move(extension));
    }
    void DoRemoveExtension(const TypeKey& key) override { _extensionsMap.Remove(key); }
    bool HasExtension(const TypeKey& key) const override { return _extensionsMap.Has(key); }
    void Destroy() override { _extensionsMap.DestroyAll(); }
    std::vector<TypeKey> Keys() const { return _extensionsMap.Keys(); }

private:
    ParticipantMap<Interfaces::IExtension> _extensionsMap;
};

}  // namespace Quillon::Core
