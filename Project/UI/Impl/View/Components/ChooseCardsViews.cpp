/*
 * Runs the panel where a player sets a bet, buys cards and waits for the round: a view that draws
 * and a mediator that decides. Presses reach the mediator through action callbacks, set in
 * OnRegister and cleared in OnRemove. A card press first asks for the broker's state, and only an
 * active answer sends BuyCards; the card buttons stay locked from the GetCards request to its
 * response. Room state updates then choose between picking cards, waiting, countdown and remaining
 * bingos. The view holds the bet and hands each change to the mediator, which stores it in
 * RoomStateProxy.
 */
#include "Project/UI/Impl/View/Components/ChooseCardsViews.h"
#include "Project/UI/Impl/View/Common/ProgressFill.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Device/Device.h"
#include "Platform/Scene/AlphaGroup.h"
#include "Platform/Text/Invariant.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Rooms/API/RoomListProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace Project::UI {

using BingoGame::BingoGameNoticeKey;
using BingoGame::RoomStateData;
using BingoGame::RoomStateProxy;
using Engine::Utils::Log;

namespace {

// The constant exists for its initialiser, which registers the view's class by name during static
// initialisation, before a template can ask for it.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ChooseCardsBehaviour>(ChooseCardsBehaviour::ClassName);
    return true;
}();

// "BtnCard3" buys 3 cards: the template fixes each button's count by its name.
int CountOfButton(std::string_view name) {
    constexpr std::string_view prefix = "BtnCard";
    // 0 means "not a card button", and WireParts skips such a child: another prefix, a suffix that
    // is no number and a count below 1 all end there.
    if (name.substr(0, prefix.size()) != prefix) return 0;
    const auto number = Platform::Invariant::ParseInt32(name.substr(prefix.size()));
    return number && *number > 0 ? *number : 0;
}

void ShowTick(const ChooseCardsBehaviour::CardView& card, bool shown) {
    if (card.CheckImage) card.CheckImage->SetActive(shown);
}

void SetInteractable(const std::shared_ptr<Platform::UI::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

// A bet button that cannot be pressed is drawn faded, so the bet's bound shows before a press.
constexpr float kDisabledBetAlpha = 0.45f;

void SetBetButton(const std::shared_ptr<Platform::UI::Button>& button, bool on) {
    if (!button) return;
    button->SetInteractable(on);
    auto* object = button->Object();
    if (!object) return;
    auto look = object->GetComponent<Platform::Scene::AlphaGroup>();
    // The alpha group is added on first use and found again on later calls, so repeated bet
    // changes do not stack groups on the button.
    if (!look) look = object->AddComponent<Platform::Scene::AlphaGroup>();
    look->SetAlpha(on ? 1.0f : kDisabledBetAlpha);
}

}  // namespace

// ---- the view ----

void ChooseCardsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    // A template may lack parts: the pointers then stay null, and the methods below test them
    // before use, so a missing part costs only its own piece of the display.
    _panelChooseCards = parts.Object("panelChooseCards");
    _panelCountdown = parts.Object("panelCountdown");
    _panelBingoRemaining = parts.Object("panelBingoRemaining");
    _panelTooltips = parts.Object("panelTooltips");
    _panelRubyAndJackpot = parts.Object("panelRubyAndJackpot");
    _objBoosterButton = parts.Object("objBoosterButton");
    _objFullScreenButton = parts.Object("objFullScreenButton");
    _txtCountdown = parts.Get<Platform::UI::Text>("txtCountdown");
    _txtBingoRemains = parts.Get<Platform::UI::Text>("txtBingoRemains");
    _txtTooltip = parts.Get<Platform::UI::Text>("txtTooltip");
    _txtTitle = parts.Get<Platform::UI::Text>("txtTitle");
    _locTooltip = parts.Get<Platform::UI::Localize>("txtTooltip");
    _locParamsTooltip = parts.Get<Platform::UI::Localize>("locParamsTooltip");
    _locTitle = parts.Get<Platform::UI::Localize>("txtTitle");
    _cardsLayout = parts.Object("cardsLayout");
    _readyGo = parts.Get<Platform::UI::Animator>("readyGo");
    _questSticker = parts.Object("questSticker");
    _txtQuest = parts.Get<Platform::UI::Text>("txtQuest");
    _txtUseQuest = parts.Get<Platform::UI::Localize>("txtUseQuest");
    _txtQuestProgress = parts.Get<Platform::UI::Text>("txtQuestProgress");
    if (auto line = parts.Object("progressLine")) _transformProgressLine = Platform::UI::RectOf(*line);
    _betTextField = parts.Get<Platform::UI::Text>("txtBet");
    _betsEnabled = parts.Object("betsEnabled");
    _betsDisabled = parts.Object("betsDisabled");
    _btnIncreaseBet = parts.Get<Platform::UI::Button>("btnIncreaseBet");
    _btnDecreaseBet = parts.Get<Platform::UI::Button>("btnDecreaseBet");

    _listOfCards.clear();
    // The order of the children matters. ShowBoughtCards and SetCardPrice take position i as i + 1
    // cards, while a press buys the count in the button's name, so BtnCard1, BtnCard2 and so on
    // must stand in ascending order without gaps.
    if (_cardsLayout)
        for (const auto& child : _cardsLayout->Children()) {
            const int count = CountOfButton(child->Name());
            auto button = child->GetComponent<Platform::UI::Button>();
            if (count < 1 || !button) continue;
            auto price = child->FindDescendant("TxtPrice");
            _listOfCards.push_back({button, child->FindDescendant("CheckImage"),
                                    price ? price->GetComponent<Platform::UI::Text>() : nullptr, count});
        }
    _listOfRubyPayoffs.clear();
    if (auto payoffs = parts.Object("rubyPayoffs"))
        for (const auto& child : payoffs->Children())
            if (auto text = child->GetComponent<Platform::UI::Text>()) _listOfRubyPayoffs.push_back(text);

    const auto listen = [this](const std::shared_ptr<Platform::UI::Button>& button,
                               std::function<void()> action) {
        // The id is kept beside its button because OnDestroy needs both to take the listener off.
        // A missing button is not stored, so the list holds no null.
        if (button) _listeners.emplace_back(button, button->AddClickListener(std::move(action)));
    };
    // The count is captured by value: the loop's card reference is gone by the time of a press.
    for (const auto& card : _listOfCards)
        listen(card.BtnCard, [this, count = card.Count] { OnClickCard(count); });
    listen(_btnIncreaseBet, [this] { IncrementBet(); });
    listen(_btnDecreaseBet, [this] { DecrementBet(); });
    listen(parts.Get<Platform::UI::Button>("btnCancel"), [this] { OnClickCancel(); });
    listen(parts.Get<Platform::UI::Button>("btnTipPrevious"), [this] { OnClickChangeTooltip(-1); });
    listen(parts.Get<Platform::UI::Button>("btnTipNext"), [this] { OnClickChangeTooltip(1); });
    listen(parts.Get<Platform::UI::Button>("btnRubyInfo"), [this] { ShowRubyInfo(); });
    if (_objBoosterButton)
        listen(_objBoosterButton->GetComponent<Platform::UI::Button>(), [this] { OnClickBuyBoosters(); });
    if (_objFullScreenButton)
        listen(_objFullScreenButton->GetComponent<Platform::UI::Button>(), [this] { OnFullScreen(); });
}

void ChooseCardsBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    // The children's behaviours are made after this view's parts are wired: the hint areas over
    // the bet buttons are looked up once the whole copy stands.
    if (_btnIncreaseBet && !_increaseBetHintAreaBehaviour)
        _increaseBetHintAreaBehaviour = _btnIncreaseBet->Object()->GetComponent<HintAreaBehaviour>();
    if (_btnDecreaseBet && !_decreaseBetHintAreaBehaviour)
        _decreaseBetHintAreaBehaviour = _btnDecreaseBet->Object()->GetComponent<HintAreaBehaviour>();
    // The resting position is read here, before a purchase can move the layout, because
    // ShowChooseCards puts the layout back to it.
    if (_cardsLayout)
        if (auto rect = Platform::UI::RectOf(*_cardsLayout)) _cardsLayoutPosition = rect->AnchoredPosition();
}

void ChooseCardsBehaviour::OnDestroy() {
    // The tween's completion callback and the click listeners both capture this view, so they have
    // to go before it does.
    KillBoughtCardsAnimation();
    for (const auto& [button, id] : _listeners) button->RemoveClickListener(id);
    _listeners.clear();
    VeltraUIComponentBehaviour::OnDestroy();
}

void ChooseCardsBehaviour::KillBoughtCardsAnimation() {
    if (_cardsLayoutAnimation) _cardsLayoutAnimation->Kill();
    // The null pointer also tells ShowBoughtCards that no animation is running and a new one may
    // start.
    _cardsLayoutAnimation = nullptr;
}

void ChooseCardsBehaviour::SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ChooseCardsBehaviour::SetCardAlpha(const CardView& card, float alpha) {
    if (!card.BtnCard) return;
    auto* object = card.BtnCard->Object();
    // A canvas group on the button takes the alpha if there is one, and the image is then left
    // alone; the image's own alpha is the fallback.
    if (auto group = object->GetComponent<Platform::UI::CanvasGroup>()) {
        group->SetAlpha(alpha);
        return;
    }
    if (auto image = object->GetComponent<Platform::UI::Image>()) image->SetAlpha(alpha);
}

