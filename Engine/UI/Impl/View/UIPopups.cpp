/*
 * Holds the steps that popup views share: choosing and applying the start scale, requesting sounds
 * and announcing that a popup was shown or hidden.
 */
#include "Engine/UI/API/UIPopups.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UISounds.h"

namespace Engine::UI::PopupViews {

Platform::Scene::Vector3 StartScale(const Quillon::Patterns::Communicator& owner,
                                    const PopupConfigBase& popup) {
    bool mobile = false;
    // The facade is tested before the proxy is looked up. Without a facade or options the popup
    // gets its default scale.
    if (owner.Facade() && owner.HasProxy<App::ApplicationOptionsProxy>())
        if (auto options = owner.GetProxy<App::ApplicationOptionsProxy>())
            mobile = options->IsMobilePlatform();
    return mobile ? popup.ScaleMobile() : popup.ScaleDefault();
}

void ApplyStartScale(VeltraUIComponentBehaviour& view, Platform::Scene::Vector3 scale) {
    // A scale of zero on all axes means that no custom scale is wanted, and the element keeps its
    // own settings.
    if (scale == Platform::Scene::Vector3{0, 0, 0}) return;
    if (const auto& element = view.UiElement()) {
        element->UseCustomStartScale = true;
        element->CustomStartScale = scale;
    }
}

void RequestSound(Quillon::Patterns::NoticeDispatcher& sender, const Audio::AudioConfigBase* sound) {
    if (sound) UISounds::Request(sender, sound);
}

void SendPopupNotice(Quillon::Patterns::NoticeDispatcher& sender, bool shown, const PopupConfigBase* popup) {
    // An owner that has left its facade sends nothing, so a late show or hide passes without a
    // notice.
    if (!popup || !sender.Facade()) return;
    sender.SendNotice(shown ? UINoticeKey::PopupShown : UINoticeKey::PopupHidden, popup);
}

}  // namespace Engine::UI::PopupViews
