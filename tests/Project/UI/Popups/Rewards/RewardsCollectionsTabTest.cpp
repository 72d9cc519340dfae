// The rewards popup's collections tab through the real popup and extension, on the virtual clock:
// the episode progress is answered to the tab, and its pictures (small pixel textures) at once or
// frames later.
#include "RewardsTabFixture.h"

#include "Engine/Assets/API/AssetNotices.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/UpdateCollectionsResultNotice.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsCollectionsTab.h"

#include <gmock/gmock.h>

#include <any>
#include <cmath>

namespace {

using namespace RewardsTabTesting;
using Engine::Assets::AssetGroupResponseNotice;
using Project::Collections::CollectionAssetGroupConfig;
using Project::GameUI::UpdateCollectionsResultNotice;
using Project::UI::RewardsCollectionsTabBehaviour;
using Project::UI::RewardsCollectionsTabMediator;
using Project::UI::RewardsTabConfig;

// Builds an opaque 36 by 24 texture of a single grey. The tests compare texture pointers and not
// pixels, so what matters is that each call makes a separate object.
std::shared_ptr<Platform::Scene::Texture2D> Picture(std::uint8_t shade) {
    auto texture = std::make_shared<Platform::Scene::Texture2D>(36, 24, Platform::Scene::TextureFormat::RGBA32, false);
    (void)texture->SetPixels32(std::vector<Platform::Scene::Color32>(36 * 24, {shade, shade, shade, 255}));
    return texture;
}

// Builds an ownership mask from item numbers that count from 1: item n sets bit n - 1, so {1, 3}
// gives binary 101, which is 5. Items must lie in 1 to 64, because a shift outside 0 to 63 is
// undefined. The shift is unsigned so that item 64 can take the top bit, and the cast then makes
// that mask negative.
std::int64_t Bits(std::initializer_list<int> items) {
    std::uint64_t mask = 0;
    for (const int item : items) mask |= std::uint64_t{1} << (item - 1);
    return static_cast<std::int64_t>(mask);
}

// Plays the two outside parties the collections tab talks to. Open shows the popup and sends the
// episode's progress, the tab answers with a request for the picture group, and DeliverPictures
// completes that request when the test chooses, which is how late, foreign or malformed pictures
// can be tried. Results are read back from the scene and from the tab's behaviour.
class RewardsCollectionsTabTest : public RewardsTabFixture {
protected:
    void SetUp() override {
        RewardsTabFixture::SetUp();
        pictures = std::make_shared<Project::Collections::CollectionAssetGroupConfigProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Collections::CollectionAssetGroupConfigProxy>(), pictures);
        // Both episodes belong to one collection. The tests play the first, and the second
        // supplies a valid group that the tab has not asked for.
        for (int index : {1, 2}) {
            Project::Collections::EpisodeData episode;
            episode.Index = index;
            episode.Code = "meadow_episode" + std::to_string(index);
            episode.EpisodeCode = "episode" + std::to_string(index);
            episode.CollectionCode = "meadow";
            pictures->Register(episode);
        }
        // Bound before a tab opens, so that the first picture request is already recorded.
        spy.Bind<Engine::Assets::AssetGroupRequestNotice>(*facade, Engine::Assets::AssetNoticeKey::AssetGroupRequest);
    }
    std::string TabAsset() const override { return "RewardsCollectionsTab"; }
    // The raw pointer belongs to the proxy. Its identity matters: the progress notice carries it,
    // the tab's request must name the same one, and Deliver takes the completion key from it.
    CollectionAssetGroupConfig* Group(const std::string& code = "meadow_episode1") const {
        return pictures->GetData(code);
    }
    // Opens the tab for `item` and answers it with the episode's progress.
    void Open(std::int32_t item, std::int64_t mask, std::int64_t total, std::int64_t tickets = 1000,
              std::int64_t chests = 1) {
        RoundAwardData award;
        award.Rating = 10;
        award.CollectionItemId = item;
        OpenTab(award, RewardsTabOrder::Collections, "Collections");
        // A failed ASSERT here leaves this helper only, not the test that called it.
        ASSERT_TRUE(TabRoot());
        Frames(3);  // shown
        Answer(Progress(item, mask, total, tickets, chests));
    }
    UpdateCollectionsResultNotice Progress(std::int32_t item, std::int64_t mask, std::int64_t total,
                                           std::int64_t tickets = 1000, std::int64_t chests = 1) const {
        // The mask describes ownership after the round, so it already includes the won item, and
        // the tab takes that item out again for its first picture. The tab config names the tab
        // the answer is meant for.
        return UpdateCollectionsResultNotice("meadow_episode1", 2'000'000'000, tickets, chests, false, false, mask,
                                             mask ? 1 : 0, total, Group(), &RewardsTabConfig::RewardsCollectionsTab(),
                                             item);
    }
    void Answer(const UpdateCollectionsResultNotice& notice) {
        facade->SendNotice(Project::Collections::ProjectCollectionsNoticeKey::UpdateCollectionsResult, notice);
    }
    void Deliver(CollectionAssetGroupConfig* group, std::vector<std::any> assets) {
        facade->SendNotice(group->CompletedNoticeKey(), AssetGroupResponseNotice{group, std::move(assets)});
    }
    // The order is part of the contract with the tab: the coloured picture first, the black one
    // second.
    void DeliverPictures() { Deliver(Group(), {std::any(active), std::any(inactive)}); }
    RewardsCollectionsTabBehaviour* Tab() const {
        // Null when no tab is open. The returned pointer does not keep the behaviour alive, so
        // fetch it again after closing or reopening the popup.
        auto root = TabRoot();
        return root ? root->GetComponent<RewardsCollectionsTabBehaviour>().get() : nullptr;
    }
    std::shared_ptr<Platform::Scene::Texture2D> Shown(const std::shared_ptr<Platform::SceneObject>& picture) const {
        auto image = picture ? picture->GetComponent<Platform::UI::RawImage>() : nullptr;
        return image ? image->Texture() : nullptr;
    }
    // Clicks the real close button and then gives the popup ten frames to go away. Tests that loop
    // over cases need this before they open the next one.
    void Close() {
        auto button = PopupRoot() ? PopupRoot()->Find("BtnClose") : nullptr;
        ASSERT_TRUE(button && button->IsActiveInHierarchy());
        button->GetComponent<Platform::UI::Button>()->Click();
        Frames(10);
    }
    // Steps until the won piece has landed (its copy gone); false past the limit.
    bool StepUntilLanded() {
        // At most 100 steps of 0.05 s, or 5 virtual seconds. A tab that never had a flying piece
        // also counts as landed after the first step, so a test that cares about the flight must
        // check FlyingPiece beforehand.
        for (int i = 0; i < 100; ++i) {
            Frames(1, 0.05);
            if (!Tab()->FlyingPiece()) return true;
        }
        return false;
    }