void ChooseCardsBehaviour::OnClickCard(int count) {
    // The actions are empty until the mediator registers and again after it is removed; a press
    // outside that time does nothing.
    if (ChooseCardAction) ChooseCardAction(count);
}
void ChooseCardsBehaviour::OnClickCancel() {
    if (CancelAction) CancelAction();
}
void ChooseCardsBehaviour::OnClickBuyBoosters() {
    if (BuyBoostersAction) BuyBoostersAction();
}
void ChooseCardsBehaviour::OnFullScreen() {
    if (FullScreenAction) FullScreenAction();
}
void ChooseCardsBehaviour::OnClickChangeTooltip(int direction) {
    if (ChangeTooltipAction) ChangeTooltipAction(direction);
}
void ChooseCardsBehaviour::ShowRubyInfo() {
    if (ShowRubyInfoAction) ShowRubyInfoAction();
}

void ChooseCardsBehaviour::IncrementBet() {
    // At MaxBet the step is dropped without a call to UpdateBet, so the bet does not wrap and no
    // price is worked out again. DecrementBet does the same at MinBet.
    if (_bet > MaxBet - 1) return;
    ++_bet;
    UpdateBet();
}

void ChooseCardsBehaviour::DecrementBet() {
    if (_bet <= MinBet) return;
    --_bet;
    UpdateBet();
}

void ChooseCardsBehaviour::SetBet(int bet) {
    // The value is taken as given, without clamping to MinBet and MaxBet; keeping it in range is
    // up to the caller.
    _bet = bet;
    UpdateBet();
}

void ChooseCardsBehaviour::UpdateBet() {
    // Every bet change passes through here, so this one call keeps the stored bet, the card prices
    // and the ruby payoffs in step with the number shown.
    if (UpdateBetAction) UpdateBetAction(_bet);
    if (_betTextField) _betTextField->SetText(std::to_string(_bet));
    // In the tutorial both buttons stay off whatever the bet is. Otherwise each is off only at its
    // own end of the range, so at MaxBet just the decrease button works.
    SetBetButton(_btnIncreaseBet, !_isTutorial && _bet < MaxBet);
    SetBetButton(_btnDecreaseBet, !_isTutorial && _bet > MinBet);
    // Exactly one of the two objects shows: a bet of 1 gives betsDisabled, a bet of 2 gives
    // betsEnabled.
    SetActive(_betsEnabled, _bet > 1);
    SetActive(_betsDisabled, _bet < 2);
}

void ChooseCardsBehaviour::ShowChooseCards(bool force) {
    // With the panel already up, an unforced call leaves it alone. A forced call resets it even
    // so, which is needed when the panel still displays bought cards.
    if (!force && _panelChooseCards && _panelChooseCards->IsActiveSelf()) return;
    SetActive(_panelChooseCards, true);
    SetActive(_panelCountdown, false);
    SetActive(_panelBingoRemaining, false);
    SetActive(_panelTooltips, false);
    SetActive(_panelRubyAndJackpot, true);
    // The tween has to stop before the layout is put back, or its next step would move and scale
    // the layout again.
    KillBoughtCardsAnimation();
    if (_cardsLayout)
        if (auto rect = Platform::UI::RectOf(*_cardsLayout)) {
            rect->SetAnchoredPosition(_cardsLayoutPosition);
            rect->SetLocalScale({1, 1, 1});
        }
    // Undoes what ShowBoughtCards did to the buttons: all are visible, pressable and unticked
    // again. This also undoes the tutorial's hidden buttons, so SetTutorialState has to be called
    // after it.
    for (const auto& card : _listOfCards) {
        SetCardAlpha(card, 1);
        SetInteractable(card.BtnCard, true);
        if (card.BtnCard) card.BtnCard->Object()->SetActive(true);
        ShowTick(card, false);
    }
}

void ChooseCardsBehaviour::ShowCountdown() {
    // Room updates keep arriving during the countdown; an active panel means the switch is done
    // already.
    if (_panelCountdown && _panelCountdown->IsActiveSelf()) return;
    SetActive(_panelChooseCards, false);
    SetActive(_panelCountdown, true);
    SetActive(_panelBingoRemaining, false);
    SetActive(_panelTooltips, true);
}

void ChooseCardsBehaviour::ShowBingoRemains() {
    if (_panelBingoRemaining && _panelBingoRemaining->IsActiveSelf()) return;
    SetActive(_panelChooseCards, false);
    SetActive(_panelCountdown, false);
    SetActive(_panelBingoRemaining, true);
    SetActive(_panelTooltips, true);
}

