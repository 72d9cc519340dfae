// The family of per-component extensions: the table's rows against the catalogues (each member
// serves exactly the entries of its class), each row's commands bound and unbound on a bare
// facade, and the life of a member (its commands around its mediator, the guarded completion
// commands) over a test member with fake commands.
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanelNoticeKey.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/UI/Impl/Family/FamilyExtensions.h"
#include "Project/UI/Impl/Family/FamilyTable.h"
#include "Project/UI/Impl/View/Game/CardsMobileMediator.h"
#include "ProjectUITestWorld.h"
#include "Support/CensusMatchers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <boost/describe/enum.hpp>

#include <algorithm>

namespace FamilyTest {

using Project::UI::CommandMark;
using Project::UI::FamilyKind;
using Project::UI::FamilyRow;
using Project::UI::GameUIFamily;
using ProjectUITest::PopupConfig;
using ProjectUITest::UIComponentConfig;
using ::testing::ElementsAre;

// Every catalogue entry, from the catalogues' own lists.
std::vector<const Engine::UI::UIComponentConfigBase*> AllEntries() {
    std::vector<const Engine::UI::UIComponentConfigBase*> all;
    for (const auto* c : UIComponentConfig::All()) all.push_back(c);
    for (const auto* p : ProjectUITest::TabbedPopupConfig::AllPopups()) all.push_back(p);
    for (const auto* t : ProjectUITest::TabbedPopupConfig::GetList())
        for (const auto& [name, tab] : t->Tabs()) all.push_back(tab);
    return all;
}

TEST(FamilyTable, FortyMembersInNameOrderEachServingExactlyTheEntriesOfItsClass) {
    const auto rows = GameUIFamily();
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const FamilyRow& a, const FamilyRow& b) {
        return a.extension < b.extension;
    }));
    std::set<std::string> names;
    for (const FamilyRow& row : rows) {
        EXPECT_TRUE(names.insert(row.extension).second) << row.extension;
        EXPECT_EQ(&Project::UI::FamilyRowOf(row.type), &row) << row.extension;
        ASSERT_FALSE(row.configs.empty()) << row.extension;
        // The entries it serves are those whose extension is its class, and no others.
        std::set<const Engine::UI::UIComponentConfigBase*> served;
        for (const auto configOf : row.configs) served.insert(configOf());
        std::set<const Engine::UI::UIComponentConfigBase*> ofItsClass;
        for (const auto* entry : AllEntries())
            if (*entry->ExtensionType() == row.type) ofItsClass.insert(entry);
        EXPECT_EQ(served, ofItsClass) << row.extension;
        for (const auto* config : served) {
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

// A few members by name: their mediator and their commands in bind order.
TEST(FamilyTable, AMembersRowNamesItsMediatorAndItsCommandsInBindOrder) {
    const auto commands = [](const FamilyRow& row) {
        std::vector<std::string> out;
        for (const auto& command : row.commands)
            out.push_back(command.command + (command.mark == CommandMark::Guarded ? " (guarded)" : ""));
        return out;
    };
    const FamilyRow& shop = Project::UI::ShopExtension::Row();
    EXPECT_EQ(shop.mediator, "ShopMediator");
    EXPECT_THAT(commands(shop), ElementsAre("ShopOpenTabCommand", "ShopCloseTabCommand", "ShopBuyProductCommand"));
    EXPECT_THAT(commands(Project::UI::GetBoostersPromoExtension::Row()),
                ElementsAre("GetBoostersPromoCompleteCommand (guarded)", "GetBoostersPromoUpdateBoosterProductsCommand",
                            "GetBoostersPromoUpdateBoostersCommand"));
    EXPECT_THAT(commands(Project::UI::ProjectSupportExtension::Row()),
                ElementsAre("SupportOpenTabCommand", "SupportCloseTabCommand"));
    // The two card views bind the same five.
    EXPECT_EQ(commands(Project::UI::Game::CardsExtension::Row()),
              commands(Project::UI::Game::CardsMobileExtension::Row()));
    EXPECT_EQ(Project::UI::Game::CardsExtension::Row().commands.size(), 5u);
    EXPECT_EQ(Project::UI::LobbyButtonsPanelExtension::Row().configs.size(), 2u);
    EXPECT_TRUE(Project::UI::RateUsPromoExtension::Row().commands.empty());
}

// Binds a row's commands as its member does, without a mediator.
class RowProbe final : public Quillon::Patterns::Extension {
public:
    explicit RowProbe(const FamilyRow& row) : _row(row) {}

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override {
        Project::UI::BindFamilyRow(*this, table, _row);
    }

private:
    const FamilyRow& _row;
};

class CensusFacade : public Quillon::Patterns::Facade {};

// Each row, installed and removed, leaves the facade as it was but for its guarded commands,
// which stay bound until they unbind themselves.
TEST(FamilyTable, EachRowInstalledAndRemovedLeavesTheFacadeAsItWasButItsGuardedCommands) {
    auto facade = Quillon::Patterns::Facade::NewCore<CensusFacade>();
    for (const FamilyRow& row : GameUIFamily()) {
        SCOPED_TRACE(row.extension);
        const auto before = facade->TakeCensus();
        facade->InstallExtension(std::make_shared<RowProbe>(row));
        for (const auto& command : row.commands) EXPECT_TRUE(facade->IsCommandBound(command.key, command.type));
        facade->RemoveExtension(Quillon::TypeKey::Of<RowProbe>());
        for (std::size_t i = 0; i < row.commands.size(); ++i) {
            const auto& command = row.commands[i];
            EXPECT_EQ(facade->IsCommandBound(command.key, command.type), !row.Unbinds(i)) << command.command;
            if (!row.Unbinds(i)) facade->UnbindCommand(command.key, command.type);
        }
        EXPECT_THAT(facade->TakeCensus(), CensusSupport::CensusEquals(before));
    }
    Quillon::Patterns::Facade::RemoveCore<CensusFacade>();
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
             Project::UI::Built<FakeCompleteCommand>(TestPromoKey::Complete, CommandMark::Guarded)}};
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
