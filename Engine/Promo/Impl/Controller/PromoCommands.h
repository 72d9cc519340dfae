#pragma once
// The promotion feature's commands:
// - the list: the data file at Initialize, the game data's "promos" at ParseGameData;
// - the thirteen condition commands on CheckPromoConditions (the active window's time left
//   first, then one per condition bit; each skips a bit the query does not test and a code the
//   list lacks);
// - the choice on UpdatePromos, the generic show on ShowPromo, the active windows' timer on
//   EverySecond;
// - the three server calls' requests and replies.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Promo/API/PromoListProxy.h"
#include "Engine/Promo/API/PromoModels.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Framework/Patterns/Command.h"

#include <memory>
#include <string>

namespace Engine::Promo {

using PromoQuery = std::shared_ptr<PromoConditionNotice>;

class InitializePromoListCommand final : public DataLists::InitializeListCommand<PromoListProxy, IPromoListProxy> {};

class ParsePromosCommand final : public Quillon::Patterns::CustomCommand<App::GameData> {
public:
    void Execute(const App::GameData& gameData) override;
    // The walk itself (a null game data logs "Raw data is null").
    static void Parse(const App::GameData* gameData, PromoListProxy& list);
};

// ---- conditions ----

class CheckActiveIntervalCommand final : public Quillon::Patterns::CustomCommand<PromoQuery> {
public:
    void Execute(const PromoQuery& query) override;
};

// The frame every condition shares: the bit must be tested and the code listed.
class PromoConditionCommand : public Quillon::Patterns::CustomCommand<PromoQuery> {
public:
    void Execute(const PromoQuery& query) final;

protected:
    explicit PromoConditionCommand(std::int32_t bit) : _bit(bit) {}
    virtual bool Passes(const PromoData& promo, const PromoConditionNotice& query) = 0;

private:
    std::int32_t _bit;
};

#define HEATHMOOR_PROMO_CONDITION(Name, Bit)                                   \
    class Name final : public PromoConditionCommand {                          \
    public:                                                                    \
        Name() : PromoConditionCommand(PromoCondition::Bit) {}                 \
                                                                               \
    protected:                                                                 \
        bool Passes(const PromoData& promo, const PromoConditionNotice& query) override; \
    };
HEATHMOOR_PROMO_CONDITION(CheckAudienceConditionCommand, Audience)
HEATHMOOR_PROMO_CONDITION(CheckCompatibilityConditionCommand, Compatibility)
HEATHMOOR_PROMO_CONDITION(CheckCompleteCountConditionCommand, CompleteCount)
HEATHMOOR_PROMO_CONDITION(CheckCompleteFrequencyConditionCommand, CompleteFrequency)
HEATHMOOR_PROMO_CONDITION(CheckCustomConditionCommand, Custom)
HEATHMOOR_PROMO_CONDITION(CheckDaysAfterInstallConditionCommand, DaysAfterInstall)
HEATHMOOR_PROMO_CONDITION(CheckDontShowAgainConditionCommand, DontShowAgain)
HEATHMOOR_PROMO_CONDITION(CheckShowFrequencyConditionCommand, ShowFrequency)
HEATHMOOR_PROMO_CONDITION(CheckLevelConditionCommand, Level)
HEATHMOOR_PROMO_CONDITION(CheckPeriodConditionCommand, Periodic)
HEATHMOOR_PROMO_CONDITION(CheckPlaceToShowConditionCommand, PlaceToShow)
HEATHMOOR_PROMO_CONDITION(CheckWeekdaysConditionCommand, Weekdays)
#undef HEATHMOOR_PROMO_CONDITION

// ---- choice, display, timers ----

class UpdatePromosCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& place) override;
};

class ShowPromoCommand final : public Quillon::Patterns::CustomCommand<const PromoConfigBase*> {
public:
    void Execute(const PromoConfigBase* const& config) override;
};

class UpdateActivePromoCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& now) override;
};

// ---- server calls ----

class PromoShownRequestCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& code) override;
};
class PromoCompletedRequestCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& code) override;
};
class PromoDontShowAgainRequestCommand final : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& code) override;
};

// The three replies: an error code warns, a reply without a body is "Response is null", any
// other body replaces the player's promotion history through the player parse.
class PromoHistoryResponseCommand : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) final;
};
class PromoShownResponseCommand final : public PromoHistoryResponseCommand {};
class PromoCompletedResponseCommand final : public PromoHistoryResponseCommand {};
class PromoDontShowAgainResponseCommand final : public PromoHistoryResponseCommand {};

}  // namespace Engine::Promo