void ChooseCardsBehaviour::ShowBoughtCards(int count) {
    // A count outside the list is only logged. The loop below then matches no position, so every
    // card button is hidden.
    if (count < 1 || count > static_cast<int>(_listOfCards.size()))
        Log::Warn("The panel has no button for {0} cards; none is ticked", count);
    for (std::size_t i = 0; i < _listOfCards.size(); ++i) {
        const auto& card = _listOfCards[i];
        // Just the button for the whole purchase stays visible: for 3 cards that is position 2,
        // ticked, while the others are hidden. None can be pressed until the panel is reset or
        // SetCardsInteractable turns them on.
        const bool bought = static_cast<int>(i) == count - 1;
        if (card.BtnCard) card.BtnCard->Object()->SetActive(bought);
        ShowTick(card, bought);
        SetInteractable(card.BtnCard, false);
    }
    SetActive(_panelTooltips, true);
    SetActive(_panelRubyAndJackpot, false);
    // A second call while the cards are still moving, as when the purchase reply and a room update
    // come close together, keeps the running animation. The buttons are already set by this point,
    // so leaving here loses only the motion.
    if (_cardsLayoutAnimation || !_cardsLayout || !GetEngine()) return;
    auto rect = Platform::UI::RectOf(*_cardsLayout);
    if (!rect) return;
    _cardsLayoutAnimation = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    auto move = Platform::UI::Tweens::AnchorMoveTo(*rect, {0, 100}, CardScaleAnimationDuration);
    move->SetEase(Platform::UI::Ease::InCubic);
    auto scale = Platform::UI::Tweens::ScaleTo(*rect, {2, 2, 2}, CardScaleAnimationDuration);
    scale->SetEase(Platform::UI::Ease::InCubic);
    _cardsLayoutAnimation->Append(move).Join(scale);
    // Clearing the pointer on completion lets a later purchase animate again.
    _cardsLayoutAnimation->OnComplete([this] { _cardsLayoutAnimation = nullptr; });
}

void ChooseCardsBehaviour::SetCardsInteractable(bool on) {
    // Positions 2 and 3, hidden by the tutorial, stay off even when the rest are turned on, so a
    // failed purchase does not make invisible buttons pressable.
    for (std::size_t i = 0; i < _listOfCards.size(); ++i)
        SetInteractable(_listOfCards[i].BtnCard, on && !(_isTutorial && i >= 2 && i < 4));
}

void ChooseCardsBehaviour::UpdateCountdown(int seconds) {
    // The text stops at 0, but the animator gets the raw value: for -1 the label reads "0" and the
    // animator receives -1.
    if (_txtCountdown) _txtCountdown->SetText(std::to_string(std::max(seconds, 0)));
    if (_readyGo) _readyGo->SetInteger(ReadyGoTiggerName, seconds);
}

void ChooseCardsBehaviour::UpdateBingoRemains(int count) {
    if (_txtBingoRemains) _txtBingoRemains->SetText(std::to_string(count));
}

void ChooseCardsBehaviour::UpdateCardCount(int count) {
    if (_locParamsTooltip) _locParamsTooltip->SetParameter("CARDS", std::to_string(count));
}

void ChooseCardsBehaviour::SetCardPrice(std::int64_t price) {
    // The price given is for one card, and position i shows it times i + 1: a price of 50 gives
    // 50, 100, 150 and so on. The product is taken in 64 bits, so high bets do not overflow it.
    for (std::size_t i = 0; i < _listOfCards.size(); ++i)
        if (_listOfCards[i].TxtPrice)
            _listOfCards[i].TxtPrice->SetText(std::to_string(price * static_cast<std::int64_t>(i + 1)));
}

void ChooseCardsBehaviour::SetRubyPayoffs(const std::vector<std::int32_t>& payoffs) {
    for (std::size_t i = 0; i < _listOfRubyPayoffs.size(); ++i) {
        // Labels beyond the end of the list count as 0, and 0 or less clears the text, so no
        // payoff of an earlier bet stays behind. Payoffs of 10 and 0 on three labels give "10 XP"
        // and two blanks.
        const std::int32_t payoff = i < payoffs.size() ? payoffs[i] : 0;
        _listOfRubyPayoffs[i]->SetText(payoff <= 0 ? std::string() : std::to_string(payoff) + " XP");
    }
}

void ChooseCardsBehaviour::SetButtons(bool isFullScreen) {
    SetActive(_objBoosterButton, isFullScreen);
    SetActive(_objFullScreenButton, !isFullScreen);
}

void ChooseCardsBehaviour::SetTutorialState() {
    // The flag outlasts this call: UpdateBet and SetCardsInteractable read it later, so a bet
    // change or a failed purchase does not lift the tutorial's limits.
    _isTutorial = true;
    for (std::size_t i = 2; i < _listOfCards.size() && i < 4; ++i) {
        SetInteractable(_listOfCards[i].BtnCard, false);
        // Alpha 0 hides the button while its object stays active, so it keeps its place among the
        // card buttons.
        SetCardAlpha(_listOfCards[i], 0);
        ShowTick(_listOfCards[i], false);
    }
    SetBetButton(_btnIncreaseBet, false);
}

