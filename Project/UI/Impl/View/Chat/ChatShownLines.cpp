#include "Project/UI/Impl/View/Chat/ChatShownLines.h"

#include "Platform/UI/Text/TextLayout.h"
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
    // Any player can send one word as long as the whole line: best fit would shrink the whole line
    // until that word fits unbroken (down to the smallest legible size), under a slot measured at
    // the row's size. The layout breaks such a word between characters instead, so the line is
    // drawn at the row's own size.
    _txtMessage->SetBestFit(false);
    _txtMessage->SetText(text);
    if (size) _txtMessage->SetFontSize(*size);
    // The slot follows the text as drawn: at the size it is drawn at (the font size, or the
    // smallest legible size on a small scale), wrapped at the row's width.
    if (auto rect = Platform::UI::RectOf(*Object())) {
        auto style = _txtMessage->Style();
        style.fontSize = _txtMessage->FittedFontSize();
        auto s = rect->SizeDelta;
        s.y = Platform::UI::PreferredHeight(text, style, rect->Size().x);
        rect->SetSizeDelta(s);
    }
}

float ChatLineBehaviour::Height() const {
    auto rect = Object() ? Platform::UI::RectOf(*Object()) : nullptr;
    return rect ? rect->Size().y : 0.0f;
}

}  // namespace Project::UI
