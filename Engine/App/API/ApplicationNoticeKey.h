#pragma once
// The application's own notice keys: start-up, initialisation, login start, the game data of the
// settings reply and the quit request. OnFocus and OnPause exist as values but are never sent:
// the application's focus and pause changes are not turned into notices.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace boost::json {
class object;
}

namespace Engine::App {

// The payload of ParseGameData: the "gameData" dictionary of the settings reply, by value (each
// catalogue's parse command takes its own section of it).
using GameData = boost::json::object;

enum class ApplicationNoticeKey : std::int32_t {
    Startup = 0,
    Initialize = 1,
    Authorize = 2,
    ParseGameData = 3,
    OnFocus = 4,
    OnPause = 5,
    Quit = 6,
};
BOOST_DESCRIBE_ENUM(ApplicationNoticeKey, Startup, Initialize, Authorize, ParseGameData, OnFocus, OnPause,
                    Quit)

}  // namespace Engine::App
