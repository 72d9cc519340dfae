#pragma once
// Looks a proxy up the way a test means it: by the key it is registered under (TKey, by default the
// type itself), cast to TProxy. A proxy that is not there fails the test and gives null.
//
//     auto player = TestSupport::Retrieve<TestPlayerProxy, IPlayerProxy>(*facade);
//     auto queue = TestSupport::Retrieve<PendingRequestProxy>(*facade);
#include <gtest/gtest.h>

#include <memory>

#include "Framework/Core/TypeKey.h"
#include "Framework/Interfaces/IFacade.h"

namespace TestSupport {

template <class TProxy, class TKey = TProxy>
std::shared_ptr<TProxy> Retrieve(const Quillon::Interfaces::IModel& model) {
    auto proxy = model.RetrieveProxy<TProxy>(Quillon::TypeKey::Of<TKey>());
    if (!proxy) ADD_FAILURE() << "no proxy is registered under " << Quillon::TypeKey::Of<TKey>().Name();
    return proxy;
}

}  // namespace TestSupport
