// The packaged view templates and their groups: every entry's packaged path and file name, the
// league icons' map, and the groups' members, names and sharing as the scheduler and the UI
// catalogues see them.
#include "Engine/Assets/Impl/AssetsHelperService.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/ObjectTemplateAssetGroupConfigs.h"
#include "Project/Assets/API/PrealoderAssetGroupConfig.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ObjectTemplateCatalogueTest {

using namespace Project::Assets;
using Engine::Assets::AssetConfigBase;
using Engine::Assets::AssetGroupConfigBase;
using Engine::Assets::AssetTypeConfig;
using ::testing::ElementsAre;

// One asset table as the tests see it: a label for failure messages, its entries in table order
// and the packaged folder they share. The entries are borrowed from the tables, which own them.
struct Table {
    const char* table;
    std::vector<AssetConfigBase*> entries;
    const char* packagedPrefix;
};

// The tables return pointers to their own entry type. A vector of derived pointers does not
// convert to a vector of base pointers, so they are copied one by one, keeping their order.
template <class T>
std::vector<AssetConfigBase*> Entries() {
    std::vector<AssetConfigBase*> all;
    for (T* entry : T::GetEntries()) all.push_back(entry);
    return all;
}

// The order of the rows matters: the next test pairs them by index with its list of expected
// sizes, so a new table needs a size at the same place.
std::vector<Table> AllTables() {
    return {
        {"Card", Entries<CardAssetConfig>(), "Game/Card/"},
        {"Cell", Entries<CellAssetConfig>(), "Game/Card/Cell/"},
        {"Game", Entries<GameAssetConfig>(), "Game/"},
        {"GiftCenterTab", Entries<GiftCenterTabAssetConfig>(), "Popups/GiftCenterTabs/"},
        {"Pattern", Entries<PatternAssetConfig>(), "Popups/PatternsTabs/"},
        {"Popup", Entries<PopupAssetConfig>(), "Popups/"},
        {"Profile", Entries<ProfileAssetConfig>(), "Popups/ProfileTabs/"},
        {"Rewards", Entries<RewardsAssetConfig>(), "Popups/RewardsTabs/"},
        {"RewardsIcons", Entries<RewardsIconsAssetConfig>(), "Popups/RewardsTabs/LeagueIcons/"},
        {"ShopTab", Entries<ShopTabAssetConfig>(), "Popups/ShopTabs/"},
        {"SupportTab", Entries<SupportTabAssetConfig>(), "Popups/SupportTabs/"},
        {"ChatPanelComponent", Entries<ChatPanelComponentAssetConfig>(), "Components/Chat/"},
        {"EventCenterComponent", Entries<EventCenterComponentAssetConfig>(), "Components/EventCenter/"},
        {"TournamentComponent", Entries<TournamentComponentAssetConfig>(), "Components/Tournament/"},
        {"UIComponent", Entries<UIComponentAssetConfig>(), "Components/"},
    };
}

// Names of a group's members in the order Configs() gives them, for readable comparisons with
// ElementsAre, which checks both order and count.
std::vector<std::string> Names(const AssetGroupConfigBase& group) {
    std::vector<std::string> names;
    for (const auto* member : group.Configs()) names.push_back(member->Name);
    return names;
}

