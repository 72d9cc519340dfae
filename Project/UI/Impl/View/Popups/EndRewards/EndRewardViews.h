#pragma once
// The two end-of-competition popups, each showing the first waiting result of its list.
//
// Star tourney end reward (the 30-day leaderboard):
//   no league -> the no-place panel: "STAR_TOURNEY_ENDED", the share missed ("PERCENT" of the
//                minimum league) and "AMOUNT" of "MAX" (place of total);
//   league    -> the cup by league code, the league's title term, tickets and boosters, and from
//                place 6 on "PLACE" and the league's "PERCENT".
//   The one button collects (click sound, the collect call, the result dropped); without a place
//   it closes at once, with one the two award icons fly to their targets and fade out
//   (`animationTime` each, together), then 0.5 s, then the close.
//
// Tournament end reward (the daily tournament), three layouts:
//   no place -> "TOURNAMENT_ENDED", the share missed, "AMOUNT" of "MAX"; closing collects;
//   league   -> the cup, the congratulations term, the place badge for places 1 to 3 or the share
//               line from place 4; go on leads to the award, play now collects, closes and then
//               opens the card choice of the result's hall;
//   award    -> cup, closed and opened chest, the award term, tickets and boosters as "#,0";
//               after 1 s the tickets, then the boosters, come out of the opened chest (0.3 s
//               each). Collect starts the close at once and plays the animators' "CollectTrigger";
//               the view closes itself 2 s later if the close has not finished.
//
// Both read their result from the popup's "State" at registration and drop it on removal. The
// cups come from the template's "cups" setting: "code:cup" entries (the tournament's
// "code:cup:chest:openedChest"), comma separated; a code without an entry gets no sprite.
#include "Engine/UI/API/UIPopups.h"
#include "Project/Leaderboard/API/LeaderboardData.h"
#include "Project/Tournament/API/TournamentData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Animator;
class Image;
class Localize;
class Text;
}  // namespace Platform::UI

namespace Project::UI {

// A league's pictures in an end reward template.
struct LeagueCup {
    std::string LeagueCode;
    std::string CupIcon;
    std::string Chest;
    std::string OpenedChest;
};
// "code:cup[:chest:openedChest],..."; entries without a code are skipped.
std::vector<LeagueCup> ParseLeagueCups(std::string_view setting);
// The first entry of that code, or null (also for a missing code).
const LeagueCup* FindLeagueCup(const std::vector<LeagueCup>& cups, const std::optional<std::string>& code);

// ---- star tourney ----

class StarTourneyEndRewardBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "StarTourneyEndRewardBehaviour";

    std::function<void()> CollectAction;

    void ShowNoPlace(const Leaderboard::LeaderboardResultData& result);
    void ShowLeagueReward(const Leaderboard::LeaderboardResultData& result);
    // The button: collect, then close at once (no place) or after the award icons' flight.
    void OnCloseClick();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::vector<LeagueCup> _listLeagueCups;
    std::shared_ptr<Platform::UI::Localize> _txtTitle, _locParamsHaveNotReached, _locParamsNoPlaceRank, _locRankTitle,
        _locParamsRank, _locParamsRankPercent;
    std::shared_ptr<Platform::UI::Image> _imgRankCup;
    std::shared_ptr<Platform::SceneObject> _objRank, _objRankPercent, _boosters, _tickets, _targetBoostersTransform,
        _targetTicketsTransform, _panelNoPlace, _panelLeagueReward;
    std::shared_ptr<Platform::UI::Text> _txtBoosters, _txtTickets;
    double _animationTime = 0.5;
};

class StarTourneyEndRewardMediator final : public Engine::UI::UIPopupMediator<StarTourneyEndRewardBehaviour> {
public:
    StarTourneyEndRewardMediator(const Engine::UI::UIComponentConfigBase* config,
                                 const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, false) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Collect();

    Leaderboard::LeaderboardResultData _result;
};

// ---- tournament ----

class TournamentEndRewardBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "TournamentEndRewardBehaviour";

    std::function<void()> PlayNowAction, CollectAction, OkAction;

    void HideAllLayouts();
    void ShowNoPlaceReward(const Tournament::TournamentResultData& result);
    void ShowLeagueReward(const Tournament::TournamentResultData& result);
    void ShowAward(const Tournament::TournamentResultData& result);

    void OnCloseClick();
    void OnPlayNowClick();
    void OnOkClick();
    void OnCollectClick();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void StartAwardsFlyAnimation();

    std::vector<LeagueCup> _listLeagueCups;
    std::shared_ptr<Platform::UI::Localize> _txtTitle, _locParamsHaveNotReached, _locParamsNoPlaceRank,
        _locAwardTitle, _locParamsAwardRank, _locRankTitle, _locParamsRankRank, _locParamsRankPercent;
    std::shared_ptr<Platform::SceneObject> _btnClose, _imgNoPlace, _btnPlayNow, _btnNoPlaceClose1, _btnNoPlaceClose2,
        _btnCollect, _btnOk, _imgAward, _boosters, _tickets, _imgRank, _objRankPercent, _txtPlaceRank, _txtPlaceAward;
    std::shared_ptr<Platform::UI::Image> _imgAwardCup, _imgAwardChestStep1, _imgAwardChestStep2, _imgRankCup;
    std::shared_ptr<Platform::UI::Text> _txtAwardTickets, _txtAwardBoosters, _txtRank1, _txtRank2;
    std::shared_ptr<Platform::UI::Animator> _animatorTickets, _animatorBoosters;
};

class TournamentEndRewardMediator final : public Engine::UI::UIPopupMediator<TournamentEndRewardBehaviour> {
public:
    TournamentEndRewardMediator(const Engine::UI::UIComponentConfigBase* config,
                                const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, false) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnCollect();
    void OnPlayNow();
    void OnOk();

    bool _showGame = false;
    std::int32_t _hallId = 0;
    Tournament::TournamentResultData _tournamentResultData;
};

}  // namespace Project::UI
