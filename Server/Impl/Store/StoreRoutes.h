#pragma once
// The stand-in platform store's routes (form POSTs, JSON answers), the server half of the
// client's LocalStore, recorded as server "store":
//   /store/products  "device", "ids" (store ids joined by ","): {"currency","products":[{"id",
//                    "available","price"}]}, the tier price in the store's currency
//   /store/pending   "device": {"orders":[{"orderId","productId","receipt"}]}, its unconsumed orders
//   /store/purchase  "device", "id": {"outcome":"success","order":{...}}, or "failed" with a
//                    "reason" ("DuplicateTransaction" with the open "order" of that product),
//                    "cancel" (answered "UserCancelled") or "unavailable"
//   /store/consume   "device", "orderId": {"ok":true}; the order is closed for good
// and the test control POST /_test/store: "outcome" ("fail" with "reason", "cancel",
// "unavailable", "delay" with "seconds") shapes the next order; "currency" sets the store's
// currency. A bad value gets {"ok":false,"error":"..."} with status 400.
// Narrow header: only the server's assembly includes it.
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/RouteReplies.h"
#include "Server/Impl/ServerState.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace Server::Store {

// Waits that long, cut short when the server stops.
using StoreWait = std::function<void(double seconds)>;

void AddStoreRoutes(httplib::Server& http, ServerState& state, RouteIntercept intercept, StoreWait wait);

}  // namespace Server::Store
