#pragma once
// What the actions on accounts share: the session check of the calls that carry "ak", the checks
// of their fields, their error codes, and the records of users that their replies carry.
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/GameReply.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server::Game {

namespace ErrorCode {
inline constexpr const char* kInvalidSession =
    "0111";  // the servers' code for a session key that is not valid
inline constexpr const char* kBadParameter = "BAD_PARAMETER";
inline constexpr const char* kInvalidAccessToken = "INVALID_ACCESS_TOKEN";
inline constexpr const char* kNotAGuest = "NOT_A_GUEST";
inline constexpr const char* kNoPendingChoice = "NO_PENDING_CHOICE";
inline constexpr const char* kBadSignature = "BAD_SIGNATURE";
inline constexpr const char* kUnknownBroker = "UNKNOWN_BROKER";
inline constexpr const char* kUnknownCollection = "UNKNOWN_COLLECTION";
inline constexpr const char* kCollectionNotComplete = "COLLECTION_NOT_COMPLETE";
}  // namespace ErrorCode

using SessionHandler = std::function<ActionReply(const ActionRequest&, ServerState&, Accounts::Account&)>;

// A handler that runs with the account whose live session the field "ak" holds; any other key
// (empty, unknown, or replaced by a later login) gets the invalid-session envelope.
ActionHandler RequireSession(SessionHandler handler);
ActionReply InvalidSession(const ActionRequest& request);
ActionReply BadParameter(const ActionRequest& request, std::string_view field, std::string_view why);

// A device id as clients send it: 1 to 128 printable ASCII characters, neither "|" nor ",".
bool IsDeviceId(std::string_view text);
std::string GuestId(std::string_view deviceId);  // "<device id>|gst"
// Ids joined by ",": nothing when one is empty or longer than 160 characters, or when there are
// more than `limit`. Repeated ids are kept once, in first-seen order.
std::optional<std::vector<std::string>> SplitIds(std::string_view text, std::size_t limit);
// Inflates a zlib stream, refusing one that would grow past `limit` bytes or that is not one whole
// stream (std::invalid_argument).
std::string InflateBounded(std::string_view stream, std::size_t limit);
// A JSON object packed as the clients pack a form field: Base64 of a zlib stream. Nothing, with
// `why` saying what is wrong in the words of a BAD_PARAMETER, for text longer than `maxEncoded`
// characters, one that is no Base64 of a zlib stream inflating to at most `maxInflated` bytes,
// or one that holds no JSON object.
std::optional<boost::json::object> DecodePackedObject(std::string_view text, std::size_t maxEncoded,
                                                      std::size_t maxInflated, std::string& why);
// The profile members of an "updateUserData" record ("firstName", "photo", ...) onto a raw player.
void ApplyReportedProfile(const boost::json::object& record, boost::json::object& target);
// Makes the account of a social network user (an entry as GameContent::SocialUser answers it):
// its earlier game keys over a new player's when the network user played before, else `fresh`
// (the connecting guest's keys), then its profile; the test user's messages arrive once, with it.
// Raises std::logic_error when the id is taken.
Accounts::Account& CreateSocialAccount(ServerState& state, const boost::json::object& user,
                                       const std::string& externalId, const boost::json::object& fresh,
                                       const std::string& deviceId);
// A whole number written in decimal (optional "-"), nothing otherwise.
std::optional<std::int64_t> ParseDecimal(std::string_view text);

// The player's own record, in full, as the account call answers it.
boost::json::object OwnView(const Accounts::Account& account);
// What anyone may see of a user: the profile and game keys, never the session, contact or
// purchase keys.
boost::json::object PublicView(const boost::json::object& player);
// The record of a user as `caller` sees it: its own in full, others' public part (accounts, then
// the profiles clients reported); nothing for a user the server does not know.
std::optional<boost::json::object> UserView(Accounts::AccountStore& store, const Accounts::Account& caller,
                                            const std::string& externalId);

}  // namespace Server::Game
