/*
 * Builds the fixed groups of template descriptions that load as units and hands them out by
 * reference. Each kind of group has a struct that holds the groups and a pointer list, a table
 * function that keeps one static instance of that struct, and accessors that return into the
 * instance. The first accessor call for a kind builds its whole struct, which also calls up the
 * template entries it names. The scene struct goes one step further and calls up the game groups,
 * so the dependency must stay one way: scenes name game groups, never the reverse.
 */
#include "Project/Assets/API/ObjectTemplateAssetGroupConfigs.h"

#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"

namespace Project::Assets {

namespace {

using CardT = CardAssetConfig;
using CellT = CellAssetConfig;
using Game = GameAssetConfig;
using Popup = PopupAssetConfig;
using Component = UIComponentAssetConfig;

// The game group's members with the four templates that differ by screen given.
AssetMembers GameMembers(const Engine::Assets::INamedAssetConfig& balls,
                         const Engine::Assets::INamedAssetConfig& cards,
                         const Engine::Assets::INamedAssetConfig& boostersPanel,
                         const Engine::Assets::INamedAssetConfig& historyPanel) {
    // Both screens get 33 members: 29 fixed ones and the four arguments, which take places 2, 3, 4
    // and 11. Addresses are passed on, so an argument must outlive the group; the callers give
    // table entries, which live for the whole run. The parameters share one type, so arguments in
    // the wrong order still compile. A template added here reaches desktop and mobile alike.
    return {&Game::Ball(),
            &balls,
            &cards,
            &boostersPanel,
            &Game::DaubFly(),
            &Game::InstantFly(),
            &Game::DoublePayoutFly(),
            &Game::DoubleXpFly(),
            &Game::GiftBoxFly(),
            &Game::StarFly(),
            &historyPanel,
            &Game::BingoChestGame(),
            &Game::ScoreText(),
            &Game::ScoreTextTotal(),
            &Game::PopupText(),
            &Game::JackpotText(),
            &Game::TopText(),
            &CardT::Card(),
            &CardT::BadBingo(),
            &CardT::Bingo(),
            &CardT::BingoRuby(),
            &CellT::Cell(),
            &CellT::CellDaub(),
            &CellT::CellDoubleAll(),
            &CellT::CellDoubleXp(),
            &CellT::CellGiftBox(),
            &CellT::CellInstantWin(),
            &CellT::CellStar(),
            &CellT::CellWrongDaub(),
            &CellT::CellXp(),
            &CellT::CellTooltipHelp(),
            &CellT::CellRuby(),
            &Game::RubyFly()};
}

// The list points at the struct's own members, so an instance must stay where it was built. The
// groups' deleted copy constructors enforce this, since they make the struct impossible to copy or
// move.
struct GameGroups {
    GameAssetGroupConfig game{"GameAssetGroup", GameMembers(Game::Balls(), Game::Cards(),
                                                            Game::BoostersPanel(), Game::HistoryPanel())};
    // Because the name is shared, a listener on a notice key cannot tell which of the two game
    // groups sent it. Code that cares must hold the group itself, taken from its accessor.
    GameAssetGroupConfig mobile{
        "GameAssetGroup", GameMembers(Game::BallsMobile(), Game::CardsMobile(), Game::BoostersPanelMobile(),
                                      Game::HistoryPanelMobile())};
    // The mobile group is absent, so a walk over the list meets the desktop group alone. The
    // mobile one is reached by its accessor or as a member of the mobile game scene.
    std::vector<GameAssetGroupConfig*> list{&game};
};
// Construction waits for the first call, and the language makes other threads wait while one runs
// it. If a constructor throws, the next call tries again. Statics are destroyed in reverse order
// of completion, so these groups outlast the scene groups that point at them.
GameGroups& GameGroupTable() {
    static GameGroups groups;
    return groups;
}

// A function and not a braced list, because the icons come from a map at run time. The popup and
// eight reward templates make nine members, and the eight league icons bring the group to 17.
AssetMembers RewardsMembers() {
    AssetMembers members{&Popup::Rewards(),
                         &RewardsAssetConfig::RewardsAchievementsTab(),
                         &RewardsAssetConfig::RewardsChestsTab(),
                         &RewardsAssetConfig::RewardsCollectionsTab(),
                         &RewardsAssetConfig::RewardsLevelUpTab(),
                         &RewardsAssetConfig::RewardsQuestsTab(),
                         &RewardsAssetConfig::RewardsTourneyPlacementTab(),
                         &RewardsAssetConfig::RewardsTourneyPointsTab(),
                         &RewardsAssetConfig::RewardsTournamentElement()};
    // The map is a temporary copy that the loop keeps alive until it ends. The icon pointers
    // remain good afterwards because they refer to table entries, not to the copy. An icon row
    // added to the table joins this group with no change here.
    for (const auto& [code, icon] : RewardsIconsAssetConfig::GetAssetsByLeague()) members.push_back(icon);
    return members;
}

// Asking for one popup group builds all twelve. A new group needs three things: a member here, a
// place in the list and an accessor.
struct PopupGroups {
    PopupAssetGroupConfig giftCenter{
        "GiftCenterGroup",
        {&Popup::GiftCenter(), &GiftCenterTabAssetConfig::GiftCenterAcceptEmptyTab(),
         &GiftCenterTabAssetConfig::GiftCenterAcceptTab(),
         &GiftCenterTabAssetConfig::GiftCenterRequestElement(),
         &GiftCenterTabAssetConfig::GiftCenterSendTab()}};
    // Three of the pattern table's five tabs are members. PatternsRubyTab and
    // PatternsStarTourneyTab are not, so loading this group does not cover them.
    PopupAssetGroupConfig patterns{
        "PatternsGroup",
        {&Popup::Patterns(), &PatternAssetConfig::PatternsBoostersTab(),
         &PatternAssetConfig::PatternsMainTab(), &PatternAssetConfig::PatternsRewardsTab()}};
    // The name ends in "GroupConfig" where the other popup groups end in "Group". It goes into the
    // notice keys, so altering it would alter the keys listeners wait for.
    PopupAssetGroupConfig profile{
        "ProfileGroupConfig",
        {&Popup::Profile(), &ProfileAssetConfig::ProfileAchievementElement(),
         &ProfileAssetConfig::ProfileAchievementsTab(), &ProfileAssetConfig::ProfileCollectionsTab(),
         &ProfileAssetConfig::ProfileFriendElement(), &ProfileAssetConfig::ProfileHistoryElement(),
         &ProfileAssetConfig::ProfileMainTab(), &ProfileAssetConfig::ProfileMyFriendsTab()}};
    PopupAssetGroupConfig rewards{"RewardsGroup", RewardsMembers()};
    PopupAssetGroupConfig shop{
        "ShopGroup",
        {&Popup::Shop(), &ShopTabAssetConfig::ShopBoosterElementWide(),
         &ShopTabAssetConfig::ShopBoosterElement(), &ShopTabAssetConfig::ShopBoostersTab(),
         &ShopTabAssetConfig::ShopTicketElement(), &ShopTabAssetConfig::ShopTicketsTab()}};
    // Reports as "ShopGroup" too, as the shop group does.
    PopupAssetGroupConfig support{
        "ShopGroup",
        {&Popup::Support(), &SupportTabAssetConfig::SupportMessages(),
         &SupportTabAssetConfig::SupportMessageContent(), &SupportTabAssetConfig::SupportForm(),
         &SupportTabAssetConfig::SupportNoMessages(), &SupportTabAssetConfig::SupportRequestElement()}};
    // This group and the five after it are pairs: a popup and its element template, both rows of
    // the popup table, with no tab table involved.
    PopupAssetGroupConfig chooseLanguage{"ChooseLanguageGroup",
                                         {&Popup::ChooseLanguage(), &Popup::ChooseLanguageElement()}};
    PopupAssetGroupConfig selectFriends{"SelectFriendsGroup",
                                        {&Popup::SelectFriends(), &Popup::SelectFriendsFriendElement()}};
    PopupAssetGroupConfig inviteFriends{"InviteFriendsGroup",
                                        {&Popup::InviteFriends(), &Popup::InviteFriendsFriendElement()}};
    PopupAssetGroupConfig moreGames{"MoreGamesGroup",
                                    {&Popup::MoreGamesPromo(), &Popup::MoreGamesItemElement()}};
    PopupAssetGroupConfig getBoosters{"GetBoostersGroup",
                                      {&Popup::GetBoostersPromo(), &Popup::GetBoostersPromoElement()}};
    PopupAssetGroupConfig availableQuests{"AvailableQuestsGroup",
                                          {&Popup::AvailableQuests(), &Popup::AvailableQuestElement()}};
    // Nothing ties this list to the members above. A group left out would still work through its
    // accessor but would be missed by code that walks the list.
    std::vector<PopupAssetGroupConfig*> list{&giftCenter,    &patterns,  &profile,        &rewards,
                                             &shop,          &support,   &chooseLanguage, &selectFriends,
                                             &inviteFriends, &moreGames, &getBoosters,    &availableQuests};
};
PopupGroups& PopupGroupTable() {
    static PopupGroups groups;
    return groups;
}

// An initialiser here may call accessors of other group classes but not those of
// ScenesAssetGroupConfig, which would re-enter the static while it is being built, and that is
// undefined behaviour. To nest one scene in another, name the member directly, declared earlier.
// Even a request for the preloader scene builds all seven scenes and both game groups.
struct SceneGroups {
    // Kept out of the list below, so its accessor is the way to it. Background is also a member of
    // the six other scenes, and it is the same object each time.
    ScenesAssetGroupConfig preloader{"ScenePreloader", {&Component::Background(), &Component::Preloader()}};
    ScenesAssetGroupConfig lobby{
        "SceneLobby",
        {&EventCenterComponentAssetConfig::EventBannerTimer(), &Component::Background(),
         &Component::StatusBar(), &Component::LobbyButtonsPanel(), &Component::LobbyTournamentPanel(),
         &Component::LobbyCollectionPanel()}};
    // Differs from the desktop lobby in the status bar and the buttons panel; the other four
    // members are the same entries.
    ScenesAssetGroupConfig lobbyMobile{
        "SceneLobbyMobile",
        {&EventCenterComponentAssetConfig::EventBannerTimer(), &Component::Background(),
         &Component::StatusBarMobile(), &Component::LobbyButtonsPanelMobile(),
         &Component::LobbyTournamentPanel(), &Component::LobbyCollectionPanel()}};
    // Names the ChatPanel template alone. The black list, settings, smiles and other chat parts
    // belong to the chat panel group, which has to be requested separately.
    ScenesAssetGroupConfig chooseCards{
        "SceneChooseCards",
        {&Component::Background(), &Component::StatusBar(), &Component::RoundInfoPanel(),
         &ChatPanelComponentAssetConfig::ChatPanel(), &Component::TournamentPanel(),
         &Component::ChooseCards()}};
    // Five members against the desktop scene's six, as no chat panel is listed for mobile.
    ScenesAssetGroupConfig chooseCardsMobile{
        "SceneChooseCardsMobile",
        {&Component::Background(), &Component::StatusBarMobile(), &Component::RoundInfoPanelMobile(),
         &Component::TournamentPanelMobile(), &Component::ChooseCardsMobile()}};
    // The game group is a single member here, so the scene has five direct members; opened up,
    // that is 4 + 33 = 37 templates.
    ScenesAssetGroupConfig game{
        "SceneGame",
        {&Component::Background(), &Component::StatusBar(), &Component::RoundInfoPanel(),
         &ChatPanelComponentAssetConfig::ChatPanel(), &GameAssetGroupConfig::GameAssetGroup()}};
    // Counted the same way, 3 + 33 = 36 templates, with the mobile game group and again no chat
    // panel.
    ScenesAssetGroupConfig gameMobile{
        "SceneGameMobile",
        {&Component::Background(), &Component::StatusBarMobileGame(), &Component::RoundInfoPanelMobileGame(),
         &GameAssetGroupConfig::GameMobileAssetGroup()}};
    std::vector<ScenesAssetGroupConfig*> list{&lobby, &lobbyMobile, &chooseCards, &chooseCardsMobile,
                                              &game,  &gameMobile};
};
SceneGroups& SceneGroupTable() {
    static SceneGroups groups;
    return groups;
}

// The two groups split the chat table without overlap: seven templates for the panel and four for
// the full screen, which together are its 11 rows.
struct ChatGroups {
    using Chat = ChatPanelComponentAssetConfig;
    ChatPanelAssetGroupConfig panel{
        "ChatPanelAssetGroup",
        {&Chat::ChatPanel(), &Chat::ChatBlackList(), &Chat::ChatBlackListElement(),
         &Chat::ChatMessageElement(), &Chat::ChatFastMessages(), &Chat::ChatSettings(), &Chat::ChatSmiles()}};
    ChatPanelAssetGroupConfig fullScreen{
        "ChatFullScreenAssetGroup",
        {&Chat::ChatFullScreen(), &Chat::ChatFullScreenMessageElement(), &Chat::ChatFullScreenSmiles(),
         &Chat::ChatFullScreenFastMessages()}};
    std::vector<ChatPanelAssetGroupConfig*> list{&panel, &fullScreen};
};
ChatGroups& ChatGroupTable() {
    static ChatGroups groups;
    return groups;
}

// The player panel and timer entries are in both groups; the first member alone differs. That
// first member is also the entry listed by the matching choose-cards scene.
struct TournamentGroups {
    using Tournament = TournamentComponentAssetConfig;
    TournamentPanelAssetGroupConfig panel{
        "TournamentPanelAssetGroup",
        {&Component::TournamentPanel(), &Tournament::TournamentPlayerPanelGame(),
         &Tournament::TournamentTimerGame()}};
    TournamentPanelAssetGroupConfig mobile{
        "TournamentPanelAssetGroup",
        {&Component::TournamentPanelMobile(), &Tournament::TournamentPlayerPanelGame(),
         &Tournament::TournamentTimerGame()}};
    std::vector<TournamentPanelAssetGroupConfig*> list{&panel};
};
TournamentGroups& TournamentGroupTable() {
    static TournamentGroups groups;
    return groups;
}

}  // namespace

// The reference stays valid for the whole run. The vector is const but the groups behind its
// pointers are not; a caller that wants to reorder or filter takes the copy from GetList.
const std::vector<GameAssetGroupConfig*>& GameAssetGroupConfig::List() {
    return GameGroupTable().list;
}
GameAssetGroupConfig& GameAssetGroupConfig::GameAssetGroup() {
    return GameGroupTable().game;
}
GameAssetGroupConfig& GameAssetGroupConfig::GameMobileAssetGroup() {
    return GameGroupTable().mobile;
}

const std::vector<PopupAssetGroupConfig*>& PopupAssetGroupConfig::List() {
    return PopupGroupTable().list;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::GiftCenterAssetGroup() {
    return PopupGroupTable().giftCenter;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::PatternsAssetGroup() {
    return PopupGroupTable().patterns;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::ProfileAssetGroup() {
    return PopupGroupTable().profile;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::RewardsAssetGroup() {
    return PopupGroupTable().rewards;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::ShopAssetGroup() {
    return PopupGroupTable().shop;
}
// Tell this group from the shop group by address, since their names are equal.
PopupAssetGroupConfig& PopupAssetGroupConfig::SupportAssetGroup() {
    return PopupGroupTable().support;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::ChooseLanguageAssetGroup() {
    return PopupGroupTable().chooseLanguage;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::SelectFriendsAssetGroup() {
    return PopupGroupTable().selectFriends;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::InviteFriendsAssetGroup() {
    return PopupGroupTable().inviteFriends;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::MoreGamesAssetGroup() {
    return PopupGroupTable().moreGames;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::GetBoostersPromoAssetGroup() {
    return PopupGroupTable().getBoosters;
}
PopupAssetGroupConfig& PopupAssetGroupConfig::AvailableQuestsGroup() {
    return PopupGroupTable().availableQuests;
}

// May be the first use of the game, card and cell tables too, because the scene groups name the
// game groups.
const std::vector<ScenesAssetGroupConfig*>& ScenesAssetGroupConfig::List() {
    return SceneGroupTable().list;
}
ScenesAssetGroupConfig& ScenesAssetGroupConfig::ScenePreloaderAssets() {
    return SceneGroupTable().preloader;
}
ScenesAssetGroupConfig& ScenesAssetGroupConfig::SceneLobbyAssets() {
    return SceneGroupTable().lobby;
}
ScenesAssetGroupConfig& ScenesAssetGroupConfig::SceneLobbyMobileAssets() {
    return SceneGroupTable().lobbyMobile;
}
ScenesAssetGroupConfig& ScenesAssetGroupConfig::SceneChooseCardsAssets() {
    return SceneGroupTable().chooseCards;
}
ScenesAssetGroupConfig& ScenesAssetGroupConfig::SceneChooseCardsMobileAssets() {
    return SceneGroupTable().chooseCardsMobile;
}
ScenesAssetGroupConfig& ScenesAssetGroupConfig::SceneGameAssets() {
    return SceneGroupTable().game;
}
ScenesAssetGroupConfig& ScenesAssetGroupConfig::SceneGameMobileAssets() {
    return SceneGroupTable().gameMobile;
}

const std::vector<ChatPanelAssetGroupConfig*>& ChatPanelAssetGroupConfig::List() {
    return ChatGroupTable().list;
}
ChatPanelAssetGroupConfig& ChatPanelAssetGroupConfig::ChatPanelAssetGroup() {
    return ChatGroupTable().panel;
}
ChatPanelAssetGroupConfig& ChatPanelAssetGroupConfig::ChatFullScreenAssetGroup() {
    return ChatGroupTable().fullScreen;
}

const std::vector<TournamentPanelAssetGroupConfig*>& TournamentPanelAssetGroupConfig::List() {
    return TournamentGroupTable().list;
}
TournamentPanelAssetGroupConfig& TournamentPanelAssetGroupConfig::TournamentPanelAssetGroup() {
    return TournamentGroupTable().panel;
}
// The one way to the mobile group, as List leaves it out.
TournamentPanelAssetGroupConfig& TournamentPanelAssetGroupConfig::TournamentPanelMobileAssetGroup() {
    return TournamentGroupTable().mobile;
}

}  // namespace Project::Assets
