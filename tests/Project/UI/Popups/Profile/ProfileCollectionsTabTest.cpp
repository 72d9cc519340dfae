// The profile's collections album inside the profile shell, over the real collections feature
// with a catalogue of 30 episodes in three collections (meadow 20, farm 5, garden 5): which pages
// it asks for, the slots bound one a frame, their marks and pictures, the title page, the time
// left and the touches.
#include "Project/UI/ProjectUITestWorld.h"
#include "Project/Collections/CollectionsTestSupport.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/Collections/CollectionsExtension.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/GameUI/API/UpdateCollectionsResultNotice.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCollectionsTab.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>

namespace ProfileCollectionsTabTest {

using namespace ProjectUITest;
using Engine::Assets::AssetGroupRequestNotice;
using Engine::Assets::AssetGroupResponseNotice;
using Project::Collections::CollectionAssetGroupCategory;
using Project::Collections::CollectionAssetGroupConfig;
using Project::Collections::CollectionEpisodeProgressNotice;
using Project::Collections::CollectionEpisodeProgressResultNotice;
using Project::Collections::ProjectCollectionsNoticeKey;
using Project::GameUI::OffsetNotice;
using Project::UI::ProfileCollectionsTabBehaviour;
using Project::UI::ProfileCollectionsTabMediator;
using Project::UI::ProfileTabConfig;
using Key = ProjectCollectionsNoticeKey;

// The fixture sets no time on its clock, so the test that opens the tab and reads 1d 01h 00m
// relies on that clock standing at this moment.
constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kEnd = kNow + 90'000;  // the episodes close in 1 day 1 hour

// A plain opaque texture in one grey shade. The tests compare the textures by pointer, so the
// shade merely tells two pictures apart. The pixel list has to hold 36 x 24 = 864 entries to fill
// the texture.
std::shared_ptr<Platform::Scene::Texture2D> Picture(std::uint8_t shade) {
    auto texture = std::make_shared<Platform::Scene::Texture2D>(36, 24, Platform::Scene::TextureFormat::RGBA32, false);
    (void)texture->SetPixels32(std::vector<Platform::Scene::Color32>(36 * 24, {shade, shade, shade, 255}));
    return texture;
}

// Episode ids: meadow 1..20, farm 21..25, garden 26..30; three items each, ids 100 x episode + n.
std::string Catalogue() {
    std::string entries;
    // The episode id runs on across the collections while n restarts in each one. The second farm
    // episode is therefore id 22, code farm_episode2, hall 2, with items 2201, 2202 and 2203.
    int id = 0, hall = 0;
    // A collection is the episodes of one hall.
    for (const auto& [collection, count] : {std::pair{"meadow", 20}, std::pair{"farm", 5}, std::pair{"garden", 5}}) {
        ++hall;
        for (int n = 1; n <= count; ++n) {
            ++id;
            std::string items;
            for (int i = 1; i <= 3; ++i)
                items += (i > 1 ? "," : "") + fmt::format(R"("{0}":{{"id":{1},"idInCollection":{0}}})", i, 100 * id + i);
            // JSON allows no trailing comma, so the comma is put before each entry except the
            // first. In the format strings doubled braces stand for literal ones, and {5} takes
            // the hall from the end of the argument list. The award of 250 credits and two chests
            // is what the title page test reads back.
            entries += (id > 1 ? "," : "") +
                       fmt::format(R"("{0}":{{"id":{0},"hallId":{5},"code":"{1}_episode{2}","openedUntil":{3},)"
                                   R"("completionAwards":{{"1":{{"credits":250,"chest":{{"1":2}}}}}},"items":{{{4}}}}})",
                                   id, collection, n, kEnd, items, hall);
        }
    }
    return R"({"collections":{)" + entries + "}}";
}

// Runs the real profile popup and collections feature against a small catalogue and a player whose
// holdings are set by hand. The helpers look parts up by path inside the live popup, and the spy
// records the notices that pass through the facade.
class CollectionsTabWorld : public World {
protected:
    // The order matters. The player and the clock are registered before the extension that works
    // with them is installed, the catalogue is parsed by the installed extension, and the picture
    // configs are fetched after that. The spies are bound before a test calls Open, so the
    // requests made while opening are recorded too.
    void SetUp() override {
        World::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>(), clock);
        facade->InstallExtension(std::make_shared<Project::Collections::CollectionsExtension>());
        facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, boost::json::parse(Catalogue()).as_object());
        pictures = facade->RetrieveProxy<Project::Collections::CollectionAssetGroupConfigProxy>(
            Quillon::TypeKey::Of<Project::Collections::CollectionAssetGroupConfigProxy>());
        spy.Bind<CollectionEpisodeProgressNotice>(*facade, Key::GetCollectionEpisodeProgress);
        spy.Bind<OffsetNotice>(*facade, Key::GetCollectionSegmentEpisodeProgress);
        spy.Bind<AssetGroupRequestNotice>(*facade, Engine::Assets::AssetNoticeKey::AssetGroupRequest);
        spy.Bind<Engine::UI::UIComponentStateNotice>(*facade, UINoticeKey::SetComponentState);
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::ShowPopup);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        // meadow_episode1 (id 1) is active with one of three items; 2 is complete with its award
        // still to take, 3 complete and exchanged as often as allowed.
        player->SetActiveEpisode(1);
        // The three numbers are the count, the exchanges already made and the exchanges allowed.
        // Episode 2 has used 0 of 1, so its award is open; episode 3 has used 1 of 1.
        Holds("meadow_episode1", {101}, 0, 0, 0);
        Holds("meadow_episode2", {201, 202, 203}, 1, 0, 1);
        Holds("meadow_episode3", {301, 302, 303}, 1, 1, 1);
    }
    // Adds or replaces the record of one episode and leaves the others in the map as they are.
    // Each id given is held once.
    void Holds(const std::string& code, std::vector<int> ids, int count, int exchanged, int allowed) {
        auto held = player->GetCollections();
        if (!held) held = std::make_shared<Project::Users::CollectionMap>();
        Project::Users::ProjectPlayerEpisodeData record;
        record.Count = count;
        record.ExchangedCount = exchanged;
        record.AllowedCompletion = allowed;
        record.Items = std::make_shared<Project::Users::CollectionItemMap>();
        for (int id : ids) (*record.Items)[id].Count = 1;
        (*held)[code] = record;
        // Needed above all on the first call, when the map was created here and the player does
        // not know it yet.
        player->SetCollections(held);
    }

    // The config that identifies this tab as the asker. The tab sends it with its request and
    // takes in just those answers that carry it back.
    const Engine::UI::UIComponentConfigBase* Me() const { return &ProfileTabConfig::ProfileCollectionsTab(); }
    const Engine::UI::PopupConfigBase* Profile() const { return TabbedPopupConfig::Profile().AsPopup(); }
    // Binding takes one frame a slot and a full spread has 18 slots, so 30 frames leave some for
    // the popup to appear. Anything that changes the player's starting state has to be set before
    // this call.
    void Open() {
        facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Profile(), "Collections"});
        Frames(30);  // shown, and every slot of the first spread bound
    }
    // Looks the part up afresh on each call, as the popup exists only once it has been shown. An
    // empty path gives the tab's own root, and the result is null when the popup, the tab or the
    // part is not there.
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        for (const auto& child : Profile()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Profile") {
                // The child must be alive as well as named Profile, so a destroyed popup still
                // listed in the container is passed over.
                const auto tab = child->Find("Content/ProfileCollectionsTab");
                return !tab || path.empty() ? tab : tab->Find(path);
            }
        return nullptr;
    }
    // A borrowed pointer that is good while the popup lives, and null when the tab is not there,
    // which is why the tests assert it before use.
    ProfileCollectionsTabBehaviour* Tab() const {
        const auto root = Part("");
        return root ? root->GetComponent<ProfileCollectionsTabBehaviour>().get() : nullptr;
    }
    // Asks for activity in the whole hierarchy, so an active part under a hidden parent counts as
    // hidden. A path that finds nothing also gives false.
    bool Shows(const std::string& path) const {
        const auto part = Part(path);
        return part && part->IsActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        const auto part = Part(path);
        const auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    // Unlike TextOf, this gives an empty string both for a missing part and for a term that was
    // never set.
    std::string TermOf(const std::string& path) const {
        const auto part = Part(path);
        const auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize && localize->Term() ? *localize->Term() : "";
    }
    // The page requests in the order they were sent, counted from the last spy.Clear, each with
    // the offset of its first episode and the number of episodes.
    std::vector<OffsetNotice> Pages() const { return spy.On<OffsetNotice>(Key::GetCollectionSegmentEpisodeProgress); }
    // The slots with a touch target: the bound ones.
    int Bound() const {
        // A slot gains its button when it is bound and loses it when a new page resets the album,
        // so this count shows how far the binding has come. The tab must be open, as it is not
        // checked here.
        int count = 0;
        for (const auto& slot : Tab()->Slots()) count += slot.Button ? 1 : 0;
        return count;
    }
    // A failed ASSERT leaves just this helper, and the calling test goes on. The 12 frames after
    // the click let the touch take effect but may be too few to bind a full spread of 18.
    void Press(const std::string& path) {
        const auto part = Part(path);
        ASSERT_TRUE(part) << path;
        const auto button = part->GetComponent<Platform::UI::Button>();
        ASSERT_TRUE(button) << path;
        button->Click();
        Frames(12);
    }
    CollectionAssetGroupConfig* Thumbnail(const std::string& code) const {
        return pictures->GetAssetGroupConfigByType(code, CollectionAssetGroupCategory::Thumbnail);
    }
    // Plays the part of the asset loader by sending the answer under the group's own completion
    // key. The tests pass the colourful picture first and the black one second, and the tab tells
    // them apart by that order.
    void Deliver(CollectionAssetGroupConfig* group, std::vector<std::any> assets) {
        facade->SendNotice(group->CompletedNoticeKey(), AssetGroupResponseNotice{group, std::move(assets)});
    }
    // An answer for meadow_episode2, which is not the active episode, so the title page visibly
    // changes if the answer is accepted. The mask 0b101 has two bits set, in step with the 2 of 3
    // items given after it.
    CollectionEpisodeProgressResultNotice Progress(const Engine::UI::UIComponentConfigBase* to, bool completed = false,
                                                   std::int64_t end = kEnd) const {
        return CollectionEpisodeProgressResultNotice(
            "meadow_episode2", end, 250, 2, completed, completed, 0b101, 2, 3,
            pictures->GetAssetGroupConfigByType("meadow_episode2", CollectionAssetGroupCategory::Fullsize), to);
    }

    // The player and the clock exist before SetUp, which registers them. The picture configs below
    // stay null until SetUp has fetched them.
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player = std::make_shared<Project::Users::ProjectPlayerProxy>();
    std::shared_ptr<CollectionsTesting::SetServerClock> clock = std::make_shared<CollectionsTesting::SetServerClock>();
    std::shared_ptr<Project::Collections::CollectionAssetGroupConfigProxy> pictures;
    const std::shared_ptr<Platform::Scene::Texture2D> colourful = Picture(200), black = Picture(10);
};

