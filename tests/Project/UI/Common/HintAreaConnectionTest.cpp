// The scoped hint-area connection: what it installs, that reset and its end take off both
// actions, and only its own.
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"

#include "Engine/UI/UITestSupport.h"
#include "Framework/Patterns/Communicator.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::UI::UIComponentConfigBase;
using Engine::UI::UINoticeKey;
using Project::GameUI::ShowHintNotice;
using Project::UI::HintAreaBehaviour;
using Project::UI::HintAreaConnection;
using Project::UI::ProjectUINoticeKey;

// A plain dispatcher for the connection to send through; it reaches the facade only between
// Initialize and Destroy.
class Sender : public Quillon::Patterns::NoticeDispatcher {};

class HintAreaConnectionTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        sender->Initialize(facade.get());
        // The two notices carry different bodies: the show takes a whole ShowHintNotice, the hide
        // just the address of the component's config.
        spy.Bind<ShowHintNotice>(*facade, ProjectUINoticeKey::ShowHint);
        spy.Bind<const UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    }
    void TearDown() override {
        sender->Destroy();
        UIFixture::TearDown();
    }
    std::shared_ptr<HintAreaBehaviour> MakeArea() {
        auto canvas = Platform::UI::FindElement(engine, "VeltraUI/Canvas").object;
        return Platform::UI::CreateElement(*canvas, "Area")->AddComponent<HintAreaBehaviour>();
    }
    std::size_t Shows() const { return spy.On<ShowHintNotice>(ProjectUINoticeKey::ShowHint).size(); }
    std::vector<const UIComponentConfigBase*> Hides() const {
        return spy.On<const UIComponentConfigBase*>(UINoticeKey::HideUIComponent);
    }

    std::shared_ptr<Sender> sender = std::make_shared<Sender>();
};

TEST_F(HintAreaConnectionTest, TheGamesPairShowsTheHintAndLeavingHidesIt) {
    auto area = MakeArea();
    HintAreaConnection connection;
    connection.Connect(area, *sender);
    ASSERT_TRUE(area->PointerEnterAction && area->PointerExitAction);
    // Calls the installed action directly, without simulated input, while the exit goes through
    // the area's own handler, which runs PointerExitAction.
    area->PointerEnterAction(ShowHintNotice("", "UnlockFromLevel2", {1, 1}, {}, 1, 0, false));
    area->OnPointerExit({});
    ASSERT_EQ(Shows(), 1u);
    EXPECT_EQ(spy.On<ShowHintNotice>(ProjectUINoticeKey::ShowHint)[0].Message(), "UnlockFromLevel2");
    // Comparing whole vectors checks both that one hide was sent and that it names the hint's
    // catalogue entry by address.
    EXPECT_EQ(Hides(), std::vector<const UIComponentConfigBase*>{&Project::UI::UIComponentConfig::Hint()});
    EXPECT_EQ(connection.Areas(), std::vector<std::shared_ptr<HintAreaBehaviour>>{area});
}

TEST_F(HintAreaConnectionTest, ResetAndTheConnectionsEndTakeOffBothActions) {
    auto first = MakeArea();
    auto second = MakeArea();
    {
        // The optional lets the test end the connection's lifetime by hand: connection->Reset()
        // calls the connection's own method, while connection.reset() destroys it.
        std::optional<HintAreaConnection> connection;
        connection.emplace();
        connection->Connect({first, second}, *sender);
        connection->Reset();
        for (const auto& area : {first, second})
            EXPECT_FALSE(area->PointerEnterAction || area->PointerExitAction) << "reset";
        EXPECT_TRUE(connection->Areas().empty());

        // Connecting again shows that a reset connection can be reused, here through the overload
        // that takes a single raw pointer.
        connection->Connect(first.get(), *sender);
        connection.reset();
        EXPECT_FALSE(first->PointerEnterAction || first->PointerExitAction) << "the connection's end";
    }
    // With the exit action taken off, leaving the area must still work and send no hide.
    first->OnPointerExit({});
    EXPECT_TRUE(Hides().empty());
}

TEST_F(HintAreaConnectionTest, AMovedConnectionKeepsTheAreasAndAnAssignedOneLetsGoOfItsOwn) {
    auto first = MakeArea();
    auto second = MakeArea();
    HintAreaConnection a;
    a.Connect(first, *sender);
    HintAreaConnection b(std::move(a));
    // Resetting the source after the move must not strip the actions that b is now responsible
    // for.
    a.Reset();
    EXPECT_TRUE(first->PointerExitAction) << "the moved-from connection holds nothing";
    HintAreaConnection c;
    c.Connect(second, *sender);
    // Before this line c holds second and b holds first; afterwards c holds first, and second has
    // lost its actions.
    c = std::move(b);
    EXPECT_FALSE(second->PointerExitAction) << "assignment resets the connection assigned to";
    EXPECT_TRUE(first->PointerExitAction);
    c.Reset();
    EXPECT_FALSE(first->PointerExitAction);
}

TEST_F(HintAreaConnectionTest, ResetLeavesActionsItDidNotInstallAndSkipsDestroyedAreas) {
    auto rewired = MakeArea();
    auto gone = MakeArea();
    HintAreaConnection first;
    first.Connect({rewired, gone}, *sender);
    int exits = 0;
    HintAreaConnection second;
    // Replaces both actions on the rewired area: the enter action becomes null and the exit action
    // a counter, so neither is the one the first connection put there.
    second.Connect(rewired, nullptr, [&exits] { ++exits; });
    // Destroys the object and drops the test's own reference, so Reset has to cope with an area
    // that no longer exists.
    gone->Object()->DestroyImmediate();
    gone.reset();
    first.Reset();
    ASSERT_TRUE(rewired->PointerExitAction) << "the second connection's action stays";
    rewired->OnPointerExit({});
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(Hides().empty());
    EXPECT_EQ(first.Areas().size(), 0u);
}

TEST_F(HintAreaConnectionTest, ASenderWithoutAFacadeSendsNothing) {
    auto area = MakeArea();
    HintAreaConnection connection;
    connection.Connect(area, *sender);
    // The actions stay installed while their sender loses its facade, so calling them must do
    // nothing rather than fail.
    sender->Destroy();
    area->PointerEnterAction(ShowHintNotice());
    area->OnPointerExit({});
    EXPECT_EQ(Shows(), 0u);
    EXPECT_TRUE(Hides().empty());
    // TearDown calls Destroy on the sender again, so it gets its facade back first.
    sender->Initialize(facade.get());
}

}  // namespace
