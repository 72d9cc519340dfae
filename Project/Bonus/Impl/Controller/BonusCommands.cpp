/*
 * Turns collect requests into server calls, applies the replies to the player and sends out how
 * long each timed bonus still has to wait. The collect reply writes the player's last bonus time
 * and the countdowns read that same time on each tick, so a granted collect restarts the wait with
 * no further wiring. A refused or failed collect leaves the time alone and asks for a player
 * reload instead.
 */
#include "Project/Bonus/Impl/Controller/BonusCommands.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Bonus/Impl/Model/BonusApiService.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

namespace Project::Bonus {

namespace {

using Engine::ServerTime::ISyncronizedServerTimeService;
using Engine::Users::IPlayerProxy;
using Users::IProjectPlayerProxy;

constexpr double kHourlyInterval = 3;  // hours
// An interval from the settings beyond this (or below 0) is taken as this (or 0), so that no
// setting can carry the next bonus time past the calendar's end.
constexpr double kLongestInterval = 24.0 * 365 * 100;

// Tests for the proxy before fetching it, so a tick or a reply that comes while no player is
// registered gets null, and the callers return without sending anything.
std::shared_ptr<IProjectPlayerProxy> Player(const Quillon::Patterns::Communicator& command) {
    if (!command.HasProxy<IPlayerProxy>()) return nullptr;
    return command.GetProxy<IPlayerProxy, IProjectPlayerProxy>();
}

// Ready once the interval since the last bonus has passed; the time left until then otherwise.
void Countdown(Quillon::Patterns::NoticeDispatcher& command, const Platform::DateTime& last, double hours,
               const Platform::DateTime& now, TimeBonusNoticeKey updated, TimeBonusNoticeKey ready) {
    // The clamp runs before AddHours: a setting of -2 counts as 0, which makes the bonus ready as
    // soon as now reaches the last time.
    const double interval = hours < 0 ? 0 : hours > kLongestInterval ? kLongestInterval : hours;
    // With a last bonus at 10:00 and 3 hours, a tick at 11:30 leaves 1:30 and sends updated; at
    // 13:00 exactly nothing is left, so ready is sent.
    const Platform::TimeSpan left = last.AddHours(interval) - now;
    if (left > Platform::TimeSpan::Zero())
        command.SendNotice(updated, left);
    else
        command.SendNotice(ready);
}

}  // namespace

void ReloadPlayerAfterFailedBonus(Quillon::Patterns::NoticeDispatcher& command) {
    command.SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
}

// Each request command drops the request without a log line when the service is not registered.
void CollectDailyBonusRequestCommand::Execute() {
    if (auto service = GetService<BonusApiService>()) service->CollectDailyBonus();
}
void CollectDailyWheelRequestCommand::Execute() {
    if (auto service = GetService<BonusApiService>()) service->CollectDailyWheel();
}
void CollectHourlyBonusRequestCommand::Execute() {
    if (auto service = GetService<BonusApiService>()) service->CollectHourlyBonus();
}
void OpenChestRequestCommand::Execute() {
    if (auto service = GetService<BonusApiService>()) service->OpenChest();
}

// Checks run from the most specific failure to the least, and each one returns before the player
// is touched. The bonus time is therefore written just for a reply with text that reads as true.
void CollectBonusResponseCommand::Execute(const Engine::Http::HttpResponsePtr& response) {
    // The dynamic type gives the derived command's name, so daily and hourly replies are told
    // apart in the log although they share this code.
    const std::string file = Quillon::TypeKey::OfDynamic(typeid(*this)).Name() + ".cpp";
    // This must come before the empty text check, or an error reply without a body would be logged
    // as a null response and its error lost.
    if (response && response->Error.HasError()) {
        Engine::Utils::Log::Warn(response->Error.ToString(), file, "Execute");
        return ReloadPlayerAfterFailedBonus(*this);
    }
    if (!response || response->ResponseText.empty()) {
        Engine::Utils::Log::Error(std::string("Response is null"), file, "Execute");
        return ReloadPlayerAfterFailedBonus(*this);
    }
    // A reply of "0" ends here: no time is set, yet the player is still reloaded.
    if (!Engine::Utils::ConvertUtil::ToBoolean(response->ResponseText)) {
        Engine::Utils::Log::Warn(std::string("The bonus was not granted; the player is reloaded"), file,
                                 "Execute");
        return ReloadPlayerAfterFailedBonus(*this);
    }
    auto player = Player(*this);
    if (!player) return;
    auto clock = GetProxy<ISyncronizedServerTimeService, ISyncronizedServerTimeService>();
    // The server's clock is preferred because the countdowns compare this time with the server's
    // ticks; the device's UTC time is the fallback when no clock is registered.
    const Platform::DateTime now = clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow();
    if (_kind == BonusKind::Daily)
        player->SetLastDailyBonusTime(now);
    else
        player->SetLastHourlyBonusTime(now);
    // Sent after the time is set, so whoever handles the notice finds the new value on the player.
    SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
}

void UpdateDailyBonusCommand::Execute(const Platform::DateTime& now) {
    auto player = Player(*this);
    if (!player) return;
    auto settings = GetProxy<Settings::ProjectSettingsProxy>();
    // The settings are asked again on each tick, so a changed interval takes effect within a
    // second; 20 hours apply while no settings proxy is registered.
    const double hours = settings ? settings->DailyBonusInterval() : 20;
    Countdown(*this, player->GetLastDailyBonusTime(), hours, now, TimeBonusNoticeKey::DailyBonusUpdated,
              TimeBonusNoticeKey::DailyBonusReady);
}

void UpdateHourlyBonusCommand::Execute(const Platform::DateTime& now) {
    auto player = Player(*this);
    if (!player) return;
    Countdown(*this, player->GetLastHourlyBonusTime(), kHourlyInterval, now,
              TimeBonusNoticeKey::HourlyBonusUpdated, TimeBonusNoticeKey::HourlyBonusReady);
}

}  // namespace Project::Bonus
