#pragma once
// The groups of packaged templates that load together: the game screen, the popups with their
// tabs and list elements, the scenes, the chat panels and the tournament panel. A popup group's
// first member is the popup's own template; a scene group lists the templates of its components
// and, for the game scenes, the game group in place.
//
//     auto& scene = ScenesAssetGroupConfig::SceneGame();    // 37 distinct members, packaged
//     request(scene.CompletedNoticeKey());                  // "SceneGameAssetGroupCompleted"
//
// A group's name is the stem of its notice keys, and some groups share one on purpose: the
// desktop and mobile game groups are both "GameAssetGroup", the two tournament panel groups
// "TournamentPanelAssetGroup", and the shop and support popup groups both "ShopGroup". A group
// table's groups are made together on first use, after the entry tables they name, and live for
// the whole run; List holds the table's groups in order and GetList returns a copy of it.
#include "Engine/Assets/API/AssetConfigs.h"

#include <string>
#include <vector>

namespace Project::Assets {

using AssetMembers = std::vector<const Engine::Assets::INamedAssetConfig*>;

#define PROJECT_ASSETS_GROUP_TABLE_COMMON(Table)                                                             \
public:                                                                                                      \
    Table(std::string name, const AssetMembers& members) : AssetGroupConfigBase(std::move(name), members) {} \
    Table(const Table&) = delete;                                                                            \
    Table& operator=(const Table&) = delete;                                                                 \
    static const std::vector<Table*>& List();                                                                \
    static std::vector<Table*> GetList() {                                                                   \
        return List();                                                                                       \
    }

// The game screen's templates. List: GameAssetGroup only.
class GameAssetGroupConfig final : public Engine::Assets::AssetGroupConfigBase {
    PROJECT_ASSETS_GROUP_TABLE_COMMON(GameAssetGroupConfig)
    static GameAssetGroupConfig& GameAssetGroup();
    // The same 33, with the mobile balls, cards, boosters and history panels.
    static GameAssetGroupConfig& GameMobileAssetGroup();
};

// The popups with their tabs and elements, all twelve in List.
class PopupAssetGroupConfig final : public Engine::Assets::AssetGroupConfigBase {
    PROJECT_ASSETS_GROUP_TABLE_COMMON(PopupAssetGroupConfig)
    static PopupAssetGroupConfig& GiftCenterAssetGroup();
    static PopupAssetGroupConfig& PatternsAssetGroup();
    static PopupAssetGroupConfig& ProfileAssetGroup();
    // The rewards popup, its tabs, then the league icons in the order of the league map.
    static PopupAssetGroupConfig& RewardsAssetGroup();
    static PopupAssetGroupConfig& ShopAssetGroup();
    static PopupAssetGroupConfig& SupportAssetGroup();
    static PopupAssetGroupConfig& ChooseLanguageAssetGroup();
    static PopupAssetGroupConfig& SelectFriendsAssetGroup();
    static PopupAssetGroupConfig& InviteFriendsAssetGroup();
    static PopupAssetGroupConfig& MoreGamesAssetGroup();
    static PopupAssetGroupConfig& GetBoostersPromoAssetGroup();
    static PopupAssetGroupConfig& AvailableQuestsGroup();
};

// The scenes' groups. List: the six other than the preloader's (Lobby, LobbyMobile, ChooseCards,
// ChooseCardsMobile, Game, GameMobile).
class ScenesAssetGroupConfig final : public Engine::Assets::AssetGroupConfigBase {
    PROJECT_ASSETS_GROUP_TABLE_COMMON(ScenesAssetGroupConfig)
    static ScenesAssetGroupConfig& ScenePreloaderAssets();
    static ScenesAssetGroupConfig& SceneLobbyAssets();
    static ScenesAssetGroupConfig& SceneLobbyMobileAssets();
    static ScenesAssetGroupConfig& SceneChooseCardsAssets();
    static ScenesAssetGroupConfig& SceneChooseCardsMobileAssets();
    static ScenesAssetGroupConfig& SceneGameAssets();
    static ScenesAssetGroupConfig& SceneGameMobileAssets();
};

// The chat panel and the full-screen chat. List: both.
class ChatPanelAssetGroupConfig final : public Engine::Assets::AssetGroupConfigBase {
    PROJECT_ASSETS_GROUP_TABLE_COMMON(ChatPanelAssetGroupConfig)
    static ChatPanelAssetGroupConfig& ChatPanelAssetGroup();
    static ChatPanelAssetGroupConfig& ChatFullScreenAssetGroup();
};

// The tournament panel of the game screen. List: TournamentPanelAssetGroup only.
class TournamentPanelAssetGroupConfig final : public Engine::Assets::AssetGroupConfigBase {
    PROJECT_ASSETS_GROUP_TABLE_COMMON(TournamentPanelAssetGroupConfig)
    static TournamentPanelAssetGroupConfig& TournamentPanelAssetGroup();
    static TournamentPanelAssetGroupConfig& TournamentPanelMobileAssetGroup();
};

#undef PROJECT_ASSETS_GROUP_TABLE_COMMON

}  // namespace Project::Assets
