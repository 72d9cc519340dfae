#pragma once
// A read-only count of what a facade holds, for tests and diagnostics: the extensions, proxies
// and mediators by type key, the command types bound on each notice key, and the handlers on
// each notice key (their handler type and number), each list in the container's own order.
// Two censuses are equal when they list the same things in the same order.
//
//     Quillon::FacadeCensus before = facade->TakeCensus();
//     facade->InstallExtension(std::make_shared<LobbyExtension>());
//     facade->RemoveExtension<LobbyExtension>();
//     EXPECT_EQ(facade->TakeCensus(), before);
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Core/NoticeKey.h"
#include "Framework/Core/TypeKey.h"

namespace Quillon {

struct FacadeCensus {
    struct Commands {
        NoticeKey key;
        std::vector<TypeKey> types;  // bind order
        friend bool operator==(const Commands&, const Commands&) = default;
    };
    struct Handlers {
        NoticeKey key;
        TypeKey handlerType;  // Action or Action<T>
        std::size_t count = 0;
        friend bool operator==(const Handlers&, const Handlers&) = default;
    };

    std::vector<TypeKey> extensions;
    std::vector<TypeKey> proxies;
    std::vector<TypeKey> mediators;
    std::vector<Commands> commands;
    std::vector<Handlers> handlers;

    friend bool operator==(const FacadeCensus&, const FacadeCensus&) = default;
};

}  // namespace Quillon
