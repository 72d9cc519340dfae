#pragma once
// All the stand-in servers on one loopback port. The program runs one; tests can start one
// in-process on port 0 as well. Besides the game server's scripts it serves the test controls:
//   GET  /_test/requests  every request received, fields in order (JSON, see TestControl)
//   POST /_test/reset     forget recorded requests and planned faults, restart the seeded state
//   POST /_test/fault     plan a fault for the next request(s) of an action (see ParseFaultRule);
//                         the billing script's calls, which name no action, go as "billing"
//   POST /_test/store     shape the stand-in store's next order (Store/StoreRoutes.h)
//   GET  /_test/stats/events  the statistics events received (Stats/StatsServer.h)
// Each server has its own folder under Server/Impl (Game/, Broker/, Chat/, Stats/, Store/, Content/),
// adds its routes in HeathmoorServer.cpp, and passes each
// request through `Intercept` there so that it is recorded and can be faulted like the others.
#include "Server/Impl/Game/GameRouter.h"
#include "Server/Impl/ServerState.h"
#include "Server/Impl/Testing/TestControl.h"

#include <memory>
#include <string>

namespace Server {

class HeathmoorServer {
public:
    explicit HeathmoorServer(ServerOptions options);
    ~HeathmoorServer();  // stops
    HeathmoorServer(const HeathmoorServer&) = delete;
    HeathmoorServer& operator=(const HeathmoorServer&) = delete;

    // Makes the state folder, binds 127.0.0.1 on the port and serves from a background thread.
    // False, with the reason in `error`, when that fails.
    [[nodiscard]] bool Start(std::string* error = nullptr);
    // Stops accepting, cuts short planned delays and waits for the requests being answered.
    void Stop();

    int Port() const;             // the bound port once started
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT/"

    Testing::TestControl& Control();
    Game::GameRouter& GameServer();
    ServerState& State();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Server
