#pragma once
// The users storage calls: the common form plus "ak".
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Users/API/UserData.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"

#include <boost/json/fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UsersStorage {

class UsersStorageApiService final : public Http::AuthKeyApiServiceBase<UsersStorageApiConfig> {
public:
    // "getUsersData": "users" = the ids joined by "," (no blanks).
    void StorageGetUsersData(const std::vector<std::string>& users);
    // "updateUserData": "p" = the map (external id -> user record, see MakeUserRecord) as Base64 of
    // its compact JSON text compressed with zlib at level 6.
    void StorageUpdateUsersData(const boost::json::object& parameters);

    // A user's record of the "updateUserData" document: "user_type" (PlayerType::Me or
    // PlayerType::Friend), then the user's profile fields in the server's order, absent texts as
    // null, the two sexes as their numbers.
    static boost::json::object MakeUserRecord(const Users::UserDataComponent& user,
                                              std::string_view userType);
};

}  // namespace Engine::UsersStorage
