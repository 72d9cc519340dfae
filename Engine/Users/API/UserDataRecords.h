#pragma once
// The records a user's data components hold, the user enums and the constant tables.
//
// Value records are copied on assignment. Where a record holds a table, list or raw value by
// std::shared_ptr, copies of the record share it (a null pointer is "none", distinct from an
// empty table). Texts that may be absent are std::optional: none is not the empty text.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/json/fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Users {

using OptionalText = std::optional<std::string>;

// A value as the JSON reader produced it, shared and never changed once stored. Null: none.
using RawValue = std::shared_ptr<const boost::json::value>;
using RawValueArray = std::vector<RawValue>;
// Texts by name, in the order they were added.
using TextMap = Quillon::OrderedMap<std::string, OptionalText>;
using TextArray = std::vector<OptionalText>;

// A new copy of the pointee, or none for none: how the proxies hand out and take in tables.
template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& source) {
    return source ? std::make_shared<T>(*source) : nullptr;
}

enum class PayerStatus : std::int32_t { NotPayer = 0, NotActivePayer = 1, ActivePayer = 2 };
BOOST_DESCRIBE_ENUM(PayerStatus, NotPayer, NotActivePayer, ActivePayer)

// Four values: a role code of 5 is Blocked; 3 and 4 name no role.
enum class UserRole : std::int32_t { Default = 0, Admin = 1, Tester = 2, Blocked = 5 };
BOOST_DESCRIBE_ENUM(UserRole, Default, Admin, Tester, Blocked)

enum class UserSex : std::int32_t { Unknown = 0, Female = 1, Male = 2 };
BOOST_DESCRIBE_ENUM(UserSex, Unknown, Female, Male)

// The user kinds of the users storage calls.
struct PlayerType {
    static constexpr std::string_view Me = "me";
    static constexpr std::string_view Friend = "friend";
};

// Two defaults of UserDataComponent that other code compares against.
struct UserDataDefaultValue {
    static constexpr std::string_view ExternalId = "initial";
    static constexpr std::string_view GameCountry = "WDW";
};

// What the Type of a PlayerMessageData holds.
struct MessageType {
    static constexpr std::string_view Gift = "gift";
    static constexpr std::string_view HelpRequest = "help_request";
    static constexpr std::string_view HelpResponse = "help_response";
    static constexpr std::string_view Message = "message";
};

// The purchase record and the audience segment flags (the first ten are segment flags, the last
// two the remote-configuration predictions). Sums are in US dollars.
struct PayerInfoData {
    std::int32_t Count = 0;
    float Sum = 0;
    float Max = 0;
    PayerStatus Status = PayerStatus::NotPayer;
    bool SpendLow = false;
    bool SpendMid = false;
    bool SpendHigh = false;
    bool SpendAny = false;
    bool PurCnt1 = false;
    bool PurCnt23 = false;
    bool PurCnt3Plus = false;
    bool PurTrLow = false;
    bool PurTrMid = false;
    bool PurTrHigh = false;
    bool PredictSpend = false;
    bool PredictNotSpend = false;

    // Field by field over the described members; a sum or maximum that is NaN equals itself (were
    // it unequal, setting the record back would count as a change every time and the payer flags
    // would never settle).
    friend bool operator==(const PayerInfoData& a, const PayerInfoData& b);
};
BOOST_DESCRIBE_STRUCT(PayerInfoData, (),
                      (Count, Sum, Max, Status, SpendLow, SpendMid, SpendHigh, SpendAny, PurCnt1, PurCnt23,
                       PurCnt3Plus, PurTrLow, PurTrMid, PurTrHigh, PredictSpend, PredictNotSpend))

// An item the player owns. Settings is the item's raw settings as the server sent them.
struct PlayerItemData {
    std::int32_t Id = 0;
    std::int32_t Amount = 0;
    RawValue Settings;
    Platform::DateTime DateBuy;
    Platform::DateTime DateExpired;
    bool Enabled = false;
    OptionalText Code;
    OptionalText Subcode;
    OptionalText Type;
    std::int32_t UseCount = 0;
    std::int32_t Free = 0;
    std::int32_t AllowedFromLevel = 0;
    std::int32_t Duration = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerItemData, (),
                      (Id, Amount, Settings, DateBuy, DateExpired, Enabled, Code, Subcode, Type, UseCount,
                       Free, AllowedFromLevel, Duration))

// One message of the player's message centre (a gift, a help request or response, a message).
// Copies share the two tables.
struct PlayerMessageData {
    std::int32_t Id = 0;
    OptionalText Code;
    OptionalText Type;  // one of MessageType
    OptionalText TokenId;
    std::shared_ptr<TextMap> TokensValues;
    std::shared_ptr<TextMap> Actions;
    bool Removable = false;
    bool Global = false;
    bool Read = false;
    std::int32_t SendTime = 0;
    OptionalText From;

    // The compact JSON form in which a message is sent to the game server: "id", "code", "type",
    // "tokenId", "tokensValues", "actions", "removable", "global", "readed", "sendTime", "from",
    // in that order; the three flags as 1 or 0, none as null.
    std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(PlayerMessageData, (),
                      (Id, Code, Type, TokenId, TokensValues, Actions, Removable, Global, Read, SendTime,
                       From))

// A user's likes. Shared between a user's data and its copies, and never changed once stored in
// a component: whoever has new counts makes a new record.
struct LikeData {
    std::int32_t LikesCount = 0;
    std::int32_t Updated = 0;  // the server's update mark
};
BOOST_DESCRIBE_STRUCT(LikeData, (), (LikesCount, Updated))

struct PlayerPromoHistoryElement {
    OptionalText PromoCode;
    std::int32_t CompleteCount = 0;
    std::int32_t ShowCount = 0;
    bool DontShowAgain = false;
    std::int32_t SkinsRotation = 0;
    Platform::DateTime LastShownDate;
    Platform::DateTime LastCompletedDate;
    Platform::DateTime LastSkinChangedDate;
};
BOOST_DESCRIBE_STRUCT(PlayerPromoHistoryElement, (),
                      (PromoCode, CompleteCount, ShowCount, DontShowAgain, SkinsRotation, LastShownDate,
                       LastCompletedDate, LastSkinChangedDate))

struct SoundLevelsData {
    std::int32_t Music = 0;
    std::int32_t Sound = 0;
    std::int32_t Voice = 0;

    friend bool operator==(const SoundLevelsData&, const SoundLevelsData&) = default;
};
BOOST_DESCRIBE_STRUCT(SoundLevelsData, (), (Music, Sound, Voice))

// A pending server notification. Type is the notification type's code.
struct NotificationData {
    std::int32_t Id = 0;
    std::int32_t Type = 0;
    std::shared_ptr<TextArray> Parameters;
};
BOOST_DESCRIBE_STRUCT(NotificationData, (), (Id, Type, Parameters))

using PlayerItemList = std::vector<PlayerItemData>;
using PlayerMessageMap = Quillon::OrderedMap<std::int32_t, PlayerMessageData>;
using PromosHistoryMap = Quillon::OrderedMap<std::string, PlayerPromoHistoryElement>;
using NotificationMap = Quillon::OrderedMap<std::int32_t, NotificationData>;

// Payloads of the notice tracking.
ENGINE_TRACKED(SoundLevelsData)
ENGINE_TRACKED(RawValue)

}  // namespace Engine::Users
