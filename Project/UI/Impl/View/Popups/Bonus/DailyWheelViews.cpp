/*
 * Drives the daily wheel popup from opening to reward: the view turns the reel through a chain of
 * tweens while the mediator exchanges notices with the bonus feature. Pressing spin sends the
 * request and starts the chain; the reply only fills the reward panel and stores the target in
 * _slotNum. The chain reads that field at the end of a full turn and either turns again or runs
 * out to the target. Each step starts from the completion of the one before and is held in
 * _reelTween, so killing that tween ends the whole chain.
 */
#include "Project/UI/Impl/View/Popups/Bonus/DailyWheelViews.h"

#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/RandomUtil.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Scene/Tween.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusProxies.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"

#include <cmath>

namespace Project::UI {

namespace {

// Registers the view under its ClassName during static initialisation; the variable exists only to
// run the lambda.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<DailyWheelBehaviour>(DailyWheelBehaviour::ClassName);
    return true;
}();

// Serves both as the name of the icon child to show and as the test in SetRewardsPanel for whether
// the amounts can be summed.
constexpr const char* kTicketCode = "ticket_win";
constexpr float kFullTurn = 360;
constexpr double kWindUpSeconds = 0.8;
constexpr double kTurnSeconds = 1.0;
// The settle and the run-out extra add up to one full turn (135 + 225 = 360), so only the k
// sectors of RunOutSectors decide where the reel rests. Change one and the other must change with
// it.
constexpr float kSettleDegrees = 135;  // 6 sectors
constexpr double kSettleSeconds = 2.0;
constexpr float kRunOutExtra = 225;    // 10 sectors
// Matches the full turns, 1.0 s / 16 sectors = 0.0625 s, so the reel does not change speed when
// the run-out begins.
constexpr double kSecondsPerSector = 0.0625;

std::shared_ptr<Platform::Scene::Transform> TransformOf(const std::shared_ptr<Platform::SceneObject>& object) {
    return object ? object->GetComponent<Platform::Scene::Transform>() : nullptr;
}

void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The wind-up: back a little, then forward fast.
float WindUpEase(float t) {
    const float s = Platform::Scene::kDefaultOvershoot;
    // Negative until t = 2s / (2s + 1), which is the swing back, and exactly 1 at t = 1, so the
    // wind-up still ends one whole sector on.
    return t * t * ((2 * s + 1) * t - 2 * s);
}

// The settle: past the target and back.
float SettleEase(float t) {
    const float s = 0.8f * Platform::Scene::kDefaultOvershoot;
    const float u = t - 1;
    // Gives 0 at t = 0 and 1 at t = 1 whatever s is, so the overshoot never shifts the resting
    // angle.
    return u * u * ((s + 1) * u + s) + 1;
}

float Linear(float t) {
    return t;
}

}  // namespace

// ---- the view ----

void DailyWheelBehaviour::RewardLine::Set(int amount, const std::string& code) const {
    if (text) text->SetText(std::to_string(amount));
    if (!icons) return;
    // Shows the child whose name equals the code and hides its siblings; a code with no matching
    // child leaves no icon showing.
    for (const auto& icon : icons->Children())
        if (icon && icon->IsAlive()) icon->SetActive(icon->Name() == code);
}

void DailyWheelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _reel = parts.Object("reel");
    _cursor = parts.Object("cursor");
    _arrow = parts.Object("arrow");
    _daysPanel = parts.Object("daysPanel");
    _rewardPanel = parts.Object("rewardPanel");
    _spinButton = parts.Get<Platform::UI::Button>("spinButton");
    if (_spinButton) _spinButton->AddClickListener([this] { ClickBtnSpin(); });
    _inviteButton = parts.Object("inviteButton");
    if (auto invite = parts.Get<Platform::UI::Button>("inviteButton"))
        invite->AddClickListener([this] { ClickBtnInvite(); });
    if (auto collect = parts.Get<Platform::UI::Button>("collectButton"))
        collect->AddClickListener([this] { ClickBtnCollect(); });
    // Part names count from 1 and the array from 0: "sector1" is stored at index 0.
    for (int i = 0; i < Sectors; ++i) _reelSectors[i] = parts.Get<Platform::UI::Text>("sector" + std::to_string(i + 1));
    for (int i = 0; i < static_cast<int>(_rewDays.size()); ++i) {
        const std::string day = "day" + std::to_string(i + 1);
        _rewDays[i] = {parts.Get<Platform::UI::Image>(day), parts.Get<Platform::UI::Text>(day + "Reward")};
    }
    // One line is three parts sharing a prefix, for example "rew1", "rew1Text" and "rew1Icons".
    const auto line = [&](const std::string& name) {
        return RewardLine{parts.Object(name), parts.Get<Platform::UI::Text>(name + "Text"), parts.Object(name + "Icons")};
    };
    _rew1 = line("rew1");
    _rew2 = line("rew2");
    _rew3 = line("rew3");
    _rew4 = line("rew4");
    _friendRew = line("friendRew");
    _txtFreeSpin = parts.Get<Platform::UI::Text>("txtFreeSpin");
}

