/*
 * Exercises UI configuration records, component states and the console against a facade on which
 * the tests install what they need. Notices sent through the facade reach commands that change
 * component state or install the console, and the tests read the outcome from the state proxy, the
 * object tree or the logged lines. Configs are told apart by address, so the fixture holds two
 * with the same contents. Layers and the template registry are reached through static accessors,
 * so what one test leaves there can outlive its fixture.
 */
#include "Engine/Assets/Impl/NoticeEquality.h"
#include "Engine/UI/API/ConsoleCommands.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/UI/Impl/View/Console.h"
#include "Platform/UI/Input/Input.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

namespace UITest {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneLayerConfig;
using TestSupport::HasLine;

// Holds plain pointers to the components, so the configs must outlive the scene.
class TestScene : public Engine::UI::SceneConfigBase {
public:
    TestScene(std::string name, std::vector<const UIComponentConfigBase*> components)
        : SceneConfigBase(std::move(name), std::move(components)) {}
};

// The zero default is what a typed read gives back once the state has been removed.
struct Reward {
    int Amount = 0;
};

// A component names its extension class through a typed factory: anything else does not compile.
template <class T>
concept NamesAnExtension = requires {
    ExtensionClass::Of<T>();
};
static_assert(NamesAnExtension<TestExtension>);
// The refusal must be part of the signature of Of: an error inside its body would stop the build
// instead of making the concept false.
static_assert(!NamesAnExtension<Reward>);
static_assert(!NamesAnExtension<TestView>);

class UIConfigsTest : public UIFixture {
protected:
    // Runs after the base constructor but before SetUp, so the flag can affect only fixture code
    // that runs from SetUp on.
    UIConfigsTest() { installUI = false; }
    TestComponentConfig a{ExtensionClass::Of<TestExtension>(), &panelAsset, &SceneLayerConfig::Primary()};
    TestComponentConfig b{ExtensionClass::Of<TestExtension>(), &panelAsset, &SceneLayerConfig::Primary()};
};

TEST_F(UIConfigsTest, RecordsWithEqualContentsAreDifferentComponents) {
    Engine::UI::UIStateProxy states;
    // If states were keyed by contents, the write of 2 for b would replace the 1 stored for a.
    states.SetComponentState(&a, 1);
    states.SetComponentState(&b, 2);
    EXPECT_EQ(states.GetComponentState<int>(&a), 1);
    EXPECT_EQ(states.GetComponentState<int>(&b), 2);
    // The pending registration of one is not cancelled by the other's; a copy of the same one is.
    const Notice pending(UINoticeKey::RegisterUIComponent,
                         std::any(Engine::UI::UIComponentNotice{&a, nullptr}));
    const Notice same(UINoticeKey::RegisterUIComponent, std::any(Engine::UI::UIComponentNotice{&a, nullptr}));
    const Notice twin(UINoticeKey::RegisterUIComponent, std::any(Engine::UI::UIComponentNotice{&b, nullptr}));
    auto container = engine.CreateObject("Holder");
    // Differs from pending in the container alone, which is enough to make the two unequal.
    const Notice placed(UINoticeKey::RegisterUIComponent,
                        std::any(Engine::UI::UIComponentNotice{&a, container}));
    EXPECT_TRUE(Engine::Assets::NoticesEqual(pending, same));
    EXPECT_FALSE(Engine::Assets::NoticesEqual(pending, twin));
    EXPECT_FALSE(Engine::Assets::NoticesEqual(pending, placed));
    EXPECT_EQ(a.ToString(), "TestExtension");
}

TEST_F(UIConfigsTest, LayersAreTwelveInIdOrderAndTheirContainerIsWrittenOnce) {
    auto list = SceneLayerConfig::GetList();
    const std::vector<std::string> names{"Underlaying", "Background",        "BackgroundOver",   "Primary",
                                         "PrimaryOver", "AnimationsPrimary", "Popups",           "PopupsOver",
                                         "ModalPopups", "ModalPopupsOver",   "AnimationsPopups", "Overall"};
    // Stops the test on a length mismatch, since the loop below would index past the end of names.
    ASSERT_EQ(list.size(), names.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->Name(), names[i]);
        // The id equals the position, so Underlaying is 0, Popups is 6 and Overall is 11.
        EXPECT_EQ(list[i]->Id(), static_cast<int>(i));
    }
    list.pop_back();  // a copy
    EXPECT_EQ(SceneLayerConfig::GetList().size(), 12u);

    SceneLayerConfig::Reset();  // no containers: nothing to do
    const auto& layer = SceneLayerConfig::Popups();
    auto first = engine.CreateObject("First"), second = engine.CreateObject("Second");
    layer.SetContainer(first);
    // The second assignment is refused with a logged error, and the layer keeps the first
    // container.
    layer.SetContainer(second);
    EXPECT_EQ(layer.Container(), first);
    EXPECT_TRUE(
        HasLine(Lines(),
                "A container that implies the layerConfig \"Popups\" has already been assigned before", "E"));
    // Reset destroys at once, also inside a frame, and a new container can be given.
    SceneLayerConfig::Reset();
    // The local pointer keeps the object's memory valid, so its state can still be queried after
    // the layer has let it go.
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(layer.Container());
    // The refused container never belonged to the layer, so Reset left it alone and it can be
    // assigned now.
    layer.SetContainer(second);
    EXPECT_EQ(layer.Container(), second);
}

