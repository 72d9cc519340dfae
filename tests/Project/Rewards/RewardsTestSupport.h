/*
 * Builds the world the rewards commands run in and gives tests short helpers to fill it and read
 * it back. SetUp registers the proxies with the facade and keeps a shared pointer to each, so a
 * test can change a model directly before it sends a notice. Input goes in through Store, as
 * component state of the rewards popup; results come out as sent notices, read with Payloads, or
 * as queued tabs, read with Queue and QueuedKeys. A derived fixture has to run this SetUp before
 * it stores an award, since the state store is created here.
 */
#pragma once
// The rewards commands on a recording facade: the game's player at level 5 with rating 950, a
// level list 5 [900, 1000), 6 [1000, 1200), 7 [1200, 1500), the round model, the UI state store,
// the quest list, and a tournament and a leaderboard model the test registers when it wants them.
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/LocalStorage/StorageTestSupport.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Rewards/API/RewardsTabOrder.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/CompetitionFakes.h"
#include "Support/Retrieve.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace RewardsTesting {

using Project::BingoGame::BoosterType;
using Project::BingoGame::RoundAwardData;
using Project::Rewards::RewardsTabOrder;

using TestSupport::FakeLeaderboards;
using TestSupport::FakeTournaments;

class RewardsFixture : public StorageTesting::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // Registered under the engine's interface and looked up under the same one; the pointer
        // kept is of the project's class, so that tests can set level and rating on it.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = TestSupport::Retrieve<Project::Users::ProjectPlayerProxy, Engine::Users::IPlayerProxy>(*facade);
        player->SetLevel(5);
        player->SetRating(950);
        levels = std::make_shared<Engine::Levels::LevelListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Levels::LevelListProxy>(), levels);
        // Each upper limit is the next lower limit, so ratings 900 to 1499 have no gap. The
        // player's 950 lies in level 5; a test that changes the level or the rating alone makes
        // the two disagree.
        AddLevel(5, 900, 1000);
        AddLevel(6, 1000, 1200);
        AddLevel(7, 1200, 1500);
        model = std::make_shared<Project::BingoGame::RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
        states = std::make_shared<Engine::UI::UIStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>(), states);
        quests = std::make_shared<Project::Quests::QuestListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Quests::QuestListProxy>(), quests);
    }

    void AddLevel(std::int32_t id, std::int32_t lower, std::int32_t upper) {
        Engine::Levels::LevelData level;
        level.Id = id;
        level.RatingLowerLimit = lower;
        level.RatingUpperLimit = upper;
        levels->SetData(id, level);
    }
    // An active tournament (and leaderboard) with the player's row in that league.
    void UseTournament(const std::string& league) {
        // Only the league code is filled in; the other fields keep their defaults. Until this is
        // called the fixture registers no tournament proxy, so a test can also cover having none.
        auto tournament = std::make_shared<Project::Tournament::TournamentData>();
        tournament->CurrentUser.LeagueCode = league;
        tournaments->active = tournament;
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>(), tournaments);
    }
    void UseLeaderboard(const std::string& league) {
        auto leaderboard = std::make_shared<Project::Leaderboard::LeaderboardData>();
        leaderboard->CurrentUser.LeagueCode = league;
        leaderboards->active = leaderboard;
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Leaderboard::ILeaderboardProxy>(), leaderboards);
    }
    void Activate(std::vector<BoosterType> boosters) {
        model->SetActivatedBoosters(std::make_shared<Project::BingoGame::BoosterArray>(std::move(boosters)));
    }
    static std::shared_ptr<Project::BingoGame::BoosterAmounts> Items(
        std::initializer_list<std::pair<BoosterType, std::int32_t>> items) {
        auto map = std::make_shared<Project::BingoGame::BoosterAmounts>();
        // try_emplace keeps the first amount when a type is listed twice: {A, 2}, {A, 5} gives 2.
        for (const auto& [type, amount] : items) map->try_emplace(type, amount);
        return map;
    }

    // The one key under which Store writes and Queue reads, so award and tab queue belong to the
    // same popup.
    static const Engine::UI::PopupConfigBase* Popup() { return Project::UI::TabbedPopupConfig::Rewards().AsPopup(); }
    void Store(const RoundAwardData& award) {
        states->SetComponentState(Popup(), Project::Rewards::RewardsStateName::InitialParameters, award);
    }
    Project::Rewards::RewardsTabQueue Queue() const {
        return states->GetComponentStateQueue<RewardsTabOrder, std::string>(Popup());
    }
    std::vector<RewardsTabOrder> QueuedKeys() const {
        std::vector<RewardsTabOrder> keys;
        for (const auto& [order, name] : Queue()) keys.push_back(order);
        return keys;
    }
    // Payloads of the notices sent under this key, in sending order. A notice whose payload is not
    // exactly a T is skipped without a failure, so a command that sends the wrong type shows up as
    // a missing result.
    template <class T>
    std::vector<T> Payloads(const Quillon::NoticeKey& key) const {
        std::vector<T> found;
        for (const auto& notice : facade->sent)
            if (notice.key == key)
                if (const T* value = std::any_cast<T>(&notice.payload)) found.push_back(*value);
        return found;
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Engine::Levels::LevelListProxy> levels;
    std::shared_ptr<Project::BingoGame::RoomStateProxy> model;
    std::shared_ptr<Engine::UI::UIStateProxy> states;
    std::shared_ptr<Project::Quests::QuestListProxy> quests;
    // The two fakes exist from construction, before either is registered, so a test can prepare
    // them first.
    std::shared_ptr<FakeTournaments> tournaments = std::make_shared<FakeTournaments>();
    std::shared_ptr<FakeLeaderboards> leaderboards = std::make_shared<FakeLeaderboards>();
};

}  // namespace RewardsTesting
