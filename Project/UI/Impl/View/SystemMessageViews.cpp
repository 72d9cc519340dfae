/*
 * Fills the system message popup from a stored record and turns the clicked button into a notice.
 * On registration the mediator reads the record by its config, hands the texts and button choices
 * to the behaviour, and gives the three buttons their actions. A click only stores the matching
 * notice and starts the close; OnHidden sends what was stored, and OnRemove clears the actions,
 * the notices and the record. The helpers at the top accept missing parts, so a template lacking
 * one of them simply goes without it.
 */
#include "Project/UI/Impl/View/SystemMessageViews.h"

#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Platform/Engine/SceneObject.h"

namespace Project::UI {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<SystemMessageBehaviour>(
        SystemMessageBehaviour::ClassName);
    return true;
}();

// Returns the object's Localize component, adding one when the template has none. Later calls for
// the same object find that component again, which lets parameters and text set in separate calls
// meet on it.
std::shared_ptr<Platform::UI::Localize> LocalizeOf(const std::shared_ptr<Platform::SceneObject>& object) {
    if (!object) return nullptr;
    auto localize = object->GetComponent<Platform::UI::Localize>();
    return localize ? localize : object->AddComponent<Platform::UI::Localize>();
}

// With `asTerm` the text is a key for localization to look up; otherwise it is shown as it stands.
void ShowText(const std::shared_ptr<Platform::SceneObject>& object, const std::string& text, bool asTerm) {
    auto localize = LocalizeOf(object);
    if (!localize) return;
    if (asTerm)
        localize->SetTerm(text);
    else
        localize->SetLiteral(text);
}

void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void OnClick(const std::shared_ptr<Platform::SceneObject>& object, std::function<void()> action) {
    if (!object) return;
    if (auto button = object->GetComponent<Platform::UI::Button>())
        button->AddClickListener(std::move(action));
}

}  // namespace

// ---- the view ----

void SystemMessageBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _title = parts.Object("Window/Title");
    _message = parts.Object("Window/Message");
    _yesButton = parts.Object("Window/YesButton");
    _noButton = parts.Object("Window/NoButton");
    _closeButton = parts.Object("Window/CloseButton");
    _yesCaption = parts.Object("Window/YesButton/Caption");
    _noCaption = parts.Object("Window/NoButton/Caption");
    OnClick(_yesButton, [this] { OnClickYes(); });
    OnClick(_noButton, [this] { OnClickNo(); });
    OnClick(_closeButton, [this] { OnClickClose(); });
}

// For MessageYesNo this gives Yes and No without the close button; any other type gives Yes and
// close. SetCloseButtonVisible can override the last part afterwards.
void SystemMessageBehaviour::SetPopupType(Engine::UI::SystemMessageType type) {
    const bool yesNo = type == Engine::UI::SystemMessageType::MessageYesNo;
    SetActive(_yesButton, true);
    SetActive(_noButton, yesNo);
    SetActive(_closeButton, !yesNo);
}

void SystemMessageBehaviour::SetTitle(const std::string& text, bool asTerm) {
    ShowText(_title, text, asTerm);
}
void SystemMessageBehaviour::SetMessage(const std::string& text, bool asTerm) {
    ShowText(_message, text, asTerm);
}
void SystemMessageBehaviour::SetMessageParameter(const std::string& name, const std::string& value) {
    if (auto localize = LocalizeOf(_message)) localize->SetParameter(name, value);
}
// Captions are passed as terms without a check, unlike the title and message, for which the caller
// decides.
void SystemMessageBehaviour::SetYesCaption(const std::string& term) {
    ShowText(_yesCaption, term, true);
}
void SystemMessageBehaviour::SetNoCaption(const std::string& term) {
    ShowText(_noCaption, term, true);
}
void SystemMessageBehaviour::SetCloseButtonVisible(bool visible) {
    SetActive(_closeButton, visible);
}

void SystemMessageBehaviour::OnClickYes() {
    if (YesAction) YesAction();
}
void SystemMessageBehaviour::OnClickNo() {
    if (NoAction) NoAction();
}
void SystemMessageBehaviour::OnClickClose() {
    if (CloseAction) CloseAction();
}