void ChooseCardsBehaviour::ShowQuestSticker(const Quests::QuestData& quest,
                                            const Users::ProjectPlayerQuestData& progress) {
    SetActive(_questSticker, true);
    if (_txtUseQuest) {
        _txtUseQuest->SetTerm("quest_" + quest.TriggerType.value_or(std::string()) + "_title");
        _txtUseQuest->SetParameter("AMOUNT", std::to_string(quest.TriggerValue));
    }
    // The text shows the raw progress while the bar is clamped: 3 of 4 gives "3/4" and a ratio of
    // 0.75, and 6 of 4 gives "6/4" with a full bar.
    if (_txtQuestProgress)
        _txtQuestProgress->SetText(std::to_string(progress.Value) + "/" + std::to_string(quest.TriggerValue));
    if (!_transformProgressLine) return;
    // A target of 0 or less is reached by any progress: the bar is full rather than NaN wide.
    const float ratio =
        quest.TriggerValue <= 0
            ? 1.0f
            : std::clamp(static_cast<float>(progress.Value) / static_cast<float>(quest.TriggerValue), 0.0f,
                         1.0f);
    ProgressFill::Of(*_transformProgressLine).SetRatio(ratio);
}

void ChooseCardsBehaviour::UpdateTitle(const std::string& term) {
    if (_locTitle) _locTitle->SetTerm(term);
}

void ChooseCardsBehaviour::UpdateTooltip(const std::string& term, bool showArrows) {
    (void)showArrows;
    if (_locTooltip) _locTooltip->SetTerm(term);
}

// ---- the mediator ----

void ChooseCardsMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    // GetCards is watched on both sides: its request locks the card buttons, its response unlocks
    // them or shows the purchase.
    table.Add(BingoGameNoticeKey::BrokerStateReceived, &ChooseCardsMediator::OnBrokerStateReceived)
        .Add(Engine::FullScreen::FullScreenNoticeKey::SetFullScreenMode,
             &ChooseCardsMediator::OnFullScreenSet)
        .Add(BingoGameNoticeKey::RoomStateUpdated, &ChooseCardsMediator::OnRoomStateUpdated)
        .Add(Broker::BrokerApiConfig::LogOut().ResponseNoticeKey(), &ChooseCardsMediator::OnLoggedOut)
        .Add(Broker::BrokerApiConfig::GetCards().RequestNoticeKey(), &ChooseCardsMediator::OnCardsRequested)
        .Add(Broker::BrokerApiConfig::GetCards().ResponseNoticeKey(), &ChooseCardsMediator::OnCardsReceived);
}

void ChooseCardsMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    // The actions are set before the state and the bet are applied below, because SetBet reports
    // through UpdateBetAction; without it the prices and payoffs would stay unfilled.
    view->ChooseCardAction = [this](int count) { ChooseCard(count); };
    view->CancelAction = [this] { Cancel(); };
    view->BuyBoostersAction = [this] { BuyBoosters(); };
    view->FullScreenAction = [this] { FullScreen(); };
    view->ChangeTooltipAction = [this](int direction) { ChangeTooltip(direction); };
    view->UpdateBetAction = [this](int bet) { UpdateCardPrice(bet); };
    view->ShowRubyInfoAction = [this] { ShowRubyInfo(); };

    auto* increase = view->IncreaseBetHintAreaBehaviour();
    auto* decrease = view->DecreaseBetHintAreaBehaviour();
    if (increase && decrease) {
        // Without a player the level stays 0, which counts as below 2, so the hints on the bet
        // buttons are enabled. From level 2 on they are off.
        std::int32_t level = 0;
        if (HasProxy<Engine::Users::IPlayerProxy>())
            if (auto player = GetProxy<Engine::Users::IPlayerProxy>()) level = player->GetLevel();
        for (auto* area : {increase, decrease}) {
            area->SetIsEnabled(level < 2);
            area->ChangeMessage("UnlockFromLevel2");
            _hintAreas.Connect(area, *this);
        }
    }

    AttemptToSetButtonsState(Platform::Device::DeviceSlot::Get()->Screen().fullScreen);
    SetQuests();
    // The state comes before the bet: it may switch the tutorial on, and the UpdateBet run by
    // SetBet then already knows to keep both bet buttons off.
    SetStateChooseCards(false);
    if (HasProxy<RoomStateProxy>())
        if (auto model = GetProxy<RoomStateProxy>()) view->SetBet(model->Bet());
    Show();
}

