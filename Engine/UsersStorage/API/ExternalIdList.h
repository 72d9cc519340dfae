#pragma once
// The payload of the calls that take a list of users: their external ids, in order. An object
// payload: null is "no list", distinct from an empty one.
#include <memory>
#include <string>
#include <vector>

namespace Engine::UsersStorage {

using ExternalIdList = std::shared_ptr<std::vector<std::string>>;

}  // namespace Engine::UsersStorage
