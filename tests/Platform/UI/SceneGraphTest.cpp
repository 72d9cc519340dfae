// Templates instantiated into the scene, behaviours wired by part, destruction at the end of the
// frame and at once, and the change counter.
#include "UITestSupport.h"

#include "Platform/Engine/Routine.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Tween/Tween.h"

namespace SceneGraphTest {

using namespace Platform;
using namespace Platform::UI;
using UITestSupport::kFrame;
using UITestSupport::UITest;

// Both cards in the fixture are built from this template, and the tests rely on its names, sizes
// and states. The "parts" entry maps the key "title" to the path Header/Title; "Ok" has no entry,
// so the view finds it by the child's own name. "Hidden" starts inactive, which lets the tests
// tell an inactive element from an absent one.
constexpr const char* kCard = R"({
  "name": "Card", "rect": {"size": [200, 100]}, "image": {"color": "#1F2A4D80"},
  "behaviours": [{"class": "TestCardView", "parts": {"title": "Header/Title"}}],
  "children": [
    {"name": "Header", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 30]},
     "children": [{"name": "Title", "text": {"text": "Hello", "fontSize": 20, "bold": true, "align": "MiddleCenter"}}]},
    {"name": "Ok", "rect": {"size": [60, 20]}, "image": {}, "button": {}},
    {"name": "Hidden", "active": false, "image": {}}
  ]})";

