#pragma once
// Popups are UI components that stand in the modal or the non-modal queue (PopupProxy). Their
// extension always puts the view into the layer's container; their mediator opens the view from
// the popup's start scale for the platform with its show sound, plays the hide sound only when
// the popup closes itself (a popup hidden by someone else goes straight to its view), and reports
// PopupShown and PopupHidden instead of the component notices, so popups never take part in a
// scene switch's bookkeeping.
//
//     class SettingsMediator : public UIPopupMediator<SettingsBehaviour> { ... };
//     using SettingsExtension = UIPopupExtension<SettingsMediator>;
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"

#include <type_traits>

namespace Engine::UI {

template <class TMediator>
class UIPopupExtension : public UIComponentExtension<TMediator> {
public:
    UIPopupExtension(const UIComponentConfigBase* config, ViewTemplate view)
        : UIComponentExtension<TMediator>(config, std::move(view)) {}
    // The form the component commands build with; a popup ignores the container.
    UIPopupExtension(const UIComponentConfigBase* config, ViewTemplate view, SceneObjectPtr)
        : UIPopupExtension(config, std::move(view)) {}
};

namespace PopupViews {
// The start scale of a popup's show on this platform, (0, 0, 0) for the kit's own.
Platform::Scene::Vector3 StartScale(const Quillon::Patterns::Communicator& owner,
                                    const PopupConfigBase& popup);
// Switches the kit element's custom start scale on, with that scale, unless it is (0, 0, 0).
void ApplyStartScale(VeltraUIComponentBehaviour& view, Platform::Scene::Vector3 scale);
void RequestSound(Quillon::Patterns::NoticeDispatcher& sender, const Audio::AudioConfigBase* sound);
void SendPopupNotice(Quillon::Patterns::NoticeDispatcher& sender, bool shown, const PopupConfigBase* popup);
}  // namespace PopupViews

template <class TBehaviour>
class UIPopupMediator : public UIComponentMediator<TBehaviour> {
    using Base = UIComponentMediator<TBehaviour>;

public:
    const PopupConfigBase* Config() const { return dynamic_cast<const PopupConfigBase*>(Base::Config()); }

    // The hide sound, then HideUIComponent.
    void Hide() override {
        if (const auto* popup = Config()) PopupViews::RequestSound(*this, popup->SoundHide());
        Base::Hide();
    }

protected:
    // The configuration is a popup's (the component extension hands it over as a component's).
    UIPopupMediator(const UIComponentConfigBase* config, const ViewTemplate& view) : Base(config, view) {}
    UIPopupMediator(const UIComponentConfigBase* config, const ViewTemplate& view, SceneObjectPtr container)
        : Base(config, view, std::move(container)) {}
    UIPopupMediator(const UIComponentConfigBase* config, const ViewTemplate& view, bool showWhenRegistered)
        : Base(config, view, showWhenRegistered) {}
    UIPopupMediator(const UIComponentConfigBase* config, const ViewTemplate& view, SceneObjectPtr container,
                    bool showWhenRegistered)
        : Base(config, view, std::move(container), showWhenRegistered) {}

    void Show() override {
        const auto* popup = Config();
        if constexpr (std::is_base_of_v<VeltraUIComponentBehaviour, TBehaviour>) {
            if (popup && this->Behaviour())
                PopupViews::ApplyStartScale(*this->Behaviour(), PopupViews::StartScale(*this, *popup));
        }
        Base::Show();
        if (popup) PopupViews::RequestSound(*this, popup->SoundShow());
    }
    void OnShown() override { PopupViews::SendPopupNotice(*this, true, Config()); }
    void OnHidden() override { PopupViews::SendPopupNotice(*this, false, Config()); }
};

}  // namespace Engine::UI
