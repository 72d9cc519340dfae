#pragma once
// The daily wheel's sectors, the return bonus table, the spin reply and the chest reply.
//
// ParseWheelsCommand merges the game data's "wheel" by slot: an entry without "id" logs "Value is
// null"; one whose "slotNum", "reward" or "chance" is missing or unreadable is skipped with an
// error line naming the key; the other entries are still read. ParseReturnBonusCommand replaces
// the table when the game data carries a "returnBonus" dictionary, and is silent otherwise; a day
// or version it cannot read keeps the table as it was, with one error line.
//
// A spin reply takes the daily bonus (the player's LastDailyBonusTime becomes the server's now)
// and sends CollectSpinResponse. A spin that failed (an error code, no body, or a reply without a
// readable "daily" with its "slotNum", "code" and "reward", or whose slot names no sector) closes
// the DailyWheel popup after its log line, so the wheel never turns for good; the bonus time set
// before stays, since the server took the spin. A missing "friend" or "returnBonus" counts 0.
//
// A chest reply replaces the BingoChestReward popup's states with "credits" and each booster's
// amount under its code, then shows the popup in front of its queue. A booster named "credits"
// is dropped with a warning.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Bonus/API/BonusProxies.h"

namespace Project::Bonus {

class InitializeWheelSectorListCommand final
    : public Engine::DataLists::InitializeListCommand<WheelSectorListProxy> {};

class ParseWheelsCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null".
    static void Parse(const Engine::App::GameData* gameData, WheelSectorListProxy& sectors);
};

class ParseReturnBonusCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override;
    static void Parse(const Engine::App::GameData* gameData, ReturnBonusProxy& returnBonus);
};

// The gift descriptions have no reader in this client: the game data is taken and left alone.
class ParseGiftDescriptionsCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData&) override {}
};

class CollectDailyWheelResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
    void OnFailure(const Engine::Http::HttpResponsePtr& response) override;

private:
    void CloseWheel();
};

class OpenChestResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
    void OnFailure(const Engine::Http::HttpResponsePtr& response) override;
};

}  // namespace Project::Bonus