// Adding or removing a template means changing its table's size here and the total of 182 below,
// which is the sum of the 15 sizes.
TEST(ObjectTemplateCatalogueTest, EveryEntryIsAPackagedTemplateAtItsTablesCamelCasePath) {
    // A helper on its own, with no facade registered, is enough here: the test asks it for
    // packaged paths and not for content addresses.
    const Engine::Assets::AssetsHelperService helper;
    const std::vector<std::size_t> sizes{4, 11, 24, 4, 5, 49, 7, 9, 8, 5, 5, 11, 15, 2, 23};
    std::set<const AssetConfigBase*> distinct;
    std::set<std::string> names;
    std::size_t total = 0;
    const auto tables = AllTables();
    // An assertion that ends the test, because the loop indexes `sizes` by table and would read
    // past its end if a table had been added without a size.
    ASSERT_EQ(tables.size(), sizes.size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(tables[t].table);
        EXPECT_EQ(tables[t].entries.size(), sizes[t]);
        for (const AssetConfigBase* entry : tables[t].entries) {
            EXPECT_EQ(entry->Type, &AssetTypeConfig::ObjectTemplate()) << entry->Name;
            EXPECT_TRUE(entry->LoadLocally) << entry->Name;
            EXPECT_FALSE(entry->Localized) << entry->Name;
            EXPECT_EQ(entry->Extension, "") << entry->Name;
            // The packaged path is made of the CamelCase Name, not of the snake-case FileName.
            // Asking for "de" shows that the language leaves no trace in the path of an entry that
            // is not localized.
            EXPECT_EQ(helper.PackagedPath(*entry, "de"), tables[t].packagedPrefix + entry->Name);
            distinct.insert(entry);
            names.insert(entry->Name);
        }
        total += tables[t].entries.size();
    }
    EXPECT_EQ(total, 182u);
    // The sets span all the tables, so they catch an entry listed in two tables and a name used
    // twice in different tables, which the sizes per table would miss.
    EXPECT_EQ(distinct.size(), 182u);
    EXPECT_EQ(names.size(), 182u);

    EXPECT_EQ(helper.PackagedPath(RewardsIconsAssetConfig::RewardsIconGold(), "en"),
              "Popups/RewardsTabs/LeagueIcons/RewardsIconGold");
    // Entries are made once: every use answers the same object, in table order.
    EXPECT_EQ(&GameAssetConfig::Ball(), GameAssetConfig::GetEntries().front());
    // Ball() being first and TutorialMobile() last ties the accessors to the table order, by
    // address and not by equal contents.
    EXPECT_EQ(&UIComponentAssetConfig::TutorialMobile(), UIComponentAssetConfig::GetEntries().back());
    EXPECT_EQ(&PopupAssetConfig::Settings(), &PopupAssetConfig::Settings());
}

// A file name follows from the entry's name, with an underscore before each new word but none
// before a digit: "RewardsIconPlace3" gives "rewards_icon_place3". The exceptions set their own,
// such as "return" for ReturnPromo.
TEST(ObjectTemplateCatalogueTest, FileNamesAreSnakeCaseExceptTheFiveOfTheirOwn) {
    const std::pair<const AssetConfigBase*, const char*> cases[] = {
        {&CardAssetConfig::Card(), "card"},
        {&CellAssetConfig::CellDoubleXp(), "cell_double_xp"},
        {&RewardsIconsAssetConfig::RewardsIconPlace3(), "rewards_icon_place3"},
        {&UIComponentAssetConfig::RoundInfoPanelMobileGame(), "round_info_panel_mobile_game"},
        {&PopupAssetConfig::ReturnPromo(), "return"},
        {&PopupAssetConfig::BoostersSuperPackPromo(), "boosters_super_pack"},
        {&PopupAssetConfig::HumpDaySalePromo(), "hump_day_sale"},
        {&SupportTabAssetConfig::SupportMessages(), "support_form"},
        {&SupportTabAssetConfig::SupportMessageContent(), "support_messages_content"},
        // The support form's own entry keeps its snake-case name, the same file as the messages'.
        {&SupportTabAssetConfig::SupportForm(), "support_form"},
    };
    // SupportMessages and SupportForm share the file name "support_form". Their packaged paths
    // still differ, as those are built from the names, so FileName must not serve as a unique key
    // for templates.
    for (const auto& [entry, fileName] : cases) EXPECT_EQ(entry->FileName, fileName) << entry->Name;
}

