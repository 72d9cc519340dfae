#pragma once
// The language choice (modal): one row per language, flag, name and check box. The languages the
// server allows and the game can show (ILocalizationService::Offered) come first, in the server's
// order, and can be ticked; the built-in ones it does not allow follow as coming soon. A tap
// ticks its row only; OK sends ChangeLanguage with the ticked code and closes; the close button
// (shown only when the current language is offered) sends nothing. The rows are made after the
// show animation, the first at once, then one every 0.02 s; served settings arriving while the
// choice is open make them again from the served list.
//
//     SendNotice(UINoticeKey::ShowPopup, PopupConfig::ChooseLanguage().AsPopup());
#include "Engine/UI/API/UIControls.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Platform/Engine/Routine.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

// One row.
class ChooseLanguageElementBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ChooseLanguageElementBehaviour";

    std::function<void(const std::string&)> ElementSelectAction;

    const std::string& ElementName() const { return _name; }
    void SetElementName(std::string name);
    // Stores the code and shows its title from the language table (empty for an unknown code).
    void SetLanguage(const std::string& code);
    const std::string& GetLanguage() const { return _language; }
    // The flag's picture and colour from the popup's flag of this code; none hides the flag.
    void SetIcon(const PopupParts::ObjectPtr& flag);
    // true: coming soon (label shown, check box hidden, taps ignored); false: selectable.
    void SetEnabled(bool comingSoon);
    void SetSelected(bool selected);
    bool IsSelected() const;
    void OnClick();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;

private:
    PopupParts::ObjectPtr _imgFlagIcon, _txtLanguageName, _txtComingSoon, _btnCheckBoxObject;
    std::shared_ptr<Engine::UI::ToggleButton> _btnCheckBox;
    std::string _language, _name;
    bool _blocker = false;
};

class ChooseLanguageBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ChooseLanguageBehaviour";

    std::function<void()> ApplyLanguageAction;

    const PopupParts::ObjectPtr& Container() const { return _container; }
    // The popup's flag object of the code ("Window/Flags/<code>"), or none.
    PopupParts::ObjectPtr GetLanguageSpriteByName(const std::string& code) const;
    void SetCloseAvailable(bool available);
    void OnOk();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    PopupParts::ObjectPtr _buttonClose, _buttonOk, _container, _flags;
};

class ChooseLanguageMediator : public Engine::UI::UIPopupMediator<ChooseLanguageBehaviour> {
public:
    ChooseLanguageMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

    // The built-in languages of the list, in this order.
    static const std::vector<std::string>& BuiltIn();

protected:
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;
    void Handlers(Quillon::Patterns::HandlerTable& table) override;

private:
    std::optional<std::string> ReadAllowed();
    void SetCloseAvailable(bool available);
    void OnSettingsServed(const Engine::Settings::RawSettings& raw);
    void BuildList();
    Platform::Routine BuildRows(std::vector<std::string> order, std::vector<std::string> notAllowed);
    void ElementSelectAction(const std::string& code);
    void DestroyRows();

    std::vector<std::shared_ptr<ChooseLanguageElementBehaviour>> _languageElements;
    std::vector<std::string> _languages;
    std::vector<std::string> _allowed;
    std::string _selectedLanguage = "en";
    bool _shown = false;
    Platform::RoutineHandle _rows;
};

}  // namespace Project::UI
