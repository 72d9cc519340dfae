/*
 * Holds the behaviour behind the widgets: setters that store state and raise a change,
 * measurements worked out on request, and pointer handlers that end in the same methods code can
 * call. Most setters compare first, so repeating a value costs no redraw. Alpha, interactability
 * and text scale are read from the object tree at the time of asking, so a change higher up needs
 * no message to the widgets below. Scroll views and layout groups work by comparison instead: each
 * remembers what it last saw and acts after the updates when that differs.
 */
#include "Platform/UI/Widgets/Widgets.h"

#include "Platform/Engine/ErrorTrap.h"
#include "Platform/UI/Core/CanvasScale.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

// --- graphics ---

void Graphic::SetColor(Color color) {
    // Clamped before the comparison, so asking an opaque graphic for alpha 1.5 is no change. Red,
    // green and blue are stored as given.
    color.a = std::clamp(color.a, 0.0f, 1.0f);
    if (color.r == _color.r && color.g == _color.g && color.b == _color.b && color.a == _color.a) return;
    _color = color;
    MarkChanged();
}

// Goes through SetColor to get its clamping and its test for a real change.
void Graphic::SetAlpha(float alpha) {
    Color c = _color;
    c.a = alpha;
    SetColor(c);
}

// The walk starts at the graphic's own object, so a group beside it counts too. A colour alpha of
// 0.5 under groups of 0.5 and 0.8 gives 0.2.
float Graphic::EffectiveAlpha() const {
    float alpha = _color.a;
    for (const SceneObject* o = Object(); o; o = o->Parent())
        if (auto group = o->GetComponent<Scene::AlphaGroup>()) alpha *= group->Alpha();
    return alpha;
}

std::shared_ptr<RectTransform> Graphic::Rect() const {
    return Object() ? RectOf(*Object()) : nullptr;
}

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        // Fitted compares this number instead of the whole string, so it has to move with every
        // change of _text.
        ++_version;
        MarkChanged();
    }
    // Raised even when the text is the same, outside the test above.
    TextChanged.Invoke(_text);
}

void Text::SetFontSize(float size) {
    size = std::max(0.0f, size);
    if (size == _style.fontSize) return;
    _style.fontSize = size;
    MarkChanged();
}

void Text::SetBold(bool bold) {
    if (bold == _style.bold) return;
    _style.bold = bold;
    MarkChanged();
}

void Text::SetRichText(bool rich) {
    if (rich == _style.richText) return;
    _style.richText = rich;
    MarkChanged();
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    MarkChanged();
}

float Text::PreferredWidth() const {
    return UI::PreferredWidth(_text, _style);
}
float Text::PreferredHeight(float width) const {
    return UI::PreferredHeight(_text, _style, width);
}
// Without a rect the text is measured for a width of 0.
float Text::PreferredHeight() const {
    const auto rect = Rect();
    return PreferredHeight(rect ? rect->Size().x : 0);
}

void Text::SetBestFit(bool on) {
    if (on == _bestFit) return;
    _bestFit = on;
    MarkChanged();
}

void Text::SetMinFontSize(float size) {
    size = std::max(0.0f, size);
    if (size == _minFontSize) return;
    _minFontSize = size;
    MarkChanged();
}

// The result is always finite and above 0, because Fitted divides by it. A mirrored element
// (negative y scale) counts by its size, and a missing rect or a collapsed scale gives 1.
float Text::WorldScale() const {
    const auto rect = Rect();
    if (!rect) return 1;
    const float scale = std::abs(rect->LossyScale().y);
    return scale > 0 && std::isfinite(scale) ? scale : 1;
}

namespace {

// The widest run of characters without a space (a word) at a font size of 1, and the rule's
// line count for a width.
float WidestWordEm(std::string_view text, const TextStyle& style) {
    // Measured once at size 1 without wrapping, so callers can multiply by any font size: a widest
    // word of 6 comes to 120 units at size 20.
    TextStyle unit = style;
    unit.fontSize = 1;
    const auto layout = LayOutText(text, unit, kNoWrap);
    float widest = 0, start = 0, end = 0;
    int line = -1;
    bool inWord = false;
    for (const auto& g : layout.glyphs) {
        // A sprite glyph is part of a word whatever its text is.
        const bool space = !g.sprite && (g.text == " " || g.text == "\t");
        // A word ends at a blank or at a line change. The line starts at -1, so the first glyph
        // also comes through here, with no word open yet.
        if (space || g.line != line) {
            if (inWord) widest = std::max(widest, end - start);
            inWord = false;
            line = g.line;
        }
        if (space) continue;
        if (!inWord) start = g.x, inWord = true;
        end = g.x + g.width;
    }
    // The last word has no blank after it to close it.
    if (inWord) widest = std::max(widest, end - start);
    return widest;
}

}  // namespace