// ---- the mediator ----

void SystemMessageMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // Stays empty when there is no state proxy or no record. The popup then still shows, with the
    // template's own content, and its buttons close it without sending a notice.
    std::optional<Engine::UI::SystemMessageData> data;
    if (HasProxy<Engine::UI::UIStateProxy>())
        data = GetProxy<Engine::UI::UIStateProxy>()
                   ->GetComponentState<std::optional<Engine::UI::SystemMessageData>>(Config());
    auto* view = Behaviour();
    if (data && view) {
        std::shared_ptr<Engine::Localization::ILocalizationService> localization;
        if (HasProxy<Engine::Localization::ILocalizationService>())
            localization = GetProxy<Engine::Localization::ILocalizationService,
                                    Engine::Localization::ILocalizationService>();
        // A text counts as a term only if the localization service is present and has it; anything
        // else is shown literally, so a ready-made sentence can be passed in place of a term.
        const auto known = [&](const std::string& term) { return localization && localization->Has(term); };
        view->SetPopupType(data->Type);
        if (data->TitleTerm) view->SetTitle(*data->TitleTerm, known(*data->TitleTerm));
        // The parameters go first, so the localized message shows them.
        if (data->MessageParams)
            for (const auto& [name, value] : *data->MessageParams) view->SetMessageParameter(name, value);
        if (data->MessageTerm) view->SetMessage(*data->MessageTerm, known(*data->MessageTerm));
        if (data->YesTerm) view->SetYesCaption(*data->YesTerm);
        if (data->NoTerm) view->SetNoCaption(*data->NoTerm);
        // Must come after SetPopupType, which also sets this button. A MessageYesNo record with
        // CloseButtonVisible true ends up with all three buttons.
        view->SetCloseButtonVisible(data->CloseButtonVisible);
    }
    if (view) {
        // The actions live in the view, so they hold the mediator weakly and do nothing once it is
        // gone or has no facade.
        std::weak_ptr<SystemMessageMediator> self =
            std::static_pointer_cast<SystemMessageMediator>(shared_from_this());
        // Each button remembers its notice and closes; the notice goes once the hide has ended.
        const auto answer = [self, data](auto field, auto member) {
            return [self, data, field, member] {
                auto mediator = self.lock();
                if (!mediator || !mediator->Facade()) return;
                mediator.get()->*member = data ? (*data).*field : std::nullopt;
                mediator->Close();
            };
        };
        view->YesAction =
            answer(&Engine::UI::SystemMessageData::YesNotice, &SystemMessageMediator::_yesNotice);
        view->NoAction = answer(&Engine::UI::SystemMessageData::NoNotice, &SystemMessageMediator::_noNotice);
        view->CloseAction =
            answer(&Engine::UI::SystemMessageData::CloseNotice, &SystemMessageMediator::_closeNotice);
    }
    Show();
}

// Sends the notices kept by the clicked buttons, then lets the base finish. The facade is tested
// on each pass, because handling one notice may detach the mediator before the next.
void SystemMessageMediator::OnHidden() {
    for (auto* stored : {&_yesNotice, &_noNotice, &_closeNotice}) {
        if (!*stored || !Facade()) continue;
        // A copy, since a handler that removes this popup would reset the stored notice while it
        // is still being sent.
        const Quillon::Patterns::Notice notice = **stored;
        if (notice.Body().has_value())
            SendNotice(notice.Key(), notice.Body());
        else
            SendNotice(notice.Key());
    }
    UIPopupMediator::OnHidden();
}

void SystemMessageMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->YesAction = nullptr;
        view->NoAction = nullptr;
        view->CloseAction = nullptr;
    }
    _yesNotice.reset();
    _noNotice.reset();
    _closeNotice.reset();
    // The record is dropped under the same config that OnRegister read it by, and before the
    // base's removal runs.
    const Engine::UI::UIComponentConfigBase* const config = Config();
    // At shut-down the state store may have gone before the shown popups: nothing to drop then.
    if (config && Facade() && HasProxy<Engine::UI::UIStateProxy>())
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, config);
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
