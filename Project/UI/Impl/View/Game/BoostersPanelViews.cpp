/*
 * Runs the boosters panel of the game screen and the stock list of boosters. Notices about the
 * room, the level and the booster count reach the mediator, which turns them into calls on the
 * view; clicks come back through the view's action fields, set in OnRegister and emptied in
 * OnRemove. A full charge of 3 unlocks the apply click, and a tap or the auto-use routine then
 * goes through the same view method, which locks again before the mediator sends its request. A
 * result notice flies elements to their targets and updates the cards when they land.
 */
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Core/UI.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Project/Products/API/ProductTypes.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"
#include "Project/UI/Impl/View/Game/CardViews.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace Project::UI::Game {

using Engine::UI::UINoticeKey;
using Engine::Utils::Log;
using Project::UI::ProjectUINoticeKey;
namespace Tweens = Platform::UI::Tweens;
using Param = ProjectBoostersPanelAnimatorParameter;

namespace {

// Runs during static initialisation, so the three behaviours can be found by name before a
// template asks for them. The strings are lookup keys: renaming a class does not require changing
// them, but changing a string breaks the templates that use it.
[[maybe_unused]] const bool kRegistered = [] {
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<BoosterBehaviour>("BoosterBehaviour");
    registry.Register<BoostersInfoBehaviour>("BoostersInfoBehaviour");
    registry.Register<BoostersPanelBehaviour>("BoostersPanelBehaviour");
    return true;
}();

// Gives a borrowed pointer that the object's component owns, or null when the object or the
// component is missing. Use it at once and do not store it.
template <class T>
T* ComponentOf(const SceneObjectPtr& object) {
    return object ? object->GetComponent<T>().get() : nullptr;
}

// The whole text has to be a number: "12" gives 12, while "12a", " 12", "+12", an empty text and a
// value too large for int give nothing.
std::optional<int> IntSetting(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// One jump of `power` to a world position (the targets are cells anywhere on the screen, the
// elements children of the animations layer).
Platform::UI::TweenPtr JumpInWorld(Platform::Scene::RectTransform& rect, Platform::Scene::Vector3 end,
                                   float power, double duration) {
    auto engine = &rect.Object()->GetEngine();
    // Held weakly, so a running tween does not keep a destroyed element alive; its later steps
    // then do nothing.
    std::weak_ptr<Platform::Scene::RectTransform> weak =
        std::static_pointer_cast<Platform::Scene::RectTransform>(rect.shared_from_this());
    // Shared by both callbacks: the first fills it when the tween starts, not when it is made, so
    // the jump leaves from where the element stands at that moment.
    auto from = std::make_shared<Platform::Scene::Vector3>();
    auto tween = std::make_shared<Platform::UI::FunctionTween>(
        duration,
        [weak, from] {
            if (auto r = weak.lock()) *from = r->Position();
        },
        [weak, from, end, power](float e) {
            auto r = weak.lock();
            if (!r) return;
            Platform::Scene::Vector3 p{from->x + (end.x - from->x) * e, from->y + (end.y - from->y) * e,
                                       from->z + (end.z - from->z) * e};
            // A parabola added to the straight path: with power 2 the lift is 1.5 at e = 0.25, 2
            // at e = 0.5 and 1.5 at e = 0.75. At e = 1 it is left out, so the element lands
            // exactly on the end point.
            if (e < 1) p.y += power * 4 * e * (1 - e);
            r->SetPosition(p);
        });
    // The element is the tween's target, which is how ClearFlight can stop the jump by KillTarget
    // before destroying the element.
    tween->SetTarget(rect.Object()->shared_from_this());
    return Platform::UI::TweenManager::Of(*engine).Add(tween);
}

}  // namespace

// ---- the stock list ----

void BoosterBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    // The amount text may be missing, in which case SetAmount does nothing. An absent or
    // unreadable kind leaves the field's default, and a number is cast without a check that the
    // enum has it.
    _txtAmount = parts.Get<Platform::UI::Text>("txtAmount");
    if (const auto type = IntSetting(parts.Setting("boosterType")))
        _boosterType = static_cast<BoosterType>(*type);
}

void BoosterBehaviour::OnDestroy() {
    _txtAmount = nullptr;
}