TEST_F(CollectionsTabWorld, TheSlotsAreTheTwoPagesRowByRowAndTheTabAsksForTheActiveEpisode) {
    Open();
    auto* tab = Tab();
    ASSERT_TRUE(tab);
    ASSERT_EQ(tab->Slots().size(), 18u);
    // A slot's index is 9 x page + 3 x (row - 1) + (cell - 1), with the left page as 0. Index 5 is
    // thus row 2, cell 3 on the left, and 17 = 9 + 6 + 2 is the last cell on the right.
    EXPECT_EQ(tab->Slots()[0].Transform->Path(), Part("LeftPage/1/puzzle1")->Path());
    EXPECT_EQ(tab->Slots()[5].Transform->Path(), Part("LeftPage/2/puzzle3")->Path());
    EXPECT_EQ(tab->Slots()[9].Transform->Path(), Part("RightPage/1/puzzle1")->Path());
    EXPECT_EQ(tab->Slots()[17].Transform->Path(), Part("RightPage/3/puzzle3")->Path());
    EXPECT_EQ(tab->ColorStarBeforeComplete, (Platform::Scene::Color32{120, 67, 11, 255}));
    EXPECT_EQ(tab->ColorStarAfterComplete, (Platform::Scene::Color32{255, 255, 255, 255}));
    // Both image colours are white and differ in alpha alone: a picture is fully transparent until
    // it has loaded.
    EXPECT_EQ(tab->ColorImageBeforeLoad, (Platform::Scene::Color32{255, 255, 255, 0}));
    EXPECT_EQ(tab->ColorImageAfterLoad, (Platform::Scene::Color32{255, 255, 255, 255}));

    const auto asked = spy.On<CollectionEpisodeProgressNotice>(Key::GetCollectionEpisodeProgress);
    // Exactly one request, so opening the tab does not ask twice, and it carries the tab's config
    // so that the answer can find its way back.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], CollectionEpisodeProgressNotice(Me()));
    // The feature's answer: the title page, and the first nine episodes on the right.
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0], OffsetNotice(0, 9));
    EXPECT_TRUE(Shows("TitlePage"));
    EXPECT_FALSE(Shows("LeftPage"));
    EXPECT_TRUE(Shows("RightPage"));
    // The player holds item 101 alone out of the three items of meadow_episode1.
    EXPECT_EQ(TextOf("TitlePage/TxtProgress"), "1/3");
    EXPECT_EQ(TermOf("TitlePage/TxtEpisodeTitle"), "collections/meadow_episode1");
    EXPECT_EQ(TextOf("TitlePage/RewardsContainer/TxtCredits"), "250");
    EXPECT_EQ(TextOf("TitlePage/RewardsContainer/TxtChests"), "2");
    EXPECT_THAT(TextOf("TitlePage/TxtTimeLeft"), ::testing::HasSubstr("1d 01h 00m"));
    EXPECT_FALSE(Shows("TitlePage/CompletedStamp"));
    EXPECT_TRUE(Shows("TitlePage/RewardsContainer"));
    // The page buttons: no previous page, a next one.
    EXPECT_FALSE(Shows("BtnPrev"));
    EXPECT_TRUE(Shows("BtnNext"));
}

