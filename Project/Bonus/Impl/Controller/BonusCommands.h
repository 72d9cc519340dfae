#pragma once
// The bonus calls' request commands (no payload; each asks BonusApiService), the daily and
// three-hourly collect replies, and the two countdowns on EverySecond of the server clock.
//
// A collect reply with an error code is logged at Warn; one without text logs "Response is
// null"; a text that reads as false ("", "0", "false", "False") changes nothing. Any other text
// sets the bonus time to the server's now and sends UpdatePlayer(false).
//
// The countdowns send the time left (Updated) while it is above zero, else Ready, on every tick:
// the daily one over the settings' DailyBonusInterval hours, the hourly one over 3 hours.
#include "Engine/Http/API/HttpResponse.h"
#include "Framework/Patterns/Command.h"
#include "Platform/Time/DateTime.h"

namespace Project::Bonus {

#define PROJECT_BONUS_REQUEST_COMMAND(Name)                      \
    class Name final : public Quillon::Patterns::SimpleCommand { \
    public:                                                      \
        void Execute() override;                                 \
    };
PROJECT_BONUS_REQUEST_COMMAND(CollectDailyBonusRequestCommand)
PROJECT_BONUS_REQUEST_COMMAND(CollectDailyWheelRequestCommand)
PROJECT_BONUS_REQUEST_COMMAND(CollectHourlyBonusRequestCommand)
PROJECT_BONUS_REQUEST_COMMAND(OpenChestRequestCommand)
#undef PROJECT_BONUS_REQUEST_COMMAND

// A once-per-interval call whose reply did not come as a grant: either it was refused or answered
// empty (a resend after the server had granted it and the reply was lost), or it never came.
// The player is reloaded so the screen shows what the server holds, not what it guessed.
void ReloadPlayerAfterFailedBonus(Quillon::Patterns::NoticeDispatcher& command);

// Which player time a collect reply sets.
enum class BonusKind { Daily, Hourly };

class CollectBonusResponseCommand : public Quillon::Patterns::CustomCommand<Engine::Http::HttpResponsePtr> {
public:
    void Execute(const Engine::Http::HttpResponsePtr& response) final;

protected:
    explicit CollectBonusResponseCommand(BonusKind kind) : _kind(kind) {}

private:
    BonusKind _kind;
};

class CollectDailyBonusResponseCommand final : public CollectBonusResponseCommand {
public:
    CollectDailyBonusResponseCommand() : CollectBonusResponseCommand(BonusKind::Daily) {}
};

class CollectHourlyBonusResponseCommand final : public CollectBonusResponseCommand {
public:
    CollectHourlyBonusResponseCommand() : CollectBonusResponseCommand(BonusKind::Hourly) {}
};

class UpdateDailyBonusCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& now) override;
};

class UpdateHourlyBonusCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& now) override;
};

}  // namespace Project::Bonus
