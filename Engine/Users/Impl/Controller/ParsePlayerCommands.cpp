/*
 * Copies the server's raw dictionary into the components of a user, with each command handling its
 * own group of keys, so one dictionary can be passed through several of them. The two field
 * parsers write straight into the live component, key by key. The table parsers build a complete
 * new container first and store it only after the last entry has been read, so an exception part
 * way leaves the previous table in place. The payer and sound level parsers likewise fill a local
 * record before assigning it.
 */
#include "Engine/Users/API/ParsePlayerCommands.h"

#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Utils/API/RawRead.h"
#include "Engine/Utils/API/TimeUtil.h"

#include <boost/json/parse.hpp>

#include <string>

namespace Engine::Users {

using Key = Engine::Http::RawDataKey;
namespace json = boost::json;
namespace RawRead = Engine::Utils::RawRead;
namespace RawConvert = Engine::Utils::RawConvert;

// Fields are written in the order below, so when a conversion throws, those above it have already
// changed and those after it have not.
void ParseUserFieldsCommand::Parse(const json::object& raw, UserData& user) {
    // The reference stays valid because the user's map keeps its own pointer to the component;
    // replacing or removing the component would end that. The component is added with defaults
    // even when the dictionary has none of these keys.
    auto& fields = *user.GetOrAddComponent<UserDataComponent>();
    RawRead::Text(raw, Key::idExternal, fields.ExternalId);
    RawRead::Text(raw, Key::network, fields.Network);
    RawRead::Int(raw, Key::level, fields.Level);
    RawRead::Int(raw, Key::daysAfterInstall, fields.DaysAfterInstall);
    RawRead::Int(raw, Key::rating, fields.Rating);
    RawRead::Int(raw, Key::brokerId, fields.BrokerId);
    RawRead::Int(raw, Key::coins, fields.Coins);
    RawRead::Int(raw, Key::credits, fields.Credits);
    RawRead::Int(raw, Key::age, fields.Age);
    RawRead::Text(raw, Key::birthday, fields.Birthday);
    RawRead::Text(raw, Key::firstName, fields.FirstName);
    RawRead::Text(raw, Key::lastName, fields.LastName);
    RawRead::Text(raw, Key::nickname, fields.Nickname);
    RawRead::Code(raw, Key::sex, fields.Sex);
    RawRead::Text(raw, Key::link, fields.Link);
    RawRead::Text(raw, Key::city, fields.City);
    RawRead::Text(raw, Key::country, fields.Country);
    RawRead::Text(raw, Key::email, fields.Email);
    RawRead::Text(raw, Key::photoSocial, fields.PhotoSocial);
    RawRead::LooseBool(raw, Key::isApp, fields.IsApp);
    RawRead::LooseBool(raw, Key::online, fields.Online);
    RawRead::LooseBool(raw, Key::gift, fields.CanSendGift);
    RawRead::LooseBool(raw, Key::helpRequest, fields.CanAskFor);
    RawRead::LooseBool(raw, Key::publicProfile, fields.PublicProfile);
    RawRead::Int(raw, Key::vip, fields.Vip);
    // A value that is not a dictionary, null included, keeps the current likes.
    if (const auto* likes = RawRead::FindObject(raw, Key::likes)) {
        // A new record every time: a stored LikeData is shared with copies and never changed.
        RawRead::Within(Key::likes, [&] {
            // Starting from the current counts lets a partial update keep the other one: with 10
            // likes and mark 3 stored, a dictionary holding only a likes count of 12 gives 12 and
            // 3.
            auto next = std::make_shared<LikeData>(fields.Likes ? *fields.Likes : LikeData{});
            RawRead::Int(*likes, Key::likesCount, next->LikesCount);
            RawRead::Int(*likes, Key::updated, next->Updated);
            // Assigned last, so a count that cannot be converted leaves the old record in place.
            fields.Likes = next;
        });
    }
    RawRead::Int(raw, Key::gameAge, fields.GameAge);
    RawRead::Text(raw, Key::gameAvatar, fields.GameAvatar);
    RawRead::Text(raw, Key::gameBirthday, fields.GameBirthday);
    RawRead::Text(raw, Key::gameCountry, fields.GameCountry);
    RawRead::Text(raw, Key::gameCurrentLocation, fields.GameCurrentLocation);
    RawRead::Text(raw, Key::gameNickname, fields.GameNickname);
    RawRead::Code(raw, Key::gameSex, fields.GameSex);
    RawRead::Text(raw, Key::gameStatus, fields.GameStatus);
    RawRead::Int(raw, Key::invitedFriends, fields.InvitedFriends);
}

void ParsePlayerFieldsCommand::Parse(const json::object& raw, UserData& user) {
    auto& fields = *user.GetOrAddComponent<PlayerDataComponent>();
    // This key carries a role code, not a yes or no: 1 is Admin, 2 Tester and 5 Blocked.
    RawRead::Code(raw, Key::admin, fields.UserRole);
    RawRead::Text(raw, Key::authKey, fields.AuthKey);
    RawRead::Int(raw, Key::dailyBonusCount, fields.DailyBonusCount);
    RawRead::Text(raw, Key::emailVerified, fields.EmailVerified);
    RawRead::Text(raw, Key::emailVerifiedDate, fields.EmailVerifiedDate);
    RawRead::LooseBool(raw, Key::connected, fields.SocialNetworkConnected);
    RawRead::Text(raw, Key::lang, fields.Language);
    RawRead::Text(raw, Key::lastVisit, fields.LastVisit);
    RawRead::LooseBool(raw, Key::is_registr, fields.RegistrationSession);
    RawRead::Int(raw, Key::uid, fields.Uid);
}

namespace {

// Builds an item from its own entry alone; nothing carries over from the item previously held
// under the same id.
PlayerItemData ReadItem(const json::object& raw) {
    PlayerItemData item;
    // Set before reading so that an item without dates ends up at the epoch.
    item.DateBuy = Engine::Utils::TimeUtil::Epoch();
    item.DateExpired = Engine::Utils::TimeUtil::Epoch();
    // An absent text becomes the empty text here, not none.
    item.Code = item.Subcode = item.Type = std::string();
    RawRead::Int(raw, Key::id, item.Id);
    RawRead::Int(raw, Key::amount, item.Amount);
    // A JSON null counts as no settings. Anything else is deep-copied, because the item outlives
    // the raw dictionary it came from.
    if (const auto* settings = RawRead::Find(raw, Key::settings); settings && !settings->is_null()) {
        item.Settings = std::make_shared<const json::value>(*settings);
    }
    RawRead::Time(raw, Key::dateBuy, item.DateBuy);
    RawRead::Time(raw, Key::dateExpired, item.DateExpired);
    RawRead::Flag(raw, Key::enabled, item.Enabled);
    RawRead::Text(raw, Key::code, item.Code);
    RawRead::Text(raw, Key::subcode, item.Subcode);
    RawRead::Text(raw, Key::type, item.Type);
    RawRead::Int(raw, Key::use_count, item.UseCount);
    RawRead::Int(raw, Key::free, item.Free);
    RawRead::Int(raw, Key::allowed_from_level, item.AllowedFromLevel);
    RawRead::Int(raw, Key::duration, item.Duration);
    return item;
}

}  // namespace

// The new list replaces the old one whole, so an item the server no longer sends disappears.
void ParsePlayerItemsCommand::Parse(const json::object& raw, UserData& user) {
    auto list = std::make_shared<PlayerItemList>();
    const bool read = RawRead::Table(raw, Key::items, [&](std::string_view, const json::value& entry) {
        // Entries that are not dictionaries are skipped. Ids are not compared, so two entries with
        // the same id both stay in the list.
        if (const auto* item = entry.if_object()) list->push_back(ReadItem(*item));
    });
    // When no table was read, the old list stays and no component is added.
    if (read) user.GetOrAddComponent<PlayerDataComponent>()->Items = list;
}

void ParsePlayerPayerStatusCommand::Parse(const json::object& raw, UserData& user) {
    auto& fields = *user.GetOrAddComponent<PlayerDataComponent>();
    if (const auto* info = RawRead::Find(raw, Key::payerInfo)) {
        // Working on a copy keeps the status and the segment flags, and leaves the stored record
        // untouched if a conversion below throws.
        auto record = fields.PayerInfo;
        if (const auto* values = info->if_object()) {
            RawRead::Within(Key::payerInfo, [&] {
                // Unlike the other fields, these do not keep their old values when absent: with a
                // count of 3 stored, a dictionary holding only a sum of 12.5 gives sum 12.5, count
                // 0 and maximum 0.
                record.Sum = 0;
                record.Count = 0;
                record.Max = 0;
                RawRead::Float(*values, Key::sum, record.Sum);
                RawRead::Int(*values, Key::cnt, record.Count);
                RawRead::Float(*values, Key::max, record.Max);
            });
        }
        fields.PayerInfo = record;
    }
    // Independent of the block above: either key may come alone. The new sums are already stored
    // if this conversion throws.
    if (const auto* status = RawRead::Find(raw, Key::payerStatus)) {
        const std::string text = RawRead::Take(*status, Key::payerStatus, RawConvert::Text);
        // The comparison is exact: any other text (and null) is no payer.
        fields.PayerInfo.Status = text == Key::active_payer       ? PayerStatus::ActivePayer
                                  : text == Key::not_active_payer ? PayerStatus::NotActivePayer
                                                                  : PayerStatus::NotPayer;
    }
}

void ParsePlayerPromoCommand::Parse(const json::object& raw, UserData& user) {
    auto map = std::make_shared<PromosHistoryMap>();
    const bool read =
        RawRead::Table(raw, Key::promosHistory, [&](std::string_view code, const json::value& value) {
            const auto* entry = value.if_object();
            if (!entry) return;
            PlayerPromoHistoryElement element;
            // The code comes from the table key, not from inside the entry, and is also the key in
            // the map.
            element.PromoCode = std::string(code);
            element.LastShownDate = element.LastCompletedDate = element.LastSkinChangedDate =
                Engine::Utils::TimeUtil::Epoch();
            RawRead::Int(*entry, Key::completeCount, element.CompleteCount);
            RawRead::Int(*entry, Key::showCount, element.ShowCount);
            RawRead::Flag(*entry, Key::dontShowAgain, element.DontShowAgain);
            RawRead::Int(*entry, Key::skinsRotation, element.SkinsRotation);
            RawRead::Time(*entry, Key::last_showed_date, element.LastShownDate);
            RawRead::Time(*entry, Key::last_completed_date, element.LastCompletedDate);
            RawRead::Time(*entry, Key::last_skin_changed_date, element.LastSkinChangedDate);
            (*map)[std::string(code)] = element;
        });
    if (read) user.GetOrAddComponent<PlayerDataComponent>()->PromosHistory = map;
}

void ParsePlayerSoundLevelCommand::Parse(const json::object& raw, UserData& user) {
    // The levels come as JSON text. Only a text can hold one: a nested dictionary, a number or
    // null in its place leaves the levels as they were, as does text that is no JSON object.
    const auto* value = RawRead::Find(raw, Key::soundLevel);
    const auto* text = value ? value->if_string() : nullptr;
    if (!text) return;
    boost::json::error_code error;
    // The overload taking an error code reports malformed text without throwing. The parsed value
    // must outlive the pointer into it taken below.
    const json::value parsed = json::parse(std::string_view(text->data(), text->size()), error);
    const auto* levels = error ? nullptr : parsed.if_object();
    if (!levels) return;
    RawRead::Within(Key::soundLevel, [&] {
        // All three levels are required and stored together: text with music and sounds but no
        // voice raises an error, and the old levels stay.
        SoundLevelsData read;
        read.Music = RawRead::Require(*levels, Key::music, RawConvert::Int);
        read.Sound = RawRead::Require(*levels, Key::sounds, RawConvert::Int);
        read.Voice = RawRead::Require(*levels, Key::voice, RawConvert::Int);
        user.GetOrAddComponent<PlayerDataComponent>()->SoundLevels = read;
    });
}

namespace {

// "a|b||c" -> "a", "b", "", "c"; the empty text gives one empty piece.
std::shared_ptr<TextArray> SplitParameters(std::string_view text) {
    auto pieces = std::make_shared<TextArray>();
    // Each pass adds one piece, so the result has one more piece than there are bars and is never
    // empty.
    for (std::size_t start = 0;;) {
        const auto bar = text.find('|', start);
        // In "a|b||c" the third pass starts at 4 and finds a bar at 4, giving length 0 and so the
        // empty piece. With no bar left, npos as the length takes the rest.
        pieces->emplace_back(
            std::string(text.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) break;
        // After a trailing bar the start equals the text's length, which substr allows: "a|" gives
        // "a" and an empty piece.
        start = bar + 1;
    }
    return pieces;
}

}  // namespace

void ParsePlayerNotificationsCommand::Parse(const json::object& raw, UserData& user) {
    auto map = std::make_shared<NotificationMap>();
    const bool read =
        RawRead::Table(raw, Key::userNotifications, [&](std::string_view, const json::value& value) {
            const auto* entry = value.if_object();
            if (!entry) return;
            NotificationData notification;
            // Every key is required, so one incomplete entry rejects the whole table, whereas an
            // entry that is not a dictionary is merely skipped.
            notification.Id = RawRead::Require(*entry, Key::id, RawConvert::Int);
            notification.Type = RawRead::Require(*entry, Key::code, RawConvert::Int);
            notification.Parameters =
                SplitParameters(RawRead::Require(*entry, Key::parameters, RawConvert::Text));
            // The map is keyed by the id inside the entry, not by the table key, so two entries
            // can clash; a clash is an error, not a silent replacement.
            RawRead::AddUnique(*map, notification.Id, notification, Key::id);
        });
    if (read) user.GetOrAddComponent<PlayerDataComponent>()->UserNotifications = map;
}

}  // namespace Engine::Users
