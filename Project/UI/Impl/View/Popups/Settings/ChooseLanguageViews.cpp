/*
 * Shows the languages as rows of which one is ticked, and applies the choice only when it is
 * confirmed. The offered codes come from the settings, are narrowed by the localization service,
 * and feed a routine that creates the rows one at a time. A tap changes just the stored code and
 * the ticks; the OK button sends that code as the new language and then closes. A new list from
 * the settings restarts the routine, and removal stops it before the rows are destroyed.
 */
#include "Project/UI/Impl/View/Popups/Settings/ChooseLanguageViews.h"

#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LanguageConfig.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"

#include <algorithm>

namespace Project::UI {

namespace {

using namespace PopupParts;

[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ChooseLanguageBehaviour>(ChooseLanguageBehaviour::ClassName);
    behaviours.Register<ChooseLanguageElementBehaviour>(ChooseLanguageElementBehaviour::ClassName);
    return true;
}();

// The pause between two rows, in game time.
constexpr double kRowInterval = 0.02;

bool Contains(const std::vector<std::string>& codes, const std::string& code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// ---- a row ----

void ChooseLanguageElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _imgFlagIcon = parts.Object("ImgFlag");
    _txtLanguageName = parts.Object("TxtLanguageName");
    _txtComingSoon = parts.Object("TxtComingSoon");
    _btnCheckBoxObject = parts.Object("BtnCheckBox");
    // The whole row is the click target, not just its check box.
    PopupParts::OnClick(parts.Self().shared_from_this(), [this] { OnClick(); });
}

void ChooseLanguageElementBehaviour::Awake() {
    // Until this has run there is no toggle: SetSelected does nothing and IsSelected returns
    // false.
    _btnCheckBox = _btnCheckBoxObject ? _btnCheckBoxObject->GetComponent<Engine::UI::ToggleButton>() : nullptr;
}

void ChooseLanguageElementBehaviour::SetElementName(std::string name) {
    _name = std::move(name);
    if (auto* object = Object()) object->SetName(_name);
}

void ChooseLanguageElementBehaviour::SetLanguage(const std::string& code) {
    _language = code;
    // A code without a config entry gets an empty title, but the row still keeps the code and
    // reports it when clicked.
    const auto* language = Engine::Localization::LanguageConfig::GetByName(code);
    SetLiteral(_txtLanguageName, language ? std::string(language->Title) : std::string());
}

// Copies the sprite and the colour from the given flag object, which itself stays where it is. A
// null flag hides the icon.
void ChooseLanguageElementBehaviour::SetIcon(const ObjectPtr& flag) {
    SetActive(_imgFlagIcon, flag != nullptr);
    auto from = flag ? flag->GetComponent<Platform::UI::Image>() : nullptr;
    auto to = _imgFlagIcon ? _imgFlagIcon->GetComponent<Platform::UI::Image>() : nullptr;
    if (!from || !to) return;
    to->SetSprite(from->Sprite());
    to->SetColor(from->GetColor());
}

// True turns the row off: the "coming soon" text takes the place of the check box and clicks are
// ignored.
void ChooseLanguageElementBehaviour::SetEnabled(bool comingSoon) {
    SetActive(_txtComingSoon, comingSoon);
    SetActive(_btnCheckBoxObject, !comingSoon);
    _blocker = comingSoon;
}

void ChooseLanguageElementBehaviour::SetSelected(bool selected) {
    if (_btnCheckBox) _btnCheckBox->SetIsOn(selected);
}

bool ChooseLanguageElementBehaviour::IsSelected() const {
    return _btnCheckBox && _btnCheckBox->IsOn();
}

void ChooseLanguageElementBehaviour::OnClick() {
    if (!_blocker && ElementSelectAction) ElementSelectAction(_language);
}

// ---- the popup view ----

void ChooseLanguageBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _buttonClose = parts.Object("Window/BtnClose");
    _buttonOk = parts.Object("Window/BtnOk");
    _container = parts.Object("Window/Languages");
    _flags = parts.Object("Window/Flags");
    PopupParts::OnClick(_buttonOk, [this] { OnOk(); });
    PopupParts::OnClick(_buttonClose, [this] { OnClose(); });
}

ObjectPtr ChooseLanguageBehaviour::GetLanguageSpriteByName(const std::string& code) const {
    // The flags are children named by language code; a code without one gives null, which hides
    // the row's icon.
    return _flags ? _flags->Find(code) : nullptr;
}

void ChooseLanguageBehaviour::SetCloseAvailable(bool available) {
    SetActive(_buttonClose, available);
}

void ChooseLanguageBehaviour::OnOk() {
    // The choice is applied before closing, because the removal of the mediator clears the
    // selected code.
    if (ApplyLanguageAction) ApplyLanguageAction();
    if (CloseAction) CloseAction();
}

void ChooseLanguageBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

// ---- the mediator ----

const std::vector<std::string>& ChooseLanguageMediator::BuiltIn() {
    using L = Engine::Localization::LanguageConfig;
    // Built on the first call and kept for the life of the program, so handing out a reference is
    // fine.
    static const std::vector<std::string> codes{std::string(L::English.Name), std::string(L::French.Name),
                                                std::string(L::Spanish.Name), std::string(L::German.Name),
                                                std::string(L::Italian.Name)};
    return codes;
}

void ChooseLanguageMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    _languages = BuiltIn();
    _languageElements.clear();
    // Besides returning the current language, this call fills the allowed list that the rows are
    // built from.
    const auto current = ReadAllowed();
    _selectedLanguage = current.value_or("en");
    // Without a usable current language there is no close button, so the way on is to confirm a
    // choice, with "en" selected to begin with.
    SetCloseAvailable(current.has_value());
    if (auto* view = Behaviour()) {
        // These callbacks hold a plain pointer to the mediator, which is why OnRemove has to empty
        // them.
        view->ApplyLanguageAction = [this] {
            if (Facade())
                SendNotice(Engine::Localization::LocalizationNoticeKey::ChangeLanguage, _selectedLanguage);
        };
        view->CloseAction = [this] {
            if (Facade()) Close();
        };
    }
    Show();
}

void ChooseLanguageMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(Engine::Settings::SettingsNoticeKey::ParseSettings, &ChooseLanguageMediator::OnSettingsServed);
}

// The allowed list less the languages the game cannot show (no term file, or no font that draws
// them): before the server's settings come this is the packaged list, which may name more
// languages than the fonts draw.
// Returns the current language when it is offered, else none.
std::optional<std::string> ChooseLanguageMediator::ReadAllowed() {
    std::string current;
    // Emptied first, so that nothing from an earlier read remains when the settings proxy is
    // absent.
    _allowed = {};
    if (HasProxy<Engine::Settings::CommonSettingsProxy>()) {
        auto settings = GetProxy<Engine::Settings::CommonSettingsProxy>();
        current = settings->Language().value_or("");
        _allowed = settings->AllowedLanguages();
    }
    // Without the service the list from the settings is used as it stands.
    if (auto service = GetService<Engine::Localization::ILocalizationService,
                                  Engine::Localization::ILocalizationService>())
        _allowed = service->Offered(_allowed);
    // If the settings allow English, French and Polish but the service drops Polish, a current
    // language of Polish gives none.
    return Contains(_allowed, current) ? std::optional<std::string>(current) : std::nullopt;
}

void ChooseLanguageMediator::SetCloseAvailable(bool available) {
    if (auto* view = Behaviour()) view->SetCloseAvailable(available);
}

// The served list replaces the packaged one while the choice is open: when it offers other
// languages the rows follow it, and a tick on a language it no longer offers goes back to the
// default. It may take the way out away (the language on screen is no longer offered), never
// give one: a choice that opened without a usable language stays a choice.
void ChooseLanguageMediator::OnSettingsServed(const Engine::Settings::RawSettings&) {
    // A copy is taken because ReadAllowed overwrites the list. The comparison below counts order
    // too, so the same languages in a different order also rebuild the rows.
    const auto before = _allowed;
    const auto current = ReadAllowed();
    if (!current) SetCloseAvailable(false);
    if (_allowed == before) return;
    if (!Contains(_allowed, _selectedLanguage)) _selectedLanguage = current.value_or("en");
    // Before the popup is shown there are no rows to replace; OnShown builds them from whatever
    // list is current by then.
    if (_shown) BuildList();
}

