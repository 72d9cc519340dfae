// The game fits every screen: the lobby, the card choice, the game screen and every popup with a
// template of its own, laid out through the UI tree at six screen sizes (a desktop window, a
// large one, a phone held sideways and one held upright, a tall desktop window and a small wide
// one). Every button the player can press lies
// inside the screen and a click at its centre reaches that button; the panels of a scene do not
// cover each other unless the pair is listed below; no text is drawn under 11 pixels, and none
// breaks inside a word. The popups' cases stand in Layout/, a file a family (PopupLayouts.h).
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/CanvasScale.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/ObjectTemplateAssetGroupConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"
#include "Project/UI/Impl/View/Chat/ChatMessageData.h"
#include "Project/UI/Impl/View/Common/ProgressBarBehaviour.h"
#include "Project/UI/Impl/View/Common/PuzzleBehaviour.h"
#include "Project/UI/Layout/PopupLayouts.h"
#include "ProjectUITestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace LayoutTest {

using namespace ProjectUITest;
using Engine::UI::ScreenType;
using Platform::SceneObject;
using Platform::Scene::Rect;

struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
    ScreenType type;
    bool mobilePlatform = true;  // false: a desktop build's window
};
const ScreenCase kScreens[] = {
    {"desktop 1280x720", 1280, 720, 96, ScreenType::Landscape},
    {"desktop 1920x1080", 1920, 1080, 96, ScreenType::Landscape},
    {"phone sideways 844x390", 844, 390, 460, ScreenType::LandscapeMobile},
    {"phone upright 390x844", 390, 844, 460, ScreenType::PortraitMobile},
    // Odd desktop windows: a tall one takes the upright layout, a small wide one the desktop's.
    {"window 500x900", 500, 900, 96, ScreenType::PortraitMobile, false},
    {"tall window 500x900", 500, 900, 96, ScreenType::PortraitMobile},  // the client's own platform
    {"window 1100x620", 1100, 620, 96, ScreenType::Landscape, false},
};

// Panels that may lie over others, each for its reason (a name matches either side of a pair;
// "*" matches any panel).
const std::pair<const char*, const char*> kFloating[] = {
    {"ShadedScreen", "*"},      // the shade dims the scene under a popup
    {"Tutorial", "*"},          // the tutorial's arrows and boxes point at the scene's panels
    {"TutorialMobile", "*"},
    {"TrayNotification", "*"},  // a toast floats over whatever is there
    {"ChatFullScreen", "*"},    // the phone's chat covers the round screen until it is closed
    {"ChatBlackList", "ChatPanel"},  // the ignored users open over their own chat panel
};

bool Floating(const std::string& a, const std::string& b) {
    // Every popup of the list floats over its scene.
    static const auto popups = Popups();
    for (const auto* popup : popups)
        if (a == popup->view || b == popup->view) return true;
    for (const auto& [x, y] : kFloating) {
        const auto match = [](const char* pattern, const std::string& name) {
            return std::string_view(pattern) == "*" || name == pattern;
        };
        if ((match(x, a) && match(y, b)) || (match(x, b) && match(y, a))) return true;
    }
    return false;
}

std::string Path(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

std::string RectText(const Rect& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.x) << "," << std::lround(r.y) << "," << std::lround(r.width) << ","
        << std::lround(r.height) << ")";
    return out.str();
}

bool Visible(const SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return false;
    if (auto graphic = object.GetComponent<Platform::UI::Graphic>(); graphic && graphic->IsEnabled())
        return graphic->EffectiveAlpha() > 0.01f;
    return true;
}

// Inside every mask and scroll viewport above it (a clipped-away part is not on screen).
bool InsideClips(const SceneObject& object, Platform::UI::Vector2 point) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        const bool clips = o->GetComponent<Platform::UI::Mask>() || o->GetComponent<Platform::UI::ScrollRect>();
        if (clips && !Platform::UI::RectOf(*o)->WorldRect().Contains(point)) return false;
    }
    return true;
}