// Reduces the angle to its offset within one sector, then leans the pointer in the 5 degrees on
// either side of a border. At 47 degrees the offset is 47 - 45 = 2, giving -20 x (1 - 2/5) = -12;
// at an offset of 20 it is -10, and between 5 and 17.5 it is 0.
float DailyWheelBehaviour::CursorTilt(float reelAngle) {
    const float a = reelAngle - SectorAngle * std::floor(reelAngle / SectorAngle);
    if (a <= CursorRange) return -20 * (1 - a / CursorRange);
    if (a > SectorAngle - CursorRange) return -20 * (1 - (SectorAngle - a) / CursorRange);
    return 0;
}

// Counts forward from the sector under the pointer, with a result of 1 to 16 for targets 0 to 15.
// At 78.75 degrees the reel is in sector 3, so target 7 gives 4, target 3 gives 16 and target 1
// gives 14.
int DailyWheelBehaviour::RunOutSectors(float z, int target) {
    int b = static_cast<int>(std::floor(z / SectorAngle));
    // Takes a negative angle back into 0..15: -10 degrees floors to -1 and becomes sector 15.
    if (b < 0) b += Sectors;
    return target > b ? target - b : target - b + Sectors;
}

void DailyWheelBehaviour::SetSectorText(int slot, const std::string& text) {
    if (slot < 1 || slot > Sectors) return;
    if (const auto& label = _reelSectors[slot - 1]) label->SetText(text);
}

void DailyWheelBehaviour::InitDaysReward(int day, int amount, bool reached) {
    if (day < 1 || day > static_cast<int>(_rewDays.size())) return;
    const auto& element = _rewDays[day - 1];
    // Amounts below 1 show a bare "0"; 5 shows as "+5".
    if (element.reward) element.reward->SetText(amount < 1 ? std::string("0") : "+" + std::to_string(amount));
    if (element.image) element.image->SetColor(reached ? Platform::Color{1, 0.89f, 0, 1} : Platform::Color{1, 1, 1, 1});
}

void DailyWheelBehaviour::SetReelPosition(int index) {
    if (index < 0) index = Engine::Utils::RandomUtil::Random(0, Sectors - 1);
    // The half sector puts the reel on a centre. Every later move adds up to whole sectors, so the
    // final rest is on a centre too.
    if (auto reel = TransformOf(_reel)) reel->SetLocalEulerZ((static_cast<float>(index) + 0.5f) * SectorAngle);
    UpdateCursor();
}

// Also gates the spin button, so no spin can be started by it until OnShown passes true.
void DailyWheelBehaviour::SetActiveDaysPanel(bool active) {
    SetActive(_daysPanel, active);
    if (_spinButton) _spinButton->SetInteractable(active);
}

void DailyWheelBehaviour::SetActiveRewardPanel(bool active) {
    SetActive(_rewardPanel, active);
}

void DailyWheelBehaviour::SetFreeSpinText(const std::string& text) {
    if (_txtFreeSpin) _txtFreeSpin->SetText(text);
}

