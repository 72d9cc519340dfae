#pragma once
// The daily tournament's standings beside the card choice: a header with the next goal (the
// league above the player's, or the player's own name when they lead), a window of rows around
// the player, and the time left in four digits. It only shows what the tournament model holds
// and redraws on every TournamentsUpdated; its chest opens the patterns popup at tab "2".
//
//     SendNotice(TournamentNoticeKey::TournamentsUpdated);   // rows and header from the model
//     SendNotice(TournamentNoticeKey::UpdateTournamentTimer, Platform::TimeSpan(1, 5, 0));  // 0 1 0 5
//
// Templates: "Components/TournamentPanel" ("...Mobile"), behaviour "TournamentPanelGameBehaviour"
// with parts "idleAnimations", "timer", "playersContainer", "headerChest", "headerBackground",
// "imgPlace", "txtPlace", "imgRankFrame", "txtRankTitle", "txtRankValue", "txtLeagueTitle",
// "txtLeagueNumber", "txtLeaguePercents" (the rows are the players container's children) and per
// league header i the
// settings "header{i}.name" with parts "header{i}.chest", "header{i}.place", "header{i}.background"
// (objects whose Image gives the sprite and colour; a missing chest part means no chest).
// "Components/Tournament/TournamentPlayerPanelGame": behaviour "TournamentPlayerPanelGameBehaviour"
// with parts "txtRank", "txtNickname", "txtRating", "imgColored", "imgGoldFrame".
// "Components/Tournament/TournamentTimerGame": behaviour "TournamentTimerGameBehaviour" with parts
// "txtH1", "txtH2", "txtM1", "txtM2".
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Project::UI {

// One row of the standings.
class TournamentPlayerPanelBehaviour : public Platform::UI::ViewBehaviour {
public:
    std::function<void()> MovementFinishedAction;
    std::string Name;  // the league code of the row's player
    float AppearDuration = 0.3f;
    float DisappearDuration = 0.3f;
    std::optional<std::string> ExternalId;

    const std::string& ElementName() const;
    void SetElementName(std::string name);

    // A null league (a code outside the table) falls back to Other's colours and keeps `code`.
    void Redraw(std::int32_t rank, const std::string& nickname, std::int32_t rating,
                const std::optional<std::string>& externalId, const TournamentPlayerLeagueConfig* config,
                const std::optional<std::string>& code = std::nullopt);
    void SetPlayerName(const std::string& nickname);
    void SetRating(std::int32_t rating);
    void SetGoldFrame(bool flag);
    // Active, every graphic from alpha 0 to 1 over AppearDuration after `delay` (in-out expo).
    void Show(float delay);
    // Every graphic to alpha 0 over DisappearDuration after `delay`; the row stays active.
    void Hide(float delay);

    // Read by tests.
    const std::shared_ptr<Platform::UI::Text>& Rank() const { return _txtRank; }
    const std::shared_ptr<Platform::UI::Text>& Nickname() const { return _txtNickname; }
    const std::shared_ptr<Platform::UI::Text>& Rating() const { return _txtRating; }
    const std::shared_ptr<Platform::UI::Image>& Colored() const { return _imgColored; }
    const std::shared_ptr<Platform::UI::Image>& GoldFrame() const { return _imgGoldFrame; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void Fade(float from, std::optional<float> start, float to, float duration, float delay);
    std::shared_ptr<Platform::UI::Text> _txtRank, _txtNickname, _txtRating;
    std::shared_ptr<Platform::UI::Image> _imgColored, _imgGoldFrame;
};
class TournamentPlayerPanelGameBehaviour final : public TournamentPlayerPanelBehaviour {
public:
    static constexpr const char* ClassName = "TournamentPlayerPanelGameBehaviour";
};

// Four one-character texts: hours and minutes, or minutes and seconds under an hour.
class TournamentTimerBehaviour : public Platform::UI::ViewBehaviour {
public:
    void UpdateTimeRemaining(Platform::TimeSpan duration);
    // "HHMM" as shown, for tests.
    std::string Digits() const;
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::Text> _txtH1, _txtH2, _txtM1, _txtM2;
};
class TournamentTimerGameBehaviour final : public TournamentTimerBehaviour {
public:
    static constexpr const char* ClassName = "TournamentTimerGameBehaviour";
};

class TournamentPanelBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    struct LeagueHeader {
        std::string Name;
        std::shared_ptr<Platform::UI::Image> ChestIcon, PlaceIcon, Background;
    };
    // What a header image shows: the sprite and colour it takes from its LeagueHeader entry.
    struct HeaderLook {
        std::string Sprite;
        Platform::Color Color{1, 1, 1, 0};
    };

    std::function<void()> TournamentChestClickAction;

    IdleAnimationsBehaviour* IdleAnimations() const;
    std::vector<std::shared_ptr<TournamentPlayerPanelBehaviour>> PlayerPanelBehaviours() const;
    const std::shared_ptr<Platform::SceneObject>& GetPlayersContainer() const { return _playersContainer; }
    TournamentTimerBehaviour* Timer() const;

    void UpdateTimeRemaining(Platform::TimeSpan duration);
    void HideAllHeaderElements();
    void PlaceLayoutState();
    void ApplyPlaceLayout(const std::string& place);
    void ApplyLeagueLayout(const std::string& league, std::int32_t rank, double percents);
    void SetHeader(const std::string& league, std::int32_t rank, double percents);
    void SetHeaderFirstName(const std::string& userName);
    void ChangeChestAndHeaderBackground(const std::string& league);
    void OnTournamentChestClick();

    // Read by tests.
    struct HeaderState {
        bool place, placeText, leagueNumber, rankTitle, rankValue, leagueTitle, leaguePercents, rankFrame,
            chest;
    };
    HeaderState Header() const;
    std::shared_ptr<Platform::SceneObject> Part(const std::string& name) const;
    const std::vector<LeagueHeader>& LeagueHeaders() const { return _listNextLeagueHeaders; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void LeagueLayoutState(double percents);
    std::vector<LeagueHeader> _listNextLeagueHeaders;
    std::vector<std::shared_ptr<Platform::SceneObject>> _rowObjects;
    std::shared_ptr<Platform::SceneObject> _idleAnimationsObject, _timerObject, _playersContainer,
        _headerChest, _headerBackground, _imgPlace, _txtPlace, _imgRankFrame, _txtRankTitle, _txtRankValue,
        _txtLeagueTitle, _txtLeagueNumber, _txtLeaguePercents;
};
class TournamentPanelGameBehaviour final : public TournamentPanelBehaviour {
public:
    static constexpr const char* ClassName = "TournamentPanelGameBehaviour";
};

class TournamentPanelMediator final : public Engine::UI::UIComponentMediator<TournamentPanelBehaviour> {
public:
    TournamentPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                            const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    TournamentPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                            const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // Read by tests.
    const std::vector<std::shared_ptr<TournamentPlayerPanelBehaviour>>& Rows() const {
        return _elementBehaviors;
    }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    // Starts the idle animations again: the hidden view could not run them at registration.
    void OnShown() override;

private:
    void Redraw();
    void OnAnotherFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice);
    void OnPlayerFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice);
    void OnTimerUpdated(const Platform::TimeSpan& timeLeft);
    void Rename(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice);

    std::int32_t _maxPlayersCountInPanel = 0;
    std::vector<std::shared_ptr<TournamentPlayerPanelBehaviour>> _elementBehaviors;
    // Data faults already logged (one line each, not one per redraw).
    std::set<std::string> _warned;
};

}  // namespace Project::UI
