#pragma once
// The rewards popup: a header, a close button, and one place at the bottom for the fast-forward
// button (while tabs remain) and the next-round button (once the last tab has played). The tabs
// open one at a time under the popup's root, each asking for the next when its animation ends.
//
// Once shown, the popup asks for the first tab (OpenNextTab); each announced tab is opened with
// OpenTab, and the end of the queue switches the buttons and sets the speed back to 1. Fast
// forward sets the speed 3 for the running tab and every later one.
//
// However the popup closes (next round, the close button, or hidden from outside), its removal
// sends, in this order and once: CloseTab (the open tab), SetAnimationSpeed 1, ShowGame with the
// round's hall, RemoveComponentState of the popup, and the round server's log-out (not forced).
//
// The popup is laid out for 1280x720, and for the upright phone with its columns stacked. On a
// screen (or a kit root) smaller than its content (the template's "fitSize" setting, or
// "fitSize.PhonePortrait" on an upright phone), the root's children, the tabs too, scale down
// together about the centre, so nothing leaves the screen.
#include "Engine/UI/API/UIPopups.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Core/CanvasScale.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Project::UI {

class RewardsBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "RewardsBehaviour";

    std::function<void()> FastForwardAction;
    std::function<void()> NextRoundAction;

    // The next-round button and no fast-forward button when true; the reverse when false.
    void SetLastTab(bool isLastTab);

    void OnFastForwardClick();
    void OnNextRoundClick();
    void OnClose();

    // The scale the content is drawn at (1 where it fits).
    float ContentScale() const { return _contentScale; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void FitContent();

    struct Fitted {
        std::weak_ptr<Platform::SceneObject> object;
        Platform::Scene::Vector2 position;
        Platform::Scene::Vector3 scale;
        float applied = 1;
    };
    std::shared_ptr<Platform::SceneObject> _btnFastForward, _btnNextRound, _btnClose;
    Platform::Scene::Vector2 _fitSize{980, 660};
    Platform::Scene::Vector2 _fitSizePortrait{980, 660};  // "fitSize.PhonePortrait"
    Platform::UI::ScreenClass _fittedClass = Platform::UI::ScreenClass::Desktop;
    std::vector<Fitted> _fitted;
    float _contentScale = 1;
};

class RewardsMediator final : public Engine::UI::UIPopupMediator<RewardsBehaviour> {
public:
    RewardsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;
    void OnHidden() override;

private:
    // Set once the view has hidden: only a popup that closed sends the close-time notices, not
    // one dropped with the whole game at quit.
    bool _closed = false;
    // Set when the player left the scene under the popup (LOBBY while it plays): the popup hides
    // with its scene, and the road that left it has logged out already, so the close neither
    // returns to the card choice nor logs out a second time.
    bool _sceneLeft = false;
    void OnNextTabOpened(const std::optional<std::string>& tab);
    void OnSceneHidden(const Engine::UI::SceneConfigBase* const& scene);
    void OpenTab(const std::string& tab);
};

}  // namespace Project::UI
