// The daily wheel popup over the game's UI: the sectors and days it shows, the spin through the
// popup, the stop that rests on the drawn sector from every start, the pointer, the reward lines,
// and a failed spin closing it.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Bonus/API/BonusProxies.h"
#include "Project/Bonus/Impl/Controller/WheelCommands.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Bonus/DailyWheelViews.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gmock/gmock.h>

#include <cmath>

namespace DailyWheelPopupTest {

using namespace ProjectUITest;
using Project::Bonus::BonusApiConfig;
using Project::Bonus::ProjectDailyWheelNoticeKey;
using Project::UI::DailyWheelBehaviour;

// No world is built here: both helpers are static and work from numbers alone, so this geometry is
// checked without a popup or an engine.
TEST(DailyWheelBehaviourTest, PointerTiltsAndRunOuts) {
    struct Tilt {
        float angle, tilt;
    };
    // Sixteen sectors make each one 360 / 16 = 22.5 degrees wide. The expected tilts depend on the
    // distance to the nearest sector edge: -20 on the edge, easing by 4 per degree to 0 from 5
    // degrees away. So 359 is 1 degree before the edge at 360 and gives -20 + 4 = -16, while 20 is
    // 2.5 degrees before the edge at 22.5 and gives -10.
    for (const Tilt& c : {Tilt{2.5f, -10}, Tilt{20, -10}, Tilt{11.25f, 0}, Tilt{0, -20}, Tilt{22.5f + 5, 0},
                          Tilt{360 - 1, -16}})
        EXPECT_NEAR(DailyWheelBehaviour::CursorTilt(c.angle), c.tilt, 1e-4) << c.angle;
    // The target under the pointer: a full extra turn (16 + 10 = 26 sectors); one ahead: 11.
    EXPECT_EQ(DailyWheelBehaviour::RunOutSectors(3.5f * 22.5f, 3) + 10, 26);
    EXPECT_EQ(DailyWheelBehaviour::RunOutSectors(3.5f * 22.5f, 4) + 10, 11);
    // The count wraps past the last sector: from the centre of sector 15 the next one is sector 0,
    // one step ahead and not fifteen back.
    EXPECT_EQ(DailyWheelBehaviour::RunOutSectors(15.5f * 22.5f, 0), 1);
}

class DailyWheelPopupTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The proxy is registered under the player interface, so the lookup below has to use that
        // interface's key even though it asks for the concrete type.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        sectors = std::make_shared<Project::Bonus::WheelSectorListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Bonus::WheelSectorListProxy>(), sectors);
        // Slots are numbered from 1, and the second value is ten times the slot. The labels can
        // then be told apart: Sector1 reads "10" and Sector16 reads "160".
        for (int slot = 1; slot <= 16; ++slot) sectors->SetData(slot, {slot, slot * 10, 1});
        returnBonus = std::make_shared<Project::Bonus::ReturnBonusProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Bonus::ReturnBonusProxy>(), returnBonus);
        // Day 1 has no bonus on purpose: it is the case that must be written "0", while the others
        // take a plus sign, as in "+5".
        returnBonus->Data.Days = std::make_shared<std::map<std::int32_t, std::int32_t>>(
            std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
        // The real response command is bound, so the answers a test sends pass through the
        // feature's own handling before they reach the popup.
        facade->BindCommand<Project::Bonus::CollectDailyWheelResponseCommand>(
            BonusApiConfig::CollectDailyWheel().ResponseNoticeKey());
        spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
        spy.BindSimple(*facade, BonusApiConfig::CollectDailyWheel().RequestNoticeKey());
        spy.Bind<std::vector<std::string>>(*facade, Project::MessageCenter::ProjectMessageCenterNoticeKey::Invite);
        // Open() waits on this record; without the binding it would run through all its steps each
        // time.
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::PopupShown);
    }
    const Engine::UI::PopupConfigBase* Popup() const {
        // The cast gives the pointer the same static type that the spy binds for PopupShown.
        return static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::DailyWheel());
    }
    std::shared_ptr<Platform::SceneObject> Root() const {
        // A destroyed popup may still be listed among the layer's children, so dead objects are
        // passed over.
        for (const auto& child : Popup()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "DailyWheel") return child;
        return nullptr;
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto root = Root();
        return root ? root->Find("Window/" + path) : nullptr;
    }
    DailyWheelBehaviour* View() const {
        auto root = Root();
        // The raw pointer does not keep the component alive. Fetch it again after the popup has
        // closed or been reopened.
        return root ? root->GetComponent<DailyWheelBehaviour>().get() : nullptr;
    }
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        // The marker keeps a missing part or text component apart from a text that is present but
        // empty.
        return text ? text->Content() : std::string("<none>");
    }
    bool Active(const std::string& path) const {
        auto part = Part(path);
        // A part that does not exist counts as inactive, the same as one hidden by itself or by a
        // parent.
        return part && part->IsActiveInHierarchy();
    }
    void Open() {
        facade->SendNotice(UINoticeKey::ShowPopup, Popup());
        // At most 100 steps of 0.02, two seconds of engine time. The loop ends as soon as one
        // PopupShown is on record and does not itself report running out.
        for (int i = 0; i < 100 && spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::PopupShown).empty(); ++i)
            engine.Step(0.02);
    }
    void Reply(const std::string& text) {
        facade->SendNotice(BonusApiConfig::CollectDailyWheel().ResponseNoticeKey(),
                           Engine::Http::HttpResponse::FromReply(text, 200, false));
    }
    // Steps until the reward panel shows; the seconds it took.
    double UntilResult(double limit = 20) {
        double seconds = 0;
        // A panel that is already active ends the wait at once with 0 seconds, so a new spin must
        // have hidden the old panel before this is called. Reaching the limit is not reported
        // here; the checks that follow show it.
        while (!Active("RewardPanel") && seconds < limit) {
            engine.Step(0.02);
            seconds += 0.02;
        }
        return seconds;
    }
    // Sectors count from 0 here, unlike the slots in the answers: sector 0 is centred at 11.25
    // degrees, sector 3 at 78.75 and sector 8 at 191.25.
    static float Centre(int sector) { return (static_cast<float>(sector) + 0.5f) * 22.5f; }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Project::Bonus::WheelSectorListProxy> sectors;
    std::shared_ptr<Project::Bonus::ReturnBonusProxy> returnBonus;
};