void DailyWheelBehaviour::SetRewardsPanel(int slotNum, const std::string& dailyCode, int dailyCount,
                                          int friendBonus, int returnBonus) {
    // Slots arrive counted from 1. Storing the 0-based target is what lets the turning reel stop,
    // since -1 means no answer yet.
    _slotNum = slotNum - 1;
    _rew1.Set(dailyCount, dailyCode);
    _rew2.Set(returnBonus, kTicketCode);
    _friendRew.Set(friendBonus, kTicketCode);
    // Either the friend line or the invite button is hidden, depending on whether a friend bonus
    // was paid.
    if (friendBonus <= 0)
        SetActive(_friendRew.object, false);
    else
        SetActive(_inviteButton, false);
    // rew3 and rew4 are the totals. A ticket prize of 100 with a return bonus of 20 and a friend
    // bonus of 5 gives a single line of 125; with another prize code rew3 keeps that prize alone
    // and rew4 shows the 25 tickets, or is hidden when they come to 0.
    if (dailyCode == kTicketCode) {
        _rew3.Set(dailyCount + returnBonus + friendBonus, kTicketCode);
        SetActive(_rew4.object, false);
    } else {
        _rew3.Set(dailyCount, dailyCode);
        _rew4.Set(returnBonus + friendBonus, kTicketCode);
        SetActive(_rew4.object, returnBonus + friendBonus > 0);
    }
}

float DailyWheelBehaviour::ReelAngle() const {
    const auto reel = TransformOf(_reel);
    return reel ? reel->LocalEulerZ() : 0;
}

float DailyWheelBehaviour::CursorAngle() const {
    const auto cursor = TransformOf(_cursor);
    return cursor ? cursor->LocalEulerZ() : 0;
}

// Starts one relative turn and makes it the current tween, moving the pointer with each update.
// Without a reel nothing starts and `then` is not called, so the chain ends there.
void DailyWheelBehaviour::Turn(float degrees, double seconds, std::function<float(float)> ease,
                               std::function<void()> then) {
    auto reel = TransformOf(_reel);
    if (!reel) return;
    _reelTween = Platform::UI::Tweens::RotateBy(*reel, degrees, seconds);
    _reelTween->SetEase(std::move(ease));
    _reelTween->OnUpdate([this] { UpdateCursor(); });
    if (then) _reelTween->OnComplete(std::move(then));
}

void DailyWheelBehaviour::StartSpin() {
    // Clears the previous target first, or the first check would stop on an old answer.
    _slotNum = -1;
    SetActive(_arrow, false);
    SetActive(_daysPanel, false);
    SetActive(_rewardPanel, false);
    if (_spinButton) _spinButton->SetInteractable(false);
    Turn(SectorAngle, kWindUpSeconds, WindUpEase,
         [this] { Turn(kFullTurn, kTurnSeconds, Linear, [this] { StopOrRepeatSpin(); }); });
}

// Runs only at the end of a full turn, so an answer that comes in mid-turn waits for that turn to
// finish.
void DailyWheelBehaviour::StopOrRepeatSpin() {
    if (_slotNum == -1) {
        Turn(kFullTurn, kTurnSeconds, Linear, [this] { StopOrRepeatSpin(); });
        return;
    }
    StopSpinRotate();
}

// From 78.75 degrees to target 7, k is 4: the run-out is 4 x 22.5 + 225 = 315 degrees in 14 x
// 0.0625 = 0.875 s. The settle adds 135, 450 in all, which leaves the reel at 168.75, the centre
// of sector 7. The reward panel waits for the settle to complete.
void DailyWheelBehaviour::StopSpinRotate() {
    const int k = RunOutSectors(ReelAngle(), _slotNum);
    const float runOut = SectorAngle * static_cast<float>(k) + kRunOutExtra;
    Turn(runOut, runOut / SectorAngle * kSecondsPerSector, Linear, [this] {
        Turn(kSettleDegrees, kSettleSeconds, SettleEase, [this] { SetActive(_rewardPanel, true); });
    });
}

void DailyWheelBehaviour::UpdateCursor() {
    if (auto cursor = TransformOf(_cursor)) cursor->SetLocalEulerZ(CursorTilt(ReelAngle()));
}

void DailyWheelBehaviour::ClickBtnSpin() {
    if (BtnSpinAction) BtnSpinAction();
}
void DailyWheelBehaviour::ClickBtnCollect() {
    if (BtnCollectAction) BtnCollectAction();
}
void DailyWheelBehaviour::ClickBtnInvite() {
    if (BtnInviteAction) BtnInviteAction();
}

