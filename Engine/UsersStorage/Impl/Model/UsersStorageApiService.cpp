/*
 * Packs each users storage call into a single request parameter and builds the user records that
 * the update call sends.
 */
#include "Engine/UsersStorage/Impl/Model/UsersStorageApiService.h"

#include "Engine/Utils/API/ConvertUtil.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <boost/json.hpp>

namespace Engine::UsersStorage {
namespace {

// An absent text becomes null and an empty one stays "", so the key is present either way and the
// two cases remain distinct.
boost::json::value Text(const Users::OptionalText& text) {
    return text ? boost::json::value(*text) : boost::json::value(nullptr);
}

}  // namespace

void UsersStorageApiService::StorageGetUsersData(const std::vector<std::string>& users) {
    // The ids 7 and 9 become "7,9". An empty list still makes the request, with an empty text.
    Request(UsersStorageApiConfig::GetUsersData(), {fmt::format("{}", fmt::join(users, ","))});
}

void UsersStorageApiService::StorageUpdateUsersData(const boost::json::object& parameters) {
    Request(UsersStorageApiConfig::UpdateUsersData(), {Utils::ConvertUtil::ToBase64ZipJson(parameters)});
}

boost::json::object UsersStorageApiService::MakeUserRecord(const Users::UserDataComponent& user,
                                                           std::string_view userType) {
    // Takes the stored fields as they are, not the proxy getters, so a location or name that a
    // getter would work out is absent unless it was already stored. The object keeps insertion
    // order, so the order of these assignments is the order of the members in the text.
    boost::json::object record;
    record["user_type"] = userType;
    record["firstName"] = Text(user.FirstName);
    record["lastName"] = Text(user.LastName);
    record["sex"] = static_cast<std::int32_t>(user.Sex);
    record["link"] = Text(user.Link);
    record["birthday"] = Text(user.Birthday);
    record["city"] = Text(user.City);
    record["country"] = Text(user.Country);
    record["email"] = Text(user.Email);
    record["photo"] = Text(user.PhotoSocial);
    record["gameAvatar"] = Text(user.GameAvatar);
    record["gameBirthday"] = Text(user.GameBirthday);
    record["gameCountry"] = Text(user.GameCountry);
    record["gameCurrentLocation"] = Text(user.GameCurrentLocation);
    record["gameNickname"] = Text(user.GameNickname);
    record["gameSex"] = static_cast<std::int32_t>(user.GameSex);
    record["gameStatus"] = Text(user.GameStatus);
    return record;
}

}  // namespace Engine::UsersStorage
