/*
 * Plays a chest's rewards as tiles that fly out one by one into a row, then fly off again when the
 * player presses OK. The mediator builds a hidden tile per reward from the states stored for the
 * popup, and both animations work on that same list. The first ends by revealing the OK button,
 * whose click runs the view's FinishAnimationAction; the mediator has set this to start the
 * second, which ends in the view's CloseAction. Removal stops what still runs, destroys the tiles
 * and drops the stored states.
 */
#include "Project/UI/Impl/View/Popups/Bonus/BingoChestRewardViews.h"

#include "Project/UI/Impl/View/Common/NamedSprites.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>

namespace Project::UI {

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<BingoChestRewardBehaviour>(BingoChestRewardBehaviour::ClassName);
    behaviours.Register<BingoChestRewardElementBehaviour>(BingoChestRewardElementBehaviour::ClassName);
    return true;
}();

constexpr double kRowDelay = 1.0;
constexpr double kFinishDelay = 0.5;
constexpr double kMoveSeconds = 0.3;
constexpr double kEndWait = 0.5;
constexpr float kSlotStep = 1.5f;
constexpr float kRowOffset = 0.75f;

// The stored amount's text, whatever number or text it is.
std::string AmountText(const std::any& amount) {
    // The pointer form of any_cast gives null instead of throwing and matches the exact stored
    // type only. An int32 of 25 gives "25"; a bool, an unsigned or an empty any matches nothing
    // and gives an empty text.
    if (const auto* v = std::any_cast<std::int32_t>(&amount)) return std::to_string(*v);
    if (const auto* v = std::any_cast<std::int64_t>(&amount)) return std::to_string(*v);
    if (const auto* v = std::any_cast<double>(&amount)) return Platform::Invariant::ToString(*v);
    if (const auto* v = std::any_cast<float>(&amount)) return Platform::Invariant::ToString(*v);
    if (const auto* v = std::any_cast<std::string>(&amount)) return *v;
    return {};
}

void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    // Queued callbacks pass a locked weak pointer, which may be null by then, and an object can be
    // destroyed while something still holds it; both cases do nothing.
    if (object && object->IsAlive()) object->SetActive(active);
}

std::shared_ptr<Platform::Scene::Transform> TransformOf(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::Scene::Transform>() : nullptr;
}

Platform::Scene::Vector3 WorldOf(const std::shared_ptr<Platform::SceneObject>& point) {
    const auto transform = TransformOf(point);
    return transform ? transform->Position() : Platform::Scene::Vector3{};
}

}  // namespace

// ---- a tile ----

void BingoChestRewardElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _icon = parts.Get<Platform::UI::Image>("icon");
    _amount = parts.Get<Platform::UI::Text>("amount");
}

void BingoChestRewardElementBehaviour::SetCurrency(const std::optional<std::string>& icon, const std::any& amount) {
    if (_icon) _icon->SetSprite(icon.value_or(""));
    if (_amount) _amount->SetText(AmountText(amount) + "\u00D7");
}

// ---- the view ----

void BingoChestRewardBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // "icons": "credits:ticket_win,single_daub:single_daub,...", in the list's order.
    if (const auto icons = parts.Setting("icons")) _listStructItemIcons = ParseNamedSprites(*icons);
    // A setting that does not parse, or is zero or negative, leaves the default; a zero unit would
    // stack the row's tiles on one spot.
    if (const auto unit = parts.Setting("worldUnit"))
        if (const auto value = Platform::Invariant::ParseSingle(*unit); value && *value > 0) _worldUnit = *value;
    _elementTemplate = parts.Setting("elementTemplate").value_or("");
    _buttonOk = parts.Object("buttonOk");
    if (_buttonOk)
        if (auto button = _buttonOk->GetComponent<Platform::UI::Button>())
            button->AddClickListener([this] { OnClose(); });
    _container = parts.Object("container");
    _startPoint = parts.Object("startPoint");
    _finishPoint = parts.Object("finishPoint");
    _andCreditsPoint = parts.Object("andCreditsPoint");
    _andBoostersPoint = parts.Object("andBoostersPoint");
}

void BingoChestRewardBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    SetActive(_buttonOk, false);
}

void BingoChestRewardBehaviour::OnClose() {
    // Hidden first, so a second click cannot start another closing animation on the same tiles.
    SetActive(_buttonOk, false);
    if (FinishAnimationAction) FinishAnimationAction();
}
void BingoChestRewardBehaviour::OnCompleteAnimation() {
    SetActive(_buttonOk, true);
}
void BingoChestRewardBehaviour::OnHide() {
    if (CloseAction) CloseAction();
}

std::optional<std::string> BingoChestRewardBehaviour::GetLanguageSpriteByName(const std::string& name) const {
    // The first match wins when a name is listed twice. An unlisted name gives nullopt, and its
    // reward still gets a tile.
    for (const auto& [reward, icon] : _listStructItemIcons)
        if (reward == name) return icon;
    return std::nullopt;
}

void BingoChestRewardBehaviour::OnDestroy() {
    FinishAnimationAction = nullptr;
    _buttonOk = _container = _startPoint = _finishPoint = _andCreditsPoint = _andBoostersPoint = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void BingoChestRewardMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    _itemsList.clear();
    const auto store = HasProxy<Engine::UI::UIStateProxy>() ? GetProxy<Engine::UI::UIStateProxy>() : nullptr;
    const Engine::UI::ComponentStates states =
        store ? store->GetComponentStates(Config()) : Engine::UI::ComponentStates{};
    auto container = view->Container();
    if (!states.empty() && (!container || view->ElementTemplate().empty()))
        Engine::Utils::Log::Error("The chest reward popup has no tile template or container, so it shows no rewards");
    for (const auto& [name, amount] : states) {
        if (!container || view->ElementTemplate().empty()) break;
        auto tile = Platform::UI::TemplateRegistry::Shared().Instantiate(container->GetEngine(),
                                                                         view->ElementTemplate(), container.get());
        // A tile that cannot be made stays out of the list, so the row is laid out for the tiles
        // that exist, not for the rewards stored.
        if (!tile) continue;
        if (auto element = tile->GetComponent<BingoChestRewardElementBehaviour>())
            element->SetCurrency(view->GetLanguageSpriteByName(name), amount);
        if (auto transform = TransformOf(tile)) transform->SetPosition(WorldOf(view->StartPoint()));
        tile->SetActive(false);
        _itemsList.push_back(tile);
    }
    // Held weakly: a strong pointer in the view's action would keep the mediator alive for as long
    // as the view keeps the action.
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    view->FinishAnimationAction = [self] {
        if (auto alive = std::static_pointer_cast<BingoChestRewardMediator>(self.lock()); alive && alive->Facade())
            alive->FinishAnimation();
    };
    Show();
}

// Gives null when the popup's object is already gone, and both callers then drop their animation.
// Each sequence is also noted in _sequences, so OnRemove can stop it.
std::shared_ptr<Platform::UI::Sequence> BingoChestRewardMediator::NewSequence(double delay) {
    const auto& object = ViewComponent;
    if (!object || !object->IsAlive()) return nullptr;
    auto sequence = Platform::UI::TweenManager::Of(object->GetEngine()).Sequence();
    sequence->SetTarget(object);
    sequence->SetDelay(delay);
    _sequences.push_back(sequence);
    return sequence;
}

