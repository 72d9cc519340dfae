#pragma once
// Whether this run's login (AppLoaded) still owes its analytics login event. The start-up marks
// it before it sends AppLoaded; the analytics service takes it either from its AppLoaded command
// or, when it is installed only after AppLoaded has gone, at its install. Whoever takes it first
// logs the event, so it is logged once, whatever the order of the bindings.
//
//     login->Started();                      // before AppLoaded
//     if (login->Take()) LogLoginEvent();    // true once per Started
#include "Framework/Patterns/Proxy.h"

#include <utility>

namespace Engine::Analytics {

class AnalyticsLoginProxy : public Quillon::Patterns::Proxy<bool> {
public:
    void Started() { Data = true; }
    [[nodiscard]] bool Take() { return std::exchange(Data, false); }
};

}  // namespace Engine::Analytics
