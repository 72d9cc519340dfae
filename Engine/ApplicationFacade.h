#pragma once
// The engine's facade: the framework's facade with what every game built on it gets.
// - Every notice sent through it is written to the log as one readable line before it is
//   dispatched (NoticeTracking).
// - Every extension installed through its own install operations (the game facade's top-level
//   installs) is logged before it installs, and every removal after it is done:
//   "The {0} has been installed", "The {0} has been removed".
// - Its pre-initialisation sends the log to files and makes the invariant culture the default.
// - Its post-destruction stops every routine, resets the UI layers, writes out the pending log
//   lines and purges the log, which releases the file logger and finishes its writer thread.
#include "Framework/Patterns/Facade.h"

namespace Engine {

class ApplicationFacade : public Quillon::Patterns::Facade {
protected:
    ApplicationFacade() = default;

    void OnPreInitialize() override;
    void OnPostDestroy() override;

    void DoInstallOwnExtension(std::shared_ptr<Quillon::Interfaces::IExtension> extension) override;
    void DoInstallExtensionAs(const Quillon::TypeKey& key,
                              std::shared_ptr<Quillon::Interfaces::IExtension> extension,
                              ExtensionTest isA) override;
    void DoRemoveExtension(const Quillon::TypeKey& key) override;

public:
    void SendPayload(const Quillon::NoticeKey& key, const Quillon::Payload& payload) override;

protected:
    // As the framework: dispatched like a send, neither tracked nor cached.
    void SendAndCachePayload(const Quillon::NoticeKey& key, const Quillon::Payload& payload) override;
};

}  // namespace Engine
