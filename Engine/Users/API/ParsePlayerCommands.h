#pragma once
// The engine's player parsers, bound to ParsePlayer (and the common-fields parser also to
// ParseAnotherPlayer). Each reads the raw dictionary of a RawUserDataNotice and writes into one
// component of the user copy it carries; none sends a notice. An absent key leaves its field as
// it was; a value its rule cannot take raises RawDataError (Engine/Utils/API/RawRead.h), which
// abandons the pass.
#include "Engine/Users/API/PlayerNotice.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Users {

// The base of every parser of a RawUserDataNotice.
class ParseUserDataCommand : public Quillon::Patterns::CustomCommand<RawUserDataNotice> {
public:
    // Nothing to do without raw data or without a user.
    void Execute(const RawUserDataNotice& notice) final {
        if (notice.RawData && notice.UserData) Parse(*notice.RawData, *notice.UserData);
    }

protected:
    virtual void Parse(const boost::json::object& raw, UserData& user) = 0;
};

#define ENGINE_USERS_PARSE_COMMAND(Name)                                                      \
    class Name : public ::Engine::Users::ParseUserDataCommand {                               \
    protected:                                                                                \
        void Parse(const boost::json::object& raw, ::Engine::Users::UserData& user) override; \
    };

// The common fields of any user (UserDataComponent), likes included.
ENGINE_USERS_PARSE_COMMAND(ParseUserFieldsCommand)
// The local player's own fields (PlayerDataComponent): role, auth key, bonus count, e-mail state,
// connection, language, last visit, registration, uid.
ENGINE_USERS_PARSE_COMMAND(ParsePlayerFieldsCommand)
// "items": a dictionary replaces the item list whole; anything else leaves it.
ENGINE_USERS_PARSE_COMMAND(ParsePlayerItemsCommand)
// "payerInfo" (sum, count, max) and "payerStatus".
ENGINE_USERS_PARSE_COMMAND(ParsePlayerPayerStatusCommand)
// "promosHistory": a dictionary replaces the history whole.
ENGINE_USERS_PARSE_COMMAND(ParsePlayerPromoCommand)
// "soundLevel": the JSON text of the three volume levels.
ENGINE_USERS_PARSE_COMMAND(ParsePlayerSoundLevelCommand)
// "userNotifications": a dictionary replaces the notifications whole.
ENGINE_USERS_PARSE_COMMAND(ParsePlayerNotificationsCommand)

}  // namespace Engine::Users