class LayoutTest : public World, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        screenType = GetParam().type;
        World::SetUp();
        // The game runs as a mobile platform (or a desktop build for the odd windows); the
        // screen's facts pick the type, as at start-up and after every screen change.
        Engine::App::ApplicationOptions options;
        options.IsMobilePlatform = GetParam().mobilePlatform;
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        auto& screen = Platform::UI::Screen::Of(engine);
        screen.SetSize(GetParam().width, GetParam().height);
        screen.SetDpi(GetParam().dpi);
        screen.SetOrientation(GetParam().height > GetParam().width ? Platform::Device::ScreenOrientation::Portrait
                                                                   : Platform::Device::ScreenOrientation::LandscapeLeft);
        for (Engine::Assets::AssetConfigBase* card : std::initializer_list<Engine::Assets::AssetConfigBase*>{
                 &Project::Assets::ShopTabAssetConfig::ShopTicketElement(),
                 &Project::Assets::ShopTabAssetConfig::ShopBoosterElement(),
                 &Project::Assets::ShopTabAssetConfig::ShopBoosterElementWide(),
                 &Project::Assets::PopupAssetConfig::AvailableQuestElement(),
                 &Project::Assets::SupportTabAssetConfig::SupportRequestElement(),
                 &Project::Assets::PopupAssetConfig::MoreGamesItemElement()})
            provider->sources[card] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*card));
        provider->sources[&Project::Assets::PopupAssetConfig::GetBoostersPromoElement()] =
            Platform::UI::TemplateRegistry::Shared().Find("Popups/GetBoostersPromoElement");
        // The chat views' rows and the friend lists' rows.
        for (Engine::Assets::AssetConfigBase* row : std::initializer_list<Engine::Assets::AssetConfigBase*>{
                 &Project::Assets::ChatPanelComponentAssetConfig::ChatMessageElement(),
                 &Project::Assets::ChatPanelComponentAssetConfig::ChatFullScreenMessageElement(),
                 &Project::Assets::ProfileAssetConfig::ProfileFriendElement(),
                 &Project::Assets::ProfileAssetConfig::ProfileHistoryElement(),
                 &Project::Assets::ProfileAssetConfig::ProfileAchievementElement(),
                 &Project::Assets::PopupAssetConfig::SelectFriendsFriendElement(),
                 &Project::Assets::GiftCenterTabAssetConfig::GiftCenterRequestElement()})
            provider->sources[row] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*row));
        Frames(2);
        ASSERT_EQ(scenes->ScreenType(), GetParam().type);
    }

    Rect ScreenRect() const {
        const auto& s = Platform::UI::Screen::Of(const_cast<Platform::GameEngine&>(engine));
        return {0, 0, static_cast<float>(s.Width()), static_cast<float>(s.Height())};
    }

    // What a panel draws: the screen rects of its visible images (texts lie on them).
    static std::vector<std::pair<const SceneObject*, Rect>> Drawn(const SceneObject& panel) {
        std::vector<std::pair<const SceneObject*, Rect>> drawn;
        panel.Walk(false, [&](const SceneObject& o) {
            auto graphic = o.GetComponent<Platform::UI::Graphic>();
            if (!graphic || !graphic->IsEnabled() || graphic->EffectiveAlpha() <= 0.01f) return true;
            if (o.GetComponent<Platform::UI::Text>() || o.GetComponent<Platform::UI::HitArea>()) return true;
            const Rect r = Platform::UI::RectOf(o)->WorldRect();
            if (r.width > 0 && r.height > 0) drawn.emplace_back(&o, r);
            return true;
        });
        return drawn;
    }

    // The panels shown now: the views in the scene's layers (the background's layers hold the
    // backdrop, under everything by design).
    std::vector<std::shared_ptr<SceneObject>> Panels() const {
        std::vector<std::shared_ptr<SceneObject>> panels;
        for (const auto* layer : Engine::UI::SceneLayerConfig::GetList()) {
            if (layer == &Engine::UI::SceneLayerConfig::Background() ||
                layer == &Engine::UI::SceneLayerConfig::BackgroundOver() ||
                layer == &Engine::UI::SceneLayerConfig::Underlaying() || !layer->Container())
                continue;
            for (const auto& child : layer->Container()->Children())
                if (child->IsAlive() && child->IsActiveInHierarchy()) panels.push_back(child);
        }
        return panels;
    }

    // `only`: the panel whose buttons and texts are checked (a popup over its scene); all of them
    // when empty.
    void CheckScreen(const std::string& what, const std::string& only = {}) {
        SCOPED_TRACE(what + " at " + GetParam().name);
        const Rect screen = ScreenRect();
        const auto panels = Panels();
        ASSERT_FALSE(panels.empty());
        if (!only.empty()) {
            ASSERT_TRUE(std::any_of(panels.begin(), panels.end(), [&](const auto& p) { return p->Name() == only; }))
                << only << " is not shown";
        }
        auto& input = Platform::UI::InputSystem::Of(engine);
        for (const auto& panel : panels) {
            if (!only.empty() && panel->Name() != only) continue;
            panel->Walk(false, [&](const SceneObject& o) {
                // Buttons, toggles and text inputs the player can press.
                const auto pressable = [](const SceneObject& x) {
                    return x.GetComponent<Platform::UI::Button>() || x.GetComponent<Platform::UI::Toggle>() ||
                           x.GetComponent<Platform::UI::InputField>();
                };
                if (auto button = o.GetComponent<Platform::UI::Selectable>(); button && pressable(o) &&
                                                                              button->IsEnabled() &&
                                                                              button->IsInteractableNow() && Visible(o)) {
                    const Rect r = Platform::UI::RectOf(o)->WorldRect();
                    const Platform::UI::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
                    if (InsideClips(o, centre)) {
                        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= screen.width + 0.5f &&
                                    r.YMax() <= screen.height + 0.5f)
                            << Path(o) << " lies outside the screen: " << RectText(r);
                        auto hit = input.HitTest(centre);
                        const SceneObject* by = hit.get();
                        while (by && !pressable(*by)) by = by->Parent();
                        EXPECT_EQ(by, &o) << Path(o) << " is not reached at its centre: the hit names "
                                          << (hit ? Path(*hit) : std::string("nothing"));
                    }
                }
                // Texts: 11 pixels at least, words whole.
                if (auto text = o.GetComponent<Platform::UI::Text>();
                    text && text->IsEnabled() && !text->VisibleText().empty() && Visible(o)) {
                    EXPECT_GE(text->DrawnPixelSize(), Platform::UI::kMinTextPixels - 0.05f)
                        << Path(o) << " \"" << text->VisibleText() << "\" is drawn at " << text->DrawnPixelSize()
                        << " px";
                    EXPECT_TRUE(text->FitsRect())
                        << Path(o) << " \"" << text->VisibleText() << "\" breaks inside a word or overflows";
                }
                return true;
            });
        }
        for (std::size_t i = 0; i < panels.size(); ++i)
            for (std::size_t j = i + 1; j < panels.size(); ++j) {
                if (Floating(panels[i]->Name(), panels[j]->Name())) continue;
                const auto a = Drawn(*panels[i]), b = Drawn(*panels[j]);
                [&] {
                    for (const auto& [x, ra] : a)
                        for (const auto& [y, rb] : b) {
                            const float w = std::min(ra.XMax(), rb.XMax()) - std::max(ra.x, rb.x);
                            const float h = std::min(ra.YMax(), rb.YMax()) - std::max(ra.y, rb.y);
                            if (w > 1 && h > 1) {
                                ADD_FAILURE() << Path(*x) << " " << RectText(ra) << " and " << Path(*y) << " "
                                              << RectText(rb) << " overlap";
                                return;  // one line per pair of panels
                            }
                        }
                }();
            }
    }
    // The round's cards without a server: a model holding `count` fixture cards (column c holds
    // the numbers of its letter), and the game's card templates loaded, as a bought round has them.
    void HoldCards(int count) {
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        for (auto* group : {&Project::Assets::GameAssetGroupConfig::GameAssetGroup(),
                            &Project::Assets::GameAssetGroupConfig::GameMobileAssetGroup()})
            for (auto* asset : group->Members)
                if (auto tree = templates.Find(PathOf(*asset))) {
                    provider->sources[asset] = tree;
                    store->stored[asset] = std::any(tree);
                }
        Project::BingoGame::CardList cards;
        for (std::int64_t id = 1; id <= count; ++id) {
            Project::BingoGame::CardData card;
            card.Id = id;
            card.Cells = std::make_shared<std::vector<Project::BingoGame::CellData>>();
            for (int i = 0; i < 25; ++i) {
                Project::BingoGame::CellData cell;
                cell.Value = (i % 5) * 15 + i / 5 + 1 + static_cast<int>(id) % 10;
                card.Cells->push_back(cell);
            }
            cards[id] = card;
        }
        auto model = std::make_shared<Project::BingoGame::RoomStateProxy>();
        model->SetCards(cards);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
    }
    // The card views made on the screen (under the cards component's positioners).
    std::size_t CardViews() const {
        std::size_t n = 0;
        for (const auto& panel : Panels())
            panel->Walk(false, [&](const SceneObject& o) {
                n += o.Name() == "Card" && o.Parent() && o.Parent()->Name().starts_with("Positioner");
                return true;
            });
        return n;
    }
};

