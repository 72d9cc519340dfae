#pragma once
// The choose-cards panel, the main component of the scene "ChooseCards": the player picks how many
// cards to buy for the hall's next round and at which bet, sees the prices, the ruby payoffs of
// the bet and the quest in progress, and after buying follows the room: waiting for players, the
// countdown (a spoken number for each of the last ten seconds) or the bingos left of a round that
// runs without the player.
//
//     A card button -> BuyCardClick, "brokerState" with the player's broker id;
//     BrokerStateReceived "active" -> BuyCards with the pending count (once; the count resets);
//     a good "getCards" reply -> the tutorial's HideAll step, the bought button ticked.
//
// While a "getCards" is out the card buttons are locked and a tap buys nothing: on a slow line a
// second tap would otherwise pay for a second set of cards. Any reply unlocks them (a good one
// then ticks the bought button, which keeps them locked).
//
// The mediator decides; the view only shows, and reports its buttons through the callbacks the
// mediator sets (unset callbacks are skipped). The panel never changes the scene: the round
// model's room-state reply does.
//
// Template "Components/ChooseCards" (and "ChooseCardsMobile"): behaviour "ChooseCardsBehaviour"
// with the parts "panelChooseCards", "panelCountdown", "panelBingoRemaining", "panelTooltips",
// "panelRubyAndJackpot", "objBoosterButton", "objFullScreenButton", "txtCountdown",
// "txtBingoRemains", "txtTooltip", "txtTitle", "cardsLayout" (whose children "BtnCardN", each
// with "CheckImage" and "TxtPrice", buy N cards), "readyGo" (the countdown's animator),
// "questSticker", "txtQuest", "txtUseQuest", "txtQuestProgress", "progressLine", "rubyPayoffs"
// (one text per ruby amount, in order), "txtBet", "betsEnabled", "betsDisabled",
// "btnIncreaseBet", "btnDecreaseBet" (each may carry a HintAreaBehaviour), "btnCancel",
// "btnTipPrevious", "btnTipNext" and "btnRubyInfo". Optional: both full-screen and booster
// buttons, the tip's text, the hint areas (set up only as a pair).
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/Quests/API/QuestData.h"
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Audio {
class AudioConfigBase;
}

namespace Project::UI {

class HintAreaBehaviour;

enum class ChooseCardsState : std::int32_t {
    None = 0,
    SelectCards = 1,
    WaitingForPlayers = 2,
    Countdown = 3,
    BingoRemains = 4
};
BOOST_DESCRIBE_ENUM(ChooseCardsState, None, SelectCards, WaitingForPlayers, Countdown, BingoRemains)

class ChooseCardsBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ChooseCardsBehaviour";
    static constexpr const char* ReadyGoTiggerName = "ReadyGoTigger";
    static constexpr int MinBet = 1;
    static constexpr int MaxBet = 5;
    static constexpr double CardScaleAnimationDuration = 1.0;

    // One card button: it buys `Count` cards.
    struct CardView {
        std::shared_ptr<Platform::UI::Button> BtnCard;
        std::shared_ptr<Platform::SceneObject> CheckImage;
        std::shared_ptr<Platform::UI::Text> TxtPrice;
        int Count = 0;
    };

    std::function<void(int)> ChooseCardAction;
    std::function<void(int)> ChangeTooltipAction;
    std::function<void(int)> UpdateBetAction;
    std::function<void()> CancelAction;
    std::function<void()> BuyBoostersAction;
    std::function<void()> FullScreenAction;
    std::function<void()> ShowRubyInfoAction;

    // The template's buttons.
    void OnClickCard(int count);
    void OnClickCancel();
    void OnClickBuyBoosters();
    void OnFullScreen();
    void OnClickChangeTooltip(int direction);
    void ShowRubyInfo();
    void IncrementBet();
    void DecrementBet();

    // The mediator's.
    // Does nothing while the card choice is shown, unless forced: a cancel must bring back every
    // button even when the bought card was ticked on the card choice itself.
    void ShowChooseCards(bool force = false);
    void ShowCountdown();
    void ShowBingoRemains();
    // Ticks button `count` - 1 and hides the others; then the row moves up and grows.
    void ShowBoughtCards(int count);
    // The card buttons pressable or not (the tutorial's locked buttons stay locked).
    void SetCardsInteractable(bool on);
    void UpdateCountdown(int seconds);
    void UpdateBingoRemains(int count);
    void UpdateCardCount(int count);
    void SetCardPrice(std::int64_t price);
    // Text i shows payoffs[i] " XP", or nothing for 0 or less and past the row's end.
    void SetRubyPayoffs(const std::vector<std::int32_t>& payoffs);
    void SetButtons(bool isFullScreen);
    void SetTutorialState();
    void ShowQuestSticker(const Quests::QuestData& quest, const Users::ProjectPlayerQuestData& progress);
    void UpdateBet();
    void UpdateTitle(const std::string& term);
    void UpdateTooltip(const std::string& term, bool showArrows);
    void SetBet(int bet);

