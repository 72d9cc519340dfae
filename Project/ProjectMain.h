#pragma once
// The root component of the first scene: on start it obtains the one game facade and starts it
// with itself as the routine host; on the application's quit it removes the facade, which
// removes every feature and purges the log.
#include "Platform/Engine/RootComponent.h"

namespace Project {

class ProjectMain : public Platform::RootComponent {
protected:
    void OnRootStart() override;
    void OnRootQuit() override;
};

}  // namespace Project