TEST_P(LayoutTest, TheLobbyTheCardChoiceAndTheGameScreenFit) {
    for (const char* scene : {"Lobby", "ChooseCards", "Game"}) {
        ShowScene(scene, 20);
        CheckScreen(scene);
    }
}

// The game screen of a round with the most cards a player can play: each card's cells and BINGO
// button lie inside the screen, are reached at their centres and clear the other panels.
TEST_P(LayoutTest, TheGameScreenWithItsCardsFits) {
    constexpr int kMostCards = 4;
    HoldCards(kMostCards);
    ShowScene("Game", 20);
    for (int frame = 0; frame < 60 && CardViews() < kMostCards; ++frame) engine.Step(0.05);
    ASSERT_EQ(CardViews(), static_cast<std::size_t>(kMostCards));
    CheckScreen("Game with cards");
}

TEST_P(LayoutTest, EveryPopupWithItsOwnTemplateFits) {
    ShowScene("Lobby", 20);
    const auto cases = Popups();
    ASSERT_FALSE(cases.empty());
    for (const auto* each : cases) {
        const auto& popup = *each;
        popup.show(*facade);
        Frames(popup.frames);
        CheckScreen(popup.name, popup.view);
        // HEATHMOOR_LAYOUT_SHOTS=DIR writes each popup's picture, to look at by eye.
        if (const char* dir = std::getenv("HEATHMOOR_LAYOUT_SHOTS")) {
            std::string file = std::string(dir) + "/" + popup.name + "-" + std::to_string(GetParam().width) + "x" +
                               std::to_string(GetParam().height) + ".png";
            auto& renderer = Platform::Screen::Renderer::Of(engine);
            (void)renderer.Render();
            EXPECT_TRUE(renderer.WritePng(file)) << file;
        }
        for (const bool modal : {true, false}) facade->SendNotice(UINoticeKey::HideAllPopups, modal);
        Frames(10);
    }
}