void BoosterBehaviour::SetAmount(int amount) {
    if (!_txtAmount) return;
    _txtAmount->SetColor(amount != 0 ? kAmountColor : kNoneColor);
    _txtAmount->SetText("x" + std::to_string(amount));
}

void BoostersInfoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _boosterObjects.clear();
    // Parts are numbered from booster0 without gaps, as the first missing number ends the list:
    // with booster0, booster1 and booster3 only two are taken.
    for (int i = 0;; ++i) {
        auto object = parts.Object("booster" + std::to_string(i));
        if (!object) break;
        _boosterObjects.push_back(std::move(object));
    }
    _btnBuy = parts.Get<Platform::UI::Button>("btnBuy");
}

void BoostersInfoBehaviour::Awake() {
    if (_btnBuy) _buyListener = _btnBuy->AddClickListener([this] { BuyBoosters(); });
}

void BoostersInfoBehaviour::OnDestroy() {
    // The listener captures this, so it is taken off before the button is released; otherwise a
    // later click would call a destroyed behaviour.
    if (_btnBuy) _btnBuy->RemoveClickListener(_buyListener);
    _btnBuy = nullptr;
    _boosterObjects.clear();
    BuyBoostersAction = nullptr;
}

// Looks the components up at every call rather than keeping them, so one added to its object after
// WireParts is found too. Objects without the component are left out.
std::vector<std::shared_ptr<BoosterBehaviour>> BoostersInfoBehaviour::Boosters() const {
    std::vector<std::shared_ptr<BoosterBehaviour>> views;
    for (const auto& object : _boosterObjects)
        if (auto view = object->GetComponent<BoosterBehaviour>()) views.push_back(std::move(view));
    return views;
}

// Every view gets a value: a kind absent from the map is written as 0, so an old amount does not
// stay on screen. Kinds in the map that have no view are ignored.
void BoostersInfoBehaviour::UpdateBoostersAmount(const std::map<BoosterType, int>& amounts) {
    for (const auto& view : Boosters()) {
        const auto found = amounts.find(view->GetBoosterType());
        view->SetAmount(found == amounts.end() ? 0 : found->second);
    }
}

void BoostersInfoBehaviour::BuyBoosters() {
    if (BuyBoostersAction) BuyBoostersAction();
}

// ---- the panel's view ----

void BoostersPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _hintAreaObject = parts.Object("hintArea");
    _idleAnimationsObject = parts.Object("idleAnimations");
    _txtBoostersNum = parts.Get<Platform::UI::Text>("txtBoostersNum");
    _boosterReadyPanel = parts.Object("boosterReadyPanel");
    _imgBooster = parts.Get<Platform::UI::Image>("imgBooster");
    _animatorPanel = parts.Get<Platform::UI::Animator>(".");
    _noBoosters = parts.Object("noBoosters");
    _lights = parts.Object("lights");
    _autoUsePanel = parts.Object("autoUsePanel");
    _autoUseToggleObject = parts.Object("autoUseToggle");
    _btnAutoUse = parts.Get<Platform::UI::Button>("autoUseToggle");
    _bestDealAmount = parts.Get<Platform::UI::Text>("txtBestDealAmount");
    _bestDealPrice = parts.Get<Platform::UI::Text>("txtBestDealPrice");
    _btnApply = parts.Get<Platform::UI::Button>("btnApply");
    _btnBuyBoosters = parts.Get<Platform::UI::Button>("btnBuyBoosters");
    _btnInfoBoosters = parts.Get<Platform::UI::Button>("btnInfoBoosters");
    _btnBestDeal = parts.Get<Platform::UI::Button>("btnBestDeal");
    _stars.clear();
    // Stars follow the same numbering rule as the stock list, and their order matters: SetStars
    // lights them from star0 upwards.
    for (int i = 0;; ++i) {
        auto star = parts.Object("star" + std::to_string(i));
        if (!star) break;
        _stars.push_back(std::move(star));
    }
    if (const auto duration = parts.Setting("animFlyDuration")) {
        char* end = nullptr;
        const double read = std::strtod(duration->c_str(), &end);
        // Zero, a negative value or text with no leading number keeps the default duration. Unlike
        // IntSetting, strtod accepts a tail, so "0.5s" reads as 0.5.
        if (end != duration->c_str() && read > 0) _animFlyDuration = read;
    }
    _listBoosterIcon.clear();
    for (const std::string& entry : parts.SpriteList("BoosterIcons")) {
        const auto at = entry.find('=');
        // An entry such as "2=star" becomes kind 2 with the sprite "star". The split is at the
        // first '=', so a sprite name may contain another one.
        const auto type = at == std::string::npos ? std::nullopt : IntSetting(entry.substr(0, at));
        if (!type) {
            Log::Warn("The booster icon entry \"{0}\" is not \"kind=sprite\" and is skipped", entry);
            continue;
        }
        _listBoosterIcon.push_back({static_cast<BoosterType>(*type), entry.substr(at + 1)});
    }
}