// A page without its second row and a row without its middle cell: the later slots move up.
TEST_F(CollectionsTabWorld, AMissingRowOrCellIsSkipped) {
    // These two helpers write template JSON for a page row and its cells, so the album below can
    // leave out chosen ones.
    const auto cell = [](const char* name) { return std::string(R"({"name": ")") + name + R"(", "rawImage": {}})"; };
    const auto row = [&](const char* name, std::vector<const char*> cells) {
        std::string children;
        for (const char* c : cells) children += (children.empty() ? "" : ",") + cell(c);
        return std::string(R"({"name": ")") + name + R"(", "children": [)" + children + "]}";
    };
    // The album has two cells in left row 1, three in left row 3 and one on the right, which makes
    // six slots. It is built straight from a template, without the profile popup.
    const std::string json = R"({"name": "Album", "behaviours": [{"class": "ProfileCollectionsTabBehaviour",
        "parts": {"leftPage": "LeftPage", "rightPage": "RightPage"}}], "children": [
        {"name": "LeftPage", "children": [)" + row("1", {"puzzle1", "puzzle3"}) + "," + row("3", {"puzzle1", "puzzle2", "puzzle3"}) +
                             R"(]}, {"name": "RightPage", "children": [)" + row("1", {"puzzle2"}) + "]}]}";
    auto& templates = Platform::UI::TemplateRegistry::Shared();
    ASSERT_TRUE(templates.RegisterJson("Tests/SparseAlbum", json));
    const auto album = templates.Instantiate(engine, "Tests/SparseAlbum", nullptr);
    ASSERT_TRUE(album);
    const auto view = album->GetComponent<ProfileCollectionsTabBehaviour>();
    ASSERT_TRUE(view);
    std::vector<std::string> paths;
    for (const auto& slot : view->Slots()) paths.push_back(slot.Transform->Path());
    // With gaps the fixed index rule of the full album no longer holds: index 5 is now on the
    // right page, where a full album would have the left page's second row.
    EXPECT_THAT(paths, ::testing::ElementsAre("Album/LeftPage/1/puzzle1", "Album/LeftPage/1/puzzle3", "Album/LeftPage/3/puzzle1",
                                              "Album/LeftPage/3/puzzle2", "Album/LeftPage/3/puzzle3", "Album/RightPage/1/puzzle2"));
    // Binding past the slots does nothing.
    view->Bind(6, nullptr, true, true, 0, 1, [] {});
    // Index 6 is one past the last slot, 5. The call asked for an outline, and its absence here
    // shows that the index was not pulled back to the last slot.
    EXPECT_FALSE(view->Slots()[5].MeshEffect);
    // This album was created outside the popup layer, so the test removes it itself.
    album->Destroy();
}

TEST_F(CollectionsTabWorld, PagingStepsBySpreadsAndTheTitlePageSpreadHoldsNine) {
    Open();
    // Drops the request made while opening, so the list below starts with the first turn.
    spy.Clear();
    Press("BtnNext");
    Press("BtnNext");
    Press("BtnPrev");
    Press("BtnPrev");
    Tab()->OnPrevClick();  // the button is hidden on the first spread; a turn below 0 asks for 0
    Frames(12);
    // The title page takes the left side of the first spread, so the first step forward is 9 and
    // later ones are 18: 0, 9, 27. Going back, 27 - 18 = 9, then 9 - 18 falls below 0 and becomes
    // 0, where the size is 9 again.
    std::vector<OffsetNotice> expected{{9, 18}, {27, 18}, {9, 18}, {0, 9}, {0, 9}};
    EXPECT_EQ(Pages(), expected);
    // One sound for each of the five turns, including the one called directly that stays on the
    // first spread.
    EXPECT_EQ(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size(), 5u);
    EXPECT_TRUE(Shows("TitlePage"));
    EXPECT_FALSE(Shows("LeftPage"));
}

TEST_F(CollectionsTabWorld, WithoutAnActiveEpisodeTheAlbumOpensWithoutItsTitlePage) {
    // This replaces the active episode set in SetUp and has to come before Open, since the tab
    // asks for the active episode while opening.
    player->SetActiveEpisode(0);
    Open();
    // With no title page both pages hold episodes, so the first spread asks for 18 at once and the
    // next one starts at 18 instead of 9.
    EXPECT_EQ(Pages(), std::vector<OffsetNotice>{OffsetNotice(0, 18)});
    EXPECT_FALSE(Shows("TitlePage"));
    EXPECT_TRUE(Shows("LeftPage"));
    EXPECT_EQ(Bound(), 18);
    Press("BtnNext");
    EXPECT_EQ(Pages().back(), OffsetNotice(18, 18));
}

TEST_F(CollectionsTabWorld, SlotsAreBoundOneAFrameAndANewPageStartsOver) {
    Open();
    auto* tab = Tab();
    ASSERT_TRUE(tab);
    // The title page spread: its nine episodes on the right page, slots 9 to 17.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(tab->Slots()[static_cast<std::size_t>(i)].Button) << i;
    EXPECT_EQ(Bound(), 9);
    EXPECT_EQ(TermOf("RightPage/TxtTitle"), "collections/meadow");
    // On this spread slot 9 + k shows episode k + 1, so slot 9 is the active meadow_episode1, the
    // one slot expected to have an outline.
    const auto& active = tab->Slots()[9];
    ASSERT_TRUE(active.MeshEffect);
    EXPECT_EQ(active.MeshEffect->EffectDistance, (Platform::Scene::Vector2{2, -2}));
    // Colour channels run from 0 to 1 here: 0.9216 is 235 / 255 and 0.0157 is 4 / 255.
    EXPECT_FLOAT_EQ(active.MeshEffect->EffectColor.g, 0.92156863f);
    EXPECT_FLOAT_EQ(active.MeshEffect->EffectColor.b, 0.015686275f);
    // meadow_episode2: complete with an award to take; 3: complete and exchanged; 4: nothing held.
    struct Case {
        std::size_t slot;
        bool star, award, mark;
        Platform::Scene::Color32 tint;
    };
    // The star gives way to the award button while an award is waiting, and its tint turns white
    // once the episode is complete. The ActiveEpisode object is on for the two complete episodes,
    // although neither is the active one.
    const Case cases[] = {
        {10, false, true, true, {255, 255, 255, 255}},
        {11, true, false, true, {255, 255, 255, 255}},
        {12, true, false, false, {120, 67, 11, 255}},
    };
    for (const auto& c : cases) {
        const auto& slot = tab->Slots()[c.slot];
        EXPECT_EQ(slot.Star->Object()->IsActiveSelf(), c.star) << c.slot;
        EXPECT_EQ(slot.BtnAward->Object()->IsActiveSelf(), c.award) << c.slot;
        EXPECT_EQ(slot.ActiveEpisode->IsActiveSelf(), c.mark) << c.slot;
        const auto color = slot.Star->GetColor();
        // The star's colour is held in floats, so it is scaled back to 0 to 255 and compared
        // within half a step.
        EXPECT_NEAR(color.r * 255, c.tint.r, 0.5) << c.slot;
        EXPECT_NEAR(color.g * 255, c.tint.g, 0.5) << c.slot;
        EXPECT_FALSE(slot.MeshEffect) << c.slot;
    }

    // The next spread: everything reset at once, then one slot a frame.
    tab->OnNextClick();
    EXPECT_EQ(Bound(), 0);
    EXPECT_FALSE(tab->Slots()[9].MeshEffect) << "a new page removes the outline";
    EXPECT_FALSE(Shows("TitlePage"));
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(Bound(), frame);
    }
    // A page arriving while binding stops the old routine: the new one starts from its first.
    tab->OnNextClick();
    EXPECT_EQ(Bound(), 0);
    Frames(1);
    // If the old routine were still running, two slots would be bound in this frame, one by each
    // routine.
    EXPECT_EQ(Bound(), 1);
    Frames(20);
    // The spread starts at offset 27 of 30, so slots 0 to 2 hold episodes 28 to 30 and slot 3
    // stays empty. All three are garden episodes, hence the left title, and there is nothing
    // further to turn to.
    EXPECT_FALSE(Tab()->Slots()[3].Button) << "the last spread holds three episodes";
    EXPECT_FALSE(Shows("BtnNext"));
    EXPECT_TRUE(Shows("BtnPrev"));
    EXPECT_EQ(TermOf("LeftPage/TxtTitle"), "collections/garden");
    EXPECT_EQ(TextOf("RightPage/TxtTitle"), "") << "no episode on the right page";

    // Offset 9: meadow 10 to 20, farm, garden 1 and 2. Slot 9 is meadow again: named once.
    tab->OnPrevClick();
    Frames(20);
    EXPECT_EQ(Pages().back(), OffsetNotice(9, 18));
    EXPECT_EQ(Bound(), 18);
    EXPECT_EQ(TermOf("LeftPage/TxtTitle"), "collections/meadow");
    // Slot 9 holds meadow_episode19, since 9 + 9 = 18 episodes come before it. The right title
    // goes by that first slot and stays empty because the left page already names meadow; farm
    // starts later, at slot 11.
    EXPECT_EQ(TextOf("RightPage/TxtTitle"), "");
}

TEST_F(CollectionsTabWorld, PicturesShowWhenTheyArriveAndTheTitlePageTakesTheMask) {
    Open();
    auto* tab = Tab();
    ASSERT_TRUE(tab);
    const auto& complete = tab->Slots()[10];  // meadow_episode2
    const auto& open = tab->Slots()[12];      // meadow_episode4
    EXPECT_FLOAT_EQ(complete.Image->Alpha(), 0.0f);
    // Every bound slot asked for its thumbnails, after the active episode's full-size pictures.
    const auto requests = spy.On<AssetGroupRequestNotice>(Engine::Assets::AssetNoticeKey::AssetGroupRequest);
    // One full-size request for the title page plus nine thumbnails, one for each bound slot.
    // Index 1 is the thumbnail of episode 1, so index 2 belongs to episode 2.
    ASSERT_EQ(requests.size(), 10u);
    EXPECT_EQ(requests[0].Config, pictures->GetAssetGroupConfigByType("meadow_episode1", CollectionAssetGroupCategory::Fullsize));
    EXPECT_EQ(requests[2].Config, Thumbnail("meadow_episode2"));

    Deliver(Thumbnail("meadow_episode2"), {std::any(colourful)});  // one picture: ignored
    EXPECT_FLOAT_EQ(complete.Image->Alpha(), 0.0f);
    Deliver(Thumbnail("meadow_episode2"), {std::any(colourful), std::any(black)});
    Deliver(Thumbnail("meadow_episode4"), {std::any(colourful), std::any(black)});
    Deliver(Thumbnail("garden_episode5"), {std::any(colourful), std::any(black)});  // on no slot
    // Both groups deliver the same pair. The complete episode takes the first picture and the one
    // with nothing held takes the second, and the alpha rises to 1 with the picture.
    EXPECT_EQ(complete.Image->Texture(), colourful);
    EXPECT_FLOAT_EQ(complete.Image->Alpha(), 1.0f);
    EXPECT_EQ(open.Image->Texture(), black);
    EXPECT_FLOAT_EQ(open.Image->Alpha(), 1.0f);

    Deliver(pictures->GetAssetGroupConfigByType("meadow_episode1", CollectionAssetGroupCategory::Fullsize),
            {std::any(colourful), std::any(black)});
    // Bit n - 1 stands for the item with idInCollection n. Item 101 is number 1 of its episode, so
    // the lowest bit alone is set.
    EXPECT_EQ(tab->CollectedItemsMask(), 0b1);
    ASSERT_TRUE(tab->InactiveImage());
}

TEST_F(CollectionsTabWorld, TheTimeLeftIsTheLongStyleAndNoneOnceCompleted) {
    const auto at = Engine::Utils::TimeUtil::ToDateTime(kNow);
    struct Case {
        std::int64_t end;
        bool completed;
        const char* shown;
    };
    // From a day upwards the text shows days, hours and minutes; in the cases under a day it shows
    // hours, minutes and seconds. An end already past stops at zero instead of going negative, and
    // a completed episode gives an empty text whatever time is left.
    const Case cases[] = {
        {kNow + 90'000, false, "1d 01h 00m"},
        {kNow + 59, false, "00h 00m 59s"},
        {kNow - 30, false, "00h 00m 00s"},
        {kNow + 90'000, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileCollectionsTabMediator::TimeLeftText(Progress(Me(), c.completed, c.end), at), c.shown) << c.end;

    Open();
    // The tick carries the current time itself, so the label can be moved to 59 seconds before the
    // end without touching the clock.
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond, Engine::Utils::TimeUtil::ToDateTime(kEnd - 59));
    EXPECT_THAT(TextOf("TitlePage/TxtTimeLeft"), ::testing::HasSubstr("00h 00m 59s"));
    facade->SendNotice(Key::CollectionEpisodeProgressReceived, Progress(Me(), true));
    // The completed answer hides the label altogether, although its end time is still ahead.
    EXPECT_FALSE(Shows("TitlePage/TxtTimeLeft"));
    EXPECT_TRUE(Shows("TitlePage/CompletedStamp") || Shows("TitlePage/RewardsContainer"));
}

TEST_F(CollectionsTabWorld, TouchesOpenTheActiveCollectionPopup) {
    Open();
    auto* tab = Tab();
    ASSERT_TRUE(tab);
    // Opening the profile sends notices of its own, so they are cleared to leave just those caused
    // by the touches.
    spy.Clear();
    // Both clicks are handled at once, so no frames are run before the notices are read.
    tab->Slots()[10].BtnAward->Click();  // meadow_episode2's award
    tab->Slots()[12].Button->Click();    // meadow_episode4's picture
    const auto* popup = PopupConfig::ActiveCollection().AsPopup();
    const auto stored = spy.On<Engine::UI::UIComponentStateNotice>(UINoticeKey::SetComponentState);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Config, popup);
    EXPECT_EQ(stored[0].StateName, "InitialParameters");
    // The any_cast needs the exact stored type, an optional string; a plain string in the notice
    // would make it throw.
    EXPECT_EQ(std::any_cast<std::optional<std::string>>(stored[0].StateValue), std::optional<std::string>("meadow_episode2"));
    EXPECT_EQ(std::any_cast<std::optional<std::string>>(stored[1].StateValue), std::optional<std::string>("meadow_episode4"));
    EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::ShowPopup),
              (std::vector<const Engine::UI::PopupConfigBase*>{popup, popup}));
    // One sound for each of the two touches.
    EXPECT_EQ(spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size(), 2u);
    // The title page: the popup alone, which shows the active episode.
    spy.Clear();
    tab->TitlePageClick();
    // No episode code is stored this time, so the popup is not pointed at a particular episode.
    EXPECT_TRUE(spy.On<Engine::UI::UIComponentStateNotice>(UINoticeKey::SetComponentState).empty());
    EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::ShowPopup),
              (std::vector<const Engine::UI::PopupConfigBase*>{popup}));
}