void ChooseLanguageMediator::OnShown() {
    UIPopupMediator::OnShown();
    _shown = true;
    BuildList();
}

void ChooseLanguageMediator::BuildList() {
    std::vector<std::string> notAllowed;
    for (const auto& code : _languages)
        if (!Contains(_allowed, code)) notAllowed.push_back(code);
    // Offered languages come first in their own order, then the built-in ones not offered. With
    // German, English and Portuguese allowed, the rows are German, English, Portuguese, French,
    // Spanish, Italian, and the last three are marked as coming soon.
    std::vector<std::string> order = _allowed;
    order.insert(order.end(), notAllowed.begin(), notAllowed.end());
    if (auto* view = Behaviour()) {
        // The earlier run is stopped first; otherwise two routines could add rows to the same
        // container at once.
        if (_rows) view->StopRoutine(_rows);
        _rows = view->StartRoutine(BuildRows(std::move(order), std::move(notAllowed)));
    }
}

// The lists are taken by value because the routine goes on after its caller has returned, and
// references would no longer be valid after the first wait.
Platform::Routine ChooseLanguageMediator::BuildRows(std::vector<std::string> order, std::vector<std::string> notAllowed) {
    DestroyRows();
    const auto row = TryGetTemplate(&Assets::PopupAssetConfig::ChooseLanguageElement());
    auto* view = Behaviour();
    if (!row || !view || !view->Container()) {
        Engine::Utils::Log::Warn("The language list has no row template or container; no rows are made");
        co_return;
    }
    bool first = true;
    for (const auto& code : order) {
        // The first row appears without a wait, so five rows take four pauses, 0.08 seconds in
        // all.
        if (!first) co_await Platform::WaitSeconds{kRowInterval};
        first = false;
        // The view is fetched again after each wait, since it may have gone in the meantime.
        view = Behaviour();
        if (!view || !view->Container()) co_return;
        auto object = Platform::UI::Instantiate(view->Container()->GetEngine(), row, view->Container().get());
        auto element = object ? object->GetComponent<ChooseLanguageElementBehaviour>() : nullptr;
        // An instance without the row behaviour is destroyed and skipped, and the remaining
        // languages still get their rows.
        if (!element) {
            if (object) object->Destroy();
            continue;
        }
        element->SetElementName("language_" + code);
        element->SetLanguage(code);
        element->SetIcon(view->GetLanguageSpriteByName(code));
        element->SetEnabled(Contains(notAllowed, code));
        // Compared when the row is made, so a tap on an earlier row during the build is respected
        // by the later ones.
        element->SetSelected(code == _selectedLanguage);
        element->ElementSelectAction = [this](const std::string& chosen) { ElementSelectAction(chosen); };
        _languageElements.push_back(element);
    }
}

void ChooseLanguageMediator::ElementSelectAction(const std::string& code) {
    if (!Facade()) return;
    PlayClickSound(*this);
    _selectedLanguage = code;
    // Each row is set from the stored code, which turns off the previous tick along with setting
    // the new one. Rows already destroyed are passed over.
    for (const auto& element : _languageElements)
        if (element && element->IsAlive()) element->SetSelected(element->GetLanguage() == _selectedLanguage);
}

void ChooseLanguageMediator::DestroyRows() {
    for (const auto& element : _languageElements)
        if (element && element->IsAlive()) {
            // The callback is cut before the object is destroyed, because it points back at this
            // mediator.
            element->ElementSelectAction = nullptr;
            if (auto* object = element->Object()) object->Destroy();
        }
    _languageElements.clear();
}

void ChooseLanguageMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // The routine is stopped before the rows go, so that it cannot add new ones after
        // DestroyRows.
        if (_rows) view->StopRoutine(_rows);
        view->ApplyLanguageAction = nullptr;
        view->CloseAction = nullptr;
    }
    DestroyRows();
    _languages.clear();
    _allowed.clear();
    _selectedLanguage.clear();
    _shown = false;
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
