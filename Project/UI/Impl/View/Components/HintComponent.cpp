#include "Project/UI/Impl/View/Components/HintComponent.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Invariant.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <algorithm>
#include <any>

namespace Project::UI {

using GameUI::ShowHintNotice;
using Platform::Scene::Vector2;
using Platform::Scene::Vector3;
using Project::UI::ProjectUINoticeKey;

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<HintBehaviour>(HintBehaviour::ClassName);
    return true;
}();

float FloatSetting(const Platform::UI::PartBinder& parts, const char* name) {
    const auto text = parts.Setting(name);
    if (!text) return 0;
    if (const auto value = Platform::Invariant::ParseSingle(*text)) return *value;
    Engine::Utils::Log::Warn("The hint setting {0} is not a number: {1}", name, *text);
    return 0;
}

std::shared_ptr<Platform::UI::RectTransform> RectPart(const Platform::UI::PartBinder& parts,
                                                      const char* name) {
    auto object = parts.Object(name);
    return object ? Platform::UI::RectOf(*object) : nullptr;
}

void AddWidth(Platform::UI::RectTransform& rect, float delta) {
    rect.SetSizeDelta({rect.SizeDelta.x + delta, rect.SizeDelta.y});
}
}  // namespace

// ---- the view ----

void HintBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _transformMessage = RectPart(parts, "transformMessage");
    _transformLeftPart = RectPart(parts, "leftPart");
    _transformRightPart = RectPart(parts, "rightPart");
    _objTailUp = parts.Object("tailUp");
    _objTailDown = parts.Object("tailDown");
    _objTitle = parts.Object("title");
    _txtMessage = parts.Get<Platform::UI::Text>("txtMessage");
    _txtTitle = parts.Get<Platform::UI::Text>("txtTitle");
    _locMessage = parts.Get<Platform::UI::Localize>("txtMessage");
    _locTitle = parts.Get<Platform::UI::Localize>("txtTitle");
    _positionOffset = FloatSetting(parts, "positionOffset");
    _moveDistance = FloatSetting(parts, "moveDistance");
    _adjustmentLimit = FloatSetting(parts, "adjustmentLimit");
    _messageHeightWithTitle = FloatSetting(parts, "messageHeightWithTitle");
    _messageHeightWithoutTitle = FloatSetting(parts, "messageHeightWithoutTitle");
}

void HintBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    // The show animation ends where SetPositionAndSize puts the tooltip, not where the
    // template had it, and starts on the hinted area's side.
    if (UiElement()) UiElement()->UseCustomStartPosition = true;
    _transformTotal = Platform::UI::RectOf(*Object());
}

