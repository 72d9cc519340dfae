#pragma once
// The star tourney panel: the running 30-day leaderboard as the lobby's collection panel opens it.
//
//   time left    StartDate + 30 days - the server's now, never below zero, long style
//   top five     the first five players
//   headers      one per league code of the template: its last place (Limit), "PERCENT" of its
//                share, its award
//   own section  three rows around the player in the player's league list (gold, silver, bronze
//                or other; gold for a league without a list and for a player outside every league)
//
// Each row shows place, first name, score and its league's award; the player's own row is framed.
// Names are other players' input, so they show literally (tags and all). The panel is rebuilt on
// every LeaderboardsUpdated and renames a row on either FirstNameChanged. The info button closes
// the panel and then opens the patterns popup at its star tourney tab.
#include "Engine/UI/API/UIPopups.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/Time/TimeFwd.h"
#include "Project/Leaderboard/API/LeaderboardData.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Localize;
class Text;
}  // namespace Platform::UI

namespace Project::UI {

// One player row or league header.
class StarTourneyElementBehavior final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "StarTourneyElementBehavior";

    const std::string& LeagueCode() const { return _leagueCode; }
    std::optional<std::string> ExternalId;

    void SetPlace(std::int32_t place);
    void SetScore(std::int32_t score);
    void SetAwardBoosters(std::int32_t boosters);
    void SetAwardTickets(std::int32_t tickets);
    // Shown as written: a tag in a name does not restyle the row.
    void SetPlayerName(const std::string& name);
    void SetFrameVisibility(bool visible);
    void SetPlayersPercents(std::int32_t percent);
    void Show();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::string _leagueCode;
    std::shared_ptr<Platform::UI::Text> _txtPlace, _txtPlayerName, _txtAwardBoosters, _txtAwardTickets, _txtScore;
    std::shared_ptr<Platform::SceneObject> _awardPanel, _scorePanel, _frame, _percentsObject;
    std::shared_ptr<Platform::UI::Localize> _playersPercents;
};

using StarTourneyElements = std::vector<std::shared_ptr<StarTourneyElementBehavior>>;

class StarTourneyPanelBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "StarTourneyPanelBehaviour";

    std::function<void()> InfoAction;

    const StarTourneyElements& TopElements() const { return _topElements; }
    const StarTourneyElements& GoldElements() const { return _goldElements; }
    const StarTourneyElements& SilverElements() const { return _silverElements; }
    const StarTourneyElements& BronzeElements() const { return _bronzeElements; }
    const StarTourneyElements& OtherElements() const { return _otherElements; }
    const StarTourneyElements& LeagueElements() const { return _leagueElements; }

    void SetTimeLeft(const std::string& text);
    void OnClose();
    void OnInfo();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::array<std::vector<std::string>, 6> _listPaths;
    StarTourneyElements _topElements, _goldElements, _silverElements, _bronzeElements, _otherElements,
        _leagueElements;
    std::shared_ptr<Platform::UI::Text> _txtTimeLeft;
};

class StarTourneyPanelMediator final : public Engine::UI::UIPopupMediator<StarTourneyPanelBehaviour> {
public:
    static constexpr int TopPlacesCount = 5;
    static constexpr int BottomPlacesCount = 3;

    StarTourneyPanelMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, false) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnLeaderboardUpdated();
    void OnLeaderboardTimeChanged(const Platform::TimeSpan& timeLeft);
    void OnFirstNameChanged(const Engine::Users::PlayerNotice<std::optional<std::string>>& notice);
    void UpdateTimeLeft(const Platform::TimeSpan& timeLeft);
    void InitPlayerElement(const Leaderboard::LeaderboardData& board, const Leaderboard::LeaderboardUserData& user,
                           StarTourneyElementBehavior& element);
    void Info();

    bool _showInfoOnClose = false;
    StarTourneyElements _elementBehaviors;
};

}  // namespace Project::UI