// Keeps the button together with the listener's id, since OnDestroy needs both to remove it. A
// missing button is skipped, so a template may leave buttons out.
void BoostersPanelBehaviour::Listen(const std::shared_ptr<Platform::UI::Button>& button,
                                    std::function<void()> action) {
    if (button) _listeners.push_back({button, button->AddClickListener(std::move(action))});
}

void BoostersPanelBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    // Hidden until SetInfo is called with HasBooster, whatever the template's own state is.
    if (_boosterReadyPanel) _boosterReadyPanel->SetActive(false);
    Listen(_btnApply, [this] { OnClickApplyBooster(); });
    Listen(_btnBuyBoosters, [this] { OnClickBuyBoosters(); });
    Listen(_btnInfoBoosters, [this] { OnClickInfoBoosters(); });
    Listen(_btnBestDeal, [this] { OnClickBuyBestDeal(); });
    // Added before the switch's own listener (a parent wakes first), so it reads the state the
    // switch has before the same click turns it over.
    Listen(_btnAutoUse, [this] { OnAutoUseToggle(); });
}

void BoostersPanelBehaviour::OnDestroy() {
    // Listeners go first, while the buttons are still held, as each one captures this. The actions
    // are emptied next because they hold callbacks into the mediator.
    for (const Listener& listener : _listeners) listener.button->RemoveClickListener(listener.id);
    _listeners.clear();
    ClickBuyBoostersAction = nullptr;
    ClickApplyBoosterAction = nullptr;
    ClickInfoBoosterAction = nullptr;
    ToggleAutoUseAction = nullptr;
    BuyBestDealAction = nullptr;
    _hintAreaObject = _idleAnimationsObject = _autoUseToggleObject = nullptr;
    _txtBoostersNum = _bestDealAmount = _bestDealPrice = nullptr;
    _boosterReadyPanel = _noBoosters = _lights = _autoUsePanel = nullptr;
    _imgBooster = nullptr;
    _animatorPanel = nullptr;
    _stars.clear();
    _btnApply = _btnBuyBoosters = _btnInfoBoosters = _btnBestDeal = _btnAutoUse = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// This lookup and the two after it search the kept object at each call, so a behaviour added after
// WireParts is found. They return null when the part or its component is missing, and callers have
// to check.
HintAreaBehaviour* BoostersPanelBehaviour::GetHintArea() const {
    return ComponentOf<HintAreaBehaviour>(_hintAreaObject);
}

IdleAnimationsBehaviour* BoostersPanelBehaviour::IdleAnimations() const {
    return ComponentOf<IdleAnimationsBehaviour>(_idleAnimationsObject);
}

Engine::UI::ToggleButton* BoostersPanelBehaviour::AutoUseToggle() const {
    return ComponentOf<Engine::UI::ToggleButton>(_autoUseToggleObject);
}

void BoostersPanelBehaviour::SetInfo(int info) {
    if (_animatorPanel) _animatorPanel->SetInteger(Param::BoosterInfo, info);
    // The ready booster shows only while one is reserved.
    if (_boosterReadyPanel) _boosterReadyPanel->SetActive(info == HasBooster);
}

// Star i is active while i < stars, so 2 shows star0 and star1. The lights need at least 3, the
// same limit at which ShowProgressBar unlocks the apply click.
void BoostersPanelBehaviour::SetStars(int stars) {
    if (_animatorPanel) _animatorPanel->SetInteger(Param::Stars, stars);
    for (std::size_t i = 0; i < _stars.size(); ++i) _stars[i]->SetActive(static_cast<int>(i) < stars);
    if (_lights) _lights->SetActive(stars > 2);
}

void BoostersPanelBehaviour::OnClickBuyBoosters() {
    if (ClickBuyBoostersAction) ClickBuyBoostersAction();
}

void BoostersPanelBehaviour::OnClickInfoBoosters() {
    if (ClickInfoBoosterAction) ClickInfoBoosterAction();
}

void BoostersPanelBehaviour::OnClickBuyBestDeal() {
    // The code is the one kept by SetBestDeal; before that call, or for a product without a code,
    // it is empty and the mediator buys nothing.
    if (BuyBestDealAction) BuyBestDealAction(_bestDealProductCode);
}

// The single way to spend a booster: the button, the auto-use routine and the switch all end here.
// The lock is set before anything else, so a second call is ignored until ShowProgressBar gets a
// value above 2. The stars are emptied at once, without waiting for the next room state to bring
// the new charge.
void BoostersPanelBehaviour::OnClickApplyBooster() {
    if (_lock) return;
    _lock = true;
    if (_animatorPanel) _animatorPanel->SetTrigger(Param::BoosterClick);
    SetStars(0);
    if (ClickApplyBoosterAction) ClickApplyBoosterAction();
}

void BoostersPanelBehaviour::OnAutoUseToggle() {
    auto* toggle = AutoUseToggle();
    if (!toggle || !ToggleAutoUseAction) return;
    // Passes the state the switch is about to have: an off switch reports true.
    ToggleAutoUseAction(!toggle->IsOn());
}

void BoostersPanelBehaviour::SetBestDeal(const Engine::Products::ProductData& product) {
    // Both texts are needed. If one is missing the code is not kept either, so the button cannot
    // buy a deal whose amount or price is not shown.
    if (!_bestDealAmount || !_bestDealPrice) return;
    _bestDealProductCode = product.Code.value_or(std::string());
    _bestDealAmount->SetText(Shop::ShopNumberFormat::Grouped(product.Total));
    _bestDealPrice->SetText(Shop::ShopNumberFormat::Plain(product.Price) + " " + product.Currency);
}

// Returns the panel to the waiting state with no stars. The animator's integers are set before the
// trigger, so a transition it starts already finds the new values.
void BoostersPanelBehaviour::ResetAnimator() {
    ShowProgressBar(0);
    if (_animatorPanel) _animatorPanel->SetTrigger("Reset");
}

// Below 3 the panel goes back to waiting, which also hides the ready booster. At 3 the info is
// left alone, since whether a booster is ready or none is left is decided by the reservation: 2
// gives waiting with two stars, 3 gives an unlocked click, three stars and the lights.
void BoostersPanelBehaviour::ShowProgressBar(int value) {
    if (value > 2)
        _lock = false;
    else
        SetInfo(WaitBooster);
    SetStars(value);
}

// Makes the ready panel visible first, then sets its sprite. A kind without an entry in the icon
// list keeps the sprite that was there before.
void BoostersPanelBehaviour::ShowBoosterIcon(BoosterType type) {
    SetInfo(HasBooster);
    const auto icon = std::find_if(_listBoosterIcon.begin(), _listBoosterIcon.end(),
                                   [type](const BoosterIcon& entry) { return entry.Type == type; });
    if (icon != _listBoosterIcon.end() && _imgBooster) _imgBooster->SetSprite(icon->Icon);
}

void BoostersPanelBehaviour::SetBoostersCount(int count) {
    if (_txtBoostersNum) _txtBoostersNum->SetText(std::to_string(count));
    // Shown exactly while the player holds no booster.
    if (_noBoosters) _noBoosters->SetActive(count <= 0);
}

void BoostersPanelBehaviour::ShowNoBoosters() {
    SetInfo(NoBoosters);
}

void BoostersPanelBehaviour::HideLights() {
    if (_lights) _lights->SetActive(false);
}

// Flies elements[i] from the ready booster to targets[i], all at the same time, then calls end,
// and clear 0.2 seconds later. The caller keeps ownership of the elements and has to destroy them
// in clear or when it kills the sequence.
Platform::UI::SequencePtr BoostersPanelBehaviour::ShowUseBoosterAnimation(
    const std::vector<SceneObjectPtr>& elements, const std::vector<Utils::TransformData>& targets,
    std::function<void()> end, std::function<void()> clear) {
    auto* engine = GetEngine();
    if (!engine) return nullptr;
    auto sequence = Platform::UI::TweenManager::Of(*engine).Sequence();
    // The sequence dies with the panel, so its callbacks never outlive the mediator's view.
    if (Object()) sequence->SetTarget(Object()->shared_from_this());
    const auto startRect = _boosterReadyPanel ? Platform::UI::RectOf(*_boosterReadyPanel) : nullptr;
    // Without a ready panel the flight starts from the world origin.
    const Platform::Scene::Vector3 start = startRect ? startRect->Position() : Platform::Scene::Vector3{};
    // Stops at the shorter list, and null elements are skipped. With no pair at all the sequence
    // still holds the callbacks, so end is not lost.
    for (std::size_t i = 0; i < elements.size() && i < targets.size(); ++i) {
        auto rect = elements[i] ? Platform::UI::RectOf(*elements[i]) : nullptr;
        if (!rect) continue;
        const Utils::TransformData& target = targets[i];
        rect->SetPosition(start);
        // The element takes the target's scale before the grow tween is made, which starts from a
        // fifth of it: a target scale of 1.5 starts at 0.3.
        rect->SetLocalScale(target.LocalScale);
        auto jump = JumpInWorld(*rect, target.Position, 2, _animFlyDuration);
        jump->SetEase(Platform::Scene::Ease::OutCubic);
        const Platform::Scene::Vector3 small{target.LocalScale.x * 0.2f, target.LocalScale.y * 0.2f,
                                             target.LocalScale.z * 0.2f};
        auto grow = Tweens::ScaleFrom(*rect, small, _animFlyDuration);
        // Join puts every jump and grow side by side, so the whole flight lasts _animFlyDuration
        // however many elements there are.
        sequence->Join(jump).Join(grow);
    }
    // The pause leaves the landed elements visible for a moment after end has run.
    sequence->AppendCallback(std::move(end)).AppendInterval(0.2).AppendCallback(std::move(clear));
    return sequence;
}

void BoostersPanelBehaviour::SetAutoUsePanelVisibility(bool visible) {
    if (_autoUsePanel) _autoUsePanel->SetActive(visible);
}

// A ban turns the switch off and blocks its button. Permission only unblocks the button and does
// not turn the switch on again.
void BoostersPanelBehaviour::SetAutoUseAllowed(bool allowed) {
    auto* toggle = AutoUseToggle();
    if (!toggle) return;
    if (!allowed) toggle->SetIsOn(false);
    if (_btnAutoUse) _btnAutoUse->SetInteractable(allowed);
}

void BoostersPanelBehaviour::SetAutoUseEnabled(bool on) {
    if (auto* toggle = AutoUseToggle()) toggle->SetIsOn(on);
}

// ---- the panel's mediator ----

void BoostersPanelMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    // The base handlers are added first, so the component's common notices keep working beside
    // these.
    UIComponentMediator::Handlers(table);
    using BingoGame::BingoGameNoticeKey;
    table
        .Add(Users::ProjectPlayerNoticeKey::BoosterCountChanged,
             &BoostersPanelMediator::OnBoosterCountChanged)
        .Add(Engine::Users::PlayerNoticeKey::LevelChanged, &BoostersPanelMediator::OnLevelChanged)
        .Add(BingoGameNoticeKey::RoomStateUpdated, &BoostersPanelMediator::OnRoomStateUpdated)
        .Add(BingoGameNoticeKey::ShowUseBoosterAnimationResult,
             &BoostersPanelMediator::OnShowUseBoosterAnimationResult)
        .Add(BingoGameNoticeKey::BoosterReserved, &BoostersPanelMediator::OnBoosterReserved)
        .Add(BingoGameNoticeKey::CancelAnimations, &BoostersPanelMediator::OnAnimationsCanceled)
        .Add(ProjectUINoticeKey::ShowRoundOver, &BoostersPanelMediator::OnRoundOverShown);
}

