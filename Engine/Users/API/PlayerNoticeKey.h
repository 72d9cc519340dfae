#pragma once
// The notice keys of the local player and of other users.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Users {

enum class PlayerNoticeKey : std::int32_t {
    UpdatePlayer = 0,                    // bool setUdid: reload the player from the round server
    CoinsChanged = 1,                    // PlayerNotice<std::int32_t>
    CreditsChanged = 2,                  // PlayerNotice<std::int32_t>
    LevelChanged = 3,                    // PlayerNotice<std::int32_t>
    NetworkChanged = 4,                  // PlayerNotice<OptionalText>
    OnlineChanged = 5,                   // PlayerNotice<bool>
    RatingChanged = 6,                   // PlayerNotice<std::int32_t>
    FirstNameChanged = 7,                // PlayerNotice<OptionalText>
    LastNameChanged = 8,                 // PlayerNotice<OptionalText>
    MessagesChanged = 9,                 // PlayerNotice<std::shared_ptr<PlayerMessageMap>>
    LastDailyBonusChanged = 10,          // sent by the game's player proxy
    LastHourlyBonusChanged = 11,         // sent by the game's player proxy
    ItemsChanged = 12,                   // PlayerNotice<std::shared_ptr<PlayerItemList>>
    SocialNetworkConnectedChanged = 13,  // PlayerNotice<bool>
    EmailChanged = 14,                   // PlayerNotice<OptionalText>
    DaysAfterInstallChanged = 15,        // PlayerNotice<std::int32_t>
    PrepareToParsePlayer = 16,           // RawDictionary: raw player data from any reply
    ParsePlayer = 17,                    // RawUserDataNotice: the parsers fill the copy
    UserNotificationsChanged = 18,       // PlayerNotice<std::shared_ptr<NotificationMap>>
    ParsePayerInfo = 19,                 // no payload: work out the payer segment flags
};
BOOST_DESCRIBE_ENUM(PlayerNoticeKey, UpdatePlayer, CoinsChanged, CreditsChanged, LevelChanged, NetworkChanged,
                    OnlineChanged, RatingChanged, FirstNameChanged, LastNameChanged, MessagesChanged,
                    LastDailyBonusChanged, LastHourlyBonusChanged, ItemsChanged,
                    SocialNetworkConnectedChanged, EmailChanged, DaysAfterInstallChanged,
                    PrepareToParsePlayer, ParsePlayer, UserNotificationsChanged, ParsePayerInfo)

// The ExternalId of each PlayerNotice sent here is the id the setter was called with.
enum class AnotherPlayerNoticeKey : std::int32_t {
    FirstNameChanged = 0,             // PlayerNotice<OptionalText>
    LastNameChanged = 1,              // PlayerNotice<OptionalText>
    LevelChanged = 2,                 // PlayerNotice<std::int32_t>
    RatingChanged = 3,                // PlayerNotice<std::int32_t>
    CanSendGiftChanged = 4,           // PlayerNotice<bool>
    CanAskForChanged = 5,             // PlayerNotice<bool>
    PrepareToParseAnotherPlayer = 6,  // RawAnotherPlayerDataNotice
    ParseAnotherPlayer = 7,           // RawUserDataNotice
};
BOOST_DESCRIBE_ENUM(AnotherPlayerNoticeKey, FirstNameChanged, LastNameChanged, LevelChanged, RatingChanged,
                    CanSendGiftChanged, CanAskForChanged, PrepareToParseAnotherPlayer, ParseAnotherPlayer)

}  // namespace Engine::Users