// A window resized under the lobby and the game screen: every bar's fill stays inside its bar
// and every picture inside its panel, from each screen to each of the others and back. (A bar
// or a picture that measured its parent once shows the old size after the change.)
TEST_P(LayoutTest, BarsAndPicturesFollowAResize) {
    const auto resize = [&](const ScreenCase& to) {
        auto& screen = Platform::UI::Screen::Of(engine);
        screen.SetSize(to.width, to.height);
        screen.SetDpi(to.dpi);
        screen.SetOrientation(to.height > to.width ? Platform::Device::ScreenOrientation::Portrait
                                                   : Platform::Device::ScreenOrientation::LandscapeLeft);
        Frames(20);
    };
    auto picture = std::make_shared<Platform::Scene::Texture2D>(4, 4);
    // Weak: a bar made after a class change may take the address of one set before it.
    std::vector<std::weak_ptr<Project::UI::ProgressBarBehaviour>> partFilled;
    const auto check = [&](const std::string& what) {
        SCOPED_TRACE(what);
        std::size_t bars = 0;
        for (const auto& panel : Panels()) {
            const Rect frame = Platform::UI::RectOf(*panel)->WorldRect();
            panel->Walk(false, [&](const SceneObject& o) {
                if (auto bar = o.GetComponent<Project::UI::ProgressBarBehaviour>(); bar && bar->TransformProgress) {
                    ++bars;
                    const Rect whole = Platform::UI::RectOf(o)->WorldRect();
                    const Rect fill = bar->TransformProgress->WorldRect();
                    const float width = bar->TransformProgress->Size().x;
                    EXPECT_TRUE(width >= -0.5f && fill.x >= whole.x - 0.5f && fill.XMax() <= whole.XMax() + 0.5f)
                        << Path(o) << "'s fill " << RectText(fill) << " (width " << width << ") leaves its bar "
                        << RectText(whole);
                    // A bar set to 3 of 10 before the change still shows 3 tenths of its width.
                    if (std::any_of(partFilled.begin(), partFilled.end(),
                                    [&](const auto& set) { return set.lock() == bar; })) {
                        EXPECT_NEAR(fill.width, 0.3f * whole.width, 1.0f)
                            << Path(o) << "'s fill " << RectText(fill) << " in its bar " << RectText(whole);
                    }
                }
                if (o.GetComponent<Platform::UI::RawImage>() && o.IsActiveInHierarchy()) {
                    const Rect r = Platform::UI::RectOf(o)->WorldRect();
                    EXPECT_TRUE(r.x >= frame.x - 0.5f && r.y >= frame.y - 0.5f && r.XMax() <= frame.XMax() + 0.5f &&
                                r.YMax() <= frame.YMax() + 0.5f)
                        << Path(o) << " " << RectText(r) << " leaves its panel " << RectText(frame);
                    // The collection's pictures cover their container exactly.
                    if ((o.Name() == "ActiveImage" || o.Name() == "InactiveImage") && o.Parent()) {
                        const Rect box = Platform::UI::RectOf(*o.Parent())->WorldRect();
                        EXPECT_TRUE(std::abs(r.x - box.x) < 1 && std::abs(r.width - box.width) < 1 &&
                                    std::abs(r.y - box.y) < 1 && std::abs(r.height - box.height) < 1)
                            << Path(o) << " " << RectText(r) << " does not cover its container " << RectText(box);
                    }
                }
                return true;
            });
        }
        return bars;
    };
    for (const char* scene : {"Lobby", "Game"}) {
        ShowScene(scene, 20);
        // Bars part filled (a few chests, some way into the level) and the collection's pictures
        // as a served episode draws them, two pieces collected.
        for (const auto& panel : Panels()) {
            for (const auto& bar : panel->GetComponentsInChildren<Project::UI::ProgressBarBehaviour>(false)) {
                bar->SetProgress(3, 10);
                partFilled.push_back(bar);
            }
            for (const auto& puzzle : panel->GetComponentsInChildren<Project::UI::PuzzleBehaviour>(false))
                puzzle->ShowPuzzle(0b101, picture, picture);
        }
        // The other screens, and a narrower window of this screen's class: a change that keeps
        // the class keeps the views, which then have to follow their parents.
        std::vector<ScreenCase> targets(std::begin(kScreens), std::end(kScreens));
        targets.push_back(GetParam());
        targets.back().name = "a narrower window";
        targets.back().width = GetParam().width * 4 / 5;
        for (const auto& to : targets) {
            if (to.width == GetParam().width && to.height == GetParam().height) continue;
            resize(to);
            const std::size_t bars = check(std::string(scene) + " resized to " + to.name);
            if (std::string_view(scene) == "Lobby") {
                EXPECT_GT(bars, 0u);
            }
            resize(GetParam());
            check(std::string(scene) + " back from " + to.name);
        }
    }
}

