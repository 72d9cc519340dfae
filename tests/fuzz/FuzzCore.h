// The facade a fuzz target sends its inputs through: made once per process, with the extensions
// the target needs installed, and kept across inputs as the game keeps its own.
#pragma once

#include "Framework/Quillon.h"

#include <memory>

namespace FuzzSupport {

class FuzzFacade : public Quillon::Patterns::Facade {};

// The facade with each of Extensions installed, in order, the first time it is asked for.
template <class... Extensions>
FuzzFacade& CoreWith() {
    static const auto facade = [] {
        auto core = Quillon::Patterns::Facade::GetOrNewCore<FuzzFacade>();
        (core->InstallExtension(Quillon::TypeKey::Of<Extensions>(), std::make_shared<Extensions>()), ...);
        return core;
    }();
    return *facade;
}

}  // namespace FuzzSupport
