#include "Project/UI/Impl/View/Chat/ChatShownLines.h"

#include "Platform/UI/Widgets/Widgets.h"

namespace Project::UI {

void ChatLineBehaviour::Awake() {
    ViewBehaviour::Awake();
    _txtMessage = Object()->GetComponent<Platform::UI::Text>();
}

void ChatLineBehaviour::SetMessage(const std::string& text) { Show(text, nullptr); }

void ChatLineBehaviour::SetMessage(const std::string& text, float size) { Show(text, &size); }

void ChatLineBehaviour::Show(const std::string& text, const float* size) {
    if (!_txtMessage && Object()) _txtMessage = Object()->GetComponent<Platform::UI::Text>();
    if (!_txtMessage) return;
    _txtMessage->SetText(text);
    if (size) _txtMessage->SetFontSize(*size);
    // A ResizableTextField resizes itself; a plain text is measured by the same rule here.
    if (auto rect = Platform::UI::RectOf(*Object())) {
        auto s = rect->SizeDelta;
        s.y = _txtMessage->PreferredHeight(rect->Size().x);
        rect->SetSizeDelta(s);
    }
}

float ChatLineBehaviour::Height() const {
    auto rect = Object() ? Platform::UI::RectOf(*Object()) : nullptr;
    return rect ? rect->Size().y : 0.0f;
}

}  // namespace Project::UI
