#pragma once
// The dynamic links: registers FirebaseDynamicLinkProxy (which listens to the SDK's link event
// while registered).
#include "Framework/Quillon.h"

namespace Engine::FirebaseDynamicLink {

class FirebaseDynamicLinkExtension : public Quillon::Patterns::Extension {
public:
    FirebaseDynamicLinkExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::FirebaseDynamicLink
