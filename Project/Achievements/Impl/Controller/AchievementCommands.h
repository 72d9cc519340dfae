#pragma once
// The achievement feature's commands: the catalogue's fill and parse, the counters a round
// yields and their update, and the two calls' request and response commands.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Achievements/API/AchievementListProxy.h"
#include "Project/BingoGame/API/RoundAwardData.h"

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

namespace Project::Achievements {

class InitializeAchievementListCommand final
    : public Engine::DataLists::InitializeListCommand<AchievementListProxy> {};

// The game data's "achievements" replace the catalogue (PurgeList first).
class ParseAchievementsCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& rawData) override;
    static void Parse(const Engine::App::GameData* rawData, AchievementListProxy& achievements);
    // One definition; none when the value is not an object or has no "code". Raises
    // Engine::Utils::RawDataError for a number that does not convert.
    static std::optional<AchievementData> ReadAchievement(const boost::json::value& value);
};

// The counters of the round just ended, sent on UpdateAchievements.
class CalculateAchievementsCommand final
    : public Quillon::Patterns::CustomCommand<BingoGame::RoundAwardData> {
public:
    void Execute(const BingoGame::RoundAwardData& award) override;
};

// Updates and stores the player's counters, then asks the server what they reach.
class UpdateAchievementsCommand final : public Quillon::Patterns::CustomCommand<AchievementCounterValuesPtr> {
public:
    void Execute(const AchievementCounterValuesPtr& values) override;
};

class GetNewAchievementsRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
class CollectAchievementAwardRequestCommand final : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& achievementId) override;
};

// Stores the account's achievements, then offers the new ones to the rewards popup.
class GetNewAchievementsResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};
// A paid award reloads the player.
class CollectAchievementAwardResponseCommand final : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};

}  // namespace Project::Achievements
