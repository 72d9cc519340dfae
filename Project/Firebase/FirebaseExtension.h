#pragma once
// The Firebase features, installed once the dependency check has passed, in this order: the
// analytics events, the dynamic links, the invitations, the push messaging and the game's remote
// configuration. They are removed by type in the same order.
#include "Framework/Quillon.h"

namespace Project::Firebase {

class FirebaseExtension : public Quillon::Patterns::Extension {
public:
    FirebaseExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Firebase