TEST_F(DailyWheelPopupTest, OpeningLabelsTheSectorsMarksTheDaysAndWaitsForTheShow) {
    player->SetDailyBonusCount(2);
    // The notice is sent by hand with a single step, because Open() would run past the state
    // before the show has finished, which the next checks need.
    facade->SendNotice(UINoticeKey::ShowPopup, Popup());
    engine.Step(0.02);
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(Active("Days"));
    EXPECT_FALSE(Part("BtnSpin")->GetComponent<Platform::UI::Button>()->Interactable());
    EXPECT_FALSE(Active("RewardPanel"));
    Open();
    EXPECT_TRUE(Active("Days"));
    EXPECT_TRUE(Part("BtnSpin")->GetComponent<Platform::UI::Button>()->Interactable());
    EXPECT_EQ(TextOf("BtnSpin/Caption"), "Free spin");  // the term, not its key
    EXPECT_EQ(TextOf("Wheel/Reel/Sector1"), "10");
    EXPECT_EQ(TextOf("Wheel/Reel/Sector16"), "160");
    EXPECT_EQ(TextOf("Days/Row/Day1/Reward"), "0");
    EXPECT_EQ(TextOf("Days/Row/Day5/Reward"), "+5");
    // A count of 2 reaches days 1 to 3.
    for (int day = 1; day <= 5; ++day) {
        const auto colour = Part("Days/Row/Day" + std::to_string(day))->GetComponent<Platform::UI::Image>()->GetColor();
        // Reached days have no blue and a green of 0.89; the others keep both at 1. Red is not
        // compared.
        EXPECT_NEAR(colour.b, day <= 3 ? 0.0f : 1.0f, 1e-4) << day;
        EXPECT_NEAR(colour.g, day <= 3 ? 0.89f : 1.0f, 1e-4) << day;
    }
    // The reel rests at a sector's centre, never the last one.
    const float z = View()->ReelAngle();
    // This is Centre() turned round: 78.75 / 22.5 - 0.5 = 3, so any resting place at a centre
    // gives a whole number.
    const float sector = z / 22.5f - 0.5f;
    EXPECT_NEAR(sector, std::round(sector), 1e-3);
    EXPECT_LT(std::round(sector), 15);
}

