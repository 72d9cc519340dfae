#pragma once
// Localization on texts: a component beside a Text that shows a term in the current language,
// with named parameters, and follows every language change (checked once a frame).
//
//     auto localize = label->AddComponent<Platform::UI::Localize>();
//     localize->SetTerm("Lobby/Welcome");
//     localize->SetParameters({{"NAME", "Ada"}});      // applied at once
//     localize->AfterTranslation.Add([](const std::string& shown) { ... });
//     localize->SetLiteral("typed by hand");            // no term; language changes leave it
//
// A term the current language lacks shows the term itself (with a console warning once per term
// and language from the localization component's missing-term record).
#include "Platform/Localization/Localization.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform::UI {

class Localize : public Component {
public:
    const std::optional<std::string>& Term() const { return _term; }
    void SetTerm(std::string term);
    void SetParameters(Localization::TermParameters parameters);
    void SetParameter(std::string name, std::string value);
    // Shows `text` as it is, dropping the term.
    void SetLiteral(std::string text);
    // Translates again and shows the result.
    void Refresh();
    // Runs after a translation was applied to the text, with the shown text.
    Event<const std::string&> AfterTranslation;

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    friend class LanguageWatch;
    std::optional<std::string> _term;
    Localization::TermParameters _parameters;
    std::string _language;
};

// The once-a-frame check of the current language that re-localizes every Localize on a change.
class LanguageWatch {
public:
    explicit LanguageWatch(GameEngine& engine);
    ~LanguageWatch();
    static LanguageWatch& Of(GameEngine& engine) { return engine.Service<LanguageWatch>(); }
    void Add(const std::shared_ptr<Localize>& localize);
    // Checks now (also done every frame).
    void Check();

private:
    GameEngine* _engine;
    std::uint64_t _hook = 0;
    std::string _language;
    std::vector<std::weak_ptr<Localize>> _texts;
};

}  // namespace Platform::UI
