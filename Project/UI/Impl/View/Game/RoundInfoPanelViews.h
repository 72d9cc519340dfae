#pragma once
// The round info panel: the strip above the cards with the room's players and cards, the bingos
// left (the bingos-left view of the balls strip), the rubies won with their payoff and the
// round-wide boosters (double experience, double payout, gift boxes with their count). It opens
// the patterns popup and tells flying effects where its icons and its payoff text sit.
//
// RoundInfoPanelMediator<TView> follows the round: a room state writes the counters (and greys
// every icon when it lists no activated booster; it never lights one), ShowBoosterInRoundInfo
// lights the icons, ShowActivateBoosterAnimation and ScoreShown are answered within the send with
// the targets (ShowActivateBoosterAnimationResult, ScoreShownResult), the round-over step sets
// the bingos left to 0. On phones the panel also carries the chat button, pressable from level 2
// on; below that its hint area asks for the hint "UnlockFromLevel2".
//
//   Template "Components/RoundInfoPanel": behaviour "RoundInfoPanelBehaviour" with the parts
//   "btnPatterns", "txtTitle", "txtNextRoundIn", "txtUsersCount", "txtCardsCount",
//   "txtGiftBoxCount", "giftBoxCounter", "iconGiftBox", "iconDoubleXp", "iconRuby",
//   "iconDoublePayout" and the optional "txtRubyAmount", "txtRubyPayoff", "rubyPanel", "bingoLeft";
//   the phone views add "btnChat", "txtChat" and "hintArea" (a HintAreaBehaviour; optional).
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"
#include "Project/UI/Impl/View/Game/BallsViews.h"
#include "Project/Utils/API/TransformData.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Project::UI {
class HintAreaBehaviour;
}

namespace Project::UI::Game {

class RoundInfoPanelBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    // The colours of an icon whose booster is off, and on.
    static constexpr Platform::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    static constexpr Platform::Color kWhite{1, 1, 1, 1};

    std::function<void()> ShowPatternsAction;

    void OnClickBtnPatterns();
    void UpdateUsersCounter(int count);
    void UpdateCardsCounter(int count);
    // "--" for 0 or less, else "x" and the amount.
    void UpdateRubyAmount(int amount);
    // "--" for 0 or less, else the payoff.
    void UpdateRubyPayoff(int payoff);
    // The next-round text shows exactly while count > 0; the bingos-left view gets the count.
    void UpdateBingosCounter(int count);
    // Greys the gift-box, double-payout and double-experience icons, then lights each entry's.
    void UpdateBoosters(const BingoGame::BoosterArray& boosters);
    void ActivateBooster(BingoGame::BoosterType type);
    void SetRubyPanelVisibility(bool visible);
    // The icon of the type (DoublePayout, DoubleXp, Ruby; any other the gift box).
    Utils::TransformData GetBoosterTransformData(BingoGame::BoosterType type) const;
    // The ruby payoff text.
    Utils::TransformData GetRubyTransformData() const;

    int GiftBoxCount() const { return _giftBoxCount; }
    BingoLeftBehaviour* BingoLeft() const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

    std::shared_ptr<Platform::UI::Button> _btnPatterns;
    std::shared_ptr<Platform::UI::Text> _txtTitle, _txtNextRoundIn, _txtUsersCount, _txtCardsCount,
        _txtGiftBoxCount, _txtRubyAmount, _txtRubyPayoff;
    std::shared_ptr<Platform::UI::Image> _giftBoxCounter, _iconGiftBox, _iconDoubleXp, _iconRuby,
        _iconDoublePayout;
    Engine::UI::SceneObjectPtr _rubyPanel;
    // The counter's behaviour is made after this one, so it is found when first used.
    Engine::UI::SceneObjectPtr _bingoLeftObject;
    int _giftBoxCount = 0;

private:
    std::uint64_t _patternsListener = 0;
};

// The phone views: a chat button with its hint area.
class RoundInfoPanelChatBehaviour : public RoundInfoPanelBehaviour {
public:
    void SetInteractableBtnChat(bool interactable);
    bool IsBtnChatInteractable() const;
    // The hint area over the chat button, or null when the template has none.
    HintAreaBehaviour* GetHintAreaBehaviour() const;
    void SetHintAreaBehaviour(std::shared_ptr<HintAreaBehaviour> area) { _hintArea = std::move(area); }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    std::shared_ptr<Platform::UI::Button> _btnChat;
    std::shared_ptr<HintAreaBehaviour> _hintArea;
    Engine::UI::SceneObjectPtr _hintAreaObject;  // its behaviour is made after this one
};

class RoundInfoPanelMobileBehaviour : public RoundInfoPanelChatBehaviour {
public:
    std::function<void()> ShowChatAction;
    void OnChatButton();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _txtChat;
    std::uint64_t _chatListener = 0;
};

// The phone's game screen: its chat button's text and action come from the template.
class RoundInfoPanelMobileGameBehaviour : public RoundInfoPanelChatBehaviour {};

template <class TView = RoundInfoPanelBehaviour>
class RoundInfoPanelMediator : public Engine::UI::UIComponentMediator<TView> {
    static_assert(std::is_base_of_v<RoundInfoPanelBehaviour, TView>);

public:
    using Base = Engine::UI::UIComponentMediator<TView>;
    RoundInfoPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                           const Engine::UI::ViewTemplate& view)
        : Base(config, view) {}
    RoundInfoPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                           const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : Base(config, view, std::move(container)) {}

    Utils::TransformData GetBoosterTransformData(BingoGame::BoosterType type) const;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

    // The player's level, or 0 without a player model.
    int PlayerLevel() const;
    // Sets up the chat button's hint area: enabled below `unlockLevel`, its message, its show and
    // leave callbacks.
    void SetUpChatHint(int level, int unlockLevel);
    void ClearChatHint();
    // The chat button's hint area of a phone view; null on the desktop view or without one.
    HintAreaBehaviour* ChatHintArea() const;

private:
    void OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data);
    void OnBoosterInRoundInfoShown(const std::shared_ptr<BingoGame::BoosterArray>& boosters);
    void OnShowActivateBoosterAnimation(const std::shared_ptr<GameUI::ActivateBoosterNotice>& notice);
    void OnRoundOverShown();
    void OnScoreShown(const BingoGame::PreRewardsScoreShownNotice& notice);
    void OnRubyAmountChanged(const std::int32_t& amount);
    void OnRubyPayoffChanged(const std::int32_t& payoff);
    void UpdateBehaviour(const BingoGame::RoomStateData& data);

    HintAreaConnection _chatHint;
};

class RoundInfoPanelMobileMediator final : public RoundInfoPanelMediator<RoundInfoPanelMobileBehaviour> {
public:
    using RoundInfoPanelMediator::RoundInfoPanelMediator;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    int _levelUnlockChat = 1;
};

class RoundInfoPanelMobileGameMediator final
    : public RoundInfoPanelMediator<RoundInfoPanelMobileGameBehaviour> {
public:
    static constexpr int LevelUnlockChat = 1;
    using RoundInfoPanelMediator::RoundInfoPanelMediator;

protected:
    void OnRegister() override;
    void OnRemove() override;
};

extern template class RoundInfoPanelMediator<RoundInfoPanelBehaviour>;
extern template class RoundInfoPanelMediator<RoundInfoPanelMobileBehaviour>;
extern template class RoundInfoPanelMediator<RoundInfoPanelMobileGameBehaviour>;

}  // namespace Project::UI::Game
