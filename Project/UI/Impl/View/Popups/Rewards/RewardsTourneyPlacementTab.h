#pragma once
// The rewards popup's tourney placement tab: the daily tournament's standings around the player
// as a recycling list of rows, the player's own row travelling from the old place to the new one
// while the list scrolls (the overtaken players shift one place down halfway), a league banner
// on the left that swaps when the climb reaches a better league, and the time left.
//
// The mediator asks for the level and round data in its registration and for the standings
// once the view is shown (UpdateTournaments with the rows the list can hold); the answer fills
// the list and calls Animate once. The view plays one sequence: the fades, the round's score
// flying into the player's row, the move, the banner swap; it reports the halfway point
// (AdjustRanksAction) and the end of the move (ScrollFinishedAction) to the mediator.
//
// Templates:
// - "Popups/RewardsTabs/RewardsTourneyPlacementTab": behaviour "RewardsTourneyPlacementTabBehaviour"
//   with parts "placementSprites" (a root with one child per league code, each with the images
//   "Label" and "Chest"), "listTransformPathFirst", "listTransformPathSecond" (roots of the score
//   flights' markers), "behaviourTournamentTimer", "behaviourScrollList", "behaviourTournamentElementYou",
//   "transformRightMovingScore", "transformIconRoot", "imgLeftTopPanel", "imgLeftTopChest",
//   "txtLeftRank", "txtLeftRankValue", "txtLeftPlacement" (the title, a localized text),
//   "txtLeftPlacementPercents" (its "PERCENT"), "txtLeftPlaceTop3", "txtLeftEndsIn",
//   "txtRightScore", "txtRightMovingScore", "txtRightBingosAmount", "txtRightSpotsAmount",
//   "animatorRightMovingScore", the base's parts, and the seconds "animTopPanelFadeDuration",
//   "animScoreFirstMoveDelay", "animScoreFirstMoveDuration", "animScoreSecondMoveDelay",
//   "animScoreSecondMoveDuration", "animScrollDelay", "animScrollDuration" (a move over 20 places).
//   The list is behaviour "RewardsTourneyPlacementScrollListBehaviour" over a scroll view.
// - "Popups/RewardsTabs/RewardsTournamentElement": a standings row (the lobby row's parts) with
//   behaviour "RewardsTournamentElementBehaviour" and the parts "shadow" and "txtCongratulations".
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/Time/DateTime.h"
#include "Project/Rewards/API/RewardsNotices.h"
#include "Project/Rewards/API/RewardsUpdateTournamentsCommand.h"
#include "Project/UI/Impl/View/Components/TournamentPanel.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

// A standings row of the tab: the lobby's row with a shadow and a congratulation text.
class RewardsTournamentElementBehaviour final : public TournamentPlayerPanelBehaviour {
public:
    static constexpr const char* ClassName = "RewardsTournamentElementBehaviour";

    void SetCongratulationText(const std::string& term);
    void SetVisibleShadow(bool visibleShadow);

    bool ShadowShown() const { return _shadow && _shadow->IsActiveSelf(); }
    std::optional<std::string> CongratulationTerm() const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _shadow, _txtCongratulations;
};

class RewardsTourneyPlacementScrollListBehaviour final
    : public Engine::UI::ScrollListBehaviour<RewardsTournamentElementBehaviour> {
public:
    static constexpr const char* ClassName = "RewardsTourneyPlacementScrollListBehaviour";

    Platform::Scene::RectTransform* ScrollElementRoot() const { return TransformElementRoot.get(); }
    float ScrollElementLength() const { return BaseElementSize(); }
    const std::vector<ElementPtr>& ScrollListElements() const { return ListRealElements(); }
    int ScrollElementsIndex() const { return ElementsIndex(); }
    // The list is a kit view of its own, hidden when it wakes; the tab shows it with itself.
    void ShowList() { Show(); }
};

// What the banner shows for a league: the entry of the league map, or none (the code alone,
// without rank, title, percent or top-3 texts).
struct PlacementBanner {
    std::string Code;
    std::optional<Tournament::TournamentLeagueData> League;
};

class RewardsTourneyPlacementTabBehaviour final : public RewardsTabBaseBehaviour {
public:
    static constexpr const char* ClassName = "RewardsTourneyPlacementTabBehaviour";

    struct PlacementSprites {
        std::string Name;  // a league code
        std::shared_ptr<Platform::UI::Image> Label, Chest;
    };

    std::function<void()> ScrollFinishedAction;
    std::function<void()> AdjustRanksAction;