void DailyWheelBehaviour::OnDestroy() {
    // Kill(false) skips the completion callback, which would otherwise start the next turn on a
    // view being destroyed.
    if (_reelTween) _reelTween->Kill(false);
    _reelTween = nullptr;
    BtnSpinAction = BtnCollectAction = BtnInviteAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void DailyWheelMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(Bonus::ProjectDailyWheelNoticeKey::PopupInitialized, &DailyWheelMediator::OnPopupInitialized)
        .Add(Bonus::ProjectDailyWheelNoticeKey::CollectSpinResponse, &DailyWheelMediator::OnCollectSpinResponse);
}

void DailyWheelMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    // The view's actions hold the mediator weakly and do nothing once it is gone or has lost its
    // facade.
    std::weak_ptr<Quillon::Patterns::Communicator> weak = weak_from_this();
    const auto self = [weak] {
        auto alive = std::static_pointer_cast<DailyWheelMediator>(weak.lock());
        return alive && alive->Facade() ? alive : nullptr;
    };
    view->BtnSpinAction = [self] {
        if (auto alive = self()) alive->TakeDailyWheel();
    };
    // Collect hides with the hide sound only, no click.
    view->BtnCollectAction = [self] {
        if (auto alive = self()) alive->Hide();
    };
    view->BtnInviteAction = [self] {
        if (auto alive = self()) alive->InviteFriends();
    };
    // Comes before Show so that the labels, the days and the reel position are in place when the
    // popup appears.
    SendNotice(Bonus::ProjectDailyWheelNoticeKey::InitializePopup);
    view->SetActiveDaysPanel(false);
    view->SetActiveRewardPanel(false);
    // A plain text, as the wheel has always shown it.
    view->SetFreeSpinText("FreeSpin");
    Show();
}

void DailyWheelMediator::OnPopupInitialized(const Bonus::WheelSectorMap& sectors) {
    auto* view = Behaviour();
    if (!view) return;
    // The label's position comes from the sector's own SlotNum, not from the map key.
    for (const auto& [slot, sector] : sectors) view->SetSectorText(sector.SlotNum, std::to_string(sector.Reward));
    const auto returnBonus = HasProxy<Bonus::ReturnBonusProxy>() ? GetProxy<Bonus::ReturnBonusProxy>() : nullptr;
    const auto player = HasProxy<Engine::Users::IPlayerProxy>() ? GetProxy<Engine::Users::IPlayerProxy>() : nullptr;
    // With no player the count is 0, which still marks day 1 as reached; a count of 2 marks days 1
    // to 3.
    const std::int32_t count = player ? player->GetDailyBonusCount() : 0;
    if (returnBonus)
        if (const auto days = returnBonus->GetData().Days)
            for (const auto& [day, amount] : *days) view->InitDaysReward(day, amount, count >= day - 1);
    view->SetReelPosition(-1);
}

void DailyWheelMediator::OnShown() {
    UIPopupMediator::OnShown();
    if (auto* view = Behaviour()) view->SetActiveDaysPanel(true);
}

// Only hands over the result; the view stops the reel and opens the panel in its own time.
void DailyWheelMediator::OnCollectSpinResponse(const Bonus::DailyWheelResponseNotice& response) {
    if (auto* view = Behaviour())
        view->SetRewardsPanel(response.SlotNum, response.DailyCode, response.DailyCount, response.Friend,
                              response.ReturnBonus);
}

void DailyWheelMediator::PlayClick() {
    PlayClickSound(*this);
}

// StartSpin resets _slotNum to -1, so the reply has to arrive after it, not inside the SendNotice
// call.
void DailyWheelMediator::TakeDailyWheel() {
    PlayClick();
    SendNotice(Bonus::BonusApiConfig::CollectDailyWheel().RequestNoticeKey());
    if (auto* view = Behaviour()) view->StartSpin();
}

void DailyWheelMediator::InviteFriends() {
    Hide();
    PlayClick();
    SendNotice(MessageCenter::ProjectMessageCenterNoticeKey::Invite, std::vector<std::string>{});
}

void DailyWheelMediator::OnHidden() {
    SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    UIPopupMediator::OnHidden();
}

void DailyWheelMediator::OnRemove() {
    // Once the actions are empty, the view's click handlers do nothing.
    if (auto* view = Behaviour()) view->BtnSpinAction = view->BtnCollectAction = view->BtnInviteAction = nullptr;
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
