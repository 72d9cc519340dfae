#pragma once
// One message definition of the game data's "messages" section, keyed by its Id. A value record;
// a default one has empty texts, zeros, false flags and no actions.
#include "Engine/Users/API/UserDataRecords.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::MessageCenter {

struct MessageData {
    std::int32_t Id = 0;
    std::string Code;
    std::string Type;
    std::string TokenId;
    std::shared_ptr<Users::TextMap> Actions;  // none when the definition has no "actions"
    std::int32_t Duration = 0;
    bool Removable = false;
    bool Global = false;
};
BOOST_DESCRIBE_STRUCT(MessageData, (), (Id, Code, Type, TokenId, Actions, Duration, Removable, Global))

}  // namespace Engine::MessageCenter