TEST_F(CollectionsTabWorld, OnlyAnswersForTheTabCountAndAnUpdateResultActsLikeOne) {
    Open();
    const auto pages = Pages().size();
    // The casts give the three configs one common pointer type, which the braced list needs. Each
    // of them is then sent as the addressee of both kinds of answer.
    for (const Engine::UI::UIComponentConfigBase* other : {static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::LobbyCollectionPanel()),
                              static_cast<const Engine::UI::UIComponentConfigBase*>(PopupConfig::ActiveCollection().AsPopup()),
                              static_cast<const Engine::UI::UIComponentConfigBase*>(&Project::UI::RewardsTabConfig::RewardsCollectionsTab())}) {
        facade->SendNotice(Key::CollectionEpisodeProgressReceived, Progress(other));
        facade->SendNotice(Key::UpdateCollectionsResult,
                           Project::GameUI::UpdateCollectionsResultNotice("meadow_episode2", kEnd, 1, 1, true, true, 0, 3, 3,
                                                                          nullptr, other, 2));
    }
    // An accepted answer would have asked for a page, so an unchanged count shows that all of them
    // were ignored. The title below still naming episode 1 confirms it.
    EXPECT_EQ(Pages().size(), pages);
    EXPECT_EQ(Tab() ? Tab()->Slots().size() : 0u, 18u);
    EXPECT_EQ(TermOf("TitlePage/TxtEpisodeTitle"), "collections/meadow_episode1");

    // The same kind of result, now addressed to this tab. It names meadow_episode2 with all three
    // mask bits set, so the title page moves to that episode and reads 3/3, with the stamp in
    // place of the rewards and the time left.
    facade->SendNotice(Key::UpdateCollectionsResult,
                       Project::GameUI::UpdateCollectionsResultNotice("meadow_episode2", kEnd, 250, 2, true, false, 0b111, 3, 3,
                                                                      nullptr, Me(), 2));
    EXPECT_EQ(TermOf("TitlePage/TxtEpisodeTitle"), "collections/meadow_episode2");
    EXPECT_EQ(TextOf("TitlePage/TxtProgress"), "3/3");
    EXPECT_TRUE(Shows("TitlePage/CompletedStamp"));
    EXPECT_FALSE(Shows("TitlePage/RewardsContainer"));
    EXPECT_FALSE(Shows("TitlePage/TxtTimeLeft"));
    // Taking in the answer starts the album again from its first spread, with exactly one new
    // request for the nine episodes beside the title page.
    ASSERT_EQ(Pages().size(), pages + 1);
    EXPECT_EQ(Pages().back(), OffsetNotice(0, 9));
}

}  // namespace ProfileCollectionsTabTest