TEST_F(DailyWheelPopupTest, ASpinTurnsUntilTheAnswerThenRestsOnTheDrawnSectorAndCollectCloses) {
    Open();
    // A fixed start makes the wind-up measurable; the popup otherwise opens at a sector the test
    // does not choose.
    View()->SetReelPosition(3);
    Part("BtnSpin")->GetComponent<Platform::UI::Button>()->Click();
    EXPECT_EQ(spy.Keys().back(), BonusApiConfig::CollectDailyWheel().RequestNoticeKey());
    EXPECT_FALSE(Active("Days"));
    EXPECT_FALSE(Active("Arrow"));
    // The wind-up swings back first.
    engine.Step(0.2);
    EXPECT_LT(View()->ReelAngle(), Centre(3));
    // An answer in mid-turn waits for the end of the turn.
    engine.Step(1.1);
    Reply(R"({"daily":{"slotNum":9,"code":"ticket_win","reward":90},"friend":0,"returnBonus":2})");
    // The answer's slot 9 is held as sector 8, counted from 0.
    EXPECT_EQ(View()->SlotNum(), 8);
    UntilResult();
    EXPECT_NEAR(View()->ReelAngle(), Centre(8), 0.01);
    // A sector's centre is 11.25 degrees from either edge, beyond the 5 degrees within which the
    // pointer tilts, so at rest it stands straight.
    EXPECT_NEAR(View()->CursorAngle(), 0, 0.01);
    // The drawn sector's label stands under the pointer, at the top of the wheel.
    const auto label = Part("Wheel/Reel/Sector9")->GetComponent<Platform::Scene::Transform>()->Position();
    const auto hub = Part("Wheel/Reel")->GetComponent<Platform::Scene::Transform>()->Position();
    EXPECT_NEAR(label.x, hub.x, 0.5f);
    EXPECT_GT(label.y, hub.y + 50);
    // The ticket prize: the total on the third line, no fourth line, no friend line, invite kept.
    EXPECT_EQ(TextOf("RewardPanel/Lines/Rew1/Amount"), "90");
    // The total adds the wheel's prize and the return bonus: 90 + 2 = 92, with nothing from the
    // friend part.
    EXPECT_EQ(TextOf("RewardPanel/Lines/Rew3/Amount"), "92");
    EXPECT_FALSE(Active("RewardPanel/Lines/Rew4"));
    EXPECT_FALSE(Active("RewardPanel/Lines/FriendRew"));
    EXPECT_TRUE(Active("RewardPanel/BtnInvite"));
    EXPECT_TRUE(Active("RewardPanel/Lines/Rew1/Icons/ticket_win"));
    Part("RewardPanel/BtnCollect")->GetComponent<Platform::UI::Button>()->Click();
    Frames(10);
    EXPECT_FALSE(IsShown(*Popup()));
    // Comparing the whole list checks two things at once: one refresh was sent, and it carried
    // false.
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
}

TEST_F(DailyWheelPopupTest, ABoosterPrizeWithoutBonusesAndTheInvite) {
    Open();
    Part("BtnSpin")->GetComponent<Platform::UI::Button>()->Click();
    // No step is taken between the click and this answer, so it arrives at the very start of the
    // spin, unlike the mid-turn answer of the test before.
    Reply(R"({"daily":{"slotNum":2,"code":"double_xp","reward":1},"friend":0,"returnBonus":0})");
    UntilResult();
    EXPECT_EQ(TextOf("RewardPanel/Lines/Rew3/Amount"), "1");
    EXPECT_TRUE(Active("RewardPanel/Lines/Rew3/Icons/double_xp"));
    EXPECT_FALSE(Active("RewardPanel/Lines/Rew3/Icons/ticket_win"));
    EXPECT_FALSE(Active("RewardPanel/Lines/Rew4"));
    Part("RewardPanel/BtnInvite")->GetComponent<Platform::UI::Button>()->Click();
    // The inner braces stand for one invite with an empty list of recipients; an empty outer list
    // would mean that no invite was sent.
    EXPECT_EQ(spy.On<std::vector<std::string>>(Project::MessageCenter::ProjectMessageCenterNoticeKey::Invite),
              std::vector<std::vector<std::string>>{{}});
    Frames(10);
    EXPECT_FALSE(IsShown(*Popup()));
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(), 1u);
}

TEST_F(DailyWheelPopupTest, EveryStartAndTargetRestsAtTheTargetsCentre) {
    Open();
    auto* view = View();
    ASSERT_NE(view, nullptr);
    // All 256 pairs run on one open popup, including a target equal to the start, where the reel
    // needs a full extra turn instead of none.
    for (int start = 0; start < 16; ++start)
        for (int target = 0; target < 16; ++target) {
            view->SetReelPosition(start);
            view->StartSpin();
            // The view is driven directly, with no request or answer. It takes a slot counted from
            // 1, hence target + 1.
            view->SetRewardsPanel(target + 1, "ticket_win", 1, 0, 0);
            UntilResult();
            // Adding 720 keeps the remainder from going negative when the reel's angle is below
            // the target's.
            const float rest = std::fmod(view->ReelAngle() - Centre(target) + 720.0f, 360.0f);
            // An angle just short of the centre leaves a remainder near 360, so the shorter way
            // round is measured: 359.995 counts as 0.005.
            EXPECT_NEAR(std::min(rest, 360 - rest), 0, 0.01) << start << " -> " << target;
        }
}

TEST_F(DailyWheelPopupTest, AFailedSpinClosesTheWheelAndRefreshesThePlayer) {
    Open();
    Part("BtnSpin")->GetComponent<Platform::UI::Button>()->Click();
    // The failure comes in the body of a reply with status 200, so it is the error object that has
    // to end the spin. No reward panel is waited for.
    Reply(R"({"error":{"code":"BONUS_NOT_READY"}})");
    Frames(10);
    EXPECT_FALSE(IsShown(*Popup()));
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
}

}  // namespace DailyWheelPopupTest
