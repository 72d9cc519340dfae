#pragma once
// The game's facade. Its construction installs every feature of the game as an extension, in a
// fixed order (commands of one key run in bind order, so the order is part of the behaviour);
// Start binds the routine host, installs the Firebase dependency check and sends the start-up
// notice; its destruction removes the extensions in install order.
#include "Engine/ApplicationFacade.h"

#include <memory>

namespace Platform {
class Component;
}

namespace Project {

class ProjectFacade : public Engine::ApplicationFacade {
public:
    ProjectFacade() = default;

    // After construction, with the root component as the routine host.
    void Start(const std::shared_ptr<Platform::Component>& host);

    virtual Quillon::NoticeKey GetStartupNoticeKey() const;

protected:
    void OnPostInitialize() override;
    void OnPreDestroy() override;
};

}  // namespace Project
