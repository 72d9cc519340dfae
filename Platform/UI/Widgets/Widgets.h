#pragma once
// The widgets: components on UI elements. Graphics (text, image, raw image, the invisible hit
// area) draw and take hits; selectables (button, toggle, text input) react to the pointer;
// scroll view, layout groups, canvas group, mask, outline and sprite lists complete the set.
// Every setter that changes what is drawn raises the engine's change counter.
//
//     auto ok = Platform::UI::CreateElement(*panel, "Ok");
//     ok->AddComponent<Platform::UI::Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});
//     auto button = ok->AddComponent<Platform::UI::Button>();
//     auto id = button->AddClickListener([] { ... });     // RemoveClickListener(id)
#include "Platform/Engine/Color.h"
#include "Platform/Scene/AlphaGroup.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/Core/Event.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Text/TextLayout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform::UI {

// --- graphics ---

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha);
    // Whether the hit test sees it.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    // Its alpha times every alpha group (canvas group) above it.
    float EffectiveAlpha() const;
    std::shared_ptr<RectTransform> Rect() const;

private:
    Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
};

// An invisible graphic that only takes hits (a hit-test area).
class HitArea : public Graphic {};

class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }
    const std::string& Content() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _style.fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return _style.bold; }
    void SetBold(bool bold);
    bool RichText() const { return _style.richText; }
    void SetRichText(bool rich);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    const TextStyle& Style() const { return _style; }
    // The sprite set its <sprite> tags name sprites of.
    std::string SpriteSet;

    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    float PreferredHeight() const;  // for its own rect's width

    // No text is drawn under kMinTextPixels screen pixels: a smaller size grows to it. Best fit
    // (on by default): a text that would break inside a word in its rect, or run past the rect's
    // height on more than one line, is drawn smaller until it fits, down to its minimum size (0:
    // half its size) and that floor. Layout (preferred sizes, links) keeps measuring at the font
    // size.
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool on);
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float size);
    // The size it is drawn at, in its own layout units, and that size in screen pixels.
    float FittedFontSize() const;
    float DrawnPixelSize() const;
    // Whether it fits its rect at the fitted size (no word broken, its lines within the height).
    bool FitsRect() const;
    std::string VisibleText() const { return UI::VisibleText(_text, _style.richText); }
    // The link id under a screen point, or none.
    std::optional<std::string> LinkAtScreenPoint(Vector2 screen, const Camera* camera) const;

    // Runs after every SetText (the localization component hooks in here).
    Event<const std::string&> TextChanged;

private:
    struct Fit {
        std::uint64_t version = 0;
        float width = -1, height = -1, scale = 0, fontSize = -1, minSize = -1;
        bool bold = false, on = false;
        float size = 0;
        bool fits = true;
    };
    const Fit& Fitted() const;
    float WorldScale() const;
    std::string _text;
    TextStyle _style;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _bestFit = true;
    float _minFontSize = 0;
    std::uint64_t _version = 1;
    mutable Fit _fit;
};

class Image : public Graphic {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name);
    float FillAmount() const { return _fill; }
    void SetFillAmount(float amount);

private:
    std::string _sprite;
    float _fill = 1;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Scene::Texture2D> Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Scene::Texture2D> texture);
    Scene::Rect UvRect() const { return _uv; }
    void SetUvRect(Scene::Rect uv);

private:
    std::shared_ptr<Scene::Texture2D> _texture;
    Scene::Rect _uv{0, 0, 1, 1};
};

// Named lists of sprite names held by a template (icons by state, frames of a sprite set).
class SpriteLists : public Component {
public:
    std::map<std::string, std::vector<std::string>, std::less<>> Lists;
    // Empty when missing.
    const std::vector<std::string>& Get(std::string_view name) const;
};

// --- groups and effects ---

// Alpha over a subtree, interactable and hit blocking.
class CanvasGroup : public Scene::AlphaGroup {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocks; }
    void SetBlocksRaycasts(bool on) { _blocks = on; }

private:
    bool _interactable = true;
    bool _blocks = true;
};
// Whether canvas groups above let the object's widgets react.
bool IsGroupInteractable(const SceneObject& object);

// Clips drawing and hits of its subtree to its rect; the texture (or sprite) shapes the drawing.
class Mask : public Component {
public:
    std::shared_ptr<Scene::Texture2D> Texture;
    std::string Sprite;
    bool ShowMaskGraphic = true;
};