void ChooseCardsMediator::OnRemove() {
    // The callbacks capture this mediator as a plain pointer. Clearing them means a view that
    // outlives it cannot call into a destroyed object.
    if (auto* view = Behaviour()) {
        view->ChooseCardAction = nullptr;
        view->CancelAction = nullptr;
        view->BuyBoostersAction = nullptr;
        view->FullScreenAction = nullptr;
        view->ChangeTooltipAction = nullptr;
        view->UpdateBetAction = nullptr;
        view->ShowRubyInfoAction = nullptr;
    }
    _hintAreas.Reset();
    UIComponentMediator::OnRemove();
}

void ChooseCardsMediator::Play(const Engine::Audio::AudioConfigBase* sound) {
    // A null sound is accepted and sends nothing, so a caller can pass on the result of a lookup
    // without testing it.
    if (sound)
        SendNotice(Engine::Audio::AudioNoticeKey::Request, Engine::Audio::RequestAudioNotice(sound, 0));
}

std::int32_t ChooseCardsMediator::PlayerBingoCount() const {
    // 0 stands both for a player without a bingo and for no player at all, and SetStateChooseCards
    // treats the two alike when it decides on the tutorial.
    if (!HasProxy<Engine::Users::IPlayerProxy>()) return 0;
    auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    return player ? player->GetBingoCount() : 0;
}

void ChooseCardsMediator::ChooseCard(int count) {
    // While a GetCards request is out, a further tap must not start a second purchase; the flag
    // covers taps that arrive even though the buttons are locked.
    if (_cardsRequestOut) {
        Log::Info("The cards asked for are not confirmed yet; the tap on {0} cards is ignored", count);
        return;
    }
    // The count waits here for the broker's answer, so it is stored before the request goes out.
    // The last tap wins: with 2 and then 4 tapped before any answer, the first active answer buys
    // 4 and the second finds 0 and buys nothing.
    _tryToBuyCardsCount = count;
    Play(&Audio::SoundConfig::BuyCardClick());
    std::int32_t brokerId = 0;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>()) brokerId = player->GetBrokerId();
    SendNotice(GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey(), brokerId);
}

void ChooseCardsMediator::OnBrokerStateReceived(const std::string& state) {
    // The periodic broker check sends the same notice: with nothing pending it buys nothing.
    if (state == "active" && _tryToBuyCardsCount >= 1)
        SendNotice(BingoGameNoticeKey::BuyCards, static_cast<std::int32_t>(_tryToBuyCardsCount));
    // Cleared for every answer, not just an active one; otherwise a tap that was turned down would
    // be bought by a later periodic check.
    _tryToBuyCardsCount = 0;
}

void ChooseCardsMediator::OnCardsRequested(const std::int32_t&) {
    // The lock follows the request notice rather than the tap, so a tap that the broker's state
    // turns down leaves the buttons usable.
    _cardsRequestOut = true;
    if (auto* view = Behaviour()) view->SetCardsInteractable(false);
}

void ChooseCardsMediator::OnCardsReceived(const Engine::Http::HttpResponsePtr& response) {
    // The flag is dropped before the error test, since a failed request that left it set would
    // make ChooseCard ignore every later tap.
    const bool wasOut = std::exchange(_cardsRequestOut, false);
    if (!response || response->Error.HasError()) {
        // After a failure the buttons come back only if this request had locked them and the
        // player is still choosing; in the other states they belong to the bought cards' display.
        if (auto* view = Behaviour(); view && wasOut && _state == ChooseCardsState::SelectCards)
            view->SetCardsInteractable(true);
        return;
    }
    SendNotice(Game::TutorialNoticeKey::UpdateTutorialStep,
               Game::TutorialStepNotice(Game::TutorialStepCode::HideAll));
    // The number ticked is the one the room model holds, not the one tapped. _state is left alone
    // here: the next room update moves it on.
    std::size_t cards = 0;
    if (HasProxy<RoomStateProxy>())
        if (auto model = GetProxy<RoomStateProxy>()) cards = model->Cards().size();
    if (auto* view = Behaviour()) view->ShowBoughtCards(static_cast<int>(cards));
}

void ChooseCardsMediator::OnRoomStateUpdated(const std::shared_ptr<RoomStateData>& data) {
    if (data) UpdateBehaviour(*data);
}

void ChooseCardsMediator::UpdateBehaviour(const RoomStateData& data) {
    // A missing card list counts as no cards. The later states read data.Cards without a null
    // test, which holds only because they are reached with at least one card.
    const std::size_t cards = data.Cards ? data.Cards->size() : 0;
    // Stays false when the user list, the player or the external id is missing, so an unknown
    // player is treated as not yet in the round.
    bool inList = false;
    if (data.UserList && HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>())
            if (const auto id = player->GetExternalId()) inList = data.UserList->contains(*id);
    if (cards == 0) {
        SetStateChooseCards(false);
    } else if (inList) {
        // A negative timeout means waiting only before a countdown has begun. Once counting, -1
        // stays in Countdown, so the panel does not jump back to waiting at the end.
        if (data.StartRoundTimeout < 0 && _state != ChooseCardsState::Countdown)
            SetStateWaitingForPlayers(data);
        else
            SetStateCountdown(data);
    } else if (data.IsRoundStarted) {
        // Cards held, but not in the user list while a round runs: the remaining bingos are shown.
        // If no round has started either, the panel stays as it was.
        SetStateBingoRemains(data);
    }
}

