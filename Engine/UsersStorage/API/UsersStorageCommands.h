#pragma once
// The request and response commands of the two users storage calls.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Framework/Patterns/Command.h"

namespace Engine::UsersStorage {

// GetUsersData request key (the users' ids): asks the server for their records. A null list is
// logged at Error as "The list of ids of users is null" and nothing is sent.
class GetUsersDataRequestCommand : public Quillon::Patterns::CustomCommand<ExternalIdList> {
public:
    void Execute(const ExternalIdList& ids) override;
};

// UpdateUsersData request key (the users' ids): sends the client's view of those users, in list
// order: the local player as "me", another user the client holds data for as "friend"; an id
// the client knows nothing of is left out, and an id given twice keeps its first record. The
// call is made also when no record is left (an empty document). A null list is refused as above.
class UpdateUsersDataRequestCommand : public Quillon::Patterns::CustomCommand<ExternalIdList> {
public:
    void Execute(const ExternalIdList& ids) override;
};

// The reply of "getUsersData": each member that is an object goes to the player parse chain,
// under the local player's id to the player's (even when it carries "idExternal"), under any
// other id to another user's, with the member's "idExternal" when that is a text. A member that
// is not an object is skipped.
class GetUsersDataResponseCommand : public Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
};

// The reply of "updateUserData", handled alike.
class UpdateUsersDataResponseCommand : public GetUsersDataResponseCommand {};

}  // namespace Engine::UsersStorage
