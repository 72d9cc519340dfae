#pragma once
// The profile's main tab: the player's name, level and progress through the level, the bingo and
// bought-card counts, how often the player finished a daily tournament in each league and place,
// and the history of past tournaments (league, reward, days since the end and that day's hall
// picture). It only displays. Once registered it asks for the player, the progress and the
// tournament places; the places reply (error or not: the tournament feature has stored what it
// could) refreshes the placements and the history.
//
// The progress is the rating's share of the level's range, clamped to 0..1; a level without a
// range (equal limits, or a level the catalogue lacks) shows "0%" and an empty line. Each
// history reply replaces the rows shown: replies of an earlier opening never double them.
//
// Templates: "Popups/ProfileTabs/ProfileMainTab", behaviour "ProfileMainTabBehaviour" (a scroll
// list over the first scroll view below it) with the parts "txtUserName", "txtUserLevel",
// "txtUserProgress", "progressLine" (its width shows the progress), "txtBingoCount",
// "txtCardsCount", "placements" (each child an entry named by its placement key, with "Icon",
// "TxtName" and "TxtAmount") and "txtNoParticipation". "Popups/ProfileTabs/ProfileHistoryElement",
// behaviour "ProfileHistoryElementBehaviour" with "iconLeague", "noPlace", "txtPlace", "reward",
// "txtReward" ({TICKETS} {CHESTS}), "txtEnded" ({AMOUNT}) and "tourneyPicture" (a raw image).
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTabNotices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Scene {
class RectTransform;
class Texture2D;
}  // namespace Platform::Scene
namespace Platform::UI {
class Text;
class Localize;
}  // namespace Platform::UI
namespace Engine::Users {
class UserData;
}
namespace Project::Assets {
class HallAssetConfig;
}

namespace Project::UI {

class ProfileHistoryElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ProfileHistoryElementBehaviour";

    // The hall picture (0 to 10) the row shows.
    std::int32_t TourneyIndex = 0;

    // With a sprite the league icon shows it; without, the no-place object shows instead.
    void SetIcon(const std::optional<std::string>& sprite);
    // Both 0 hide the reward.
    void SetRewardText(std::int32_t tickets, std::int32_t chests);
    void SetEndTime(std::int32_t days);
    // None hides the place digit.
    void SetPlaceText(const std::optional<std::string>& text);
    void SetIconTourney(std::shared_ptr<Platform::Scene::Texture2D> picture);
    // Hidden again (a reused row waits for its own picture).
    void HideIconTourney();

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::SceneObject> _iconLeague, _noPlace, _txtPlaceObject, _reward, _tourneyPicture;
    std::shared_ptr<Platform::UI::Text> _txtPlace;
    std::shared_ptr<Platform::UI::Localize> _txtReward, _txtEnded;
};

class ProfileMainTabBehaviour final : public Engine::UI::ScrollListBehaviour<ProfileHistoryElementBehaviour> {
public:
    static constexpr const char* ClassName = "ProfileMainTabBehaviour";

    struct ProfilePlacement {
        std::string Name;                 // a placement key
        std::optional<std::string> Icon;  // the league's sprite
        std::shared_ptr<Platform::UI::Text> TxtName, TxtAmount;
    };

    void SetBingoCount(std::int32_t count);
    void SetCardsCount(std::int32_t count);
    void SetUserLevel(std::int32_t level);
    void SetUserName(const std::optional<std::string>& name);
    void SetUserLevelProgress(std::int32_t current, std::int32_t min, std::int32_t max);
    // Every entry's count from the map, "0" for a name it lacks.
    void SetPlacements(const ProfilePlacements& placements);
    std::optional<std::string> GetPlacementSpriteByName(const std::string& name) const;
    void SetVisibleTxtParticipationInTournament(bool visible);

    // The progress as a ratio in 0..1 (0 without a range).
    static double ProgressRatio(std::int32_t current, std::int32_t min, std::int32_t max);
    const std::vector<ProfilePlacement>& Placements() const { return _placements; }
    // The line's full width (-1 until the first progress).
    float DefaultWidth() const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::vector<ProfilePlacement> _placements;
    std::shared_ptr<Platform::Scene::RectTransform> _progressLine;
    std::shared_ptr<Platform::UI::Text> _txtUserName, _txtUserLevel, _txtUserProgress, _txtBingoCount, _txtCardsCount;
    std::shared_ptr<Platform::SceneObject> _txtNoParticipation;
};

class ProfileMainTabMediator final : public Engine::UI::UIComponentMediator<ProfileMainTabBehaviour> {
public:
    ProfileMainTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    ProfileMainTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                           Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // The hall picture of a history row: days up to 10 keep their number, later days their last
    // digit, negative days 0.
    static std::int32_t PictureIndex(std::int32_t days);

    const std::vector<ProfileUpdateHistoryData>& History() const { return _history; }
    const std::vector<std::shared_ptr<ProfileHistoryElementBehaviour>>& RowViews() const { return _rowViews; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice);
    void OnLevelChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnRatingChanged(const Engine::Users::PlayerNotice<std::int32_t>&);
    void OnPlayerUpdated(const std::shared_ptr<Engine::Users::UserData>& user);
    void OnUserProgressUpdated(const RatingNotice& notice);
    void OnHistoryUpdated(const std::vector<ProfileUpdateHistoryData>& rows);
    void OnPlacementsUpdated(const ProfilePlacements& placements);
    // The reply comes as the call's response (an error too); a handler without the payload would
    // never be called for it.
    void OnPlacesResponse(const Engine::Http::HttpResponsePtr& response);
    void OnHallPicture(const Engine::Assets::AssetResponseNotice& notice);
    bool InitHistoryElement(int index, const std::shared_ptr<ProfileHistoryElementBehaviour>& row);
    std::shared_ptr<ProfileHistoryElementBehaviour> MakeRow(Platform::SceneObject& parent) const;

    std::vector<ProfileUpdateHistoryData> _history;
    std::vector<std::shared_ptr<ProfileHistoryElementBehaviour>> _rowViews;
    std::vector<Assets::HallAssetConfig*> _halls;
    Engine::UI::ViewTemplate _rowTemplate;
    Platform::Scene::Vector2 _rowSize{};
};

}  // namespace Project::UI
