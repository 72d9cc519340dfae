/*
 * Sets up a world in which one rewards tab plays in isolation, and offers ways to open it, read it
 * and time it. SetUp registers the player, level and round proxies, binds the show command and
 * maps asset configs to templates, so it has to run before a tab is opened. OpenTab then sends the
 * award and sets the popup's state queue. The lookup helpers all start from the tab root that a
 * derived class names through TabAsset, and the waiting helper relies on the notices recorded by
 * the spy.
 */
#pragma once
// One rewards tab over the real popup: the game's player at level 5 with rating 950, a level list
// 5 [900, 1000), 6 [1000, 1200), 7 [1200, 1500), the round model, the league icons and the
// standings row loaded, and OpenTab(...) showing the popup with that tab alone in its queue.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Levels/API/LevelListProxy.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/Rewards/API/RewardsTabOrder.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/CompetitionFakes.h"

#include <string>

namespace RewardsTabTesting {

using namespace ProjectUITest;
using Project::BingoGame::RoundAwardData;
using Project::Rewards::RewardsTabOrder;
using Project::UI::RewardsNoticeKey;

class RewardsTabFixture : public World {
protected:
    void SetUp() override {
        World::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        // Registered and fetched under the interface's key, but held as the concrete type of
        // `player`.
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        player->SetLevel(5);
        player->SetRating(950);
        player->SetExternalId(std::string("me"));
        player->SetFirstName(std::string("Ada"));
        levels = std::make_shared<Engine::Levels::LevelListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Levels::LevelListProxy>(), levels);
        // The player's 950 falls in this range; a gain of 50 brings it to 1000, the lower limit of
        // level 6.
        AddLevel(5, 900, 1000);
        AddLevel(6, 1000, 1200);
        AddLevel(7, 1200, 1500);
        model = std::make_shared<Project::BingoGame::RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
        model->SetHallId(3);
        facade->BindCommand<Project::Rewards::ShowRewardsCommand>(Project::UI::ProjectUINoticeKey::ShowRewards);
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        for (const auto& [code, icon] : Project::Assets::RewardsIconsAssetConfig::GetAssetsByLeague())
            provider->sources[icon] = templates.Find(PathOf(*icon));
        // The provider is keyed by the config's address, so `row` has to stay a reference; a copy
        // would register a different key.
        auto& row = Project::Assets::RewardsAssetConfig::RewardsTournamentElement();
        provider->sources[&row] = templates.Find(PathOf(row));
        spy.BindSimple(*facade, RewardsNoticeKey::OpenNextTab);
    }
    void AddLevel(std::int32_t id, std::int32_t lower, std::int32_t upper) {
        Engine::Levels::LevelData level;
        level.Id = id;
        level.RatingLowerLimit = lower;
        level.RatingUpperLimit = upper;
        levels->SetData(id, level);
    }
    // The fake exists from construction but is registered only here, so a test can fill it first
    // or leave tournaments out.
    void UseTournaments() {
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>(), tournaments);
    }
    // Shows the popup with only `tab` queued and steps until that tab's view is there.
    void OpenTab(const RoundAwardData& award, RewardsTabOrder order, const std::string& tab) {
        tabName = tab;
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowRewards, award);
        auto queue = std::make_shared<Project::Rewards::RewardsTabQueue>();
        queue->emplace(order, tab);
        states->SetComponentStateQueue(TabbedPopupConfig::Rewards().AsPopup(), std::move(queue));
        for (int i = 0; i < 20 && !TabRoot(); ++i) Frames(1);
    }
    std::shared_ptr<Platform::SceneObject> PopupRoot() const {
        for (const auto& child : TabbedPopupConfig::Rewards().AsPopup()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Rewards") return child;
        return nullptr;
    }
    // The tab's root (named after its asset).
    virtual std::string TabAsset() const = 0;
    std::shared_ptr<Platform::SceneObject> TabRoot() const {
        auto root = PopupRoot();
        return root ? root->Find(TabAsset()) : nullptr;
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto root = TabRoot();
        return root ? root->Find(path) : nullptr;
    }
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    bool Active(const std::string& path) const {
        auto part = Part(path);
        return part && part->IsActiveInHierarchy();
    }
    std::size_t NextTabAsks() const {
        std::size_t asks = 0;
        for (const auto& key : spy.Keys()) asks += key.ends_with(".OpenNextTab") ? 1 : 0;
        return asks;
    }
    // Steps `dt` frames until the tab asks for the next one; the seconds it took (or -1).
    double StepUntilDone(double limit = 30, double dt = 0.1) {
        // Only asks made after this point count, so earlier ones don't end the wait.
        const std::size_t before = NextTabAsks();
        for (double t = 0; t < limit; t += dt) {
            Frames(1, dt);
            // The frame has already been stepped, so an ask on the first one gives 0.1 with the
            // default step, not 0.
            if (NextTabAsks() > before) return t + dt;
        }
        return -1;
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Engine::Levels::LevelListProxy> levels;
    std::shared_ptr<Project::BingoGame::RoomStateProxy> model;
    std::shared_ptr<TestSupport::LeagueTournaments> tournaments = std::make_shared<TestSupport::LeagueTournaments>();
    std::string tabName;
};

}  // namespace RewardsTabTesting