// Connects the view's actions, fills the view from the current player, room and product data, and
// shows it last, so it does not appear with template values. Notices report changes only, so
// without this the count and level would stay unset until the next one.
void BoostersPanelMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    view->ClickApplyBoosterAction = [this] { OnClickApplyBooster(); };
    view->ClickBuyBoostersAction = [this] { OnClickBuyBoosters(); };
    view->ClickInfoBoosterAction = [this] { OnClickInfoBooster(); };
    view->ToggleAutoUseAction = [this](bool enabled) { OnToggleAutoUse(enabled); };
    view->BuyBestDealAction = [this](const std::string& code) { BuyProduct(code); };
    if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(true);

    // A missing player proxy leaves both at 0, which shows no boosters and keeps auto-use locked.
    std::int32_t level = 0;
    std::int32_t boosters = 0;
    if (HasProxy<Engine::Users::IPlayerProxy>()) {
        if (const auto player = GetProxy<Engine::Users::IPlayerProxy, Engine::Users::IPlayerProxy>())
            level = player->GetLevel();
        if (const auto game = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>())
            boosters = game->GetBoosterCount();
    }
    // The order matters: the stored choice is applied first, so that a level too low for auto-use
    // can still turn the switch off.
    view->SetAutoUseEnabled(AutoUseBoosters());
    view->SetAutoUseAllowed(level >= AutoUseAllowedLevel);
    if (auto* hint = view->GetHintArea()) {
        hint->SetIsEnabled(level < AutoUseAllowedLevel);
        hint->ChangeMessage("AvailableFromLevel5");
        _hintArea.Connect(hint, *this);
    }
    view->SetBoostersCount(boosters);

    if (HasProxy<Engine::Products::ProductListProxy>())
        if (const auto products = GetProxy<Engine::Products::ProductListProxy>()) {
            auto packs = products->GetGroupOfType<Project::Products::ProductBoostersData>("kassa");
            // The cheapest pack becomes the best deal. The stable sort keeps the catalogue's order
            // among equal prices, so the same one is picked each time.
            std::stable_sort(packs.begin(), packs.end(),
                             [](const auto& a, const auto& b) { return a->Price < b->Price; });
            if (!packs.empty()) view->SetBestDeal(*packs.front());
        }
    Show();
}

void BoostersPanelMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->ClickApplyBoosterAction = nullptr;
        view->ClickBuyBoostersAction = nullptr;
        view->ClickInfoBoosterAction = nullptr;
        view->ToggleAutoUseAction = nullptr;
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(false);
        view->BuyBestDealAction = nullptr;
        // The waiting routine uses this mediator, so it is stopped before the mediator goes. It
        // was started on the view and has to be stopped there, while the view still exists.
        if (_autoUseRoutine.IsRunning()) view->StopRoutine(_autoUseRoutine);
    }
    _autoUseRoutine = {};
    _hintArea.Reset();
    // Flights are cancelled here because their callbacks capture this mediator.
    ClearFlyingElements();
    // With 0 stored, the next use of the mediator treats a charge of 1 to 3 as a change and draws
    // it.
    _currentCharging = 0;
    UIComponentMediator::OnRemove();
}

void BoostersPanelMediator::PlaySound(const Engine::Audio::AudioConfigBase& sound) {
    SendNotice(Engine::Audio::AudioNoticeKey::Request, Engine::Audio::RequestAudioNotice(&sound, 0));
}

// Reads the choice from the room state model at each call, so the latest setting counts. No model
// means no auto-use.
bool BoostersPanelMediator::AutoUseBoosters() const {
    if (!HasProxy<BingoGame::RoomStateProxy>()) return false;
    const auto model = GetProxy<BingoGame::RoomStateProxy>();
    return model && model->AutoUseBoosters();
}