    // `userId` and `newUserId` are the data indexes of the player's old and new place; the list
    // scrolls from `oldRank` to `newRank`, and the player's row moves `startMove` places before
    // and `endMove` after.
    void Animate(std::int32_t oldRank, std::int32_t newRank, std::int32_t startMove, std::int32_t endMove,
                 std::int32_t newRating, std::int32_t userId, std::int32_t newUserId, const PlacementBanner& oldLeague,
                 const PlacementBanner& newLeague);
    void SetTopPanel(const std::string& localName, std::int32_t rank, double percent);
    void SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked);
    void SetLeagueIcons(std::shared_ptr<Platform::SceneObject> oldIcon, std::shared_ptr<Platform::SceneObject> newIcon);
    void SetTextYouElement(const std::string& youElementText);
    void UpdateTimeRemaining(Platform::TimeSpan duration);

    RewardsTourneyPlacementScrollListBehaviour* ScrollList() const { return _behaviourScrollList.get(); }
    Platform::SceneObject* IconRoot() const { return _transformIconRoot.get(); }
    RewardsTournamentElementBehaviour* ElementYou() const { return _behaviourTournamentElementYou.get(); }
    // The move's three parts in seconds (before, scroll, after) as the last Animate set them.
    struct MoveTimes {
        double before = 0, scroll = 0, after = 0, total = 0;
    };
    const MoveTimes& LastMoveTimes() const { return _moveTimes; }
    static MoveTimes ComputeMoveTimes(std::int32_t places, std::int32_t startMove, std::int32_t endMove,
                                      double scrollDuration);

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const PlacementSprites* SpritesOf(const std::string& code) const;
    // The league's sprites on the banner; without its entry every banner text is hidden.
    void ShowBanner(const PlacementBanner& banner);
    void AppendMove(const Platform::UI::SequencePtr& sequence, std::int32_t oldRank, std::int32_t newRank,
                    std::int32_t startMove, std::int32_t endMove);
    void FillYou(std::int32_t dataIndex);

    std::vector<PlacementSprites> _listStructPlacementSprites;
    std::vector<std::shared_ptr<Platform::SceneObject>> _listTransformPathFirst, _listTransformPathSecond;
    std::shared_ptr<Platform::SceneObject> _timerObject, _scrollListObject, _elementYouObject;
    std::shared_ptr<TournamentTimerBehaviour> _behaviourTournamentTimer;
    std::shared_ptr<RewardsTourneyPlacementScrollListBehaviour> _behaviourScrollList;
    std::shared_ptr<RewardsTournamentElementBehaviour> _behaviourTournamentElementYou;
    std::shared_ptr<Platform::SceneObject> _transformRightMovingScore, _transformIconRoot;
    std::shared_ptr<Platform::UI::Image> _imgLeftTopPanel, _imgLeftTopChest;
    std::shared_ptr<Platform::SceneObject> _txtLeftRank, _txtLeftRankValue, _txtLeftPlacement,
        _txtLeftPlacementPercents, _txtLeftPlaceTop3;
    std::shared_ptr<Platform::UI::Text> _txtRightScore, _txtRightMovingScore, _txtRightBingosAmount,
        _txtRightSpotsAmount;
    std::shared_ptr<Platform::UI::Animator> _animatorRightMovingScore;
    double _animTopPanelFadeDuration = 0.3;
    double _animScoreFirstMoveDelay = 0.2;
    double _animScoreFirstMoveDuration = 0.5;
    double _animScoreSecondMoveDelay = 0.2;
    double _animScoreSecondMoveDuration = 0.5;
    double _animScrollDelay = 0.2;
    double _animScrollDuration = 2.0;
    std::shared_ptr<Platform::SceneObject> _objIconOld, _objIconNew;
    MoveTimes _moveTimes;
};

class RewardsTourneyPlacementTabMediator final
    : public Engine::UI::UIComponentMediator<RewardsTourneyPlacementTabBehaviour> {
public:
    RewardsTourneyPlacementTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                       const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    RewardsTourneyPlacementTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                       const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // Fills a row from the standings row at place `id` + the window's first place; false when
    // there is none (the list hides the row).
    bool InitializeTournamentElement(int id, const std::shared_ptr<RewardsTournamentElementBehaviour>& element);
    void UpdateFirstName(const std::optional<std::string>& externalId, const std::optional<std::string>& firstName);

    // Read by tests.
    const std::shared_ptr<Rewards::TournamentUserWindow>& Standings() const { return _tournamentUserList; }
    std::int32_t IdOffset() const { return _idOffset; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnAnotherPlayerFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice);
    void OnRatingChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnRatingUpdated(const Rewards::UpdateRatingResultNotice& result);
    void OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info);
    void OnTournamentsUpdated(const Rewards::TournamentsUpdatedNotice& result);
    void OnAnimationSpeedUpdated(const float& speed);
    void OnTournamentTimerUpdated(const Platform::TimeSpan& timeLeft);

    // The rank shift halfway through the move, and the congratulation at its end.
    void AdjustRanks(std::int32_t currentRank, std::int32_t newRank, std::int32_t newRating);
    void FinishScroll(std::int32_t currentRank, std::int32_t newRank);
    std::string LeagueCodeAt(std::int32_t place) const;

    Engine::UI::ViewTemplate _tournamentUserElementTemplate;
    std::shared_ptr<Rewards::TournamentUserWindow> _tournamentUserList;
    std::vector<std::shared_ptr<RewardsTournamentElementBehaviour>> _tournamentElementList;
    std::int32_t _idOffset = 0;
};

}  // namespace Project::UI