// The map keeps the order of the league table instead of sorting by code. Walking it with `place`
// checks that the leagues, the icons and the map stay in step, so a league added in one spot has
// to be added in the others.
TEST(ObjectTemplateCatalogueTest, LeagueIconsAreMappedByTheLeagueTablesCodesAndACodeTakesOneIcon) {
    const auto map = RewardsIconsAssetConfig::GetAssetsByLeague();
    ASSERT_EQ(map.size(), 8u);
    std::size_t place = 0;
    for (const auto& [code, icon] : map) {
        // `place` indexes both the leagues and the icon entries. The size check above ends the
        // test unless the map has exactly 8 items, which bounds the index.
        const auto& league = *Project::UI::TournamentPlayerLeagueConfig::Leagues()[place];
        EXPECT_EQ(code, league.Code());
        EXPECT_EQ(icon->LeagueCode(), league.Code());
        EXPECT_EQ(icon, RewardsIconsAssetConfig::GetEntries()[place]);
        ++place;
    }
    // Find() gives a pointer to the stored icon pointer, hence the dereference before comparing.
    EXPECT_EQ(*map.Find("gold"), &RewardsIconsAssetConfig::RewardsIconGold());

    // A code belongs to one icon: constructing a second one for "gold" throws. The lookup of
    // "gold" further down shows that the failed attempt neither replaced nor removed the first
    // icon.
    EXPECT_THROW(RewardsIconsAssetConfig("RewardsIconGoldAgain", "again", "gold"), std::invalid_argument);
    {
        // An icon of a new code stands in the map only while it lives.
        RewardsIconsAssetConfig extra("RewardsIconDiamond", "rewards_icon_diamond", "diamond");
        // Constructing the icon enters it in the map, 8 + 1 = 9, and leaving this block destroys
        // it and takes it out again. An icon made at run time must therefore live as long as its
        // league is to have one.
        EXPECT_EQ(RewardsIconsAssetConfig::GetAssetsByLeague().size(), 9u);
    }
    auto after = RewardsIconsAssetConfig::GetAssetsByLeague();
    EXPECT_EQ(after.size(), 8u);
    EXPECT_EQ(*after.Find("gold"), &RewardsIconsAssetConfig::RewardsIconGold());
    // The map handed out is a copy.
    after.erase("gold");
    // Erasing from `after` changed the caller's copy alone, so "gold" is still found in a map
    // asked for anew.
    EXPECT_TRUE(RewardsIconsAssetConfig::GetAssetsByLeague().contains("gold"));
}

// The rewards group has 17 members: the popup itself first, 8 others, and the 8 league icons last
// in league order.
TEST(ObjectTemplateCatalogueTest,
     PopupGroupsStartWithThePopupAndTheRewardsGroupEndsWithTheIconsInLeagueOrder) {
    const auto& rewards = PopupAssetGroupConfig::RewardsAssetGroup();
    // Ending the test on a wrong size also protects the iterator arithmetic below, since end() - 8
    // needs at least 8 members.
    ASSERT_EQ(rewards.Configs().size(), 17u);
    // Held in a local so that the begin and end iterators used below belong to one and the same
    // list.
    const auto members = rewards.Configs();
    EXPECT_EQ(members.front(), &PopupAssetConfig::Rewards());
    std::vector<AssetConfigBase*> icons(members.end() - 8, members.end());
    std::vector<AssetConfigBase*> expected;
    for (const auto& [code, icon] : RewardsIconsAssetConfig::GetAssetsByLeague()) expected.push_back(icon);
    EXPECT_EQ(icons, expected);

    std::vector<std::string> names;
    for (const auto* group : PopupAssetGroupConfig::GetList()) names.push_back(group->Name);
    // "ShopGroup" stands here twice on purpose of the check: the shop's and the support's group
    // carry the same name, so a lookup by group name could not tell them apart.
    EXPECT_THAT(names, ElementsAre("GiftCenterGroup", "PatternsGroup", "ProfileGroupConfig", "RewardsGroup",
                                   "ShopGroup", "ShopGroup", "ChooseLanguageGroup", "SelectFriendsGroup",
                                   "InviteFriendsGroup", "MoreGamesGroup", "GetBoostersGroup",
                                   "AvailableQuestsGroup"));
    EXPECT_THAT(Names(PopupAssetGroupConfig::SupportAssetGroup()),
                ElementsAre("Support", "SupportMessages", "SupportMessageContent", "SupportForm",
                            "SupportNoMessages", "SupportRequestElement"));
    // Group sizes do not follow from the table sizes: the Pattern table has 5 entries and this
    // group 4 members, while the Profile table has 7 and its group 8.
    EXPECT_EQ(PopupAssetGroupConfig::PatternsAssetGroup().Configs().size(), 4u);
    EXPECT_EQ(PopupAssetGroupConfig::ProfileAssetGroup().Configs().size(), 8u);
}