class Outline : public Component {
public:
    Color EffectColor{0, 0, 0, 0.5f};
    Vector2 EffectDistance{1, -1};
};

// --- selectables ---

class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Interactable, active and enabled, and under interactable canvas groups.
    bool IsInteractableNow() const;

private:
    bool _interactable = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    std::uint64_t AddClickListener(std::function<void()> listener) {
        return OnClick.Add(std::move(listener));
    }
    void RemoveClickListener(std::uint64_t id) { OnClick.Remove(id); }
    void RemoveAllClickListeners() { OnClick.RemoveAll(); }
    // A click as the pointer gives it: reported to the input system's observer with the button's
    // name, then to the listeners. Ignored when not interactable.
    void OnPointerClick(const PointerEventData& data) override;
    void Click();
    Event<> OnClick;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _on; }
    // Listeners run when the state changes and read the new state.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData& data) override;
    // An optional graphic shown while on.
    std::weak_ptr<SceneObject> Checkmark;
    Event<bool> ValueChanged;

private:
    void Apply(bool on, bool notify);
    bool _on = false;
};

// Text input: pressing it gives it the focus; typing sets its text; Return or losing the focus
// ends the editing (EndEdit with whether Return was held).
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);  // raises ValueChanged when it differs
    void SetTextWithoutNotify(std::string text);
    void Clear() { SetText(""); }
    bool IsFocused() const;
    void Focus();
    // Ends the editing: drops the focus, raises EndEdit(text, returnHeld).
    void EndEditing(bool returnHeld);
    int CharacterLimit = 0;  // 0: none (counted in code points)
    // The text graphic that shows the content (optional).
    std::weak_ptr<UI::Text> TextComponent;

    Event<const std::string&> ValueChanged;
    Event<const std::string&, bool> EndEdit;

    void OnPointerClick(const PointerEventData& data) override;
    void OnDeselect() override;

protected:
    void Update() override;

private:
    void Show();
    std::string _text;
    bool _editing = false;
};

// A scroll view: the content moves inside the viewport by drag or by code; ValueChanged comes
// at most once a frame (after the updates) when the content's anchored position moved.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::weak_ptr<RectTransform> Content;
    std::weak_ptr<RectTransform> Viewport;  // its own rect when unset
    bool Horizontal = true;
    bool Vertical = true;
    // Keeps the content inside the viewport's bounds on drag.
    bool Clamped = false;

    // 0..1 on each axis (0: left / bottom); 0 when the content fits.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    bool IsDragging() const { return _dragging; }
    Event<Vector2> ValueChanged;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CheckMoved();
    std::shared_ptr<RectTransform> ViewportRect() const;
    bool _dragging = false;
    Vector2 _last;
    bool _haveLast = false;
    std::uint64_t _hook = 0;
};

// Lays out its active children in order: a row, a column, or a grid with a fixed column count.
// Runs after the updates, in the frames its children, their transforms, its own size or its
// settings changed; a frame that moved none of them costs a comparison per child.
class LayoutGroup : public Component {
public:
    enum class Kind { Horizontal, Vertical, Grid };
    Kind Layout = Kind::Vertical;
    float Spacing = 0;
    Vector2 GridSpacing;
    float PaddingLeft = 0, PaddingRight = 0, PaddingTop = 0, PaddingBottom = 0;
    bool ControlChildWidth = false;  // rows and columns: children get the group's inner width/height
    bool ControlChildHeight = false;
    Vector2 CellSize{100, 100};  // grid
    int ColumnCount = 1;         // grid, at least 1
    // Lays out now, changed or not.
    void Arrange();

protected:
    void LateUpdate() override {
        if (NeedsArranging()) Arrange();
    }

private:
    struct Arranged {
        const Scene::Transform* transform;
        std::uint64_t revision;
    };
    using SettingsTuple = std::tuple<Kind, float, Vector2, float, float, float, float, bool, bool, Vector2, int>;
    bool NeedsArranging() const;
    SettingsTuple Settings() const {
        return {Layout, Spacing, GridSpacing, PaddingLeft, PaddingRight, PaddingTop, PaddingBottom,
                ControlChildWidth, ControlChildHeight, CellSize, ColumnCount};
    }
    // What the last layout saw: the tree's structure, its own rect and settings, and the revision
    // each laid-out child had after it was placed.
    std::uint64_t _structureAt = ~0ull;
    Scene::Rect _rectAt;
    SettingsTuple _settingsAt{};
    std::vector<Arranged> _arranged;
};

}  // namespace Platform::UI