void HintBehaviour::OnDestroy() {
    _objTailUp = nullptr;
    _objTailDown = nullptr;
    _objTitle = nullptr;
    _transformTotal = nullptr;
    _transformMiddlePart = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

void HintBehaviour::SetMiddleTransform(bool isTailUp) {
    const auto& piece = isTailUp ? _objTailUp : _objTailDown;
    _transformMiddlePart = piece ? Platform::UI::RectOf(*piece) : nullptr;
    if (_objTailUp) _objTailUp->SetActive(isTailUp);
    if (_objTailDown) _objTailDown->SetActive(!isTailUp);
}

float HintBehaviour::GetDistanceToTail() const {
    const float middle = _transformMiddlePart ? _transformMiddlePart->Size().y : 0.0f;
    const float total = _transformTotal ? _transformTotal->Size().y : 0.0f;
    return middle - 0.5f * total;
}

void HintBehaviour::SetPositionAndSize(Vector2 size, Vector3 position, float areaOffset, bool isTop) {
    SetMiddleTransform(isTop);
    if (!_transformTotal) return;
    _transformTotal->SetSize(size);
    _transformTotal->SetPosition(position);

    const float distance = GetDistanceToTail();
    const float side = isTop ? -1.0f : 1.0f;
    Vector2 anchored = _transformTotal->AnchoredPosition();
    anchored.y += side * (_positionOffset + areaOffset + distance);
    _transformTotal->SetAnchoredPosition(anchored);
    Vector2 start{anchored.x, anchored.y - side * _moveDistance};
    Vector2 resting = anchored;

    // The body moves back inside its parent (the screen's layer) from whichever edge it crosses,
    // at most so far that the tail still sits on the body. A tooltip narrower than twice the
    // limit has no room to move its body against its tail, so it is left where it is.
    const float width = _transformTotal->Size().x;
    auto* parentObject = Object()->Parent();
    auto parent = parentObject ? Platform::UI::RectOf(*parentObject) : nullptr;
    const float parentWidth = parent ? parent->Size().x : 0.0f;
    const float upper = width / 2 - _adjustmentLimit;
    float overflow = 0;
    if (parent && upper >= 0) {
        const float right = anchored.x + width / 2 - parentWidth / 2;
        const float left = -parentWidth / 2 - (anchored.x - width / 2);
        if (right > 0)
            overflow = std::min(right, upper);
        else if (left > 0)
            overflow = -std::min(left, upper);
    }
    _lastOverflow = overflow;
    resting.x -= overflow;
    start.x -= overflow;

    if (auto element = UiElement()) {
        element->RestingPosition = resting;
        element->CustomStartPosition = start;
    }
    if (_transformMiddlePart) {
        auto middle = _transformMiddlePart->AnchoredPosition();
        _transformMiddlePart->SetAnchoredPosition({middle.x + overflow, middle.y});
    }
    if (_transformLeftPart) AddWidth(*_transformLeftPart, overflow);
    if (_transformRightPart) AddWidth(*_transformRightPart, -overflow);
}

void HintBehaviour::SetContent(const std::string& message, const std::string& title) {
    const bool noTitle = title.empty();
    if (_locMessage) _locMessage->SetTerm(message);
    if (_txtMessage)
        _txtMessage->SetAlignment(noTitle ? Platform::UI::TextAlignment::MiddleCenter
                                          : Platform::UI::TextAlignment::UpperCenter);
    if (_transformMessage) {
        // The message box spans the bubble's width and is centred in its body (under the title
        // when there is one), never taller than the body: a small tooltip keeps its text in the
        // middle of its bubble rather than at the top of a box made for a large one.
        constexpr float kInset = 8;
        const float body = _transformTotal ? _transformTotal->Size().y : 0.0f;
        const float wanted = noTitle ? _messageHeightWithoutTitle : _messageHeightWithTitle;
        const float height = body > 2 * kInset ? std::min(wanted, body - 2 * kInset) : wanted;
        _transformMessage->SetSize({_transformMessage->Size().x, height});
        const float y = noTitle || body <= 0 ? 0.0f : -body / 2 + kInset + height / 2;
        _transformMessage->SetAnchoredPosition({_transformMessage->AnchoredPosition().x, y});
    }
    if (_objTitle) _objTitle->SetActive(!noTitle);
    if (_locTitle) {
        if (noTitle)
            _locTitle->SetLiteral("");
        else
            _locTitle->SetTerm(title);
    }
}

// ---- the mediator ----

void HintMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(ProjectUINoticeKey::InitializeHint, &HintMediator::OnShowHint);
}

void HintMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // Answered within this send: the view is placed and filled before it shows.
    SendNotice(ProjectUINoticeKey::HintInitializeComponent);
    Show();
    StartHideTimer();
}

void HintMediator::OnShowHint(const ShowHintNotice& notice) {
    auto* view = Behaviour();
    if (!view) return;
    view->SetPositionAndSize(notice.Size(), notice.Position(), notice.Offset(), notice.IsTailUp());
    view->SetContent(notice.Message(), notice.Title());
    // The parameters arrive while the view is still hidden (inactive objects host no routines):
    // the timer starts once it shows.
    _lifetime = notice.Lifetime();
    StartHideTimer();
}

void HintMediator::StartHideTimer() {
    auto* view = Behaviour();
    if (!_lifetime || !view || !view->Object()->IsActiveInHierarchy()) return;
    view->StartRoutine(HideHint(*_lifetime));
    _lifetime.reset();
}

Platform::Routine HintMediator::HideHint(float lifetime) {
    // A lifetime of 0 still waits one frame.
    co_await Platform::WaitSeconds{lifetime};
    if (Facade()) SendNotice(Engine::UI::UINoticeKey::HideUIComponent, Config());
}

// ---- the command and the extension ----

void HintInitializeComponentCommand::Execute() {
    ShowHintNotice notice;
    auto states = GetProxy<Engine::UI::UIStateProxy>();
    if (states) {
        const auto all = states->GetComponentStates(&UIComponentConfig::Hint());
        if (const auto found = all.find(InitialParameters); found != all.end()) {
            if (const auto* stored = std::any_cast<ShowHintNotice>(&found->second))
                notice = *stored;
            else
                Engine::Utils::Log::Warn("The hint's stored parameters are not a hint; the hint shows empty");
        }
    }
    SendNotice(ProjectUINoticeKey::InitializeHint, notice);
}

}  // namespace Project::UI