// Works out the drawn size and whether it fits, and keeps both in _fit. The stored version starts
// at 0 and the text's at 1, so the first call always computes. Width is judged by the widest word
// and height by a full layout, since wrapping handles everything wider than a word.
const Text::Fit& Text::Fitted() const {
    const auto rect = Rect();
    const Vector2 box = rect ? rect->Size() : Vector2{};
    const float scale = WorldScale();
    if (_fit.version == _version && _fit.width == box.x && _fit.height == box.y && _fit.scale == scale &&
        _fit.fontSize == _style.fontSize && _fit.minSize == _minFontSize && _fit.bold == _style.bold &&
        _fit.on == _bestFit)
        return _fit;
    // Empty text or a font size of 0 keeps these values: the plain font size, counted as fitting.
    Fit fit{_version, box.x, box.y, scale, _style.fontSize, _minFontSize, _style.bold, _bestFit, _style.fontSize,
            true};
    // A single line passes whatever its height, and a box without height sets no limit. The 0.01
    // absorbs rounding in the sums.
    const auto fitsAt = [&](float size) {
        TextStyle style = _style;
        style.fontSize = size;
        const auto layout = LayOutText(_text, style, box.x > 0 ? box.x : kNoWrap);
        return layout.lineWidths.size() <= 1 || box.y <= 0 || layout.height <= box.y + 0.01f;
    };
    const float wordEm = WidestWordEm(_text, _style);
    const auto wordFits = [&](float size) { return box.x <= 0 || wordEm * size <= box.x + 0.01f; };
    if (!_text.empty() && _style.fontSize > 0) {
        // Legible on every screen: a size that would draw under the smallest text grows to it.
        const float size = std::max(_style.fontSize, kMinTextPixels / scale);
        // The pixel minimum is turned into layout units: at a world scale of 0.5 the size must be
        // at least twice kMinTextPixels. This applies with best fit off as well.
        fit.size = size;
        if (_bestFit && !(wordFits(size) && fitsAt(size))) {
            // The lower end of the search: the set minimum, or half the size when none is set, but
            // never under the pixel minimum.
            const float floor =
                std::max(_minFontSize > 0 ? _minFontSize : size / 2, kMinTextPixels / scale);
            float high = size;
            // No size above this can hold the widest word: a box 100 wide and a word of 8 per unit
            // of size give 12.5.
            if (wordEm > 0 && box.x > 0) high = std::min(high, box.x / wordEm);
            // The floor wins over the word limit, so a very long word may still break. The final
            // check then reports that it does not fit.
            high = std::max(high, floor);
            if (fitsAt(high)) {
                fit.size = high;
            } else {
                // The line count only grows as the size grows: halve towards the largest size that fits.
                float low = floor;
                // Even the floor is too tall: draw at the floor and let the text run over.
                if (!fitsAt(low)) {
                    high = low;
                } else {
                    // Throughout, low fits and high does not. Twelve halvings shrink the gap 4096
                    // times, so a range of 20 ends within 0.005. The result is low, the side known
                    // to fit.
                    for (int i = 0; i < 12; ++i) {
                        const float mid = (low + high) / 2;
                        (fitsAt(mid) ? low : high) = mid;
                    }
                    high = low;
                }
                fit.size = high;
            }
        }
        // Tested at the final size, so it also answers for texts that best fit left alone.
        fit.fits = wordFits(fit.size) && fitsAt(fit.size);
    }
    _fit = fit;
    return _fit;
}

float Text::FittedFontSize() const {
    return Fitted().size;
}

float Text::DrawnPixelSize() const {
    return FittedFontSize() * WorldScale();
}

bool Text::FitsRect() const {
    return Fitted().fits;
}