void ChooseCardsMediator::SetTooltipTerm(const std::string& term) {
    auto* view = Behaviour();
    if (view && view->HasTooltipText()) view->UpdateTooltip(term, false);
}

void ChooseCardsMediator::SetStateChooseCards(bool force) {
    // Reset even when the early return below follows, so no old purchase count survives an update
    // without cards.
    _boughtCardsCount = 0;
    // Repeated updates without cards stop here. A forced call goes on, as OnCardsReceived can
    // leave bought cards on display while the state is still SelectCards.
    if (_state == ChooseCardsState::SelectCards && !force) return;
    _state = ChooseCardsState::SelectCards;
    auto* view = Behaviour();
    if (!view) return;
    view->UpdateTitle("selectNumberOfCardsToPlay");
    SetTooltipTerm(TooltipCommand());
    view->ShowChooseCards(force);
    // Has to follow ShowChooseCards, which makes every card button visible and pressable again. It
    // applies only with a tutorial proxy present and a bingo count of 0.
    if (HasProxy<Game::TutorialProxy>() && PlayerBingoCount() == 0) view->SetTutorialState();
}

void ChooseCardsMediator::SetStateWaitingForPlayers(const RoomStateData& data) {
    // The count follows every update, but the texts and panels below are set once, on entering the
    // state.
    _boughtCardsCount = static_cast<int>(data.Cards->size());
    if (_state == ChooseCardsState::WaitingForPlayers) return;
    _state = ChooseCardsState::WaitingForPlayers;
    auto* view = Behaviour();
    if (!view) return;
    view->UpdateTitle("waiting_players");
    view->UpdateCardCount(_boughtCardsCount);
    SetTooltipTerm("youHaveJustBought");
    // The order matters: ShowChooseCards can show every card button and turn the tooltips off, and
    // ShowBoughtCards then leaves only the bought one and turns the tooltips on.
    view->ShowChooseCards();
    view->ShowBoughtCards(_boughtCardsCount);
}

void ChooseCardsMediator::SetStateCountdown(const RoomStateData& data) {
    _boughtCardsCount = static_cast<int>(data.Cards->size());
    auto* view = Behaviour();
    if (!view) return;
    // Titles, panels and buttons change on entry only; the seconds and the voice below are handled
    // at each update. The state is set after the view test, so without a view it is not marked as
    // entered.
    if (_state != ChooseCardsState::Countdown) {
        _state = ChooseCardsState::Countdown;
        view->UpdateTitle("game_stars_in");
        view->UpdateCardCount(_boughtCardsCount);
        SetTooltipTerm("youHaveJustBought");
        view->ShowCountdown();
        AttemptToSetButtonsState(Platform::Device::DeviceSlot::Get()->Screen().fullScreen);
    }
    view->UpdateCountdown(data.StartRoundTimeout);
    // The voice is asked for from 10 down to 0; 11 seconds or a negative timeout stays silent.
    if (data.StartRoundTimeout >= 0 && data.StartRoundTimeout <= 10)
        Play(Audio::CountdownVoiceConfig::Get(data.StartRoundTimeout));
}

void ChooseCardsMediator::SetStateBingoRemains(const RoomStateData& data) {
    _boughtCardsCount = static_cast<int>(data.Cards->size());
    auto* view = Behaviour();
    if (!view) return;
    if (_state != ChooseCardsState::BingoRemains) {
        _state = ChooseCardsState::BingoRemains;
        view->UpdateTitle("game_in_progress");
        SetTooltipTerm(TooltipCommand());
        view->ShowBingoRemains();
    }
    // The number is what is left, not what was called: a round that stops at 12 bingos with 5
    // called shows 7.
    view->UpdateBingoRemains(data.BingoCountToStopRound - data.BingoCount);
}

void ChooseCardsMediator::Cancel() {
    PlayClickSound(*this);
    // Only asks to log out. The panel goes back to choosing cards in OnLoggedOut, once the reply
    // arrives.
    SendNotice(Broker::BrokerApiConfig::LogOut().RequestNoticeKey(), false);
}

void ChooseCardsMediator::OnLoggedOut(const Engine::Http::HttpResponsePtr&) {
    // Any reply, an error included: the room-state polling has stopped either way.
    SetStateChooseCards(true);
}