// The boosters' grids of the shop's boosters tab and the get-boosters offer: each booster stands
// over the label of its own category (two a category), at every screen's arrangement.
TEST_P(LayoutTest, EachBoosterStandsOverItsCategoryLabel) {
    const std::pair<const char*, const char*> grids[] = {{"Popups/ShopTabs/ShopBoostersTab", "Rows"},
                                                         {"Popups/GetBoostersPromo", "Window/Counters"}};
    const std::pair<const char*, std::vector<const char*>> categories[] = {
        {"HintBasic", {"single_daub", "gift_box"}},
        {"HintAdvanced", {"double_daub", "double_xp"}},
        {"HintUnique", {"double_payout", "instant_win"}}};
    auto layer = Engine::UI::SceneLayerConfig::Popups().Container();
    ASSERT_NE(layer, nullptr);
    for (const auto& [name, grid] : grids) {
        SCOPED_TRACE(name);
        auto view = Platform::UI::TemplateRegistry::Shared().Instantiate(engine, name, layer.get());
        ASSERT_NE(view, nullptr);
        const auto rectOf = [&](const std::string& child) {
            auto object = view->Find(std::string(grid) + "/" + child);
            EXPECT_NE(object, nullptr) << child;
            return object ? Platform::UI::RectOf(*object)->WorldRect() : Rect{};
        };
        for (const auto& [label, boosters] : categories) {
            const Rect under = rectOf(label);
            for (const char* booster : boosters) {
                const Rect r = rectOf(booster);
                const float centre = r.x + r.width / 2;
                EXPECT_TRUE(centre >= under.x && centre <= under.XMax() && r.y >= under.YMax() - 0.5f)
                    << booster << " " << RectText(r) << " is not over " << label << " " << RectText(under);
            }
        }
        view->DestroyImmediate();
    }
}