std::optional<std::string> Text::LinkAtScreenPoint(Vector2 screen, const Camera* camera) const {
    const auto rect = Rect();
    Vector2 local;
    if (!rect || !ScreenPointToLocalPointInRectangle(*rect, screen, camera, local)) return std::nullopt;
    return LinkAt(_text, _style, _alignment, rect->GetRect(), local);
}

void Image::SetSprite(std::string name) {
    if (name == _sprite) return;
    _sprite = std::move(name);
    MarkChanged();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fill) return;
    _fill = amount;
    MarkChanged();
}

// There is no equality test here: setting the same texture again still raises a change.
void RawImage::SetTexture(std::shared_ptr<Scene::Texture2D> texture) {
    _texture = std::move(texture);
    MarkChanged();
}

void RawImage::SetUvRect(Scene::Rect uv) {
    if (uv == _uv) return;
    _uv = uv;
    MarkChanged();
}

// A missing name returns a shared empty list, so the reference stays valid in that case too.
const std::vector<std::string>& SpriteLists::Get(std::string_view name) const {
    static const std::vector<std::string> kNone;
    const auto it = Lists.find(name);
    return it == Lists.end() ? kNone : it->second;
}

// Starts at the object itself; one group that is not interactable anywhere up the chain is enough
// to refuse.
bool IsGroupInteractable(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto group = o->GetComponent<CanvasGroup>(); group && !group->Interactable()) return false;
    return true;
}

// --- selectables ---

void Selectable::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    MarkChanged();
}

bool Selectable::IsInteractableNow() const {
    return _interactable && IsActiveAndEnabled() && IsGroupInteractable(*Object());
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!IsInteractableNow()) return;
    const auto keep = shared_from_this();  // a listener may destroy the button
    if (auto* engine = GetEngine()) {
        auto& input = InputSystem::Of(*engine);
        if (input.AnyButtonClicked) {
            // Copied first, so the name outlives an observer that renames or destroys the button.
            const std::string name = Object()->Name();
            TrapErrors("Any button clicked", [&] { input.AnyButtonClicked(name); });
        }
    }
    OnClick.Invoke();
}

// State, checkmark and change mark are all set before the listeners run, so they see the finished
// toggle. Setting the state it already has does nothing, not even to the checkmark.
void Toggle::Apply(bool on, bool notify) {
    if (on == _on) return;
    _on = on;
    if (auto mark = Checkmark.lock()) mark->SetActive(on);
    MarkChanged();
    if (notify) ValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

// The observer hears of the click before the state flips, so it still reads the old state. The
// flip then uses the state as the observer left it.
void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractableNow()) return;
    const auto keep = shared_from_this();
    if (auto* engine = GetEngine(); engine && InputSystem::Of(*engine).AnyButtonClicked) {
        const std::string name = Object()->Name();
        TrapErrors("Any button clicked", [&] { InputSystem::Of(*engine).AnyButtonClicked(name); });
    }
    SetIsOn(!_on);
}

// --- text input ---

namespace {
// Cuts UTF-8 text to a number of code points without splitting one. Bytes of the form 10xxxxxx
// continue a character and are not counted; the cut falls at the first byte of the character past
// the limit. "aéb" with a limit of 2 is cut at byte 3, leaving "aé". A limit of 0 or less means
// none.
std::string LimitCodePoints(std::string text, int limit) {
    if (limit <= 0) return text;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == static_cast<std::size_t>(limit)) {
            text.resize(i);
            break;
        }
    }
    return text;
}
}  // namespace

// Escaped, so tags a user types appear as characters instead of styling the text.
void InputField::Show() {
    if (auto text = TextComponent.lock()) text->SetText(EscapeRichText(_text));
}

// Cut before comparing: with a limit of 3, setting "abcd" over "abc" changes nothing and raises
// nothing.
void InputField::SetText(std::string text) {
    text = LimitCodePoints(std::move(text), CharacterLimit);
    if (text == _text) return;
    _text = std::move(text);
    Show();
    MarkChanged();
    ValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = LimitCodePoints(std::move(text), CharacterLimit);
    Show();
    MarkChanged();
}

bool InputField::IsFocused() const {
    auto* engine = GetEngine();
    return engine && Object() && InputSystem::Of(*engine).Focused().get() == Object();
}