// Records what the tests need to see from outside: the parts it was given, whether wiring came
// before Awake, and how long its routine kept running.
struct CardView : ViewBehaviour {
    std::shared_ptr<Text> title;
    std::shared_ptr<Button> ok;
    std::shared_ptr<Image> icon;  // the template has none
    bool wiredBeforeAwake = false;
    int ticks = 0;
    // Covers three kinds of lookup: a key listed under "parts", a name that is only a child's
    // name, and a name the template lacks, which must give null and not stop the wiring.
    void WireParts(const PartBinder& parts) override {
        title = parts.Get<Text>("title");
        ok = parts.Get<Button>("Ok");
        icon = parts.Get<Image>("Icon");
    }
    // Reads title at this moment, so the flag is true only if WireParts has already run.
    void Awake() override {
        wiredBeforeAwake = title != nullptr;
        StartRoutine(Tick());
    }
    // Has no exit of its own, so it ends only when its owner is destroyed. A tick count that
    // stands still is therefore the tests' evidence that the routine was stopped.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

class SceneGraph : public UITest {
protected:
    // The behaviour class has to be registered before the template is instantiated, because the
    // template names it only by the string "TestCardView". The cards are 200 wide and 250 apart,
    // which leaves a gap of 50, so a click on one card can't land on the other.
    void SetUp() override {
        BehaviourRegistry::Shared().Register<CardView>("TestCardView");
        ASSERT_TRUE(TemplateRegistry::Shared().RegisterJson("Test/Card", kCard));
        parent = Element(nullptr, "Parent", {800, 600});
        a = TemplateRegistry::Shared().Instantiate(engine, "Test/Card", parent.get());
        b = TemplateRegistry::Shared().Instantiate(engine, "Test/Card", parent.get());
        ASSERT_TRUE(a && b);
        RectOf(*b)->SetAnchoredPosition({250, 0});  // side by side
    }
    // Shared handles keep the objects' memory valid after destruction, so a test can still call
    // IsAlive on them.
    std::shared_ptr<SceneObject> parent, a, b;
};

TEST_F(SceneGraph, CopiesAreFoundByPathAndNameWithTheirOwnWiredParts) {
    // A path without an index takes the first of several siblings with the same name. Indexes
    // count from 0, so with two cards [1] is the second and [2] is past the end.
    EXPECT_EQ(FindElement(engine, "Parent/Card/Header/Title").object, a->Find("Header/Title"));
    EXPECT_EQ(FindElement(engine, "Parent/Card[1]/Header/Title").object, b->Find("Header/Title"));
    EXPECT_EQ(FindElement(engine, "Parent/Card[2]").error, "no element at this path");
    // A search by name needs one active match. Title exists in both cards and is ambiguous; Hidden
    // exists but is inactive, and gets a different error from a name that exists nowhere.
    EXPECT_EQ(FindElement(engine, "Title").error, "2 active elements have this name");
    EXPECT_EQ(FindElement(engine, "Hidden").error, "the element is inactive");
    EXPECT_EQ(FindElement(engine, "Nothing").error, "no element of this name");
    EXPECT_EQ(FindAllByName(engine, "Hidden", true).size(), 2u);

    auto viewA = a->GetComponent<CardView>(), viewB = b->GetComponent<CardView>();
    ASSERT_TRUE(viewA && viewB);
    EXPECT_TRUE(viewA->wiredBeforeAwake);
    EXPECT_EQ(viewA->title->Object(), a->Find("Header/Title").get());
    EXPECT_EQ(viewB->title->Object(), b->Find("Header/Title").get());
    EXPECT_EQ(viewA->ok->Object(), a->Find("Ok").get());
    EXPECT_EQ(viewA->icon, nullptr);
    EXPECT_EQ(viewA->title->Content(), "Hello");
    EXPECT_TRUE(viewA->title->Bold());
    // The colour's last two digits are its alpha: hex 80 is 128, so about 0.502.
    EXPECT_NEAR(a->GetComponent<Image>()->Alpha(), 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->Layer(), "UI");
    EXPECT_EQ(a->SiblingIndex(), 0u);
    EXPECT_EQ(b->SiblingIndex(), 1u);

    // Each card's title is a separate Text, so a write through one view must not show in the
    // other.
    viewA->title->SetText("Changed");
    EXPECT_EQ(viewB->title->Content(), "Hello");
    // The header stretches across its card's top.
    EXPECT_EQ(RectOf(*a->Find("Header"))->Size(), (Vector2{200, 30}));
}

TEST_F(SceneGraph, ACopyOfABuiltObjectTakesItsStateAsItStandsNow) {
    Frames(1);
    a->GetComponent<CardView>()->title->SetText("Changed");
    RectOf(*a)->SetAnchoredPosition({10, 20});
    a->Find("Hidden")->SetActive(true);
    a->Find("Ok")->GetComponent<Button>()->SetInteractable(false);
    // Ok is gone before the copy is made, although the template still has it. Its absence from the
    // copy below shows that the copy follows the object's present tree and not the template.
    a->Find("Ok")->DestroyImmediate();
    // A child gained from another template comes along, in its place and state.
    auto badge = TemplateRegistry::Shared().Instantiate(engine, "Test/Card", a->Find("Header").get());
    // Green with no red differs from the template's #1F2A4D, so the values r 0 and g 1 checked
    // below can only come from the badge's present state. The badge is itself a Card under Header,
    // hence the path Header/Card.
    badge->GetComponent<Image>()->SetColor({0, 1, 0, 1});

    auto c = Instantiate(*a, parent.get());
    ASSERT_TRUE(c);
    const auto view = c->GetComponent<CardView>();
    EXPECT_TRUE(view->wiredBeforeAwake);
    EXPECT_EQ(view->title->Content(), "Changed");  // wired into the copy, with the copied text
    // The view in the copy must point at the copy's own title; a pointer carried over from the
    // original would still lead into a.
    EXPECT_EQ(view->title->Object(), c->Find("Header/Title").get());
    EXPECT_EQ(RectOf(*c)->AnchoredPosition(), (Vector2{10, 20}));
    EXPECT_TRUE(c->Find("Hidden")->IsActiveSelf());
    EXPECT_FALSE(c->Find("Ok"));
    ASSERT_TRUE(c->Find("Header/Card"));
    EXPECT_FLOAT_EQ(c->Find("Header/Card")->GetComponent<Image>()->GetColor().r, 0);
    EXPECT_FLOAT_EQ(c->Find("Header/Card")->GetComponent<Image>()->GetColor().g, 1);
    // The copy is its own: changing it leaves the original alone.
    view->title->SetText("Copy");
    EXPECT_EQ(a->GetComponent<CardView>()->title->Content(), "Changed");
    // Objects made in code have no template to copy from.
    EXPECT_FALSE(Instantiate(*parent, nullptr));
}

TEST_F(SceneGraph, DestroyingStopsRoutinesKillsTweensSilentlyAndMarksEveryHandle) {
    Frames(1);
    auto viewA = a->GetComponent<CardView>(), viewB = b->GetComponent<CardView>();
    auto titleA = a->Find("Header/Title"), titleB = b->Find("Header/Title");
    bool completedA = false, completedB = false;
    // Both fades are cut short by the destruction of their targets. Their completion callbacks
    // must then stay unheard, which the two flags check at the end.
    Tweens::FadeTo(*viewA->title, 0, 1)->OnComplete([&] { completedA = true; });
    Tweens::FadeTo(*viewB->title, 0, 1)->OnComplete([&] { completedB = true; });

    // During a frame (from a tween's update): at the end of that frame.
    bool aliveDuringFrame = false;
    auto& tweens = TweenManager::Of(engine);
    // This update runs inside a frame, so Destroy only marks the object for the frame's end and
    // IsAlive, read straight after, is still true.
    tweens.Add(std::make_shared<FunctionTween>(1, nullptr, [&](float) {
        a->Destroy();
        aliveDuringFrame = a->IsAlive();
    }));
    Frames(1);
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_FALSE(a->IsAlive());
    EXPECT_FALSE(titleA->IsAlive());
    EXPECT_FALSE(viewA->IsAlive());
    // The view is dead but its memory is held by viewA, so the count can be read now as the
    // baseline for the later frames.
    const int ticksA = viewA->ticks;
    // Outside a frame: at once.
    b->Destroy();
    EXPECT_FALSE(b->IsAlive());
    EXPECT_FALSE(titleB->IsAlive());
    const int ticksB = viewB->ticks;
    // A routine or tween that had survived would show itself only in further frames, by raising
    // ticks or setting a completion flag.
    Frames(80);
    EXPECT_EQ(viewA->ticks, ticksA);
    EXPECT_EQ(viewB->ticks, ticksB);
    EXPECT_FALSE(completedA);
    EXPECT_FALSE(completedB);
    // Destroyed cards must also leave their parent's child list; the parent itself lives on.
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(SceneGraph, HandlersThatDestroyTheirOwnObjectsAreSafe) {
    Frames(1);
    auto ok = a->Find("Ok");
    // A click handler destroys the card (the clicked button's parent) and the button itself.
    auto button = ok->GetComponent<Button>();
    int clicks = 0;
    // The handler destroys the button whose listeners are being called. The second listener must
    // still run, so one click gives a count of 2.
    button->AddClickListener([&] {
        ++clicks;
        a->Destroy();
        ok->DestroyImmediate();
    });
    button->AddClickListener([&] { ++clicks; });
    Click(ScreenCenterOf(*RectOf(*ok), nullptr));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(a->IsAlive());
    EXPECT_FALSE(ok->IsAlive());

    // A routine destroys its own object's parent; a tween callback destroys its own object.
    auto viewB = b->GetComponent<CardView>();
    auto title = b->Find("Header/Title");
    // The object is passed by value because a coroutine keeps its own copy of such a parameter
    // across suspensions; a reference could dangle after the first co_await. For the same reason
    // the lambda captures nothing, since captures live in the lambda object and not in the
    // coroutine.
    auto routine = [](std::shared_ptr<SceneObject> doomed) -> Routine {
        co_await NextFrame{};
        doomed->Destroy();
        co_await NextFrame{};
    };
    // The routine runs on the title's Text and destroys Header, the title's parent, so it takes
    // down its own owner and then suspends once more.
    title->GetComponent<Text>()->StartRoutine(routine(title->Parent()->shared_from_this()));
    // The fade lasts a single frame, so its callback destroys the tween's own target during the
    // same few frames in which the routine destroys Header.
    Tweens::FadeTo(*b->GetComponent<Image>(), 0, kFrame)->OnComplete([&] { b->DestroyImmediate(); });
    Frames(3);
    EXPECT_FALSE(title->IsAlive());
    EXPECT_FALSE(b->IsAlive());
}

TEST_F(SceneGraph, TheChangeCounterMovesOnlyWithChanges) {
    // Lets the changes caused by building the cards settle before the baseline is read.
    Frames(2);
    // The copies' routines run, but nothing drawn changes.
    auto before = engine.ChangeCount();
    Frames(5);
    EXPECT_EQ(engine.ChangeCount(), before);

    a->Find("Header/Title")->GetComponent<Text>()->SetText("New");
    EXPECT_GT(engine.ChangeCount(), before);
    before = engine.ChangeCount();
    a->Find("Hidden")->SetActive(true);
    EXPECT_GT(engine.ChangeCount(), before);

    Tweens::AnchorMoveTo(*RectOf(*a), {50, 0}, 1);
    // The baseline is taken after the tween is created, so the rise that follows comes from the
    // frame's movement and not from starting the tween.
    before = engine.ChangeCount();
    Frames(1);
    const auto during = engine.ChangeCount();
    EXPECT_GT(during, before);
    Frames(1);
    EXPECT_GT(engine.ChangeCount(), during);
}

TEST_F(SceneGraph, LifecycleGainsEnableDisableAndLateUpdate) {
    // Appends one letter for each callback, so a single string checks both their number and their
    // order.
    struct Probe : Component {
        std::string log;
        void OnEnable() override { log += "E"; }
        void OnDisable() override { log += "D"; }
        void Update() override { log += "U"; }
        void LateUpdate() override { log += "L"; }
    };
    auto probe = a->AddComponent<Probe>();
    Frames(1);
    a->SetActive(false);
    a->SetActive(true);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    a->Destroy();
    // Traced: E when added, U and L in the one frame, D and E from SetActive, D and E from
    // SetEnabled, and a last D because destruction disables the component first.
    EXPECT_EQ(probe->log, "EULDEDED");
}

TEST(TemplateFormat, BadDocumentsAreRefusedWithAReason) {
    std::string error;
    EXPECT_EQ(ParseTemplate("{", error), nullptr);
    EXPECT_NE(error.find("not JSON"), std::string::npos);
    EXPECT_EQ(ParseTemplate(R"({"children": []})", error), nullptr);
    // The message contains the path of the enclosing node. The root has none, which leaves two
    // spaces in a row.
    EXPECT_EQ(error, "a node under  has no name");
    EXPECT_EQ(ParseTemplate(R"({"name": "A", "children": [3]})", error), nullptr);
    EXPECT_EQ(error, "a node at A is no object");
    // Unknown parts and bad colours are skipped, the rest is read.
    auto node = ParseTemplate(R"({"name": "A", "sparkle": 1, "image": {"color": "blue"}})", error);
    ASSERT_TRUE(node);
    // The unknown key adds no build step, while the image keeps its step even though its colour
    // can't be read.
    EXPECT_EQ(node->build.size(), 1u);
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::optional<Color>>>{
             {"#FFF", Color{1, 1, 1, 1}},
             {"#1F2A4D", Color{31 / 255.0f, 42 / 255.0f, 77 / 255.0f, 1}},
             {"#00000080", Color{0, 0, 0, 128 / 255.0f}},
             {"1F2A4D", std::nullopt},
             {"#12345", std::nullopt},
             {"#GG0000", std::nullopt}}) {
        const auto color = ParseColor(text);
        // Must be an ASSERT: if only the parsed colour had a value, the lines below would
        // dereference an empty expected.
        ASSERT_EQ(color.has_value(), expected.has_value()) << text;
        if (color) {
            EXPECT_NEAR(color->g, expected->g, 1e-6) << text;
            EXPECT_NEAR(color->a, expected->a, 1e-6) << text;
        }
    }
}

TEST(StartScene, ThePackagedStartSceneHasTheFixedObjectsAndTheKitRootSizedToTheScreen) {
    GameEngine engine;
    Screen::Of(engine).SetSize(1024, 768);
    auto roots = TemplateRegistry::Shared().InstantiateScene(engine, "UI/StartScene");
    ASSERT_EQ(roots.size(), 5u);
    for (const char* name : {"MainCamera", "VeltraUI", "Audio", "ApplicationTrigger", "JsWrapperBehaviour"})
        EXPECT_TRUE(engine.Find(name)) << name;
    auto canvas = RectOf(*engine.Find("VeltraUI/Canvas"));
    EXPECT_EQ(canvas->WorldRect(), (Scene::Rect{0, 0, 1024, 768}));
    // No frame is run after the resize, so the world rectangle has to follow the new screen size
    // as soon as it is asked for.
    Screen::Of(engine).SetSize(800, 600);
    EXPECT_EQ(RectOf(*engine.Find("VeltraUI/Canvas/Splash"))->WorldRect(), (Scene::Rect{0, 0, 800, 600}));
    EXPECT_TRUE(MainCamera(engine));
}

}  // namespace SceneGraphTest
