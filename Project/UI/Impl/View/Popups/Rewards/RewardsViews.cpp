/*
 * Runs the rewards popup as a loop of notices: once shown it asks for a tab, opens the one
 * announced, and switches its buttons when the answer names none. The view forwards clicks to
 * callbacks that the mediator installs, and on each update it rescales its children to fit the
 * root. Two flags, one set when the popup hides and one when the player leaves the scene, are read
 * at removal to decide which closing notices go out.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsViews.h"

#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Core/CanvasScale.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Rewards/API/RewardsTabOrder.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"

#include <algorithm>

namespace Project::UI {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<RewardsBehaviour>(RewardsBehaviour::ClassName);
    return true;
}();

// Binds the click only when the part has a Button, but returns the part in either case, so it can
// still be shown or hidden.
std::shared_ptr<Platform::SceneObject> Wired(const Platform::UI::PartBinder& parts, std::string_view name,
                                             std::function<void()> action) {
    auto object = parts.Object(name);
    if (object)
        if (auto button = object->GetComponent<Platform::UI::Button>()) button->AddClickListener(std::move(action));
    return object;
}

}  // namespace

// ---- the view ----

void RewardsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // Reads "width,height" and changes the size only when both numbers parse and are above zero.
    // "980,660" is taken, while "980" has no comma, gives no height and leaves the size as it was.
    const auto readSize = [&](const char* name, Platform::Scene::Vector2& size) {
        const auto fit = parts.Setting(name);
        if (!fit) return;
        const auto comma = fit->find(',');
        const auto width = Platform::Invariant::ParseSingle(fit->substr(0, comma));
        const auto height =
            comma == std::string::npos ? std::nullopt : Platform::Invariant::ParseSingle(fit->substr(comma + 1));
        if (width && height && *width > 0 && *height > 0) size = {*width, *height};
    };
    readSize("fitSize", _fitSize);
    // Copied before the portrait setting is read, so a template that gives only "fitSize" uses it
    // for both layouts.
    _fitSizePortrait = _fitSize;
    readSize("fitSize.PhonePortrait", _fitSizePortrait);
    _btnFastForward = Wired(parts, "btnFastForward", [this] { OnFastForwardClick(); });
    _btnNextRound = Wired(parts, "btnNextRound", [this] { OnNextRoundClick(); });
    _btnClose = Wired(parts, "btnClose", [this] { OnClose(); });
}

void RewardsBehaviour::SetLastTab(bool isLastTab) {
    if (_btnNextRound) _btnNextRound->SetActive(isLastTab);
    if (_btnFastForward) _btnFastForward->SetActive(!isLastTab);
}

void RewardsBehaviour::OnFastForwardClick() {
    // The callback is empty until the mediator registers and again after it is removed; a click
    // then does nothing.
    if (FastForwardAction) FastForwardAction();
}
void RewardsBehaviour::OnNextRoundClick() {
    if (NextRoundAction) NextRoundAction();
}
void RewardsBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

// Runs on every update because tabs are added under the root while the popup is open and the root
// itself can change size.
void RewardsBehaviour::Update() {
    VeltraUIComponentBehaviour::Update();
    FitContent();
}

void RewardsBehaviour::FitContent() {
    auto* object = Object();
    const auto rect = object ? Platform::UI::RectOf(*object) : nullptr;
    if (!rect) return;
    const auto size = rect->Size();
    // A root with no size yet would give a scale of 0, so the fitting waits for a later update.
    if (size.x <= 0 || size.y <= 0) return;
    // The upright phone has a layout of its own (the columns stacked), with its own size.
    const auto screenClass =
        GetEngine() ? Platform::UI::CanvasScale::Of(*GetEngine()).Class() : Platform::UI::ScreenClass::Desktop;
    const auto& fit = screenClass == Platform::UI::ScreenClass::PhonePortrait ? _fitSizePortrait : _fitSize;
    // After a class change a child with placements per class starts again from the placement of
    // the new class (its variants have just put it there, unscaled).
    const bool classChanged = screenClass != _fittedClass;
    _fittedClass = screenClass;
    // The tighter side decides and the content is never enlarged. A 784x594 root with a 980x660
    // fit gives 0.8 and 0.9, so 0.8 is used; a 1280x720 root gives 1.
    const float scale = std::min({1.0f, size.x / fit.x, size.y / fit.y});
    _contentScale = scale;
    // Entries of children that have been destroyed are dropped, so the list does not grow as tabs
    // come and go.
    std::erase_if(_fitted, [](const Fitted& fitted) {
        const auto alive = fitted.object.lock();
        return !alive || !alive->IsAlive();
    });
    for (const auto& child : object->Children()) {
        auto childRect = child && child->IsAlive() ? Platform::UI::RectOf(*child) : nullptr;
        if (!childRect) continue;
        auto found = std::find_if(_fitted.begin(), _fitted.end(),
                                  [&](const Fitted& fitted) { return fitted.object.lock() == child; });
        if (found == _fitted.end()) {
            // The placement found at first sight is kept as the unscaled base, and later scales
            // start from it rather than from the last result. A child at x 200 stands at 160 for
            // scale 0.8 and at 100 for 0.5, not at 80.
            _fitted.push_back({child, childRect->AnchoredPosition(), childRect->LocalScale, 1});
            found = std::prev(_fitted.end());
        } else if (classChanged) {
            if (const auto variants = child->GetComponent<Platform::UI::LayoutVariants>()) {
                // The child's own placement is the base when none of its variants is for the new
                // class. A child without variants keeps its old base and is just written again
                // below.
                const auto* chosen = &variants->Own;
                for (const auto& [c, placement] : variants->Variants)
                    if (c == screenClass) chosen = &placement;
                found->position = chosen->position;
                found->scale = chosen->scale;
            }
        } else if (found->applied == scale) {
            // With the scale unchanged the child is not written at all, so a position set
            // elsewhere in the meantime is left alone.
            continue;
        }
        // Positions from the centre and sizes shrink alike, so the layout keeps its shape.
        childRect->SetAnchoredPosition({found->position.x * scale, found->position.y * scale});
        childRect->SetLocalScale({found->scale.x * scale, found->scale.y * scale, found->scale.z});
        found->applied = scale;
    }
}

void RewardsBehaviour::OnDestroy() {
    _fitted.clear();
    FastForwardAction = nullptr;
    NextRoundAction = nullptr;
    _btnFastForward = _btnNextRound = _btnClose = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void RewardsMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(RewardsNoticeKey::NextTabOpened, &RewardsMediator::OnNextTabOpened)
        .Add(Engine::UI::UINoticeKey::HideScene, &RewardsMediator::OnSceneHidden);
}

void RewardsMediator::OnSceneHidden(const Engine::UI::SceneConfigBase* const& hidden) {
    // Once the popup has hidden or the scene exit has been handled, further scene notices change
    // nothing.
    if (_closed || _sceneLeft) return;
    // A change of screen type (a phone turned, a window made tall) shows the same scene in its
    // other layout: the player has not left it, so the rewards go on.
    if (hidden && HasProxy<Engine::UI::SceneProxy>())
        if (const auto scenes = GetProxy<Engine::UI::SceneProxy>();
            scenes && scenes->NextScene() && scenes->NextScene()->Name() == hidden->Name())
            return;
    // Set before Hide, so that the removal which follows already knows the scene was left.
    _sceneLeft = true;
    Hide();
}

void RewardsMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    if (auto* view = Behaviour()) {
        // The callbacks hold the mediator weakly, so the view does not keep it alive.
        std::weak_ptr<RewardsMediator> self = std::static_pointer_cast<RewardsMediator>(shared_from_this());
        view->FastForwardAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade())
                mediator->SendNotice(RewardsNoticeKey::SetAnimationSpeed, Rewards::kFastAnimationSpeed);
        };
        // Next round hides at once; the close button goes through Close, with its click sound.
        view->NextRoundAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->Hide();
        };
        view->SetLastTab(false);
    }
    Show();
}

void RewardsMediator::OnShown() {
    UIPopupMediator::OnShown();
    // The first tab is requested only now, because tabs are opened under this popup's own view
    // component.
    SendNotice(RewardsNoticeKey::OpenNextTab);
}

void RewardsMediator::OnHidden() {
    // Set before the base call, so that a removal started from there would already see the popup
    // as closed.
    _closed = true;
    UIPopupMediator::OnHidden();
}

// A name opens that tab. An empty value means the queue has ended: the next-round button replaces
// fast forward, and the speed returns to normal.
void RewardsMediator::OnNextTabOpened(const std::optional<std::string>& tab) {
    if (tab) {
        OpenTab(*tab);
        return;
    }
    if (auto* view = Behaviour()) view->SetLastTab(true);
    SendNotice(RewardsNoticeKey::SetAnimationSpeed, Rewards::kNormalAnimationSpeed);
}

void RewardsMediator::OpenTab(const std::string& tab) {
    // The popup's config travels with the request as the tab's owner; without one no tab is
    // opened.
    const Engine::UI::PopupConfigBase* popup = Config();
    if (!popup) return;
    SendNotice(RewardsNoticeKey::OpenTab, std::make_shared<GameUI::TabActionNotice>(tab, popup, ViewComponent));
}

void RewardsMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->FastForwardAction = nullptr;
        view->NextRoundAction = nullptr;
    }
    const Engine::UI::PopupConfigBase* popup = Config();
    // A popup dropped at quit, without hiding, has no round to return to and logs nothing out.
    if (popup && _closed && Facade() && HasProxy<Engine::UI::UIStateProxy>()) {
        SendNotice(RewardsNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(popup));
        SendNotice(RewardsNoticeKey::SetAnimationSpeed, Rewards::kNormalAnimationSpeed);
        // Returning to the game needs the hall from the room state, and is skipped when the player
        // has already left the scene. In that case only CloseTab, the speed reset and
        // RemoveComponentState are sent.
        if (!_sceneLeft && HasProxy<BingoGame::RoomStateProxy>())
            if (const auto model = GetProxy<BingoGame::RoomStateProxy>())
                SendNotice(ProjectUINoticeKey::ShowGame, model->HallId());
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(popup));
        if (!_sceneLeft) SendNotice(Broker::BrokerApiConfig::LogOut().RequestNoticeKey(), false);
    }
    // Comes last, since the notices above still need the facade and the config.
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
