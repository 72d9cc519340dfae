#pragma once
// The promotions the game server serves in gameData."promos": none ({}) until a test asks for
// them with POST "/_test/promos" ("preset" "all": every definition of Server/Data/Promos.json;
// "preset" <code>: that definition alone; or "promos": a JSON object served as it is). A reset
// serves none again. Narrow header: only the server's assembly and the promotion actions include it.
#include "Server/Impl/ServerState.h"

#include <boost/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace Server::Game {

class PromoCatalogue {
public:
    explicit PromoCatalogue(ServerState& state);

    // What gameData."promos" holds now.
    const boost::json::object& Served() const { return _served; }
    // The served definition whose "code" is `code`; none when no served entry has it.
    std::optional<boost::json::object> Find(std::string_view code) const;

    // "all", or one code of the definitions; false for anything else (nothing changes).
    bool ServePreset(std::string_view preset);
    void Serve(boost::json::object promos) { _served = std::move(promos); }

private:
    boost::json::object _definitions;
    boost::json::object _served;
};

// POST "/_test/promos".
void AddPromoTestRoutes(httplib::Server& http, ServerState& state);

}  // namespace Server::Game
