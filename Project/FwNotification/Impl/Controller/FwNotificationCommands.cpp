/*
 * Shows the player's server notifications one at a time in the system message popup and drops them
 * once confirmed. A change of the list or a closed popup leads to ShowNextNotificationCommand,
 * which pushes the first entry that NotificationMessage can turn into text. The popup's button
 * carries NotificationShown, whose command reports the ids, resets the current id and stores what
 * is left. The current id in FwNotificationProxy ties these steps together and keeps a waiting
 * message from being pushed twice.
 */
#include "Project/FwNotification/Impl/Controller/FwNotificationCommands.h"

#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Time/DateTime.h"
#include "Project/FwNotification/API/NotificationNotice.h"
#include "Project/FwNotification/Impl/Model/FwNotificationProxy.h"
#include "Project/GameApi/API/ProjectGameApiService.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <charconv>
#include <string_view>

namespace Project::FwNotification {

using Engine::Localization::ILocalizationService;
using Engine::Users::NotificationData;

namespace {

// A decimal integer as the invariant culture reads one: blanks around it and a sign allowed.
template <class T>
std::optional<T> ReadInteger(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is dropped here; a minus behind it is
    // refused, or "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" gives none. A value too large for T gives none as
    // well: "3000000000" fails as a 32-bit number but reads as a 64-bit one.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The parameter at `index` read as a number; none when it is missing or not one.
template <class T = std::int32_t>
std::optional<T> NumberAt(const NotificationData& notification, std::size_t index) {
    if (!notification.Parameters || notification.Parameters->size() <= index) return std::nullopt;
    const auto& text = (*notification.Parameters)[index];
    if (!text) return std::nullopt;
    return ReadInteger<T>(*text);
}

// Puts the values into the placeholders {0} and {1} of a localized text.
std::string Formatted(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted value, so a value that contains its own
        // placeholder cannot loop forever.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + values[i].size()))
            text.replace(at, placeholder.size(), values[i]);
    }
    return text;
}

}  // namespace

// Returns none for an unknown type or unusable parameters, which makes the caller try the next
// entry. Some branches return a bare localization term and others a text already localized and
// filled in; the caller puts either into MessageTerm.
std::optional<std::string> NotificationMessage(const NotificationData& notification,
                                               const ILocalizationService& localization) {
    // The enum has a fixed underlying type, so the cast is valid for a number it does not list;
    // such a type matches no case and reaches the final return.
    switch (static_cast<NotificationType>(notification.Type)) {
        case NotificationType::BonusPost: {
            const auto result = NumberAt(notification, 0);
            if (!result) return std::nullopt;
            // -1 and the other values below 1 have terms of their own; from 1 up the number goes
            // into the text, so 5 fills {0} with "5".
            if (*result == -1) return std::string("gratz_wp_coupon_own");
            if (*result < 1) return std::string("gratz_wp_coupon_loose");
            return Formatted(localization.Get("gratz_wp_coupon_win"), {std::to_string(*result)});
        }
        case NotificationType::BonusLink: {
            const auto status = NumberAt(notification, 0);
            if (!status) return std::nullopt;
            if (*status != 0) return std::string("notifications_linkBonus_outdated");
            const auto time = NumberAt<std::int64_t>(notification, 1);
            const auto amount = NumberAt(notification, 2);
            // The status was read from the parameters, so the list is known to exist here. The
            // fourth entry is a localization term, not a number, and is therefore checked
            // directly.
            if (!time || !amount || notification.Parameters->size() < 4 || !(*notification.Parameters)[3])
                return std::nullopt;
            const std::string amountOf =
                std::to_string(*amount) + " " + localization.Get(*(*notification.Parameters)[3]);
            if (*time == 0) return Formatted(localization.Get("notifications_linkBonus_success"), {amountOf});
            // The time is in seconds since the Unix epoch, so 86400 becomes "1970-01-02 00:00".
            const std::string when = Platform::DateTime::UnixEpoch()
                                         .AddSeconds(static_cast<double>(*time))
                                         .ToString("yyyy-MM-dd HH:mm");
            return Formatted(localization.Get("notifications_linkBonus_visited"), {when, amountOf});
        }
        case NotificationType::InviteFriendBonus: {
            const auto a = NumberAt(notification, 0);
            const auto b = NumberAt(notification, 1);
            if (!a || !b) return std::nullopt;
            // The order is swapped: parameters 100 and 3 put "3" into {0} and "100" with the
            // localized "credits" into {1}.
            return Formatted(localization.Get("notifications_friendsInviteBonus"),
                             {std::to_string(*b), std::to_string(*a) + " " + localization.Get("credits")});
        }
    }
    return std::nullopt;
}

void ShowNotificationCommand::Execute(
    const Engine::Users::PlayerNotice<std::shared_ptr<Engine::Users::NotificationMap>>&) {
    // The payload is not needed, as the next command reads the list from the player model.
    SendNotice(NotificationNotice::ShowNextNotification);
}

void ShowNextNotificationCommand::Execute() {
    if (!HasProxy<Engine::Users::IPlayerProxy>() || !HasProxy<FwNotificationProxy>() ||
        !HasProxy<ILocalizationService>())
        return;
    auto player = GetProxy<Engine::Users::IPlayerProxy, Engine::Users::IPlayerProxy>();
    auto model = GetProxy<FwNotificationProxy>();
    auto localization = GetService<ILocalizationService, ILocalizationService>();
    if (!player || !model || !localization) return;
    const auto notifications = player->GetUserNotifications();
    if (!notifications) return;

    // A notification that cannot be shown (a type added on the server later, broken parameters)
    // is passed over: it stays with the player, and the ones behind it still show.
    const NotificationData* taken = nullptr;
    std::optional<std::string> message;
    for (const auto& [id, notification] : *notifications) {
        message = NotificationMessage(notification, *localization);
        if (message) {
            taken = &notification;
            break;
        }
        // Passed-over entries are met again on every try, so the model's answer decides whether
        // this one is logged.
        if (model->MarkUnshowable(notification.Id))
            Engine::Utils::Log::Warn("The notification {0} of type {1} cannot be shown; it is passed over",
                                     notification.Id, notification.Type);
    }
    // An entry stays in the list until it is confirmed, so finding the current id again means its
    // message has already been pushed.
    if (!taken || taken->Id == model->CurrentNotificationId()) return;

    // The system message popup has one slot for its record: a message pushed while one is open or
    // waiting would overwrite it and be lost with it. The next try comes when that popup has gone.
    const auto* systemMessage = &UI::PopupConfig::SystemMessage();
    if (HasProxy<Engine::UI::PopupProxy>()) {
        if (auto popups = GetProxy<Engine::UI::PopupProxy>(); popups && popups->ContainsPopup(systemMessage))
            return;
    }

    // Set before the push, so that a further try set off by the push stops at the id check above.
    model->SetCurrentNotificationId(taken->Id);
    Engine::UI::SystemMessageData data;
    data.Type = Engine::UI::SystemMessageType::Message;
    data.TitleTerm = "Message";
    data.MessageTerm = *message;
    data.YesTerm = "CONTINUE";
    data.YesNotice = Quillon::Patterns::Notice(NotificationNotice::NotificationShown,
                                               std::vector<std::int32_t>{taken->Id});
    SendNotice(Engine::UI::UINoticeKey::PushSystemMessage, data);
}

void SendNotificationShownCommand::Execute(const std::vector<std::int32_t>& ids) {
    // Each step has its own guard, so without the game's API the current id is still reset and the
    // list still shortened.
    if (HasProxy<GameApi::ProjectGameApiService>())
        if (auto api = GetService<GameApi::ProjectGameApiService>()) api->NotificationViewed(ids);
    if (HasProxy<FwNotificationProxy>())
        if (auto model = GetProxy<FwNotificationProxy>()) model->SetCurrentNotificationId(0);
    if (!HasProxy<Engine::Users::IPlayerProxy>()) return;
    auto player = GetProxy<Engine::Users::IPlayerProxy, Engine::Users::IPlayerProxy>();
    if (!player) return;
    // A copy: the stored map is the player model's own object.
    auto remaining = std::make_shared<Engine::Users::NotificationMap>();
    // With 4, 7 and 9 stored and 7 confirmed, 4 and 9 remain. An id that is not stored changes
    // nothing, and with no stored map the player gets an empty one.
    if (const auto stored = player->GetUserNotifications())
        for (const auto& [id, notification] : *stored)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) remaining->try_emplace(id, notification);
    player->SetUserNotifications(remaining);
}

void NotificationPopupHiddenCommand::Execute(const Engine::UI::PopupConfigBase* const& popup) {
    // Popups are told apart by the address of their configuration. Any system message counts here,
    // not only one pushed for a notification, since each of them can have held a message back.
    if (popup == &UI::PopupConfig::SystemMessage())
        SendNotice(NotificationNotice::ShowNextNotification);
}

}  // namespace Project::FwNotification