void BoostersPanelMediator::OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice) {
    if (auto* view = Behaviour()) view->SetBoostersCount(notice.Value);
}

// Keeps the hint and the switch opposite: below the needed level the hint area is on and the
// switch blocked, from that level on it is the reverse.
void BoostersPanelMediator::OnLevelChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice) {
    auto* view = Behaviour();
    if (!view) return;
    if (auto* hint = view->GetHintArea()) hint->SetIsEnabled(notice.Value < AutoUseAllowedLevel);
    view->SetAutoUseAllowed(notice.Value >= AutoUseAllowedLevel);
}

void BoostersPanelMediator::OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data) {
    if (data) UpdateBehaviour(*data);
}

void BoostersPanelMediator::UpdateBehaviour(const BingoGame::RoomStateData& data) {
    const int charge = data.Charging;
    // Charges outside 0 to 3 are dropped, and so is a repeated one; otherwise every room state
    // would replay the sound and reset the panel.
    if (charge > 3 || charge < 0 || charge == _currentCharging) return;
    // A booster spent (the charge falls from full) takes its "tap it" hint with it; the next
    // reservation at full charge shows the hint again.
    const bool spent = _currentCharging >= 3 && charge < 3;
    // Stored after spent is worked out, as that needs the old value. Going from 3 to 0 counts as
    // spent and plays the charging sound, 2 to 3 plays the ready sound, and a first 0 changes
    // nothing.
    _currentCharging = charge;
    if (spent)
        SendNotice(TutorialNoticeKey::UpdateTutorialStep, TutorialStepNotice{false, TutorialStepCode::Booster});
    PlaySound(charge > 2 ? Audio::SoundConfig::BoosterReady() : Audio::SoundConfig::BoosterCharging());
    if (auto* view = Behaviour()) {
        view->SetAutoUsePanelVisibility(true);
        view->ShowProgressBar(charge);
    }
}