    std::shared_ptr<Project::Collections::CollectionAssetGroupConfigProxy> pictures;
    std::shared_ptr<Platform::Scene::Texture2D> active = Picture(200), inactive = Picture(10);
};

TEST_F(RewardsCollectionsTabTest, TheFirstPieceFliesOntoItsOwnPlaceAndThenShowsInColour) {
    // Item 8 is the only bit in the mask, so removing the won item leaves an empty puzzle to start
    // from.
    Open(8, Bits({8}), 24);
    const auto requests = spy.On<Engine::Assets::AssetGroupRequestNotice>(Engine::Assets::AssetNoticeKey::AssetGroupRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Config, Group());
    EXPECT_TRUE(requests[0].NeedToSave);
    EXPECT_TRUE(requests[0].TryLoadFromCache);
    DeliverPictures();
    // Nothing owned before the round: no colour yet, the black picture alone.
    EXPECT_FALSE(Active("PuzzleContainer/PuzzleMask"));
    EXPECT_EQ(Tab()->Puzzle().ActiveImage(), nullptr);
    EXPECT_EQ(Shown(Tab()->Puzzle().InactiveImage()), inactive);
    const auto piece = Tab()->FlyingPiece();
    ASSERT_NE(piece, nullptr);
    // The piece hangs under LeftPieceRoot and travels with it, which is why the landing checks
    // below read the root's position.
    EXPECT_EQ(piece->Parent(), Part("LeftPieceRoot").get());
    EXPECT_EQ(Shown(piece->Children().front()), active) << "the piece shows its part of the coloured picture";

    ASSERT_TRUE(StepUntilLanded());
    // The piece's pivot (the centre of the 2nd cell of the 2nd row of a 6 x 4 grid) lands on its
    // own place: a quarter of the width left of the container's centre and an eighth of its
    // height up.
    const auto root = Part("LeftPieceRoot")->GetComponent<Platform::Scene::Transform>()->Position();
    const auto landing = Tab()->LandingPoint();
    EXPECT_NEAR(root.x, landing.x, 0.5);
    EXPECT_NEAR(root.y, landing.y, 0.5);
    const auto centre = Tab()->Puzzle().Container()->Position();
    EXPECT_LT(landing.x, centre.x);
    // Item 8 has index 7, so in rows of six it sits in column 1, row 1, counting from 0. Its
    // centre is at 1.5 / 6 = 0.25 of the width and 1.5 / 4 = 0.375 of the height from the top, or
    // -0.25 and +0.125 from the middle. On a 300 by 200 container that is -75 / 25 = -3. Comparing
    // the quotient cancels any uniform scaling of the popup.
    EXPECT_NEAR((landing.x - centre.x) / (landing.y - centre.y), -0.25 * 300 / (0.125 * 200), 0.01);
    EXPECT_NEAR(Part("LeftPieceRoot")->GetComponent<Platform::Scene::Transform>()->LocalEulerZ(), 0, 0.5);

    EXPECT_TRUE(Active("PuzzleContainer/PuzzleMask"));
    EXPECT_EQ(Tab()->Puzzle().CollectedItemsMask(), Bits({8}));
    EXPECT_EQ(Shown(Tab()->Puzzle().ActiveImage()), active);
    EXPECT_TRUE(Active("PuzzleContainer/PuzzleGrid"));
    // One piece of 24 is in place, so the text still asks for the rest.
    EXPECT_EQ(Part("TxtRightCollect")->GetComponent<Platform::UI::Localize>()->Term(),
              std::optional<std::string>("rewardsCompleteToWin"));
    EXPECT_GT(StepUntilDone(), 0);
}