// The chat differs by family: the desktop scenes have the room chat panel, the phone scenes the
// full-screen chat; each family's cases run on its screens only.
class DesktopLayoutTest : public LayoutTest {};
class PhoneLayoutTest : public LayoutTest {};

// The room chat panel takes the left column of the card choice and the right column under the
// boosters on the game screen, clear of the panels beside it. Only the desktop scenes have it.
TEST_P(DesktopLayoutTest, TheChatPanelSitsInTheChatRoom) {
    const float k = Platform::UI::CanvasScale::Of(engine).Factor(), w = ScreenRect().width;
    const struct {
        const char* scene;
        Rect room;  // screen pixels
    } rooms[] = {{"ChooseCards", {8 * k, 8 * k, 340 * k, 588 * k}},
                 {"Game", {w - 348 * k, 8 * k, 340 * k, 188 * k}}};
    for (const auto& [scene, room] : rooms) {
        SCOPED_TRACE(scene);
        ShowScene(scene, 20);
        const SceneObject* chat = nullptr;
        for (const auto& panel : Panels())
            if (panel->Name() == "ChatPanel") chat = panel.get();
        ASSERT_NE(chat, nullptr);
        const Rect r = Platform::UI::RectOf(*chat)->WorldRect();
        EXPECT_TRUE(r.x >= room.x - 0.5f && r.y >= room.y - 0.5f && r.XMax() <= room.XMax() + 0.5f &&
                    r.YMax() <= room.YMax() + 0.5f)
            << RectText(r) << " outside " << RectText(room);
    }
}