// A field that cannot react now is left as it is: no focus and no editing begun.
void InputField::Focus() {
    if (!IsInteractableNow()) return;
    _editing = true;
    InputSystem::Of(*GetEngine()).SetFocus(Object()->shared_from_this());
}

void InputField::EndEditing(bool returnHeld) {
    if (!_editing) return;
    // Cleared before the focus is dropped: should that call OnDeselect, it finds no editing open,
    // and EndEdit is raised once.
    _editing = false;
    if (auto* engine = GetEngine(); engine && IsFocused()) InputSystem::Of(*engine).SetFocus(nullptr);
    EndEdit.Invoke(_text, returnHeld);
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
}

// The focus has already gone elsewhere, so this ends the editing without touching it. Return is
// read from the keyboard because the loss itself does not tell the cause.
void InputField::OnDeselect() {
    if (!_editing) return;
    auto* engine = GetEngine();
    const bool returnHeld = engine && InputSystem::Of(*engine).GetKey(KeyCode::Return);
    _editing = false;
    EndEdit.Invoke(_text, returnHeld);
}

void InputField::Update() {
    if (!_editing || !IsFocused()) return;
    if (InputSystem::Of(*GetEngine()).GetKeyDown(KeyCode::Return)) EndEditing(true);
}

// --- scroll view ---

std::shared_ptr<RectTransform> ScrollRect::ViewportRect() const {
    if (auto viewport = Viewport.lock()) return viewport;
    return Object() ? RectOf(*Object()) : nullptr;
}

void ScrollRect::Awake() {
    auto* engine = GetEngine();
    // The hook holds a weak pointer, so it does not keep the scroll view alive.
    std::weak_ptr<ScrollRect> self = std::static_pointer_cast<ScrollRect>(shared_from_this());
    _hook = engine->AddFrameHook(GameEngine::HookPhase::AfterUpdate, [self] {
        if (auto s = self.lock(); s && s->IsActiveAndEnabled()) s->CheckMoved();
    });
    // The starting position is the baseline and raises no event. If the content is set later,
    // CheckMoved takes its first sight of it as the baseline.
    if (auto content = Content.lock()) _last = content->AnchoredPosition(), _haveLast = true;
}

void ScrollRect::OnDestroy() {
    if (auto* engine = GetEngine()) engine->RemoveFrameHook(_hook);
}

void ScrollRect::CheckMoved() {
    auto content = Content.lock();
    if (!content) return;
    const Vector2 now = content->AnchoredPosition();
    if (_haveLast && now == _last) return;
    const bool first = !_haveLast;
    // Stored before the event, so a listener that moves the content causes another event in a
    // later check, not a nested one.
    _last = now, _haveLast = true;
    if (!first) ValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    auto content = Content.lock();
    auto viewport = ViewportRect();
    if (!content || !viewport) return {};
    const Vector2 c = content->Size(), v = viewport->Size();
    const Vector2 p = content->AnchoredPosition();
    // Content anchored at the viewport's top-left by convention: x moves left, y moves up.
    const float rx = c.x - v.x, ry = c.y - v.y;
    // With content 300 high in a viewport of 100 there are 200 to scroll: an anchored y of 0 is
    // the top (1), 50 gives 0.75 and 200 the bottom (0).
    return {rx > 0 ? std::clamp(-p.x / rx, 0.0f, 1.0f) : 0,
            ry > 0 ? std::clamp(1 - p.y / ry, 0.0f, 1.0f) : 0};
}

// The inverse of NormalizedPosition: with 200 to scroll, 0.75 puts y at 50. An axis that is
// switched off or whose content fits keeps its place. ValueChanged is left to CheckMoved.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    auto content = Content.lock();
    auto viewport = ViewportRect();
    if (!content || !viewport) return;
    const Vector2 c = content->Size(), v = viewport->Size();
    Vector2 p = content->AnchoredPosition();
    if (Horizontal && c.x > v.x) p.x = -std::clamp(position.x, 0.0f, 1.0f) * (c.x - v.x);
    if (Vertical && c.y > v.y) p.y = (1 - std::clamp(position.y, 0.0f, 1.0f)) * (c.y - v.y);
    content->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    auto content = Content.lock();
    if (!content) return;
    Vector2 p = content->AnchoredPosition();
    if (Horizontal) p.x += data.delta.x;
    if (Vertical) p.y += data.delta.y;
    if (Clamped) {
        if (auto viewport = ViewportRect()) {
            const Vector2 c = content->Size(), v = viewport->Size();
            // Content 500 wide in a viewport of 100 may stand from -400 to 0. Smaller content gets
            // the range 0 to 0, which pins it to the top-left; the inner max also keeps the bounds
            // in the order std::clamp requires.
            p.x = std::clamp(p.x, -std::max(0.0f, c.x - v.x), 0.0f);
            p.y = std::clamp(p.y, 0.0f, std::max(0.0f, c.y - v.y));
        }
    }
    content->SetAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
}

