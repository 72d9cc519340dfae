// The account merge question over the game's UI: the two panels from the stored balances, one
// request per choice however often the buttons are pressed, and the back key's plain hide.
#include "Project/UI/Popups/SettingsPopupsTestSupport.h"

#include "Project/Setup/API/UserBalanceData.h"

namespace SettingsPopupsTest {

using Project::Setup::UserBalanceData;
using Project::Setup::UserBalanceType;

// Each test opens the popup from states that it stores first, and the bound spy keeps what the
// buttons send.
class MergeAccountsPopupTest : public PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        spy.Bind<std::string>(*facade, Quillon::NoticeKey("SetActiveBalanceRequest"));
    }
    const PopupConfig& popup = PopupConfig::MergeAccounts();
    std::string Text(const std::string& path) const {
        auto part = Part(popup, "Window/" + path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    // Returns the fill's width in layout units, not percent; -1 marks a missing part, so it can't
    // pass for an empty bar of width 0.
    float Fill(const std::string& panel) const {
        auto part = Part(popup, "Window/" + panel + "/ProgressBar/Fill");
        auto rect = part ? Platform::UI::RectOf(*part) : nullptr;
        return rect ? rect->SizeDelta.x : -1;
    }
    std::vector<std::string> Sent() const { return spy.On<std::string>(Quillon::NoticeKey("SetActiveBalanceRequest")); }
};

TEST_F(MergeAccountsPopupTest, ThePanelsShowTheStoredBalancesAndAMissingOneStaysAsTemplated) {
    Engine::UI::ComponentStates merge;
    // The numbers after the type are tickets, boosters, progress in percent and level: 120, 4, 20
    // and 3 give the texts and the 40-wide fill below.
    merge["guest"] = UserBalanceData{UserBalanceType::Guest, 120, 4, 20, 3};
    merge["social"] = UserBalanceData{UserBalanceType::Social, 2350, 9, 150, 7};
    states->SetComponentStates(&popup, merge);
    Open(popup);
    EXPECT_EQ(Text("GuestPanel/TxtLevel"), "3");
    EXPECT_EQ(Text("GuestPanel/TxtTickets"), "120");
    EXPECT_EQ(Text("GuestPanel/TxtBoosters"), "4");
    EXPECT_EQ(Text("SocialPanel/TxtLevel"), "7");
    EXPECT_EQ(Text("SocialPanel/TxtTickets"), "2350");
    EXPECT_NEAR(Fill("GuestPanel"), 40.0f, 0.5f);   // 20 of 100 of a 200-wide bar
    EXPECT_NEAR(Fill("SocialPanel"), 200.0f, 0.5f);  // 150 fills it
    EXPECT_FALSE(Part(popup, "Window/BtnClose"));
    facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(&popup));
    Frames(5);
    EXPECT_TRUE(Sent().empty());  // hidden without a choice (the back key's way)

    // With the social entry gone, the second opening must show the template's "0" and not the 7
    // left from the first opening.
    merge.erase("social");
    states->SetComponentStates(&popup, merge);
    Open(popup);
    EXPECT_EQ(Text("SocialPanel/TxtLevel"), "0");
}

TEST_F(MergeAccountsPopupTest, TheFirstChoiceIsTheOnlyOneSent) {
    for (const char* first : {"BtnGuest", "BtnSocial"}) {
        SCOPED_TRACE(first);
        spy.Clear();
        Open(popup);
        // The three presses come without a frame between them, while the popup has had no time to
        // hide. Starting with BtnGuest they run guest, social, guest; starting with BtnSocial they
        // run social, social, guest, so both a repeated press and a press on the other button are
        // covered.
        Press(popup, std::string("Window/") + first);
        Press(popup, "Window/BtnSocial");
        Press(popup, "Window/BtnGuest");
        Frames(5);
        EXPECT_EQ(Sent(), std::vector<std::string>{std::string(first) == "BtnGuest" ? "guest" : "social"});
        EXPECT_FALSE(IsShown(popup));
    }
}

}  // namespace SettingsPopupsTest
