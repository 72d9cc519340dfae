// The family of per-component extensions: the table's rows against the catalogues, and the life
// of a member (its commands around its mediator, the guarded completion commands) over a test
// member with fake commands.
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanelNoticeKey.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/UI/Impl/Family/FamilyExtensions.h"
#include "Project/UI/Impl/Family/FamilyTable.h"
#include "ProjectUITestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <boost/describe/enum.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace FamilyTest {

using Project::UI::CommandMark;
using Project::UI::FamilyKind;
using Project::UI::FamilyRow;
using Project::UI::GameUIFamily;
using ProjectUITest::PopupConfig;
using ProjectUITest::UIComponentConfig;
using ::testing::ElementsAre;

TEST(FamilyTable, ThirtyNineMembersInNameOrderEachServingItsCatalogueEntries) {
    const auto rows = GameUIFamily();
    ASSERT_EQ(rows.size(), 39u);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const FamilyRow& a, const FamilyRow& b) {
        return a.extension < b.extension;
    }));
    for (const FamilyRow& row : rows) {
        ASSERT_FALSE(row.configs.empty()) << row.extension;
        for (const auto configOf : row.configs) {
            const Engine::UI::UIComponentConfigBase* config = configOf();
            ASSERT_TRUE(config && config->ExtensionType()) << row.extension;
            // By name: a member whose class another feature provides may still be a placeholder
            // of the same name in the catalogue.
            EXPECT_EQ(config->ExtensionType()->Name(), row.extension);
            const bool popup = dynamic_cast<const Engine::UI::PopupConfigBase*>(config) != nullptr;
            const bool tab = dynamic_cast<const Engine::UI::TabConfigBase*>(config) != nullptr;
            EXPECT_EQ(popup, row.kind == FamilyKind::Popup) << row.extension;
            EXPECT_EQ(tab, row.kind == FamilyKind::Tab) << row.extension;
        }
        // A member unbinds exactly the commands that are not guarded.
        for (std::size_t i = 0; i < row.commands.size(); ++i)
            EXPECT_EQ(row.Unbinds(i), row.commands[i].mark != CommandMark::Guarded)
                << row.extension << " " << row.commands[i].command;
    }
}

// Members over placeholder mediators are listed as not built.
TEST(FamilyTable, TheReadmeListsTheMembersNotBuiltYet) {
    std::ifstream file(std::string(HEATHMOOR_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const std::string notBuilt = readme.substr(readme.find("## Not built yet"));
    // Members whose views are built.
    const std::set<std::string> built{"HintExtension", "CardsExtension", "CardsMobileExtension",
                                      "StatusBarMobileGameExtension", "LobbyButtonsPanelExtension",
                                      "BuyBoostersExtension", "RewardsExtension", "ShopExtension",
                                      "ShopTicketsTabExtension", "ShopBoostersTabExtension",
                                      "PurchaseSuccessExtension", "DailyWheelExtension",
                                      "RewardsLevelUpTabExtension", "RewardsTourneyPlacementTabExtension",
                                      "RewardsAchievementsTabExtension", "RewardsChestsTabExtension",
                                      "RewardsQuestsTabExtension", "RewardsStarTourneyTabExtension", "ChatPanelExtension",
                                      "GetBoostersPromoExtension", "LimitedTimeBundlePromoExtension",
                                      "RateUsPromoExtension", "StarterPackPromoExtension",
                                      "PatternsExtension",
                                      "ChatFullScreenExtension", "RewardsCollectionsTabExtension",
                                      "ProfileExtension", "ProfileMyFriendsTabExtension", "SelectFriendsExtension",
                                      "SupportMessagesExtension", "GiftCenterExtension",
                                      "GiftCenterAcceptTabExtension", "ProfileMainTabExtension",
                                      "MoreGamesPromoExtension",
                                      "HumpDaySalePromoExtension", "BoostersSuperPackPromoExtension",
                                      "BuyBoostersPromoExtension", "PlayMobilePromoExtension",
                                      "ProfileAchievementsTabExtension"};

    for (const FamilyRow& row : GameUIFamily()) {
        if (built.contains(row.extension)) continue;
        EXPECT_NE(notBuilt.find("`" + row.extension + "`"), std::string::npos) << row.extension;
    }
}

// ---- a member's life, over a test member ----

enum class TestPromoKey { UpdatePack = 0, Complete = 1 };
BOOST_DESCRIBE_ENUM(TestPromoKey, UpdatePack, Complete)

std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}

class FakeUpdatePackCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override { Ran().push_back("update"); }
};
// Completes its promotion when the purchase matches (true), and then unbinds itself.
class FakeCompleteCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& matches) override {
        Ran().push_back("complete");
        if (matches) Unbind();
    }
};

// Notes whether the member's commands are bound when it registers and when it goes.
class TestPromoMediator : public Engine::UI::UIComponentMediator<UITest::TestView> {
public:
    static inline std::vector<std::string> seen;
    TestPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view, true) {}

protected:
    void OnRegister() override {
        UIComponentMediator::OnRegister();
        seen.push_back(std::string("register ") + (Bound() ? "bound" : "unbound"));
    }
    void OnRemove() override {
        seen.push_back(std::string("remove ") + (Bound() ? "bound" : "unbound"));
        UIComponentMediator::OnRemove();
    }