void BoostersPanelMediator::OnBoosterReserved(const BoosterType& type) {
    // The reservation comes just before the room state that carries the charge, so only a charge
    // already shown full takes it.
    if (_currentCharging < 3) return;
    auto* view = Behaviour();
    if (!view) return;
    // None means there is nothing to reserve: the panel says so, and both the auto-use switch and
    // the tutorial's hint go away. The switch panel returns with the next change of charge.
    if (type == BoosterType::None) {
        view->ShowNoBoosters();
        view->SetAutoUsePanelVisibility(false);
        SendNotice(TutorialNoticeKey::UpdateTutorialStep,
                   TutorialStepNotice{false, TutorialStepCode::Booster});
        return;
    }
    view->ShowBoosterIcon(type);
    SendNotice(TutorialNoticeKey::UpdateTutorialStep, TutorialStepNotice{true, TutorialStepCode::Booster});
    // A second reservation during the wait does not start another routine, so one wait ends in one
    // click.
    if (AutoUseBoosters() && !_autoUseRoutine.IsRunning())
        _autoUseRoutine = view->StartRoutine(AutoUseBooster());
}

// Waits, then acts as if the player had tapped. If the player already did and no full charge came
// since, the view's lock drops this click.
Platform::Routine BoostersPanelMediator::AutoUseBooster() {
    co_await Platform::WaitSeconds{AutoUseTimeout};
    // Emptied before the click, so a reservation that arrives while the click is handled can start
    // the next wait and its handle is not overwritten afterwards.
    _autoUseRoutine = {};
    if (auto* view = Behaviour()) view->OnClickApplyBooster();
}

// Reached through the view, which has already checked its lock. It only asks for the booster; the
// flight starts later, from OnShowUseBoosterAnimationResult.
void BoostersPanelMediator::OnClickApplyBooster() {
    PlaySound(Audio::SoundConfig::BoosterAppear());
    SendNotice(Broker::BrokerApiConfig::ApplyPowerUp().RequestNoticeKey());
}

// Both daub kinds share one flying template and the instant win has its own. When a kind has none,
// or the view, layer or template is missing, the cards are updated at once, so the result is shown
// even without a flight.
void BoostersPanelMediator::OnShowUseBoosterAnimationResult(const GameUI::ApplyBoosterNotice& notice) {
    using BingoGame::BingoGameNoticeKey;
    const BoosterType type = notice.GetBoosterType();
    const Engine::Assets::AssetConfigBase* asset = nullptr;
    if (type == BoosterType::SingleDaub || type == BoosterType::DoubleDaub)
        asset = &Assets::GameAssetConfig::DaubFly();
    else if (type == BoosterType::InstantWin)
        asset = &Assets::GameAssetConfig::InstantFly();
    auto* view = Behaviour();
    const auto layer = Engine::UI::SceneLayerConfig::AnimationsPrimary().Container();
    const bool canFly = asset && view && layer && TryGetTemplate(asset);
    if (!canFly) {
        SendNotice(BingoGameNoticeKey::UpdateCards);
        return;
    }
    const auto& targets = notice.TargetTransformDataList();
    const std::vector<Utils::TransformData> placements =
        targets ? *targets : std::vector<Utils::TransformData>{};
    auto flight = std::make_shared<Flight>();
    const auto lookup = [this](const Engine::Assets::AssetConfigBase* a) { return TryGetTemplate(a); };
    // One element per target, at the same index, which is how the view pairs them. An absent
    // target list makes an empty flight that still reports its end.
    for (std::size_t i = 0; i < placements.size(); ++i)
        flight->elements.push_back(CreateFromTemplate(lookup, *asset, *layer));
    _flights.push_back(flight);
    // The flight owns the sequence, and the sequence owns its callbacks. A strong pointer in the
    // clear callback would close that circle and keep the flight alive, so it holds a weak one.
    std::weak_ptr<Flight> weak = flight;
    flight->sequence = view->ShowUseBoosterAnimation(
        flight->elements, placements,
        [this, type] {
            // The finish is announced before the cards are updated, and both wait for the landing,
            // so the cards do not change while the elements are still in the air.
            SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimationFinished, type);
            SendNotice(BingoGameNoticeKey::UpdateCards);
        },
        [this, weak] {
            if (auto own = weak.lock()) ClearFlight(own);
        });
}