TEST_F(RewardsCollectionsTabTest, TheLastMissingPieceTurnsThePuzzleIntoTheWholePictureWhichBlinksAndAnnouncesTheReward) {
    struct Case {
        const char* what;
        std::int64_t mask;
        std::int64_t total;
        std::int32_t item;
    };
    // The one-item episode: nothing owned before, so the coloured picture is made as it lands.
    for (const Case& c : {Case{"the last of three", Bits({1, 2, 3}), 3, 2}, Case{"a one-item episode", Bits({1}), 1, 1}}) {
        SCOPED_TRACE(c.what);
        // In the first case the mask is 7 and the won item is 2, so the puzzle starts with items 1
        // and 3 and the landing fills the only gap.
        Open(c.item, c.mask, c.total);
        DeliverPictures();
        ASSERT_TRUE(StepUntilLanded());
        const auto picture = Tab()->Puzzle().ActiveImage();
        ASSERT_NE(picture, nullptr);
        // The whole picture must hang directly under the container, since a child of the mask
        // would disappear when the mask is switched off.
        EXPECT_EQ(picture->Parent(), Part("PuzzleContainer").get());
        EXPECT_EQ(Shown(picture), active);
        EXPECT_FALSE(Active("PuzzleContainer/PuzzleMask"));
        EXPECT_FALSE(Active("PuzzleContainer/PuzzleGrid"));
        EXPECT_FALSE(Tab()->Puzzle().InactiveImage()->IsActiveSelf());

        auto image = picture->GetComponent<Platform::UI::RawImage>();
        float lowest = 1;
        int dips = 0;
        bool low = false, completed = false, toGet = false;
        // The loop ends when the tab asks for its successor, so the count is taken first and
        // compared against.
        const std::size_t asked = NextTabAsks();
        for (int i = 0; i < 200 && NextTabAsks() == asked; ++i) {
            Frames(1, 0.02);
            lowest = std::min(lowest, image->Alpha());
            // A dip is counted only on the frame that crosses below 0.1. Alphas of 1, 0.05, 0.02,
            // 0.5 therefore make one dip, not two.
            if (image->Alpha() < 0.1f && !low) ++dips;
            low = image->Alpha() < 0.1f;
            // Both animator flags are latched on each frame, because a state seen during the blink
            // need not still be current when the loop ends.
            completed = completed || Part("RightComplete")->GetComponent<Platform::UI::Animator>()->IsInState("Activated");
            toGet = toGet || Part("RightToGet")->GetComponent<Platform::UI::Animator>()->IsInState("Activated");
        }
        EXPECT_EQ(dips, 2) << "four loops back and forth blink twice";
        // An even number of loops, out and back twice, brings the picture back to full alpha.
        EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
        EXPECT_EQ(Part("TxtRightCollect")->GetComponent<Platform::UI::Localize>()->Term(),
                  std::optional<std::string>("episodeCompleted"));
        EXPECT_TRUE(completed);
        EXPECT_TRUE(toGet);
        EXPECT_EQ(NextTabAsks(), asked + 1);
        Close();
        spy.Clear();
    }
}

TEST_F(RewardsCollectionsTabTest, APieceOwnedBeforeTheRoundFliesInAgainAndHighItemsUseTheirOwnBit) {
    // Item 40 is bit 39: cleared for the first picture. The template has 24 pieces, so it has no
    // copy to fly, and the tab plays on.
    Open(40, Bits({1, 40}), 64);
    DeliverPictures();
    EXPECT_EQ(Tab()->Puzzle().CollectedItemsMask(), Bits({1}));
    EXPECT_EQ(Tab()->FlyingPiece(), nullptr);
    EXPECT_GT(StepUntilDone(), 0);
    // The won item joins the mask even though no piece flew to bring it in.
    EXPECT_EQ(Tab()->Puzzle().CollectedItemsMask(), Bits({1, 40}));
}

