/*
 * Gives the game's settings record typed accessors on top of the engine's proxy base. The start-up
 * command replaces the record from the stored file, and the parser writes server values straight
 * into Data.
 */
#pragma once
// The game's settings record, registered under its own class. DailyBonusInterval has no setter:
// only a loaded data file changes it.
#include "Engine/Settings/API/SettingsProxies.h"
#include "Project/Settings/API/ProjectSettingsData.h"

namespace Project::Settings {

class ProjectSettingsProxy : public Engine::Settings::SettingsProxyBase<ProjectSettingsData> {
public:
    // The macro takes the bare name, which also names the accessors, as in SetStoreLink, so it has
    // to match the field in ProjectSettingsData.
    ENGINE_SETTINGS_PROPERTY(ChatUrl)
    ENGINE_SETTINGS_PROPERTY(BrokerId)
    ENGINE_SETTINGS_PROPERTY(EventCenterUpdateInterval)
    ENGINE_SETTINGS_PROPERTY(NewAchievementsEnabled)
    ENGINE_SETTINGS_PROPERTY(SpottersEnabled)
    ENGINE_SETTINGS_PROPERTY(TournamentEnabled)
    ENGINE_SETTINGS_PROPERTY(TournamentMinLevel)
    ENGINE_SETTINGS_PROPERTY(TutorialEnabled)
    ENGINE_SETTINGS_PROPERTY(UnlockLevelSpotters)
    ENGINE_SETTINGS_PROPERTY(UseCountries)
    ENGINE_SETTINGS_PROPERTY(InviteFriendBonus)
    ENGINE_SETTINGS_PROPERTY(InvitedFriendBonus)
    ENGINE_SETTINGS_PROPERTY(InviteFriendBonusCurrency)
    ENGINE_SETTINGS_PROPERTY(ShareLink)
    ENGINE_SETTINGS_PROPERTY(RateUsLink)
    ENGINE_SETTINGS_PROPERTY(StoreLink)
    std::int32_t DailyBonusInterval() const { return Data.DailyBonusInterval; }
    ENGINE_SETTINGS_PROPERTY(CardsLayout)
};

}  // namespace Project::Settings