private:
    bool Bound() const { return IsCommandBound<FakeUpdatePackCommand>(TestPromoKey::UpdatePack); }
};

class TestPromoExtension final
    : public Project::UI::FamilyMember<TestPromoExtension,
                                       Engine::UI::UIComponentExtension<TestPromoMediator>> {
public:
    using FamilyMember::FamilyMember;
    static const FamilyRow& Row() {
        static const FamilyRow row{
            "TestPromoExtension",
            Quillon::TypeKey::Of<TestPromoExtension>(),
            FamilyKind::Component,
            {},
            "TestPromoMediator",
            {Project::UI::Built<FakeUpdatePackCommand>(TestPromoKey::UpdatePack),
             Project::UI::Built<FakeCompleteCommand>(TestPromoKey::Complete, CommandMark::Guarded)},
            Project::UI::FamilyUnbinds::First};
        return row;
    }
};

class FamilyMemberTest : public ProjectUITest::World {
protected:
    void SetUp() override {
        World::SetUp();
        Ran().clear();
        TestPromoMediator::seen.clear();
    }
    void ShowPromo() {
        Show(promo);
        Frames(5);
    }
    void ClosePromo() {
        Hide(promo);
        Frames(5);
    }
    bool UpdateBound() const {
        return facade->IsCommandBound(TestPromoKey::UpdatePack,
                                      Quillon::TypeKey::Of<FakeUpdatePackCommand>());
    }
    bool CompleteBound() const {
        return facade->IsCommandBound(TestPromoKey::Complete, Quillon::TypeKey::Of<FakeCompleteCommand>());
    }

    UITest::TestComponentConfig promo{Engine::UI::ExtensionClass::Of<TestPromoExtension>(), &panelAsset,
                                      &Engine::UI::SceneLayerConfig::Popups()};
};

TEST_F(FamilyMemberTest, CommandsAreBoundBeforeTheMediatorAndUnboundAfterIt) {
    ShowPromo();
    ASSERT_TRUE(Installed<TestPromoExtension>());
    EXPECT_TRUE(UpdateBound() && CompleteBound());
    ClosePromo();
    ASSERT_FALSE(Installed<TestPromoExtension>());
    EXPECT_THAT(TestPromoMediator::seen, ElementsAre("register bound", "remove bound"));
    EXPECT_FALSE(UpdateBound());
}

TEST_F(FamilyMemberTest, TheCompletionOutlivesThePopupAndUnbindsOnlyItself) {
    // Shown and closed: the pack's update reaches nothing, the completion still runs.
    ShowPromo();
    ClosePromo();
    facade->SendNotice(TestPromoKey::UpdatePack);
    facade->SendNotice(TestPromoKey::Complete, false);
    EXPECT_THAT(Ran(), ElementsAre("complete"));
    // Shown again while still bound: no second binding, so one run per notice.
    ShowPromo();
    Ran().clear();
    facade->SendNotice(TestPromoKey::Complete, false);
    EXPECT_THAT(Ran(), ElementsAre("complete"));
    ClosePromo();
    // A matching purchase completes the promotion: nothing runs until the popup shows again.
    facade->SendNotice(TestPromoKey::Complete, true);
    facade->SendNotice(TestPromoKey::Complete, false);
    EXPECT_THAT(Ran(), ElementsAre("complete", "complete"));
    EXPECT_FALSE(CompleteBound());
    ShowPromo();
    facade->SendNotice(TestPromoKey::Complete, false);
    EXPECT_EQ(Ran().size(), 3u);
}

// The members that work today, shown through the game's catalogue.
TEST_F(FamilyMemberTest, TheLobbyButtonsPanelAnswersWithThePlayersMessagesWhileItIsShown) {
    using Project::UI::LobbyButtonsPanelNoticeKey;
    spy.Bind<Engine::Users::MessageMapPtr>(*facade, LobbyButtonsPanelNoticeKey::UpdatePlayerMessages);
    const auto& panel = UIComponentConfig::LobbyButtonsPanelMobile();
    Show(panel);
    Frames(5);
    ASSERT_TRUE(Installed<Project::UI::LobbyButtonsPanelExtension>());
    const auto answers = [&] {
        return spy.On<Engine::Users::MessageMapPtr>(LobbyButtonsPanelNoticeKey::UpdatePlayerMessages).size();
    };
    // The panel asks once it has been shown; the command answers every ask while it stands.
    EXPECT_EQ(answers(), 1u);
    facade->SendNotice(LobbyButtonsPanelNoticeKey::GetPlayerMessages);
    EXPECT_EQ(answers(), 2u);
    Hide(panel);
    Frames(5);
    facade->SendNotice(LobbyButtonsPanelNoticeKey::GetPlayerMessages);
    EXPECT_EQ(answers(), 2u);

    // Members without commands of their own still show their views.
    Show(UIComponentConfig::StatusBarMobileGame());
    facade->SendNotice(Engine::UI::UINoticeKey::ShowPopup, PopupConfig::RateUsPromo().AsPopup());
    Frames(5);
    EXPECT_TRUE(Installed<Project::UI::StatusBarMobileGameExtension>());
    EXPECT_TRUE(Installed<Project::UI::RateUsPromoExtension>());
}

}  // namespace FamilyTest
