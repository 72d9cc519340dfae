/*
 * Drives the web view's on-screen parts and follows each page load to its end. Load hands the
 * address to the SDK slot and notes the frame; Update, on a later frame, asks the slot for the
 * outcome, clears the loading state and raises one of the two page events. The done button, and
 * the Escape or Back key while the view shows, lead to RequestClose, which asks OnShouldClose if
 * it is set before Close ends the page. WireParts sets the parts, any of which may be null, so
 * their users check first.
 */
#include "Platform/WebView/InAppWebView.h"

#include "Platform/Engine/GameEngine.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/WebView/WebView.h"

namespace Platform::WebView {

namespace {
// Exists for its side effect: initializing the constant registers the class under ClassName.
[[maybe_unused]] const bool kRegistered = [] {
    UI::BehaviourRegistry::Shared().Register<InAppWebView>(InAppWebView::ClassName);
    return true;
}();

std::string Flag(bool value) {
    return Invariant::ToString(value);
}
std::string Number(float value) {
    return Invariant::ToString(value);
}

const char* EdgeName(WebViewEdge edge) {
    switch (edge) {
        case WebViewEdge::Top:
            return "Top";
        case WebViewEdge::Left:
            return "Left";
        case WebViewEdge::Bottom:
            return "Bottom";
        case WebViewEdge::Right:
            return "Right";
        default:
            return "None";
    }
}
}  // namespace

std::string ShownAddress(std::string_view url) {
    // With neither mark present, find_first_of gives npos and substr keeps the whole text;
    // "faq?id=7#top" becomes "faq".
    return std::string(url.substr(0, url.find_first_of("?#")));
}

void InAppWebView::WireParts(const UI::PartBinder& parts) {
    _toolbar = parts.Object("toolbar");
    _spinner = parts.Object("spinner");
    _txtAddress = parts.Get<UI::Text>("txtAddress");
    _btnDone = parts.Get<UI::Button>("btnDone");
    // The label is the first direct child of the button that has a Text; deeper descendants are
    // not searched.
    if (auto done = parts.Object("btnDone"))
        for (const auto& child : done->Children())
            if (auto text = child->GetComponent<UI::Text>()) {
                _txtDone = text;
                break;
            }
    if (_btnDone) {
        // The button keeps this callback and the view keeps the button, so a strong pointer here
        // would form a cycle that keeps both alive.
        std::weak_ptr<InAppWebView> self = std::static_pointer_cast<InAppWebView>(shared_from_this());
        _doneListener = _btnDone->AddClickListener([self] {
            if (auto view = self.lock(); view && view->IsAlive()) view->RequestClose();
        });
    }
}

void InAppWebView::SetShowSpinnerWhileLoading(bool show) {
    _record.Add("SetShowSpinnerWhileLoading", {Flag(show)});
    _spinnerWhileLoading = show;
    if (_spinner) _spinner->SetActive(show && _loading);
}

void InAppWebView::SetShowToolbar(bool show, bool animated, bool onTop, bool adjustInset) {
    _record.Add("SetShowToolbar", {Flag(show), Flag(animated), Flag(onTop), Flag(adjustInset)});
    if (!_toolbar) return;
    _toolbar->SetActive(show);
    if (auto rect = UI::RectOf(*_toolbar)) {
        // Anchors and pivot share one y, 1 for the top edge and 0 for the bottom, while their x
        // values stay as laid out.
        const float y = onTop ? 1.0f : 0.0f;
        rect->SetAnchors({rect->AnchorMin.x, y}, {rect->AnchorMax.x, y});
        rect->SetPivot({rect->Pivot.x, y});
    }
}

void InAppWebView::SetToolbarDoneButtonText(const std::string& text) {
    _record.Add("SetToolbarDoneButtonText", {text});
    if (_txtDone) _txtDone->SetText(text);
}

void InAppWebView::Load(std::string_view url) {
    _record.Add("Load", {ShownAddress(url)});
    _url = std::string(url);
    _loading = true;
    // Update waits for a frame number above this one: a load at frame 120 is first asked about at
    // frame 121.
    _loadFrame = GetEngine() ? GetEngine()->FrameCount() : 0;
    if (_txtAddress) _txtAddress->SetText(ShownAddress(url));
    if (_spinner) _spinner->SetActive(_spinnerWhileLoading);
    WebViewSlot::Get()->Open(url);
}

void InAppWebView::SetFrame(float x, float y, float width, float height) {
    _record.Add("SetFrame", {Number(x), Number(y), Number(width), Number(height)});
}

void InAppWebView::Show(bool fade, WebViewEdge edge, float duration) {
    _record.Add("Show", {Flag(fade), EdgeName(edge), Number(duration)});
    _showing = true;
}

void InAppWebView::Hide(bool fade, WebViewEdge edge, float duration) {
    _record.Add("Hide", {Flag(fade), EdgeName(edge), Number(duration)});
    _showing = false;
}

void InAppWebView::CleanCache() {
    _record.Add("CleanCache");
}

void InAppWebView::SetImmersiveMode(bool enabled) {
    _record.Add("SetImmersiveMode", {Flag(enabled)});
}

void InAppWebView::RequestClose() {
    _record.Add("RequestClose");
    if (!OnShouldClose || OnShouldClose()) Close();
}

void InAppWebView::Close() {
    _showing = false;
    _loading = false;
    // Drops a load still waiting for its outcome, so Update raises no page event for it after the
    // close.
    _loadFrame.reset();
    auto sdk = WebViewSlot::Get();
    if (sdk->IsOpen()) sdk->Close();
}

void InAppWebView::Update() {
    auto* engine = GetEngine();
    if (!engine) return;
    if (_showing) {
        const auto& input = UI::InputSystem::Of(*engine);
        if (input.GetKeyDown(UI::KeyCode::Escape) || input.GetKeyDown(UI::KeyCode::Back)) {
            RequestClose();
            return;
        }
    }
    if (!_loadFrame || engine->FrameCount() <= *_loadFrame) return;
    const PageOutcome outcome = WebViewSlot::Get()->OutcomeOf(_url);
    // _loadFrame stays set here, so the question is repeated on later updates until the load ends.
    if (outcome.kind == PageOutcome::Kind::Loading) return;
    // Cleared before the events are raised: a handler may call Load again, and clearing afterwards
    // would lose the new load's frame.
    _loadFrame.reset();
    _loading = false;
    if (_spinner) _spinner->SetActive(false);
    if (outcome.kind == PageOutcome::Kind::Finished)
        OnPageFinished.Invoke(_url, outcome.status);
    else
        OnPageErrorReceived.Invoke(outcome.message);
}

void InAppWebView::OnDestroy() {
    if (_btnDone && _doneListener) _btnDone->RemoveClickListener(_doneListener);
    _doneListener = 0;
    OnPageFinished.RemoveAll();
    OnPageErrorReceived.RemoveAll();
    OnShouldClose = nullptr;
    // The page goes with its view.
    if (!_url.empty()) Close();
    _toolbar = nullptr;
    _spinner = nullptr;
    _txtAddress = nullptr;
    _btnDone = nullptr;
    _txtDone = nullptr;
}

}  // namespace Platform::WebView