void ChooseCardsMediator::UpdateCardPrice(int bet) {
    auto* view = Behaviour();
    if (!view || !HasProxy<RoomStateProxy>()) return;
    auto model = GetProxy<RoomStateProxy>();
    // Stored before the lookups, so the model has the new bet even when no hall or room is found
    // for it.
    model->SetBet(bet);
    // The hall is found by the model's hall code and the room by that hall's type, so the order is
    // fixed. Without the list proxies both keep their default values.
    Halls::HallData hall;
    if (HasProxy<Halls::HallListProxy>())
        hall = GetProxy<Halls::HallListProxy>()->GetData(model->HallCode().value_or(std::string()));
    Rooms::RoomData room;
    if (HasProxy<Rooms::RoomListProxy>()) room = GetProxy<Rooms::RoomListProxy>()->GetByType(hall.RoomType);
    // Five zeros are the fallback when the room has no payoff table or no row for this bet;
    // SetRubyPayoffs turns them into blank labels.
    std::vector<std::int32_t> payoffs(5, 0);
    if (const auto& table = room.Settings.RubyPayoffs)
        if (const auto row = table->find(bet); row != table->end() && row->second) payoffs = *row->second;
    view->SetRubyPayoffs(payoffs);
    // This is the price of one card: a bet of 3 with a base price of 50 gives 150, and the buttons
    // then show 150, 300, 450. The cast comes first so that the product is 64 bits wide.
    view->SetCardPrice(static_cast<std::int64_t>(bet) * hall.Settings.CardBasePrice);
}

void ChooseCardsMediator::ChangeTooltip(int direction) {
    PlayClickSound(*this);
    _currentTooltipIndex += direction;
    // The index runs from 1 to TooltipsCount and wraps both ways: stepping back from 1 gives 0 and
    // so the last tip, stepping on from the last gives the first.
    if (_currentTooltipIndex <= 0) _currentTooltipIndex = TooltipsCount;
    if (_currentTooltipIndex > TooltipsCount) _currentTooltipIndex = 1;
    SetTooltipTerm(TooltipCommand());
}

void ChooseCardsMediator::AttemptToSetButtonsState(bool flag) {
    // Only the browser build can leave full screen; every other build counts as full screen.
    bool browser = false;
    // Without the options proxy, or in the editor, this stays false. A flag of false then becomes
    // true, which shows the booster button and hides the full screen one.
    if (HasProxy<Engine::App::ApplicationOptionsProxy>())
        if (auto options = GetProxy<Engine::App::ApplicationOptionsProxy>())
            browser = options->IsWebGL() && !options->IsEditor();
    if (!browser) flag = true;
    if (auto* view = Behaviour()) view->SetButtons(flag);
}

void ChooseCardsMediator::OnFullScreenSet(const bool& flag) {
    AttemptToSetButtonsState(flag);
}

void ChooseCardsMediator::FullScreen() {
    PlayClickSound(*this);
    // The buttons are not switched here; they change when the SetFullScreenMode notice reaches
    // OnFullScreenSet.
    SendNotice(Engine::FullScreen::FullScreenNoticeKey::ToggleFullScreenMode);
}

void ChooseCardsMediator::BuyBoosters() {
    PlayClickSound(*this);
    // The tab's name travels with the notice, so the popup opens at the boosters instead of a tab
    // of its own choice.
    SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
               Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Shop(), "Boosters"});
}

void ChooseCardsMediator::ShowRubyInfo() {
    PlayClickSound(*this);
    SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
               Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Patterns(), "3"});
}

void ChooseCardsMediator::SetQuests() {
    if (!HasProxy<Engine::Users::IPlayerProxy>()) return;
    auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    const auto quests = player ? player->GetQuests() : nullptr;
    if (!quests || quests->empty()) return;
    auto query = std::make_shared<Quests::QuestConditionNotice>();
    // The list is read right after sending, so whoever handles this notice has to fill the shared
    // query before SendNotice returns.
    SendNotice(Quests::QuestNoticeKey::CheckQuestConditions, query);
    if (query->ActiveList.empty()) return;
    std::int32_t current = 0;
    if (HasProxy<Quests::QuestListProxy>()) current = GetProxy<Quests::QuestListProxy>()->CurrentQuestId();
    Quests::QuestData chosen;
    for (const auto& quest : query->ActiveList)
        if (quest.Id == current) {
            chosen = quest;
            break;
        }
    // An id below 1 means the current quest is not among the active ones. With active quests 4 and
    // 7, a current id of 7 picks 7, while 9 falls back to 4.
    if (chosen.Id < 1) chosen = query->ActiveList.front();
    // The sticker needs the player's own progress on the chosen quest; without a matching entry it
    // is left as it was.
    for (const auto& [id, progress] : *quests)
        if (progress.QuestId == chosen.Id) {
            if (auto* view = Behaviour()) view->ShowQuestSticker(chosen, progress);
            return;
        }
}

}  // namespace Project::UI