// --- layout ---

bool LayoutGroup::NeedsArranging() const {
    const auto* object = Object();
    const auto* own = object && object->GetTransform() ? object->GetTransform()->AsRect() : nullptr;
    if (!own) return true;
    // Every child made, removed, shown, hidden or reordered moves the structure count, and every
    // setter on a child moves its revision.
    if (_structureAt != object->GetEngine().StructureCount() || own->GetRect() != _rectAt ||
        Settings() != _settingsAt)
        return true;
    // Reached only while the structure count is unchanged, so the raw pointers kept by Arrange
    // still belong to present children. Keep this loop after that test.
    for (const auto& arranged : _arranged)
        if (arranged.transform->Revision() != arranged.revision) return true;
    return false;
}

void LayoutGroup::Arrange() {
    auto* object = Object();
    auto own = object ? RectOf(*object) : nullptr;
    _arranged.clear();
    // Marks the record as stale, so a group without a rect is not taken for arranged.
    _structureAt = ~0ull;
    if (!own) return;
    const auto rect = own->GetRect();
    const float innerWidth = rect.width - PaddingLeft - PaddingRight;
    const float innerHeight = rect.height - PaddingTop - PaddingBottom;
    float x = PaddingLeft, y = PaddingTop;  // from the top-left corner, y downwards
    int index = 0;
    // Keeps the grid's division and remainder below from dividing by 0.
    const int columns = std::max(1, ColumnCount);
    for (const auto& child : object->Children()) {
        // Skipped children leave no gap: neither the running position nor the index moves for
        // them.
        if (!child->IsActiveSelf() || !child->IsAlive()) continue;
        auto r = RectOf(*child);
        if (!r) continue;
        // Children are placed by their top-left corner, anchored at the group's top-left.
        const Vector2 topLeft{0, 1};
        if (r->AnchorMin != topLeft || r->AnchorMax != topLeft) r->SetAnchors(topLeft, topLeft);
        Vector2 size = r->Size();
        Vector2 at;
        if (Layout == Kind::Grid) {
            size = CellSize;
            const int col = index % columns, row = index / columns;
            // With 3 columns the sixth child (index 5) is in column 2, row 1; cells of 100 with
            // spacing 10 and no padding put it at 220, 110.
            at = {PaddingLeft + static_cast<float>(col) * (CellSize.x + GridSpacing.x),
                  PaddingTop + static_cast<float>(row) * (CellSize.y + GridSpacing.y)};
        } else if (Layout == Kind::Vertical) {
            if (ControlChildWidth) size.x = innerWidth;
            at = {PaddingLeft, y};
            y += size.y + Spacing;
        } else {
            if (ControlChildHeight) size.y = innerHeight;
            at = {x, PaddingTop};
            x += size.x + Spacing;
        }
        if (size != r->Size()) r->SetSize(size);
        // Turns a top-left corner with y downwards into a pivot position with y upwards. A 100 by
        // 40 child at 10, 20 with a centred pivot gets 60, -40.
        const Vector2 anchored{at.x + r->Pivot.x * size.x, -at.y - (1 - r->Pivot.y) * size.y};
        if (anchored != r->AnchoredPosition()) r->SetAnchoredPosition(anchored);
        // The revision is read after the setters above, so the group's own placing does not count
        // as a change in the next check.
        _arranged.push_back({r.get(), r->Revision()});
        ++index;
    }
    _structureAt = object->GetEngine().StructureCount();
    _rectAt = rect;
    _settingsAt = Settings();
}

}  // namespace Platform::UI
