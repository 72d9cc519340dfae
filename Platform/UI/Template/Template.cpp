/*
 * Turns JSON templates into node trees and builds live UI objects from them. Parsing stores the
 * parts of a node as build and wire steps, so making a copy reads no JSON. A build creates the
 * whole tree under an inactive root, runs the wire steps, attaches the behaviours, and wakes the
 * copy last if it is to be active. Copying a live object builds its template anew and lays the
 * object's present state over the result before it wakes. Templates and behaviour factories live
 * in shared registries, each guarded by a mutex.
 */
#include "Platform/UI/Template/Template.h"

#include "Platform/UI/Core/CanvasScale.h"

#include "Platform/Console/Console.h"
#include "Platform/Engine/ErrorTrap.h"
#include "Platform/Storage/Resources.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Kit/AnimationKit.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <boost/json.hpp>

#include <cctype>

namespace Platform::UI {
namespace json = boost::json;
namespace {

using Builder = std::function<void(SceneObject&)>;

// Boost.JSON keeps decimals, signed integers and large unsigned integers as separate kinds, so 14
// and 14.0 need different branches. Null stands for a missing key, which lets callers pass the
// result of if_contains straight in.
double Number(const json::value* v, double fallback) {
    if (!v) return fallback;
    if (v->is_double()) return v->as_double();
    if (v->is_int64()) return static_cast<double>(v->as_int64());
    if (v->is_uint64()) return static_cast<double>(v->as_uint64());
    return fallback;
}
float Float(const json::object& o, std::string_view key, float fallback) {
    return static_cast<float>(Number(o.if_contains(key), fallback));
}
bool Bool(const json::object& o, std::string_view key, bool fallback) {
    const auto* v = o.if_contains(key);
    // Only a JSON true or false counts; 1 or "true" gives the fallback.
    return v && v->is_bool() ? v->as_bool() : fallback;
}
std::string String(const json::object& o, std::string_view key, std::string fallback = {}) {
    const auto* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : fallback;
}
Vector2 Vec2(const json::object& o, std::string_view key, Vector2 fallback) {
    const auto* v = o.if_contains(key);
    // An array that is too short gives the whole fallback, but an entry that is no number becomes
    // 0: [5] falls back, while ["a", 3] gives (0, 3).
    if (!v || !v->is_array() || v->as_array().size() < 2) return fallback;
    const auto& a = v->as_array();
    return {static_cast<float>(Number(&a[0], 0)), static_cast<float>(Number(&a[1], 0))};
}
Vector3 Vec3(const json::object& o, std::string_view key, Vector3 fallback) {
    const auto* v = o.if_contains(key);
    // Two numbers are enough, and z then comes from the fallback: a scale of [2, 2] with the
    // fallback (1, 1, 1) gives (2, 2, 1).
    if (!v || !v->is_array() || v->as_array().size() < 2) return fallback;
    const auto& a = v->as_array();
    return {static_cast<float>(Number(&a[0], 0)), static_cast<float>(Number(&a[1], 0)),
            a.size() > 2 ? static_cast<float>(Number(&a[2], 0)) : fallback.z};
}
const json::object* Obj(const json::object& o, std::string_view key) {
    const auto* v = o.if_contains(key);
    return v && v->is_object() ? &v->as_object() : nullptr;
}
// A missing colour is silent and an unreadable one warns. Both give an empty result, on which the
// build steps leave the component's colour alone.
std::optional<Color> ColorOf(const json::object& o, std::string_view key, const std::string& where) {
    const auto text = String(o, key);
    if (text.empty()) return std::nullopt;
    auto color = ParseColor(text);
    if (!color) Console::Warning("UI template " + where + ": \"" + text + "\" is no colour");
    return color;
}

// Names must match exactly, including case. An unknown name gives an empty result and the caller
// decides what to do then.
std::optional<Scene::Ease> EaseOf(std::string_view name) {
    static const std::pair<std::string_view, Scene::Ease> kNames[] = {
        {"Linear", Scene::Ease::Linear},         {"InQuad", Scene::Ease::InQuad},
        {"OutQuad", Scene::Ease::OutQuad},       {"InOutQuad", Scene::Ease::InOutQuad},
        {"InCubic", Scene::Ease::InCubic},       {"OutCubic", Scene::Ease::OutCubic},
        {"InOutCubic", Scene::Ease::InOutCubic}, {"InExpo", Scene::Ease::InExpo},
        {"OutExpo", Scene::Ease::OutExpo},       {"InOutExpo", Scene::Ease::InOutExpo},
        {"InCirc", Scene::Ease::InCirc},         {"OutCirc", Scene::Ease::OutCirc},
        {"InOutCirc", Scene::Ease::InOutCirc},   {"InBack", Scene::Ease::InBack},
        {"OutBack", Scene::Ease::OutBack},       {"InOutBack", Scene::Ease::InOutBack}};
    for (const auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

// Each key is an array of two to four numbers, the last two being 0 when absent, so [[0, 0], [1,
// 1]] gives two keys. Shorter entries are skipped, and a value that is no array gives a curve
// without keys.
Scene::AnimationCurve CurveOf(const json::value& v) {
    std::vector<Scene::Keyframe> keys;
    if (v.is_array())
        for (const auto& k : v.as_array()) {
            if (!k.is_array() || k.as_array().size() < 2) continue;
            const auto& a = k.as_array();
            keys.push_back({static_cast<float>(Number(&a[0], 0)), static_cast<float>(Number(&a[1], 0)),
                            a.size() > 2 ? static_cast<float>(Number(&a[2], 0)) : 0,
                            a.size() > 3 ? static_cast<float>(Number(&a[3], 0)) : 0});
        }
    return Scene::AnimationCurve(std::move(keys));
}

// Reuses a component the object already has, so a build step does not add a second one beside it.
template <class T>
std::shared_ptr<T> Ensure(SceneObject& o) {
    auto c = o.GetComponent<T>();
    return c ? c : o.AddComponent<T>();
}

// A missing list gives an empty one, with which the element shows or hides at once.
std::vector<ElementAnimation> AnimationsOf(const json::object& o, std::string_view key,
                                           const std::string& where) {
    std::vector<ElementAnimation> list;
    const auto* v = o.if_contains(key);
    if (!v || !v->is_array()) return list;
    for (const auto& item : v->as_array()) {
        if (!item.is_object()) continue;
        const auto& a = item.as_object();
        ElementAnimation anim;
        const auto type = String(a, "type", "Fade");
        if (type == "Move")
            anim.kind = ElementAnimation::Kind::Move;
        else if (type == "Scale")
            anim.kind = ElementAnimation::Kind::Scale;
        else if (type == "Fade")
            anim.kind = ElementAnimation::Kind::Fade;
        else {
            Console::Warning("UI template " + where + ": unknown animation type \"" + type + "\"");
            // Drops only this entry; the other animations of the list are still read.
            continue;
        }
        anim.duration = Number(a.if_contains("duration"), anim.duration);
        anim.delay = Number(a.if_contains("delay"), 0);
        // A missing ease means OutQuad, whereas a name that is not in the table leaves the default
        // ease of ElementAnimation.
        if (auto ease = EaseOf(String(a, "ease", "OutQuad"))) anim.ease = *ease;
        anim.offset = Vec2(a, "offset", {});
        // Without a scale of its own, a Scale animation grows from nothing in x and y and keeps z
        // at 1.
        anim.scale = Vec3(a, "scale", {0, 0, 1});
        anim.alpha = Float(a, "alpha", 0);
        list.push_back(anim);
    }
    return list;
}

// The component parts of a node, one builder each.
void ParseComponents(const json::object& o, TemplateNode& node, const std::string& where) {
    // Also lists the keys that ParseNode reads, such as "rect" and "children". A new part needs an
    // entry here as well as its own branch, or it would be reported as skipped although it is
    // built.
    static const std::string_view kKnown[] = {
        "name",        "active",   "layer",   "rect",        "children", "behaviours", "image",
        "text",        "rawImage", "button",  "toggle",      "input",    "scroll",     "layout",
        "canvasGroup", "mask",     "outline", "hitArea",     "canvas",   "camera",     "kit",
        "kitRoot",     "animator", "curves",  "spriteLists", "localize", "variants"};
    for (const auto& [key, value] : o) {
        bool known = false;
        for (auto k : kKnown) known = known || k == key;
        if (!known)
            Console::Warning("UI template " + where + ": unknown part \"" + std::string(key) + "\" skipped");
    }
    // Adds the colour and raycast handling shared by the image parts. The stored step captures its
    // values by copy, because it runs long after the JSON and the locals of this function are
    // gone.
    const auto graphic = [&](const json::object& g, auto apply) {
        auto color = ColorOf(g, "color", where);
        const bool raycast = Bool(g, "raycast", true);
        node.build.push_back([color, raycast, apply](SceneObject& obj) {
            auto c = apply(obj);
            if (color) c->SetColor(*color);
            c->SetRaycastTarget(raycast);
        });
    };
    if (const auto* g = Obj(o, "image")) {
        const auto sprite = String(*g, "sprite");
        graphic(*g, [sprite](SceneObject& obj) {
            auto image = Ensure<Image>(obj);
            image->SetSprite(sprite);
            return image;
        });
    }
    if (const auto* g = Obj(o, "rawImage")) {
        const Scene::Rect uv{Float(*g, "u", 0), Float(*g, "v", 0), Float(*g, "uw", 1), Float(*g, "vh", 1)};
        graphic(*g, [uv](SceneObject& obj) {
            auto image = Ensure<RawImage>(obj);
            image->SetUvRect(uv);
            return image;
        });
    }
    if (const auto* g = Obj(o, "text")) {
        const auto content = String(*g, "text");
        const float size = Float(*g, "fontSize", 14);
        const bool bold = Bool(*g, "bold", false);
        const bool rich = Bool(*g, "rich", true);
        const auto spriteSet = String(*g, "spriteSet");
        // An unknown alignment warns once here, at parse time, and each copy then uses UpperLeft.
        auto alignment = TextAlignmentFromName(String(*g, "align", "UpperLeft"));
        if (!alignment) Console::Warning("UI template " + where + ": unknown text alignment");
        auto color = ColorOf(*g, "color", where);
        // Off by default, unlike the image parts, so a label does not catch pointer hits meant for
        // what lies beneath it.
        const bool raycast = Bool(*g, "raycast", false);
        const bool bestFit = Bool(*g, "bestFit", true);
        const float minSize = Float(*g, "minSize", 0);
        node.build.push_back([=](SceneObject& obj) {
            auto text = Ensure<Text>(obj);
            text->SetFontSize(size);
            text->SetBestFit(bestFit);
            text->SetMinFontSize(minSize);
            text->SetBold(bold);
            text->SetRichText(rich);
            text->SpriteSet = spriteSet;
            text->SetAlignment(alignment.value_or(TextAlignment::UpperLeft));
            if (color) text->SetColor(*color);
            text->SetRaycastTarget(raycast);
            text->SetText(content);
        });
    }
    // Its step comes after the text step, so SetTerm finds the Text in place and the translation
    // is not overwritten by the template's own content.
    if (const auto* l = Obj(o, "localize")) {
        const auto term = String(*l, "term");
        node.build.push_back([term](SceneObject& obj) {
            auto localize = Ensure<Localize>(obj);
            if (!term.empty()) localize->SetTerm(term);
        });
    }
    if (Bool(o, "hitArea", false)) node.build.push_back([](SceneObject& obj) { Ensure<HitArea>(obj); });
    if (const auto* b = Obj(o, "button")) {
        const bool on = Bool(*b, "interactable", true);
        node.build.push_back([on](SceneObject& obj) { Ensure<Button>(obj)->SetInteractable(on); });
    }
    if (const auto* t = Obj(o, "toggle")) {
        const bool isOn = Bool(*t, "isOn", false);
        const bool on = Bool(*t, "interactable", true);
        const auto check = String(*t, "checkmark");
        node.build.push_back([=](SceneObject& obj) {
            auto toggle = Ensure<Toggle>(obj);
            toggle->SetInteractable(on);
            // Set without notification, since the initial state of a template is not a change made
            // by the user.
            toggle->SetIsOnWithoutNotify(isOn);
        });
        // The checkmark is found by path among the descendants, which do not exist yet when the
        // build steps of this object run. The lookup therefore waits for the wire pass.
        if (!check.empty())
            node.wire.push_back([check, isOn](SceneObject& obj) {
                auto toggle = obj.GetComponent<Toggle>();
                if (auto mark = obj.Find(check); toggle && mark) {
                    toggle->Checkmark = mark;
                    // The checkmark was not linked when the build step set the toggle, so its
                    // active flag has to be matched here.
                    mark->SetActive(isOn);
                }
            });
    }
    if (const auto* i = Obj(o, "input")) {
        const auto text = String(*i, "text");
        const auto textPath = String(*i, "textComponent");
        const int limit = static_cast<int>(Number(i->if_contains("limit"), 0));
        node.build.push_back([=](SceneObject& obj) {
            auto input = Ensure<InputField>(obj);
            input->CharacterLimit = limit;
        });
        node.wire.push_back([=](SceneObject& obj) {
            auto input = obj.GetComponent<InputField>();
            if (!input) return;
            if (auto child = textPath.empty() ? nullptr : obj.Find(textPath))
                if (auto t = child->GetComponent<Text>()) input->TextComponent = t;
            // Set after the link above, so the field already has its Text component when the text
            // arrives.
            input->SetTextWithoutNotify(text);
        });
    }
    if (const auto* s = Obj(o, "scroll")) {
        const auto content = String(*s, "content");
        const auto viewport = String(*s, "viewport");
        const bool h = Bool(*s, "horizontal", true), v = Bool(*s, "vertical", true),
                   clamped = Bool(*s, "clamped", false);
        node.build.push_back([=](SceneObject& obj) {
            auto scroll = Ensure<ScrollRect>(obj);
            scroll->Horizontal = h, scroll->Vertical = v, scroll->Clamped = clamped;
        });
        // Both paths start at this object. An empty path is not looked up, and one that finds
        // nothing leaves its field as it was.
        node.wire.push_back([=](SceneObject& obj) {
            auto scroll = obj.GetComponent<ScrollRect>();
            if (!scroll) return;
            if (auto c = content.empty() ? nullptr : obj.Find(content)) scroll->Content = RectOf(*c);
            if (auto p = viewport.empty() ? nullptr : obj.Find(viewport)) scroll->Viewport = RectOf(*p);
        });
    }
    if (const auto* l = Obj(o, "layout")) {
        const auto kind = String(*l, "kind", "Vertical");
        // Only a warning: the build step treats any other kind as Vertical.
        if (kind != "Vertical" && kind != "Horizontal" && kind != "Grid")
            Console::Warning("UI template " + where + ": unknown layout \"" + kind + "\"");
        const float spacing = Float(*l, "spacing", 0);
        const Vector2 gridSpacing = Vec2(*l, "gridSpacing", {});
        const Vector2 cell = Vec2(*l, "cell", {100, 100});
        const int columns = static_cast<int>(Number(l->if_contains("columns"), 1));
        const bool cw = Bool(*l, "controlChildWidth", false), ch = Bool(*l, "controlChildHeight", false);
        // Three sides share one array and the bottom has its own key, so [8, 8, 4] means 8 left, 8
        // right and 4 at the top.
        const Vector3 padLR = Vec3(*l, "padding", {0, 0, 0});  // left, right, top
        const float padBottom = Float(*l, "paddingBottom", 0);
        node.build.push_back([=](SceneObject& obj) {
            auto group = Ensure<LayoutGroup>(obj);
            group->Layout = kind == "Grid"         ? LayoutGroup::Kind::Grid
                            : kind == "Horizontal" ? LayoutGroup::Kind::Horizontal
                                                   : LayoutGroup::Kind::Vertical;
            group->Spacing = spacing, group->GridSpacing = gridSpacing, group->CellSize = cell;
            // A template's 0 or negative column count becomes 1, so the layout always has a column
            // to fill.
            group->ColumnCount = std::max(1, columns);
            group->ControlChildWidth = cw, group->ControlChildHeight = ch;
            group->PaddingLeft = padLR.x, group->PaddingRight = padLR.y, group->PaddingTop = padLR.z;
            group->PaddingBottom = padBottom;
        });
    }
    if (const auto* g = Obj(o, "canvasGroup")) {
        const float alpha = Float(*g, "alpha", 1);
        const bool on = Bool(*g, "interactable", true), blocks = Bool(*g, "blocksRaycasts", true);
        node.build.push_back([=](SceneObject& obj) {
            auto group = Ensure<CanvasGroup>(obj);
            group->SetAlpha(alpha), group->SetInteractable(on), group->SetBlocksRaycasts(blocks);
        });
    }
    if (const auto* m = Obj(o, "mask")) {
        const auto sprite = String(*m, "sprite");
        const bool show = Bool(*m, "showGraphic", true);
        node.build.push_back([=](SceneObject& obj) {
            auto mask = Ensure<Mask>(obj);
            mask->Sprite = sprite, mask->ShowMaskGraphic = show;
        });
    }
    if (const auto* m = Obj(o, "outline")) {
        const auto color = ColorOf(*m, "color", where);
        const Vector2 distance = Vec2(*m, "distance", {1, -1});
        node.build.push_back([=](SceneObject& obj) {
            auto outline = Ensure<Outline>(obj);
            if (color) outline->EffectColor = *color;
            outline->EffectDistance = distance;
        });
    }
    if (const auto* c = Obj(o, "canvas")) {
        const int order = static_cast<int>(Number(c->if_contains("order"), 0));
        node.build.push_back([order](SceneObject& obj) { Ensure<Canvas>(obj)->SetSortingOrder(order); });
    }
    if (Bool(o, "camera", false)) node.build.push_back([](SceneObject& obj) { Ensure<Camera>(obj); });
    if (Bool(o, "kitRoot", false)) node.build.push_back([](SceneObject& obj) { Ensure<KitRoot>(obj); });
    if (const auto* k = Obj(o, "kit")) {
        const auto name = String(*k, "name");
        const auto in = AnimationsOf(*k, "in", where), out = AnimationsOf(*k, "out", where);
        const bool atStart = Bool(*k, "animateAtStart", false), autoRegister = Bool(*k, "autoRegister", true);
        const bool events = Bool(*k, "useFinishedEvents", true),
                   deactivate = Bool(*k, "deactivateOnHide", true);
        const auto* startScale = k->if_contains("startScale");
        const Vector3 scale = Vec3(*k, "startScale", {1, 1, 1});
        const auto* startPosition = k->if_contains("startPosition");
        const Vector2 position = Vec2(*k, "startPosition", {});
        // The presence of the key decides, not its value: a "startScale" of [1, 1, 1] counts as
        // custom although it equals the fallback.
        const bool useScale = startScale != nullptr, usePosition = startPosition != nullptr;
        // These fields must be set while the object sleeps, because Awake reads the name and
        // AutoRegister, and Start reads AnimateAtStart.
        node.build.push_back([=](SceneObject& obj) {
            auto e = Ensure<AnimatedElement>(obj);
            e->ElementName = name.empty() ? obj.Name() : name;
            e->InAnimations = in, e->OutAnimations = out;
            e->AnimateAtStart = atStart, e->AutoRegister = autoRegister,
            e->UseAnimationFinishedEvents = events;
            e->DeactivateOnHide = deactivate;
            e->UseCustomStartScale = useScale, e->CustomStartScale = scale;
            e->UseCustomStartPosition = usePosition, e->CustomStartPosition = position;
        });
    }
    if (const auto* a = Obj(o, "animator")) {
        std::vector<AnimatorState> states;
        std::vector<AnimatorTransition> transitions;
        if (const auto* s = a->if_contains("states"); s && s->is_array())
            for (const auto& item : s->as_array())
                if (item.is_object())
                    states.push_back({String(item.as_object(), "name"), Float(item.as_object(), "length", 0),
                                      Bool(item.as_object(), "loop", false)});
        if (const auto* t = a->if_contains("transitions"); t && t->is_array())
            for (const auto& item : t->as_array()) {
                if (!item.is_object()) continue;
                const auto& to = item.as_object();
                // A transition without "from" starts at "Any", and its exit time stays empty
                // unless the key is present. An exit time of 0 is thus distinct from none.
                AnimatorTransition transition{String(to, "from", "Any"), String(to, "to"), {}, std::nullopt};
                if (to.if_contains("exitTime")) transition.exitTime = Float(to, "exitTime", 0);
                if (const auto* cs = to.if_contains("conditions"); cs && cs->is_array())
                    for (const auto& c : cs->as_array()) {
                        if (!c.is_object()) continue;
                        const auto& co = c.as_object();
                        const auto mode = String(co, "mode", "Trigger");
                        // Starts as a Trigger condition, and a mode that matches none of the names
                        // below leaves it so.
                        AnimatorCondition condition{String(co, "param"), AnimatorCondition::Mode::Trigger,
                                                    Float(co, "value", 0)};
                        if (mode == "If")
                            condition.mode = AnimatorCondition::Mode::If;
                        else if (mode == "IfNot")
                            condition.mode = AnimatorCondition::Mode::IfNot;
                        else if (mode == "Greater")
                            condition.mode = AnimatorCondition::Mode::Greater;
                        else if (mode == "Less")
                            condition.mode = AnimatorCondition::Mode::Less;
                        else if (mode == "Equals")
                            condition.mode = AnimatorCondition::Mode::Equals;
                        else if (mode == "NotEqual")
                            condition.mode = AnimatorCondition::Mode::NotEqual;
                        transition.conditions.push_back(condition);
                    }
                transitions.push_back(std::move(transition));
            }
        const auto start = String(*a, "default");
        node.build.push_back([=](SceneObject& obj) {
            auto animator = Ensure<Animator>(obj);
            // States go in before the transitions that name them and before the default state is
            // played.
            for (const auto& s : states) animator->AddState(s);
            for (const auto& t : transitions) animator->AddTransition(t);
            if (!start.empty()) (void)animator->Play(start);
        });
    }
    if (const auto* c = Obj(o, "curves")) {
        std::map<std::string, Scene::AnimationCurve, std::less<>> curves;
        for (const auto& [name, value] : *c) curves.emplace(std::string(name), CurveOf(value));
        node.build.push_back([curves](SceneObject& obj) { Ensure<Curves>(obj)->Named = curves; });
    }
    if (const auto* s = Obj(o, "spriteLists")) {
        std::map<std::string, std::vector<std::string>, std::less<>> lists;
        for (const auto& [name, value] : *s) {
            // Creates the entry even when the value is no array, so the name then exists with an
            // empty list. Items that are not strings are skipped.
            auto& list = lists[std::string(name)];
            if (value.is_array())
                for (const auto& item : value.as_array())
                    if (item.is_string()) list.emplace_back(item.as_string());
        }
        node.build.push_back([lists](SceneObject& obj) { Ensure<SpriteLists>(obj)->Lists = lists; });
    }
}

// Reads a node and then its children, depth first. A malformed node returns null with the error
// filled in and ends the whole parse, so no partial tree is returned; an unknown or unreadable
// part only warns or takes its fallback.
std::shared_ptr<TemplateNode> ParseNode(const json::value& value, const std::string& parentWhere,
                                        std::string& error, int depth) {
    // Bounds the recursion. The root has depth 0, so a node at depth 64 still passes and one at 65
    // fails the template.
    if (depth > 64) {
        error = "the tree is nested deeper than 64 levels";
        return nullptr;
    }
    if (!value.is_object()) {
        error = "a node at " + parentWhere + " is no object";
        return nullptr;
    }
    const auto& o = value.as_object();
    auto node = std::make_shared<TemplateNode>();
    node->name = String(o, "name");
    if (node->name.empty()) {
        error = "a node under " + parentWhere + " has no name";
        return nullptr;
    }
    // The path from the root, such as "Popup/Panel/Title", used to say in messages where a problem
    // lies.
    const std::string where = parentWhere.empty() ? node->name : parentWhere + "/" + node->name;
    node->active = Bool(o, "active", true);
    node->layer = String(o, "layer", std::string(kUILayer));
    if (const auto* r = Obj(o, "rect")) {
        node->anchorMin = Vec2(*r, "anchorMin", node->anchorMin);
        node->anchorMax = Vec2(*r, "anchorMax", node->anchorMax);
        // One "anchor" sets both corners to the same point and takes precedence over "anchorMin"
        // and "anchorMax": [0.5, 0.5] pins the node to its parent's centre.
        if (const auto* a = r->if_contains("anchor"); a)
            node->anchorMin = node->anchorMax = Vec2(*r, "anchor", node->anchorMin);
        node->pivot = Vec2(*r, "pivot", node->pivot);
        node->position = Vec2(*r, "position", {});
        node->size = Vec2(*r, "size", {});
        node->scale = Vec3(*r, "scale", {1, 1, 1});
        node->rotation = Float(*r, "rotation", 0);
    } else if (o.if_contains("rect") && o.at("rect").is_bool()) {
        // A plain false builds the object without a RectTransform, so none of the node's geometry
        // is applied.
        node->rect = o.at("rect").as_bool();
    }
    ParseComponents(o, *node, where);
    if (const auto* v = Obj(o, "variants")) {
        // The node's own placement is the base of each variant, which states only what differs.
        // With an own position of (0, 10), a variant that gives just a size of [100, 50] keeps (0,
        // 10).
        LayoutVariants::Placement own{node->anchorMin, node->anchorMax, node->pivot, node->position,
                                      node->size, node->scale, node->active};
        std::vector<std::pair<ScreenClass, LayoutVariants::Placement>> variants;
        for (const auto& [className, variant] : *v) {
            const auto screenClass = ScreenClassFromName(className);
            if (!screenClass || !variant.is_object()) {
                Console::Warning("UI template " + where + ": unknown screen class \"" + std::string(className) +
                                 "\" skipped");
                continue;
            }
            LayoutVariants::Placement placement = own;
            // Not inherited from the base, so a variant that says nothing about "active" can be
            // told from one that says true or false.
            placement.active.reset();
            const auto& so = variant.as_object();
            if (const auto* r = Obj(so, "rect")) {
                placement.anchorMin = Vec2(*r, "anchorMin", placement.anchorMin);
                placement.anchorMax = Vec2(*r, "anchorMax", placement.anchorMax);
                if (r->if_contains("anchor"))
                    placement.anchorMin = placement.anchorMax = Vec2(*r, "anchor", placement.anchorMin);
                placement.pivot = Vec2(*r, "pivot", placement.pivot);
                placement.position = Vec2(*r, "position", placement.position);
                placement.size = Vec2(*r, "size", placement.size);
                placement.scale = Vec3(*r, "scale", placement.scale);
            }
            if (so.if_contains("active")) placement.active = Bool(so, "active", true);
            variants.emplace_back(*screenClass, placement);
        }
        // The last build step: BuildTree applies the placement once every step has run.
        if (!variants.empty())
            node->build.push_back([own, variants](SceneObject& obj) {
                auto component = Ensure<LayoutVariants>(obj);
                component->Own = own;
                component->Variants = variants;
            });
    }
    // Stores only the class name and the part paths. The class is looked up at build time, so it
    // may be registered after the template was parsed.
    if (const auto* b = o.if_contains("behaviours"); b && b->is_array())
        for (const auto& item : b->as_array()) {
            if (!item.is_object()) continue;
            TemplateNode::Behaviour behaviour{String(item.as_object(), "class"), {}};
            if (const auto* parts = Obj(item.as_object(), "parts"))
                for (const auto& [name, path] : *parts)
                    if (path.is_string())
                        behaviour.parts.emplace(std::string(name), std::string(path.as_string()));
            if (!behaviour.className.empty()) node->behaviours.push_back(std::move(behaviour));
        }
    if (const auto* c = o.if_contains("children"); c && c->is_array())
        for (const auto& child : c->as_array()) {
            auto built = ParseNode(child, where, error, depth + 1);
            // The child has already filled in the error, so null is simply passed up.
            if (!built) return nullptr;
            node->children.push_back(std::move(built));
        }
    return node;
}

// An object and the node it came from, noted while the tree is made and used by the wire and
// behaviour passes. The raw pointers are meant for a single Build call, during which the root and
// the node tree own what they point to.
struct Pending {
    SceneObject* object;
    const TemplateNode* node;
};

// Creates one object with its parts and then its children. Wiring is left to Build, since paths
// can be resolved only once the descendants exist.
std::shared_ptr<SceneObject> BuildTree(GameEngine& engine, const TemplatePtr& node, SceneObject* parent,
                                       std::vector<Pending>& pending, bool first) {
    std::shared_ptr<SceneObject> object =
        parent ? parent->CreateChild(node->name) : engine.CreateObject(node->name);
    // The copy's root stays inactive until it is complete, so nothing wakes half-built.
    if (first || !node->active) object->SetActive(false);
    object->SetLayer(node->layer);
    if (node->rect) {
        auto rect = object->AddComponent<RectTransform>();
        rect->AnchorMin = node->anchorMin, rect->AnchorMax = node->anchorMax, rect->Pivot = node->pivot;
        rect->SizeDelta = node->size;
        rect->LocalPosition = {node->position.x, node->position.y, 0};
        rect->LocalScale = node->scale;
        if (node->rotation != 0) rect->SetLocalEulerZ(node->rotation);
    }
    // Remembers the node, through which a live object can later be copied and its children matched
    // with those of the copy.
    object->AddComponent<TemplateSource>()->Node = node;
    // Each step has its own trap, so an error in one part is kept apart from the object's other
    // parts.
    for (const auto& step : node->build) TrapErrors("UI template build", [&] { step(*object); });
    // The copy's root takes its variant's placement only: it stays inactive until complete.
    if (auto variants = object->GetComponent<LayoutVariants>())
        variants->Apply(CanvasScale::Of(engine).Class(), !first);
    // Added before the children are visited, so parents precede their children in both later
    // passes.
    pending.push_back({object.get(), node.get()});
    for (const auto& child : node->children) BuildTree(engine, child, object.get(), pending, false);
    return object;
}

}  // namespace

// Counts the node itself, so a leaf gives 1 and a node with two leaves gives 3.
std::size_t TemplateNode::Count() const {
    std::size_t n = 1;
    for (const auto& c : children) n += c->Count();
    return n;
}

// Accepts three, six or eight hex digits after "#", with alpha 1 unless eight are given. "#FF8000"
// gives red 1, green 128 / 255, about 0.502, and blue 0. Another length or a character that is no
// hex digit gives an empty result.
std::optional<Color> ParseColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    // Checks every character first, so the conversions below never calculate with -1.
    for (char c : text)
        if (hex(c) < 0) return std::nullopt;
    // Reads two digits from i, so the caller must have checked the length. For "80" this is 8 * 16
    // + 0 = 128.
    const auto byte = [&](std::size_t i) {
        return static_cast<float>(hex(text[i]) * 16 + hex(text[i + 1])) / 255.0f;
    };
    // Dividing one digit by 15 equals doubling it: 8 / 15 is the same as 136 / 255, the value of
    // "88".
    if (text.size() == 3)
        return Color{static_cast<float>(hex(text[0])) / 15.0f, static_cast<float>(hex(text[1])) / 15.0f,
                     static_cast<float>(hex(text[2])) / 15.0f, 1};
    if (text.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
    if (text.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
    return std::nullopt;
}

// --- parts ---

std::shared_ptr<SceneObject> PartBinder::Object(std::string_view part) const {
    std::string_view path = part;
    // A part without an entry is itself taken as a path, so a behaviour can ask for "Panel/Title"
    // directly. An empty path or "." means the behaviour's own object.
    if (const auto it = _paths->find(part); it != _paths->end()) path = it->second;
    if (path.empty() || path == ".") return _object->shared_from_this();
    return _object->Find(path);
}

std::optional<Scene::AnimationCurve> PartBinder::Curve(std::string_view name, std::string_view part) const {
    // A missing component and an unknown curve name both give an empty result. The curve is
    // returned as a copy, so changing it does not touch the component.
    auto curves = Get<Curves>(part);
    if (!curves) return std::nullopt;
    const auto it = curves->Named.find(name);
    if (it == curves->Named.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> PartBinder::SpriteList(std::string_view name, std::string_view part) const {
    auto lists = Get<SpriteLists>(part);
    return lists ? lists->Get(name) : std::vector<std::string>{};
}

// --- behaviours ---

BehaviourRegistry& BehaviourRegistry::Shared() {
    // Created on first use, so static initialisers in other source files can register classes
    // whatever order they run in.
    static BehaviourRegistry registry;
    return registry;
}

void BehaviourRegistry::Register(std::string className, Factory factory) {
    std::lock_guard lock(_mutex);
    // A second registration of the same name replaces the first for behaviours made from then on.
    _factories.insert_or_assign(std::move(className), std::move(factory));
}

bool BehaviourRegistry::Has(std::string_view className) const {
    std::lock_guard lock(_mutex);
    return _factories.find(className) != _factories.end();
}

std::shared_ptr<ViewBehaviour> BehaviourRegistry::Make(std::string_view className) const {
    // The factory is copied out and called after the lock is released, so it may use the registry
    // itself, and a slow one does not hold up other threads.
    Factory factory;
    {
        std::lock_guard lock(_mutex);
        const auto it = _factories.find(className);
        if (it == _factories.end()) return nullptr;
        factory = it->second;
    }
    return factory();
}

// --- building ---

std::shared_ptr<TemplateNode> ParseTemplate(std::string_view text, std::string& error) {
    // With an error code, parse reports malformed text here instead of throwing.
    boost::system::error_code ec;
    const auto value = json::parse(text, ec);
    if (ec) {
        error = "not JSON: " + ec.message();
        return nullptr;
    }
    // The empty parent path marks the root, whose name then starts the paths used in messages.
    return ParseNode(value, "", error, 0);
}

namespace {

// Builds a copy of `node`; `beforeWake` sees the complete, still sleeping copy.
std::shared_ptr<SceneObject> Build(GameEngine& engine, const TemplatePtr& node, SceneObject* parent,
                                   const std::function<void(SceneObject&)>& beforeWake, bool wake) {
    if (!node) return nullptr;
    std::vector<Pending> pending;
    auto root = BuildTree(engine, node, parent, pending, true);
    // The whole tree exists by now, so wire steps can find descendants by path.
    for (const auto& p : pending)
        for (const auto& step : p.node->wire) TrapErrors("UI template wiring", [&] { step(*p.object); });
    // A pass of its own after the wiring, so a behaviour finds widgets that are already linked,
    // such as a toggle with its checkmark.
    for (const auto& p : pending)
        for (const auto& b : p.node->behaviours) {
            auto behaviour = BehaviourRegistry::Shared().Make(b.className);
            if (!behaviour) {
                Console::Warning("UI template: no behaviour class \"" + b.className + "\" for " +
                                 p.object->Path());
                // A missing class costs only this behaviour; the object and the rest of the copy
                // are still built.
                continue;
            }
            PartBinder binder(*p.object, b.parts);
            // Parts are handed over before the behaviour joins its object, so it has them by the
            // time it wakes.
            TrapErrors("WireParts", [&] { behaviour->WireParts(binder); });
            p.object->AddComponent(std::static_pointer_cast<Component>(behaviour));
        }
    // Runs before waking so that Awake sees the final state: an AnimatedElement, for one, reads
    // its resting pose from the geometry copied here.
    if (beforeWake) beforeWake(*root);
    if (wake) root->SetActive(true);  // everything wakes now, parents first
    return root;
}

// Null for objects that no template built. The address of the node serves as its identity, so
// objects match only if they come from the same parsed tree; parsing equal text twice gives
// different nodes.
const TemplateNode* NodeOf(const SceneObject& object) {
    const auto source = object.GetComponent<TemplateSource>();
    return source ? source->Node.get() : nullptr;
}

// The state a built object may have gained since it was built, onto its copy: geometry, the
// active flag, and what the widgets show and hold. A behaviour's own fields are its business.
void CopyState(const SceneObject& from, SceneObject& to) {
    to.SetLayer(from.Layer());
    // Here and in the blocks below, state is copied only where both objects have the component, so
    // none is added to or removed from the copy.
    if (const auto a = from.GetComponent<RectTransform>(), b = to.GetComponent<RectTransform>(); a && b) {
        b->SetAnchors(a->AnchorMin, a->AnchorMax);
        b->SetPivot(a->Pivot);
        b->SetSizeDelta(a->SizeDelta);
        b->SetLocalPosition(a->LocalPosition);
        b->SetLocalScale(a->LocalScale);
        b->SetLocalRotation(a->LocalRotation);
    }
    // Colour and raycast flag go through the common Graphic type and so are not repeated in the
    // Text, Image and RawImage blocks.
    if (const auto a = from.GetComponent<Graphic>(), b = to.GetComponent<Graphic>(); a && b) {
        b->SetColor(a->GetColor());
        b->SetRaycastTarget(a->RaycastTarget());
    }
    if (const auto a = from.GetComponent<Text>(), b = to.GetComponent<Text>(); a && b) {
        b->SetFontSize(a->FontSize());
        b->SetBold(a->Bold());
        b->SetRichText(a->RichText());
        b->SetAlignment(a->Alignment());
        b->SpriteSet = a->SpriteSet;
        b->SetText(a->Content());
    }
    if (const auto a = from.GetComponent<Image>(), b = to.GetComponent<Image>(); a && b) {
        b->SetSprite(a->Sprite());
        b->SetFillAmount(a->FillAmount());
    }
    if (const auto a = from.GetComponent<RawImage>(), b = to.GetComponent<RawImage>(); a && b) {
        b->SetTexture(a->Texture());
        b->SetUvRect(a->UvRect());
    }
    if (const auto a = from.GetComponent<CanvasGroup>(), b = to.GetComponent<CanvasGroup>(); a && b) {
        b->SetAlpha(a->Alpha());
        b->SetInteractable(a->Interactable());
        b->SetBlocksRaycasts(a->BlocksRaycasts());
    }
    if (const auto a = from.GetComponent<Selectable>(), b = to.GetComponent<Selectable>(); a && b)
        b->SetInteractable(a->Interactable());
    // Without notification, so copying a state does not reach listeners as if the user had changed
    // it.
    if (const auto a = from.GetComponent<Toggle>(), b = to.GetComponent<Toggle>(); a && b)
        b->SetIsOnWithoutNotify(a->IsOn());
    if (const auto a = from.GetComponent<InputField>(), b = to.GetComponent<InputField>(); a && b)
        b->SetTextWithoutNotify(a->Text());
    if (const auto a = from.GetComponent<Mask>(), b = to.GetComponent<Mask>(); a && b) {
        b->Texture = a->Texture;
        b->Sprite = a->Sprite;
        b->ShowMaskGraphic = a->ShowMaskGraphic;
    }
}

// Matches the original's children with the copy's by template node, in order: state is copied
// onto a match, a copy child whose original was destroyed goes, and a child the original gained
// from another template is copied whole. Children made in code without a template are not.
void CopyTree(const SceneObject& from, SceneObject& to) {
    CopyState(from, to);
    // A working list of its own: an entry is set to null once matched, so siblings from one node
    // pair off in order, and what remains at the end has no original.
    std::vector<std::shared_ptr<SceneObject>> unmatched = to.Children();
    for (const auto& child : from.Children()) {
        // A destroyed child is passed over, which leaves its counterpart unmatched and so removed
        // below.
        if (!child->IsAlive()) continue;
        const TemplateNode* node = NodeOf(*child);
        if (!node) continue;
        const auto match = std::find_if(unmatched.begin(), unmatched.end(), [&](const auto& candidate) {
            return candidate && NodeOf(*candidate) == node;
        });
        if (match != unmatched.end()) {
            // The child's active flag is set after this call and not within CopyTree, because the
            // root of a copy has to stay asleep until Build wakes it.
            CopyTree(*child, **match);
            (*match)->SetActive(child->IsActiveSelf());
            *match = nullptr;
        } else if (const auto source = child->GetComponent<TemplateSource>()) {
            // Not a node of this tree: a copy of its own template, with its state, where it stands.
            if (auto copy = Build(
                    to.GetEngine(), source->Node, &to, [&](SceneObject& made) { CopyTree(*child, made); },
                    child->IsActiveSelf()))
                copy->SetSiblingIndex(child->SiblingIndex());
        }
    }
    // Destroyed at once, before the copy wakes, so these objects never wake with it. The loop runs
    // over the separate list, so the parent's own list of children may change meanwhile.
    for (const auto& gone : unmatched)
        if (gone) gone->DestroyImmediate();
}

}  // namespace

std::shared_ptr<SceneObject> Instantiate(GameEngine& engine, const TemplatePtr& node, SceneObject* parent) {
    // The template's own active flag decides whether the copy wakes. The null test is needed here
    // because this argument is evaluated before Build makes its own check.
    return Build(engine, node, parent, nullptr, node && node->active);
}

std::shared_ptr<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent) {
    auto source = original.GetComponent<TemplateSource>();
    // An object that did not come from a template cannot be copied this way and gives null.
    if (!source || !source->Node) return nullptr;
    // The lambda may hold the original by reference, since Build calls it before returning. The
    // copy wakes only if the original's own active flag is set.
    return Build(
        original.GetEngine(), source->Node, parent, [&](SceneObject& copy) { CopyTree(original, copy); },
        original.IsActiveSelf());
}

TemplateRegistry& TemplateRegistry::Shared() {
    static TemplateRegistry registry;
    return registry;
}

void TemplateRegistry::Register(std::string name, TemplatePtr tree) {
    std::lock_guard lock(_mutex);
    // Replaces an earlier tree of this name. Objects already built keep their old nodes alive
    // through their TemplateSource.
    _trees.insert_or_assign(std::move(name), std::move(tree));
}

bool TemplateRegistry::RegisterJson(std::string name, std::string_view text) {
    std::string error;
    // Parsed without holding the lock. On failure nothing is registered, so an earlier template of
    // the same name stays in use.
    auto tree = ParseTemplate(text, error);
    if (!tree) {
        Console::Warning("UI template \"" + name + "\" cannot be read: " + error);
        return false;
    }
    Register(std::move(name), std::move(tree));
    return true;
}

void TemplateRegistry::Unregister(std::string_view name) {
    std::lock_guard lock(_mutex);
    // The next Find for this name tries the resources again.
    if (const auto it = _trees.find(name); it != _trees.end()) _trees.erase(it);
}

// Looks among the registered trees first, then loads a resource of the same name and registers it,
// so a good template is parsed once. Failures are not remembered, and each later call tries to
// load again.
TemplatePtr TemplateRegistry::Find(std::string_view name) {
    {
        // The lock ends with this block, because RegisterJson below takes the same mutex through
        // Register.
        std::lock_guard lock(_mutex);
        if (const auto it = _trees.find(name); it != _trees.end()) return it->second;
    }
    const auto text = Storage::ResourceLoader().LoadText(name);
    if (!text) return nullptr;
    if (!RegisterJson(std::string(name), *text)) return nullptr;
    // Looks the name up again under the lock, as another thread may have replaced or removed the
    // entry since it was registered.
    std::lock_guard lock(_mutex);
    const auto it = _trees.find(name);
    return it == _trees.end() ? nullptr : it->second;
}

std::shared_ptr<SceneObject> TemplateRegistry::Instantiate(GameEngine& engine, std::string_view name,
                                                           SceneObject* parent) {
    auto tree = Find(name);
    if (!tree) {
        // For a resource that exists but cannot be parsed, this follows the warning that already
        // gave the reason.
        Console::Warning("No UI template \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Qualified because the plain name would find this class's own member function first.
    return UI::Instantiate(engine, tree, parent);
}

std::vector<std::shared_ptr<SceneObject>> TemplateRegistry::InstantiateScene(GameEngine& engine,
                                                                             std::string_view name) {
    // The template's root only groups the scene: its children become top-level objects, and its
    // own parts are not built. An unknown name gives an empty list.
    std::vector<std::shared_ptr<SceneObject>> roots;
    auto tree = Find(name);
    if (!tree) {
        Console::Warning("No UI template \"" + std::string(name) + "\"");
        return roots;
    }
    // Each root is built and woken before the next one is created, so code that runs while one
    // wakes cannot find the roots that follow it.
    for (const auto& child : tree->children) roots.push_back(UI::Instantiate(engine, child, nullptr));
    return roots;
}

}  // namespace Platform::UI