TEST_F(UIConfigsTest, SceneComponentsAreAFreshCopyAndANewSystemMessageShowsItsCloseButton) {
    TestScene scene("Lobby", {&a, &b});
    auto first = scene.Components();
    // Leaves just b in the local list, while the scene still reports both, with a in front.
    first.erase(first.begin());
    EXPECT_EQ(scene.Components().size(), 2u);
    EXPECT_EQ(scene.Components().front(), &a);
    EXPECT_TRUE(Engine::UI::SystemMessageData{}.CloseButtonVisible);
    EXPECT_FALSE(Engine::UI::SystemMessageData{}.YesNotice.has_value());
}

TEST_F(UIConfigsTest, TheStateCommandsRefuseAMissingConfigAndRecordReadsAreCopies) {
    facade->InstallExtension(std::make_shared<TestUIExtension>());
    auto states =
        facade->RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    facade->SendNotice(UINoticeKey::SetComponentState,
                       Engine::UI::UIComponentStateNotice{nullptr, "State", 1});
    // The cast gives the null the same static type as the real config pointer sent further down.
    // Together with the notice above, this makes the two errors counted next.
    facade->SendNotice(UINoticeKey::RemoveComponentState, static_cast<const UIComponentConfigBase*>(nullptr));
    EXPECT_EQ(TestSupport::CountLines(Lines(), "Config is null", "E"), 2u);

    facade->SendNotice(UINoticeKey::SetComponentState,
                       Engine::UI::UIComponentStateNotice{&a, "Reward", std::any(Reward{3})});
    auto read = states->GetComponentState<Reward>(&a, "Reward");
    read.Amount = 9;
    EXPECT_EQ(read.Amount, 9);
    EXPECT_EQ(states->GetComponentState<Reward>(&a, "Reward").Amount, 3);
    // Asking for an optional tells a missing state from a stored default value.
    EXPECT_EQ(states->GetComponentState<std::optional<float>>(&a, "Missing"), std::nullopt);
    facade->SendNotice(UINoticeKey::RemoveComponentState, static_cast<const UIComponentConfigBase*>(&a));
    EXPECT_EQ(states->GetComponentState<Reward>(&a, "Reward").Amount, 0);
}

// ---- the console ----

TEST_F(UIConfigsTest, ControlWithBackQuoteTogglesTheConsoleAndBackQuoteAloneDoesNothing) {
    // The command must be bound before the notice is sent, as the send is what creates the
    // console.
    facade->BindCommand<Engine::UI::InitializeConsoleCommand>(UINoticeKey::InitializeConsole);
    facade->SendNotice(UINoticeKey::InitializeConsole);
    // Under the kit root, in front of the layers.
    auto console = engine.Find("VeltraUI/Canvas/Console");
    ASSERT_TRUE(console);
    auto panel = console->Find("Panel");
    auto& input = Platform::UI::InputSystem::Of(engine);
    // Control goes down before the back quote, and a frame runs while both are held so that the
    // console can see the combination. The frame after the release makes the next call count as a
    // new press.
    auto press = [&](bool control) {
        if (control) input.KeyDown(Platform::UI::KeyCode::LeftControl);
        input.KeyDown(Platform::UI::KeyCode::BackQuote);
        Frames(1);
        input.KeyUp(Platform::UI::KeyCode::BackQuote);
        if (control) input.KeyUp(Platform::UI::KeyCode::LeftControl);
        Frames(1);
    };
    press(false);
    EXPECT_FALSE(panel->IsActiveSelf());
    press(true);
    EXPECT_TRUE(panel->IsActiveSelf());
    Platform::Console::Warning("a line for the console");
    // The frame lets the open panel take in the new line before its text is read.
    Frames(1);
    EXPECT_NE(
        panel->Find("Lines")->GetComponent<Platform::UI::Text>()->Content().find("a line for the console"),
        std::string::npos);
    press(true);
    EXPECT_FALSE(panel->IsActiveSelf());
    facade->RemoveExtension(Quillon::TypeKey::Of<Engine::UI::ConsoleExtension>());
    EXPECT_FALSE(engine.Find("VeltraUI/Canvas/Console"));
}

TEST_F(UIConfigsTest, AMissingConsoleTemplateOnlyLogs) {
    // A null entry under this path makes the template lookup fail. The mediator is still
    // registered afterwards, so the failure does not abort the installation.
    Platform::UI::TemplateRegistry::Shared().Register("UI/Console", nullptr);
    facade->InstallExtension(std::make_shared<Engine::UI::ConsoleExtension>());
    EXPECT_TRUE(facade->HasMediator(Quillon::TypeKey::Of<Engine::UI::ConsoleMediator>()));
    EXPECT_TRUE(HasLine(Lines(), "The object template \"Console\" has not been found", "E"));
    // The registry is shared, so the null entry must not stay behind for later tests. The checks
    // above use EXPECT, so a failed one still reaches this line.
    Platform::UI::TemplateRegistry::Shared().Unregister("UI/Console");
}

}  // namespace UITest
