#pragma once
// The daily wheel popup: 16 sectors labelled with their ticket rewards, the five return-bonus
// days, and one spin per opening.
//
// Opening asks for the sectors (InitializePopup, answered at once with PopupInitialized), labels
// them, marks the days already reached (DailyBonusCount >= day - 1) in gold, and puts the reel at
// the centre of a random sector ((Random(0, 15) + 0.5) x 22.5 degrees; the bound is exclusive).
// The day track and the spin button wait for the show animation.
//
// Spin: the click, the wheel call ("spinWheel"), then the reel turns: a 0.8 s wind-up of one
// sector that swings back first (f(t) = t^2((2s + 1)t - 2s), s the default overshoot), then full
// turns of 1 s until the answer is known at the end of a turn. The stop runs on by k + 10 sectors
// at the same speed (k = 1..16 sectors to the target, a full extra turn when the target is under
// the pointer already) and settles 6 more sectors over 2 s past and back (g(t) = u^2((s' + 1)u +
// s') + 1, u = t - 1, s' = 0.8 s), so the reel rests at the centre of the target sector; then the
// reward panel shows. The pointer leans up to -20 degrees as each sector border passes.
//
// Collect hides the popup; invite hides it, clicks and sends the message centre's Invite with no
// recipients. Every close refreshes the player (UpdatePlayer false) before PopupHidden. A failed
// spin reply closes the popup from the bonus feature. The view's destruction kills the reel's and
// the pointer's tweens without completing them.
#include "Engine/UI/API/UIPopups.h"
#include "Project/Bonus/API/BonusNotices.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class Image;
class Button;
class Tween;
}  // namespace Platform::UI

namespace Project::UI {

class DailyWheelBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "DailyWheelBehaviour";
    static constexpr int Sectors = 16;
    static constexpr float SectorAngle = 22.5f;
    static constexpr float CursorRange = 5.0f;

    std::function<void()> BtnSpinAction, BtnCollectAction, BtnInviteAction;

    // The pointer's tilt for a reel angle (degrees, 0..360).
    static float CursorTilt(float reelAngle);
    // The sectors turned by the linear run-out from reel angle `z` to the 0-based target.
    static int RunOutSectors(float z, int target);

    void SetSectorText(int slot, const std::string& text);  // 1-based slot
    void InitDaysReward(int day, int amount, bool reached);
    // The reel at the centre of sector `index`; -1 draws the sector.
    void SetReelPosition(int index);
    void SetActiveDaysPanel(bool active);
    void SetActiveRewardPanel(bool active);
    void SetFreeSpinTerm(const std::string& term);
    void SetRewardsPanel(int slotNum, const std::string& dailyCode, int dailyCount, int friendBonus,
                         int returnBonus);
    void StartSpin();

    int SlotNum() const { return _slotNum; }
    float ReelAngle() const;
    float CursorAngle() const;

    void ClickBtnSpin();
    void ClickBtnCollect();
    void ClickBtnInvite();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    struct RewardLine {
        std::shared_ptr<Platform::SceneObject> object;
        std::shared_ptr<Platform::UI::Text> text;
        std::shared_ptr<Platform::SceneObject> icons;  // one child per prize code
        void Set(int amount, const std::string& code) const;
    };
    struct Day {
        std::shared_ptr<Platform::UI::Image> image;
        std::shared_ptr<Platform::UI::Text> reward;
    };

    void Turn(float degrees, double seconds, std::function<float(float)> ease, std::function<void()> then);
    void StopOrRepeatSpin();
    void StopSpinRotate();
    void UpdateCursor();

    std::shared_ptr<Platform::SceneObject> _reel, _cursor, _arrow, _daysPanel, _rewardPanel, _inviteButton;
    std::shared_ptr<Platform::UI::Button> _spinButton;
    std::array<std::shared_ptr<Platform::UI::Text>, Sectors> _reelSectors;
    std::array<Day, 5> _rewDays;
    RewardLine _rew1, _rew2, _rew3, _rew4, _friendRew;
    std::shared_ptr<Platform::SceneObject> _txtFreeSpin;
    std::shared_ptr<Platform::UI::Tween> _reelTween;
    int _slotNum = -1;
};

class DailyWheelMediator final : public Engine::UI::UIPopupMediator<DailyWheelBehaviour> {
public:
    DailyWheelMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;
    void OnHidden() override;

private:
    void OnPopupInitialized(const Bonus::WheelSectorMap& sectors);
    void OnCollectSpinResponse(const Bonus::DailyWheelResponseNotice& response);
    void TakeDailyWheel();
    void InviteFriends();
    void PlayClick();
};

}  // namespace Project::UI
