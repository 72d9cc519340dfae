/*
 * Keeps translated texts in step with the current language. A new term or parameter is translated
 * at once, while the watch compares the language with the last one it saw at the start of each
 * frame and refreshes the texts that still show another. The watch holds its texts weakly, so it
 * keeps none alive.
 */
#include "Platform/UI/Localize/Localize.h"

#include "Platform/Localization/PluralForms.h"

#include <algorithm>

namespace Platform::UI {

void Localize::Awake() {
    LanguageWatch::Of(*GetEngine()).Add(std::static_pointer_cast<Localize>(shared_from_this()));
}

void Localize::SetTerm(std::string term) {
    _term = std::move(term);
    Refresh();
}

void Localize::SetParameters(Localization::TermParameters parameters) {
    _parameters = std::move(parameters);
    Refresh();
}

void Localize::SetParameter(std::string name, std::string value) {
    _parameters.insert_or_assign(std::move(name), std::move(value));
    Refresh();
}

void Localize::SetLiteral(std::string text) {
    _term.reset();
    if (auto* object = Object())
        if (auto label = object->GetComponent<Text>()) label->SetText(std::move(text));
}

void Localize::Refresh() {
    auto* object = Object();
    if (!_term || !object || !IsAlive()) return;
    auto label = object->GetComponent<Text>();
    if (!label) return;
    auto localization = Localization::LocalizationSlot::Get();
    // Noted so that the watch can pass over a text already translated into the new language.
    _language = localization->CurrentLanguage();
    const auto text = localization->Translate(*_term);
    std::string shown = Localization::FillTerm(text ? *text : *_term, _parameters, _language);
    label->SetText(shown);
    AfterTranslation.Invoke(shown);
}

LanguageWatch::LanguageWatch(GameEngine& engine) : _engine(&engine) {
    _hook = engine.AddFrameHook(GameEngine::HookPhase::BeginFrame, [this] { Check(); });
}

LanguageWatch::~LanguageWatch() {
    // The hook captures this object and must not outlive it.
    _engine->RemoveFrameHook(_hook);
}

void LanguageWatch::Add(const std::shared_ptr<Localize>& localize) {
    std::erase_if(_texts, [](const auto& w) { return w.expired(); });
    _texts.push_back(localize);
}

void LanguageWatch::Check() {
    if (_texts.empty()) return;
    auto language = Localization::LocalizationSlot::Get()->CurrentLanguage();
    if (language == _language) return;
    _language = std::move(language);
    // Loops over a copy, because Refresh raises an event whose listener may add another Localize
    // and so change the list.
    const auto texts = _texts;
    for (const auto& w : texts)
        if (auto text = w.lock(); text && text->IsAlive() && text->_term && text->_language != _language)
            text->Refresh();
}

}  // namespace Platform::UI
