#pragma once
// The profile's achievements tab: one row per achievement group (its title, a description with
// the target, the boosters and tickets it pays, one or three stars, and a progress bar, a claim
// button or a completed mark), under a line reading how many achievements are completed of how
// many exist. Once shown, and on every player refresh, it asks for the rows; the first list makes
// the rows one a frame, later lists fill them in place.
//
// A list that arrives while the rows are still being made becomes the list being made: the rows
// made so far refill from it and the rest are made from it, so no row keeps an older list's tier
// and no second routine doubles the rows. Rows past the end of a shorter list go.
//
// Claiming plays the click and sends ClaimReward; a tier is claimed once while the tab lives, so a
// bronze or silver row, which keeps its button until the server's confirmation rebuilds it, sends
// no second award request however often it is tapped.
//
// Templates: "Popups/ProfileTabs/ProfileAchievementsTab", behaviour "ProfileAchievementsTabBehaviour"
// with the parts "elementRoot" (the rows' parent, a vertical layout inside a scroll view),
// "txtAchievementsCompleted" (a localized text with {AMOUNT} and {MAX}) and "icons" (each child
// named by an achievement code, its image's sprite the icon). "Popups/ProfileTabs/ProfileAchievementElement",
// behaviour "ProfileAchievementElementBehaviour" with the parts "icon", "txtName", "txtDescription"
// (localized, {AMOUNT}), "threeLevels", "star0".."star2", "progressBar", "progressFill",
// "progressText", "rewardBoosters", "txtRewardBoosters", "rewardTickets", "txtRewardTickets",
// "btnClaim", "completed", the settings "emptyStar" (a sprite name), "emptyStarColor" and
// "completeColor" ("#RRGGBB"); the row's ProgressBarBehaviour draws the bar.
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/Engine/Routine.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsNotices.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class Image;
class Button;
class Localize;
}  // namespace Platform::UI

namespace Project::UI {

class ProgressBarBehaviour;

class ProfileAchievementElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ProfileAchievementElementBehaviour";

    std::function<void()> ClaimRewardAction;
    // The tier the row shows, and the row's name ("element_" and the code it was made with).
    std::string Code;
    std::string ElementName;

    void SetName(const std::string& term, const std::string& code);
    // 0 hides the reward.
    void SetBoosters(std::int32_t amount);
    void SetTickets(std::int32_t amount);
    // The description's term, and "AMOUNT" = value on the description's and the title's parameters.
    void SetDescription(const std::string& term, std::int32_t value);
    void SetIcon(const std::optional<std::string>& sprite);
    // A single shows only the middle star (filled when level is not 0) without the frame; a tier
    // shows the frame and fills the stars below level.
    void SetAchievement(std::int32_t level, bool isThreeStage);
    // The bar, the claim button or the completed mark. A claimed bronze or silver tier is left as
    // it is (the server's confirmation moves the row on); the in-a-row singles count 0 or their
    // target.
    void SetProgress(bool claimed, bool completed, std::int32_t current, std::int32_t max);
    void OnClaimRewardClick();

    // The stars' sprites as shown, for tests and `dump` readers.
    std::array<std::string, 3> StarSprites() const;
    const std::string& EmptyStar() const { return _spriteLevelEmpty; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::array<std::shared_ptr<Platform::UI::Image>, 3> _listImgLevelIcons;
    void SetStar(std::size_t index, bool filled);

    std::vector<std::string> _standardSprites;  // the filled stars, taken at the first SetAchievement
    std::vector<Platform::Color> _standardColors;
    Platform::Color _colorLevelEmpty{1, 1, 1, 1};
    std::shared_ptr<ProgressBarBehaviour> _progressBarAchievement;
    std::shared_ptr<Platform::SceneObject> _objRewardBoosters, _objRewardTickets, _objThreeLevels,
        _objBtnClaim, _objProgressBar, _objCompleted, _objProgressText;
    std::shared_ptr<Platform::UI::Text> _txtRewardBoosters, _txtRewardTickets;
    std::shared_ptr<Platform::UI::Image> _imgProgressBar, _imgAchievementIcon;
    std::shared_ptr<Platform::UI::Localize> _locName, _locDescription;
    std::shared_ptr<Platform::UI::Button> _btnClaim;
    std::uint64_t _claimListener = 0;
    std::string _spriteLevelEmpty;
    Platform::Color _colorProgressBarComplete{0.4f, 0.85f, 0.3f, 1};
};

class ProfileAchievementsTabBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ProfileAchievementsTabBehaviour";

    void SetAchievementsCompleted(std::int32_t completed, std::int32_t total);
    // The icon listed under the code (exact), or none.
    std::optional<std::string> GetAchievementSpriteByName(const std::string& name) const;
    Platform::SceneObject* AchievementElementRoot() const { return _objAchievementElementRoot.get(); }
    // Makes the root tall enough for `rows` rows of `height` (the scroll view's content).
    void FitRoot(std::size_t rows, float height);

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _listStructAchievementIcons;
    std::shared_ptr<Platform::SceneObject> _objAchievementElementRoot;
    std::shared_ptr<Platform::UI::Localize> _locParamsAchievementsCompleted;
    float _spacing = 0;
};

class ProfileAchievementsTabMediator final
    : public Engine::UI::UIComponentMediator<ProfileAchievementsTabBehaviour> {
public:
    ProfileAchievementsTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                   const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    ProfileAchievementsTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                   const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // An award amount as a 32-bit integer: 0 when absent, and 0 with a warning when it does not
    // convert.
    static std::int32_t AwardAmount(const Achievements::RawDictionary& award, const char* key);

    const std::vector<std::shared_ptr<ProfileAchievementElementBehaviour>>& Elements() const {
        return _achievementElements;
    }

    // Fills the made rows pairwise from `list` and removes the rows past its end (no row is made).
    void UpdateAchievementElements(const std::vector<ProfileUpdateAchievementsData>& list);

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnPlayerUpdated(const bool& setUdid);
    void OnAchievementsUpdated(const std::vector<ProfileUpdateAchievementsData>& list);
    void OnAchievementsCountResult(const AchievementsCountResultNotice& notice);
    void OnClaimReward(const Achievements::AchievementData& grade);

    void UpdateElement(ProfileAchievementElementBehaviour& row, const ProfileUpdateAchievementsData& data);
    void Claim(const Achievements::AchievementData& grade);
    Platform::Routine ShowAchievementElementsSequentially(std::weak_ptr<ProfileAchievementsTabMediator> self);
    void DestroyElements();

    std::vector<std::shared_ptr<ProfileAchievementElementBehaviour>> _achievementElements;
    std::vector<ProfileUpdateAchievementsData> _list;  // the list the rows show (and are made from)
    std::set<std::int32_t> _claimed;                   // ids claimed while the tab lives
    Engine::UI::ViewTemplate _rowTemplate;
    Platform::RoutineHandle _routine;
    bool _making = false;
    float _rowHeight = 0;
};

}  // namespace Project::UI