TEST_F(RewardsCollectionsTabTest, WhetherThePieceCompletesTheEpisode) {
    struct Case {
        const char* what;
        std::int64_t maskBefore;
        std::int64_t total;
        std::int32_t item;
        bool done;
    };
    const std::int64_t all = -1;  // all 64 bits
    // The item's bit is added to the mask from before the round, and the result must cover the
    // lowest `total` bits. With items 1 and 3 owned, 5 | 2 = 7 covers three; with item 1 alone, 1
    // | 2 = 3 does not. An item outside 1 to 64 adds nothing, so item 3 stays missing in the last
    // two cases.
    for (const Case& c : {Case{"the last missing", Bits({1, 3}), 3, 2, true},
                          Case{"one more missing", Bits({1}), 3, 2, false},
                          Case{"no items", 0, 0, 1, true},
                          Case{"one-item episode", 0, 1, 1, true},
                          Case{"item 64 of 64", all & ~Bits({64}), 64, 64, true},
                          Case{"more than 64 read as 64", all & ~Bits({64}), 100, 64, true},
                          Case{"item 0 is not owned", Bits({1, 2}), 3, 0, false},
                          Case{"item 65 is not owned", Bits({1, 2}), 3, 65, false}})
        EXPECT_EQ(RewardsCollectionsTabMediator::CompletesEpisode(c.maskBefore, c.total, c.item), c.done) << c.what;
}

TEST_F(RewardsCollectionsTabTest, ARewardRowShowsPlusItsAmountAndHidesWithoutOne) {
    struct Case {
        std::int64_t tickets, chests;
        bool ticketsShown, chestsShown;
        const char *ticketsText, *chestsText;
    };
    // A row is visible only for an amount above zero. The text is written either way, with
    // negatives raised to zero, so -5 reads "+0" in a hidden row.
    for (const Case& c : {Case{1000, 2, true, true, "+1000", "+2"}, Case{0, 1, false, true, "+0", "+1"},
                          Case{-5, 0, false, false, "+0", "+0"}}) {
        Open(3, Bits({3}), 24, c.tickets, c.chests);
        EXPECT_EQ(Active("RightToGet/RightTickets"), c.ticketsShown) << c.tickets;
        EXPECT_EQ(Active("RightToGet/RightChest"), c.chestsShown) << c.chests;
        EXPECT_EQ(TextOf("RightToGet/RightTickets/TxtRightTickets"), c.ticketsText);
        EXPECT_EQ(TextOf("RightToGet/RightChest/TxtRightChest"), c.chestsText);
        Close();
    }
}

TEST_F(RewardsCollectionsTabTest, AnswersAndPicturesNotForThisTabAreIgnored) {
    // The tab is opened by hand because Open would send a valid answer straight away.
    RoundAwardData award;
    award.Rating = 10;
    award.CollectionItemId = 2;
    OpenTab(award, RewardsTabOrder::Collections, "Collections");
    Frames(3);
    auto other = Progress(2, Bits({2}), 24);
    // Same episode and item, but addressed to the chests tab and with amounts of 7, so accepting
    // it by mistake would show as "+7" below.
    other = UpdateCollectionsResultNotice(other.Code(), other.TimeLeft(), 7, 7, false, false, other.CollectedItemsMask(),
                                          1, 24, Group(), &RewardsTabConfig::RewardsChestsTab(), 2);
    Answer(other);
    Answer(UpdateCollectionsResultNotice{});
    EXPECT_TRUE(spy.On<Engine::Assets::AssetGroupRequestNotice>(Engine::Assets::AssetNoticeKey::AssetGroupRequest).empty());
    EXPECT_EQ(TextOf("RightToGet/RightTickets/TxtRightTickets"), "+0");

    Answer(Progress(2, Bits({2}), 24));
    // Three deliveries that must leave no trace: another episode's group, one picture where two
    // are needed, and a second asset of the wrong type.
    Deliver(Group("meadow_episode2"), {std::any(active), std::any(inactive)});
    Deliver(Group(), {std::any(active)});
    Deliver(Group(), {std::any(active), std::any(std::string("not a texture"))});
    EXPECT_EQ(Tab()->TotalSequence(), nullptr);
    EXPECT_EQ(Tab()->FlyingPiece(), nullptr);
    EXPECT_EQ(Tab()->Puzzle().InactiveImage(), nullptr);
    EXPECT_EQ(StepUntilDone(3), -1) << "without its pictures the tab stays";

    // Pictures arriving a while after the tab showed play at once.
    DeliverPictures();
    // No frame passes between the delivery and this check, so the animation has to start while the
    // notice is being handled.
    EXPECT_NE(Tab()->FlyingPiece(), nullptr);
    EXPECT_GT(StepUntilDone(), 0);
}

}  // namespace