// The ignored users open opaque over the chat panel, clear of the card choice's and the game
// screen's own controls.
TEST_P(DesktopLayoutTest, TheIgnoredUsersOpenOverTheChatPanel) {
    for (const char* scene : {"ChooseCards", "Game"}) {
        ShowScene(scene, 20);
        facade->SendNotice(Project::Chat::BlackListNoticeKey::OpenChatBlackList);
        Frames(10);
        const SceneObject* list = nullptr;
        for (const auto& panel : Panels())
            if (panel->Name() == "ChatBlackList") list = panel.get();
        ASSERT_NE(list, nullptr) << scene;
        auto picture = list->GetComponent<Platform::UI::Image>();
        ASSERT_TRUE(picture);
        EXPECT_GE(picture->GetColor().a, 0.99f) << "see-through over " << scene;
        CheckScreen(std::string(scene) + " with the ignored users", "ChatBlackList");
        facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(
                                                             &Project::UI::UIComponentConfig::ChatBlackList()));
        Frames(10);
    }
}

// The phone's full-screen chat over the game screen, with a few lines and each picker open: every
// button inside the screen and reachable, at both phone orientations.
TEST_P(PhoneLayoutTest, ThePhoneChatFitsWithEachPickerOpen) {
    ShowScene("Game", 20);
    facade->SendNotice(UINoticeKey::ShowUIComponent,
                       Engine::UI::UIComponentNotice{&Project::UI::UIComponentConfig::ChatFullScreen(), nullptr});
    Frames(10);
    std::vector<Project::UI::Data::ChatMessageData> lines;
    for (int i = 1; i <= 12; ++i)
        lines.push_back({i, "u" + std::to_string(i),
                         "<link=\"" + std::to_string(i) + "\"><b>Guest " + std::to_string(1000 + i) +
                             ":</b></link> " + (i % 3 ? "Good luck everyone <sprite name=\"(bingo)\">" :
                                                        "a much longer line that has to wrap over the width of the phone")});
    facade->SendNotice(Project::Chat::ChatFullScreenNoticeKey::MessagesUpdated, lines);
    Frames(5);
    const SceneObject* chat = nullptr;
    for (const auto& panel : Panels())
        if (panel->Name() == "ChatFullScreen") chat = panel.get();
    ASSERT_NE(chat, nullptr);
    auto view = std::const_pointer_cast<SceneObject>(chat->shared_from_this());
    auto list = view->GetComponent<Project::UI::ChatFullScreenBehaviour>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ElementsCount(), 12);
    EXPECT_FALSE(list->ListRealElements().empty());
    for (const auto open : {Project::Chat::ChatFullScreenNoticeKey::OpenSmiles,
                            Project::Chat::ChatFullScreenNoticeKey::OpenFastMessages}) {
        facade->SendNotice(open, view);
        Frames(10);
        const std::string name = open == Project::Chat::ChatFullScreenNoticeKey::OpenSmiles ? "ChatFullScreenSmiles"
                                                                                           : "ChatFullScreenFastMessages";
        ASSERT_NE(view->Find(name), nullptr) << name;
        CheckScreen(name, "ChatFullScreen");
        if (const char* dir = std::getenv("HEATHMOOR_LAYOUT_SHOTS")) {
            auto& renderer = Platform::Screen::Renderer::Of(engine);
            (void)renderer.Render();
            EXPECT_TRUE(renderer.WritePng(std::string(dir) + "/" + name + "-" + std::to_string(GetParam().width) +
                                          "x" + std::to_string(GetParam().height) + ".png"));
        }
    }
}

std::string ScreenName(const testing::TestParamInfo<ScreenCase>& screen) {
    std::string name;
    for (const char* c = screen.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}
std::vector<ScreenCase> ScreensWhere(bool desktop) {
    std::vector<ScreenCase> chosen;
    for (const auto& screen : kScreens)
        if ((screen.type == ScreenType::Landscape) == desktop) chosen.push_back(screen);
    return chosen;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, testing::ValuesIn(kScreens), ScreenName);
INSTANTIATE_TEST_SUITE_P(DesktopScreens, DesktopLayoutTest, testing::ValuesIn(ScreensWhere(true)), ScreenName);
INSTANTIATE_TEST_SUITE_P(PhoneScreens, PhoneLayoutTest, testing::ValuesIn(ScreensWhere(false)), ScreenName);

}  // namespace LayoutTest