// A scene is built from single components and whole groups, and Configs() answers one flat list of
// them. Equal sizes of the list and of the set made from it show that no member comes in twice.
TEST(ObjectTemplateCatalogueTest, GameScenesFlattenTheGameGroupsIntoDistinctMembers) {
    const auto& desktop = ScenesAssetGroupConfig::SceneGameAssets();
    const auto& mobile = ScenesAssetGroupConfig::SceneGameMobileAssets();
    const auto desktopMembers = desktop.Configs();
    const auto mobileMembers = mobile.Configs();
    EXPECT_EQ(desktopMembers.size(), 37u);
    EXPECT_EQ(mobileMembers.size(), 36u);
    EXPECT_EQ(std::set<AssetConfigBase*>(desktopMembers.begin(), desktopMembers.end()).size(), 37u);
    EXPECT_EQ(std::set<AssetConfigBase*>(mobileMembers.begin(), mobileMembers.end()).size(), 36u);

    // The game group sits in place after the scene's own components.
    const auto game = GameAssetGroupConfig::GameAssetGroup().Configs();
    // The game group's members follow each other unbroken, after 4 components on desktop and 3 on
    // mobile. This form of std::equal takes no end for the second range, so the scene's list must
    // reach at least that far.
    EXPECT_TRUE(std::equal(game.begin(), game.end(), desktopMembers.begin() + 4));
    const auto gameMobile = GameAssetGroupConfig::GameMobileAssetGroup().Configs();
    EXPECT_TRUE(std::equal(gameMobile.begin(), gameMobile.end(), mobileMembers.begin() + 3));
    EXPECT_EQ(gameMobile[1], &GameAssetConfig::BallsMobile());
    // The desktop and mobile groups are laid out in parallel here: index 10 is the history panel
    // in both, each in its own variant.
    EXPECT_EQ(gameMobile[10], &GameAssetConfig::HistoryPanelMobile());
    EXPECT_EQ(game[10], &GameAssetConfig::HistoryPanel());
    EXPECT_TRUE(desktop.LoadLocally());

    // The list goes by scene, with the desktop group directly before its mobile counterpart.
    std::vector<std::string> scenes;
    for (const auto* group : ScenesAssetGroupConfig::GetList()) scenes.push_back(group->Name);
    EXPECT_THAT(scenes, ElementsAre("SceneLobby", "SceneLobbyMobile", "SceneChooseCards",
                                    "SceneChooseCardsMobile", "SceneGame", "SceneGameMobile"));
}