    bool HasTooltipText() const { return _locTooltip != nullptr; }
    int Bet() const { return _bet; }
    bool IsTutorial() const { return _isTutorial; }
    const std::vector<CardView>& Cards() const { return _listOfCards; }
    HintAreaBehaviour* IncreaseBetHintAreaBehaviour() const { return _increaseBetHintAreaBehaviour.get(); }
    HintAreaBehaviour* DecreaseBetHintAreaBehaviour() const { return _decreaseBetHintAreaBehaviour.get(); }
    void SetIncreaseBetHintAreaBehaviour(std::shared_ptr<HintAreaBehaviour> area) {
        _increaseBetHintAreaBehaviour = std::move(area);
    }
    void SetDecreaseBetHintAreaBehaviour(std::shared_ptr<HintAreaBehaviour> area) {
        _decreaseBetHintAreaBehaviour = std::move(area);
    }
    bool IsBoughtCardsAnimationRunning() const { return _cardsLayoutAnimation != nullptr; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillBoughtCardsAnimation();
    static void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active);
    static void SetCardAlpha(const CardView& card, float alpha);

    std::shared_ptr<Platform::SceneObject> _panelChooseCards, _panelCountdown, _panelBingoRemaining,
        _panelTooltips, _panelRubyAndJackpot;
    std::shared_ptr<Platform::SceneObject> _objBoosterButton, _objFullScreenButton;
    std::shared_ptr<Platform::UI::Text> _txtCountdown, _txtBingoRemains, _txtTooltip, _txtTitle;
    std::shared_ptr<Platform::UI::Localize> _locTooltip, _locParamsTooltip, _locTitle;
    std::shared_ptr<Platform::SceneObject> _cardsLayout;
    std::shared_ptr<Platform::UI::Animator> _readyGo;
    std::vector<CardView> _listOfCards;
    std::shared_ptr<Platform::SceneObject> _questSticker;
    std::shared_ptr<Platform::UI::Text> _txtQuest, _txtQuestProgress;
    std::shared_ptr<Platform::UI::Localize> _txtUseQuest;
    std::shared_ptr<Platform::Scene::RectTransform> _transformProgressLine;
    std::vector<std::shared_ptr<Platform::UI::Text>> _listOfRubyPayoffs;
    std::shared_ptr<Platform::UI::Text> _betTextField;
    std::shared_ptr<Platform::SceneObject> _betsEnabled, _betsDisabled;
    std::shared_ptr<Platform::UI::Button> _btnIncreaseBet, _btnDecreaseBet;
    std::shared_ptr<HintAreaBehaviour> _increaseBetHintAreaBehaviour, _decreaseBetHintAreaBehaviour;
    // Buttons whose clicks this view listens to, with the listener ids, for the clean-up.
    std::vector<std::pair<std::shared_ptr<Platform::UI::Button>, std::uint64_t>> _listeners;

    int _bet = 1;
    Platform::Scene::Vector2 _cardsLayoutPosition{};
    Platform::UI::SequencePtr _cardsLayoutAnimation;
    bool _isTutorial = false;
};

class ChooseCardsMediator : public Engine::UI::UIComponentMediator<ChooseCardsBehaviour> {
public:
    static constexpr int TooltipsCount = 4;

    ChooseCardsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}

    // Read by tests.
    ChooseCardsState State() const { return _state; }
    int TryToBuyCardsCount() const { return _tryToBuyCardsCount; }
    int CurrentTooltipIndex() const { return _currentTooltipIndex; }
    std::string TooltipCommand() const { return "chooseCardsTooltip" + std::to_string(_currentTooltipIndex); }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnBrokerStateReceived(const std::string& state);
    void OnFullScreenSet(const bool& flag);
    void OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data);
    void OnLoggedOut(const Engine::Http::HttpResponsePtr& response);
    void OnCardsReceived(const Engine::Http::HttpResponsePtr& response);
    void OnCardsRequested(const std::int32_t& count);
    void ChooseCard(int count);
    void Cancel();
    void BuyBoosters();
    void FullScreen();
    void ChangeTooltip(int direction);
    void UpdateCardPrice(int bet);
    void ShowRubyInfo();

    void AttemptToSetButtonsState(bool flag);
    void SetQuests();
    void UpdateBehaviour(const BingoGame::RoomStateData& data);
    void SetStateChooseCards(bool force);
    void SetStateWaitingForPlayers(const BingoGame::RoomStateData& data);
    void SetStateCountdown(const BingoGame::RoomStateData& data);
    void SetStateBingoRemains(const BingoGame::RoomStateData& data);
    void SetTooltipTerm(const std::string& term);
    void Play(const Engine::Audio::AudioConfigBase* sound);
    std::int32_t PlayerBingoCount() const;

    int _currentTooltipIndex = 1;
    int _tryToBuyCardsCount = 0;
    bool _cardsRequestOut = false;
    int _boughtCardsCount = 0;
    ChooseCardsState _state = ChooseCardsState::None;
    HintAreaConnection _hintAreas;  // the bet buttons' hint areas
};

}  // namespace Project::UI