void BingoChestRewardMediator::OnShown() {
    UIPopupMediator::OnShown();
    auto* view = Behaviour();
    if (!view) return;
    auto sequence = NewSequence(kRowDelay);
    if (!sequence) return;
    const Platform::Scene::Vector3 finish = WorldOf(view->FinishPoint());
    // A world unit in screen pixels: the setting times the kit's scale at the row.
    const auto containerTransform = TransformOf(view->Container());
    // With a world unit of 100 and a container scale of 0.5 this is 50 pixels, so neighbouring
    // tiles stand 1.5 * 50 = 75 apart.
    const float unit = view->WorldUnit() * (containerTransform ? containerTransform->LossyScale().x : 1.0f);
    const std::size_t n = _itemsList.size();
    float x = finish.x;
    // Centres the row, then shifts it right by half of kRowOffset: with three tiles the first is
    // (2 * 1.5 - 0.75) * -0.5 = -1.125 units from the finish point, the others at 0.375 and 1.875.
    // A single tile lands on the point itself.
    if (n > 1) x += (static_cast<float>(n - 1) * kSlotStep - kRowOffset) * -0.5f * unit;
    for (const auto& tile : _itemsList) {
        const Platform::Scene::Vector3 slot{x, finish.y, finish.z};
        std::weak_ptr<Platform::SceneObject> weak = tile;
        // Steps are added to the end of the sequence, so the tiles go one after another. The tile
        // is held weakly because the popup may be removed, and the tile destroyed, before its
        // turn.
        sequence->AppendCallback([weak] { SetActive(weak.lock(), true); });
        if (auto transform = TransformOf(tile))
            sequence->Append(Platform::UI::Tweens::MoveTo(*transform, slot, kMoveSeconds));
        x += kSlotStep * unit;
    }
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    // Three tiles take 1.0 + 3 * 0.3 + 0.5 = 2.4 seconds until the OK button appears. Without
    // tiles the wait and callback are still queued, so the button comes after 1.5 seconds.
    sequence->AppendInterval(kEndWait).AppendCallback([self] {
        if (auto alive = std::static_pointer_cast<BingoChestRewardMediator>(self.lock()))
            if (auto* behaviour = alive->Behaviour()) behaviour->OnCompleteAnimation();
    });
}

void BingoChestRewardMediator::FinishAnimation() {
    auto* view = Behaviour();
    if (!view) return;
    // No tile or just one means nothing to split between two points, so the popup closes without a
    // second animation.
    if (_itemsList.size() < 2) {
        view->OnHide();
        return;
    }
    auto sequence = NewSequence(kFinishDelay);
    if (!sequence) return;
    const auto credits = WorldOf(view->AndCreditsPoint());
    const auto boosters = WorldOf(view->AndBoostersPoint());
    bool first = true;
    for (const auto& tile : _itemsList) {
        std::weak_ptr<Platform::SceneObject> weak = tile;
        sequence->AppendCallback([weak] { SetActive(weak.lock(), true); });
        // Chosen by position alone: the first tile goes to the credits point and the rest to the
        // boosters point, so the order of the stored states decides which reward goes where.
        if (auto transform = TransformOf(tile))
            sequence->Append(Platform::UI::Tweens::MoveTo(*transform, first ? credits : boosters, kMoveSeconds));
        sequence->AppendCallback([weak] { SetActive(weak.lock(), false); });
        first = false;
    }
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    sequence->AppendInterval(kEndWait).AppendCallback([self] {
        if (auto alive = std::static_pointer_cast<BingoChestRewardMediator>(self.lock()))
            if (auto* behaviour = alive->Behaviour()) behaviour->OnHide();
    });
}

void BingoChestRewardMediator::OnHidden() {
    SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    UIPopupMediator::OnHidden();
}

void BingoChestRewardMediator::OnRemove() {
    // Stopped before the tiles are destroyed, because the moves work on the tiles' transforms.
    // Finished sequences may have expired, hence the lock.
    for (const auto& weak : _sequences)
        if (auto sequence = weak.lock()) sequence->Kill(false);
    _sequences.clear();
    for (const auto& tile : _itemsList)
        if (tile && tile->IsAlive()) tile->Destroy();
    _itemsList.clear();
    if (auto* view = Behaviour()) view->FinishAnimationAction = nullptr;
    // Drops the stored rewards, which OnRegister would otherwise read again at the next opening.
    if (Facade())
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(Config()));
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