// A notice key is the group's Name followed by a suffix, so groups of the same name answer the
// same keys although they are separate objects. Whoever listens by key alone cannot tell from it
// which of the two groups the notice is for.
TEST(ObjectTemplateCatalogueTest, GroupsThatShareANameShareNoticeKeysAndScenesShareMembers) {
    const std::pair<const AssetGroupConfigBase*, const AssetGroupConfigBase*> sameName[] = {
        {&PopupAssetGroupConfig::ShopAssetGroup(), &PopupAssetGroupConfig::SupportAssetGroup()},
        {&GameAssetGroupConfig::GameAssetGroup(), &GameAssetGroupConfig::GameMobileAssetGroup()},
        {&TournamentPanelAssetGroupConfig::TournamentPanelAssetGroup(),
         &TournamentPanelAssetGroupConfig::TournamentPanelMobileAssetGroup()},
    };
    for (const auto& [a, b] : sameName) {
        EXPECT_NE(a, b);
        EXPECT_EQ(a->CompletedNoticeKey(), b->CompletedNoticeKey());
        EXPECT_EQ(a->ProgressNoticeKey(), b->ProgressNoticeKey());
        EXPECT_EQ(a->ErrorNoticeKey(), b->ErrorNoticeKey());
    }
    // The support group is named "ShopGroup", so its key reads "ShopGroup" +
    // "AssetGroupCompleted". Renaming the group would change all three of its keys.
    EXPECT_EQ(PopupAssetGroupConfig::SupportAssetGroup().CompletedNoticeKey(),
              "ShopGroupAssetGroupCompleted");
    // The list holds one group although the table has a desktop and a mobile one, both used above.
    // Going through GetList() is therefore not a way to reach all the groups of this table.
    EXPECT_EQ(GameAssetGroupConfig::GetList().size(), 1u);
    EXPECT_EQ(TournamentPanelAssetGroupConfig::GetList().size(), 1u);

    // Membership goes by address: a member counts when it is the very same shared entry, not one
    // with an equal name.
    auto contains = [](const AssetGroupConfigBase& group, const AssetConfigBase& member) {
        const auto members = group.Configs();
        return std::find(members.begin(), members.end(), &member) != members.end();
    };
    const auto& background = UIComponentAssetConfig::Background();
    EXPECT_TRUE(contains(ScenesAssetGroupConfig::ScenePreloaderAssets(), background));
    for (const auto* scene : ScenesAssetGroupConfig::GetList()) EXPECT_TRUE(contains(*scene, background));
    const auto& chat = ChatPanelComponentAssetConfig::ChatPanel();
    // The chat panel and the tournament panel belong to scenes as well as to groups of their own.
    // One entry can thus be requested through several groups, so code handling a group must not
    // assume that it alone uses its members.
    EXPECT_TRUE(contains(ScenesAssetGroupConfig::SceneChooseCardsAssets(), chat));
    EXPECT_TRUE(contains(ScenesAssetGroupConfig::SceneGameAssets(), chat));
    EXPECT_TRUE(contains(ChatPanelAssetGroupConfig::ChatPanelAssetGroup(), chat));
    const auto& panel = UIComponentAssetConfig::TournamentPanel();
    EXPECT_TRUE(contains(ScenesAssetGroupConfig::SceneChooseCardsAssets(), panel));
    EXPECT_TRUE(contains(TournamentPanelAssetGroupConfig::TournamentPanelAssetGroup(), panel));

    // A copy of a List leaves the table's List as it was.
    auto chats = ChatPanelAssetGroupConfig::GetList();
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[1]->Name, "ChatFullScreenAssetGroup");
    chats.clear();
    // List() still has both groups after clear(), as GetList() handed out a copy of the pointers
    // and not the table's own list.
    EXPECT_EQ(ChatPanelAssetGroupConfig::List().size(), 2u);
}

// The font and the two atlases are downloaded and not packaged, so the group answers false to
// LoadLocally(), unlike the game scene, which answers true.
TEST(ObjectTemplateCatalogueTest, ThePreloaderGroupIsTheOneWithDownloadedMembers) {
    const auto& preloader = PrealoderAssetGroupConfig::MainPreloader();
    // The key is compared as text, so the spelling "Prealoder" is part of it: changing the group's
    // name changes the key that listeners have to use.
    EXPECT_EQ(preloader.CompletedNoticeKey(), "MainPrealoderAssetGroupCompleted");
    EXPECT_THAT(preloader.Configs(), ElementsAre(&FontAssetConfig::AFuturicaExtraBold(),
                                                 &TextureAtlasAssetConfig::CommonTexturesAtlas(),
                                                 &TextureAtlasAssetConfig::PuzzleTexturesAtlas()));
    EXPECT_FALSE(preloader.LoadLocally());
    EXPECT_THAT(PrealoderAssetGroupConfig::GetList(), ElementsAre(&preloader));
}

}  // namespace ObjectTemplateCatalogueTest
