#pragma once
// The Firebase start: installed by the facade's Start after the start-up extensions. Binds
// InitializeFirebaseCommand to FirebaseNoticeKey.Ready, then registers FirebaseDependencyService
// (which starts the check). Notices of the synchronous start-up (AppLoaded among them) come
// before the Firebase features exist. A failed check keeps Firebase off for the run. Its removal
// (at quit) first removes the Firebase features its check installed.
#include "Framework/Quillon.h"

namespace Project::Firebase {

class FirebaseDependencyExtension : public Quillon::Patterns::Extension {
public:
    FirebaseDependencyExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    void CleanUp() override;
};

}  // namespace Project::Firebase