// The caller has to hold its own pointer, not a reference into _flights, because the erase at the
// end would change the very value it compares with. Both callers do: one has a local copy, the
// other a list moved out beforehand.
void BoostersPanelMediator::ClearFlight(const std::shared_ptr<Flight>& flight) {
    for (const auto& element : flight->elements) {
        if (!element) continue;
        // Tweens are stopped before the element is destroyed, so none of them steps on a destroyed
        // target.
        Platform::UI::TweenManager::Of(element->GetEngine()).KillTarget(*element);
        element->Destroy();
    }
    flight->elements.clear();
    std::erase(_flights, flight);
}

void BoostersPanelMediator::ClearFlyingElements() {
    // The list is moved out first because ClearFlight erases from _flights, which would break a
    // loop running over it.
    auto flights = std::move(_flights);
    _flights.clear();
    for (const auto& flight : flights) {
        // A cancelled flight ends without its end action.
        if (flight->sequence) flight->sequence->Kill();
        ClearFlight(flight);
    }
}

// A fresh list of the elements still alive in every running flight; changing it does not affect
// the flights.
std::vector<SceneObjectPtr> BoostersPanelMediator::FlyingElements() const {
    std::vector<SceneObjectPtr> elements;
    for (const auto& flight : _flights)
        for (const auto& element : flight->elements)
            if (element && element->IsAlive()) elements.push_back(element);
    return elements;
}

void BoostersPanelMediator::OnAnimationsCanceled() {
    ClearFlyingElements();
}

// Resets the look of the panel only. Flights already in the air go on until they land or
// CancelAnimations arrives.
void BoostersPanelMediator::OnRoundOverShown() {
    if (auto* view = Behaviour()) {
        view->ResetAnimator();
        view->HideLights();
    }
}

void BoostersPanelMediator::OnToggleAutoUse(bool enabled) {
    PlayClickSound(*this);
    // The choice is stored in the room state model, where the next reservation and the next
    // OnRegister read it.
    if (HasProxy<BingoGame::RoomStateProxy>())
        if (const auto model = GetProxy<BingoGame::RoomStateProxy>()) model->SetAutoUseBoosters(enabled);
    if (auto* view = Behaviour()) view->OnClickApplyBooster();
}

void BoostersPanelMediator::OnClickBuyBoosters() {
    PlayClickSound(*this);
    SendNotice(UINoticeKey::ShowPopupAtTab,
               Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Shop(), "Boosters"});
}

void BoostersPanelMediator::OnClickInfoBooster() {
    PlayClickSound(*this);
    SendNotice(UINoticeKey::ShowPopupAtTab,
               Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Patterns(), "1"});
}

void BoostersPanelMediator::BuyProduct(const std::string& productCode) {
    PlayClickSound(*this);
    // The click sound has already played, so a button without a product still answers the tap.
    if (productCode.empty() || !HasProxy<Engine::Products::ProductListProxy>()) return;
    const auto products = GetProxy<Engine::Products::ProductListProxy>();
    // The product is looked up at the click, not kept from OnRegister, so a code that has left the
    // list sends no purchase.
    Engine::Products::ProductDataPtr product = products ? products->GetData(productCode) : nullptr;
    if (!product) return;
    SendNotice(Engine::Billing::BillingNoticeKey::Purchase, product);
}

}  // namespace Project::UI::Game
