#pragma once
// The game screen's booster panels and the history board.
//
// BoostersPanelMediator (entries BoostersPanel and BoostersPanelMobile) follows the round
// server's charge (0 to 3 in the room state): it sounds each change, unlocks the ready booster at
// 3, shows the booster the server reserved (or NoBoosters for None), and a press (or, with the
// automatic switch on from level 5, a 1.5 s timer) asks the server to apply it. The server's
// targets come back from the cards with their placements; one DaubFly or InstantFly per target
// jumps from the ready panel to its cell, then the cards update. Each flight's clear destroys
// that flight's own elements; CancelAnimations and removal destroy every flight's. The panel
// also shows the booster count and the cheapest "kassa" pack (the best deal) and opens the shop's
// and the patterns popup's booster tabs.
//
// BuyBoostersMediator (entries BuyBoosters and BuyBoostersMobile, the component that makes
// "GameBuyBoosters" of "Game") shows the second and third cheapest packs on two product cards;
// its close button and the round-over step bring back "Game". BuyBoostersExtension binds the
// command that assembles the packs while the panel is shown.
//
// HistoryPanelMediator<TView> (HistoryPanel over HistoryPanelBehaviour, HistoryPanelMobile over
// HistoryPanelMobileBehaviour) marks the called numbers on a 75-entry board and shows the
// player's booster stock (BoostersInfoBehaviour) with a buy button that opens "GameBuyBoosters";
// the page shown survives the next registration. On phones the board folds open and shut row
// by row.
//
// Templates: data/Game/{BoostersPanel,BuyBoosters,HistoryPanel}{,Mobile}.json; the parts each view
// reads are listed at its WireParts.
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIControls.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/Engine/Routine.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/Family/FamilyTable.h"
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"
#include "Project/Utils/API/TransformData.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Audio {
class AudioConfigBase;
}
namespace Engine::Products {
class ProductData;
}
namespace Project::Shop {
class ShopBoosterElementBehaviour;
}

namespace Project::UI {
class HintAreaBehaviour;
class IdleAnimationsBehaviour;
}  // namespace Project::UI

namespace Project::UI::Game {

using BingoGame::BoosterType;
using SceneObjectPtr = std::shared_ptr<Platform::SceneObject>;

// The boosters panel animator's parameters ("Reset" is a trigger of the same animator).
struct ProjectBoostersPanelAnimatorParameter {
    static constexpr const char* Stars = "Stars";                // int: the charge 0 to 3
    static constexpr const char* BoosterInfo = "BoosterInfo";    // int: WaitBooster, NoBoosters, HasBooster
    static constexpr const char* BoosterClick = "BoosterClick";  // trigger
};

// ---- the booster stock list (the history panel's boosters page) ----

// One booster kind's amount: "x" and the count, red for 0. Template: behaviour "BoosterBehaviour"
// with the part "txtAmount" and the setting "boosterType" (the kind's number).
class BoosterBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr Platform::Color kAmountColor{77 / 255.0f, 88 / 255.0f, 104 / 255.0f, 1};
    static constexpr Platform::Color kNoneColor{232 / 255.0f, 0, 0, 1};

    BoosterType GetBoosterType() const { return _boosterType; }
    void SetAmount(int amount);
    const std::shared_ptr<Platform::UI::Text>& AmountText() const { return _txtAmount; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _txtAmount;
    BoosterType _boosterType = BoosterType::None;
};

// Template: behaviour "BoostersInfoBehaviour" with the parts "booster{i}" from 0 (objects
// holding a BoosterBehaviour) and "btnBuy".
class BoostersInfoBehaviour : public Platform::UI::ViewBehaviour {
public:
    std::function<void()> BuyBoostersAction;

    // Each listed view gets its kind's amount, 0 when the table lacks the kind.
    void UpdateBoostersAmount(const std::map<BoosterType, int>& amounts);
    void BuyBoosters();
    std::vector<std::shared_ptr<BoosterBehaviour>> Boosters() const;
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<SceneObjectPtr> _boosterObjects;
    std::shared_ptr<Platform::UI::Button> _btnBuy;
    std::uint64_t _buyListener = 0;
};

// ---- the in-round boosters panel ----

// Template: behaviour "BoostersPanelBehaviour" with the parts "boosterReadyPanel",
// "imgBooster", "lights", "txtBestDealAmount", "txtBestDealPrice", the optional "hintArea" (an
// object with a HintAreaBehaviour), "idleAnimations", "txtBoostersNum", "noBoosters",
// "autoUsePanel", "autoUseToggle" (a ToggleButton), the buttons "btnApply", "btnBuyBoosters",
// "btnInfoBoosters", "btnBestDeal", the star objects "star{i}" from 0 (star i shows while the
// charge is above i), the setting "animFlyDuration" (seconds) and the sprite list "BoosterIcons"
// of "kind=sprite" entries. The animator is the view object's own.
class BoostersPanelBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr int WaitBooster = 0;
    static constexpr int NoBoosters = 1;
    static constexpr int HasBooster = 2;

    struct BoosterIcon {
        BoosterType Type = BoosterType::None;
        std::string Icon;  // a sprite name
    };

    std::function<void()> ClickBuyBoostersAction;
    std::function<void()> ClickApplyBoosterAction;
    std::function<void()> ClickInfoBoosterAction;
    std::function<void(bool)> ToggleAutoUseAction;
    std::function<void(const std::string&)> BuyBestDealAction;

    // The template's buttons.
    void OnClickBuyBoosters();
    void OnClickInfoBoosters();
    void OnClickBuyBestDeal();
    void OnClickApplyBooster();
    void OnAutoUseToggle();

    // Acts only when both best-deal texts exist.
    void SetBestDeal(const Engine::Products::ProductData& product);
    void ResetAnimator();
    void ShowProgressBar(int value);
    void ShowBoosterIcon(BoosterType type);
    void SetBoostersCount(int count);
    void ShowNoBoosters();
    void HideLights();
    // One sequence: every element starts at the ready panel and jumps to its target while growing
    // from 0.2 of the target's scale; then `end`, 0.2 s later `clear`. Returns the sequence (none
    // without an engine).
    Platform::UI::SequencePtr ShowUseBoosterAnimation(const std::vector<SceneObjectPtr>& elements,
                                                      const std::vector<Utils::TransformData>& targets,
                                                      std::function<void()> end, std::function<void()> clear);
    void SetAutoUsePanelVisibility(bool visible);
    void SetAutoUseAllowed(bool allowed);
    void SetAutoUseEnabled(bool on);

    HintAreaBehaviour* GetHintArea() const;
    IdleAnimationsBehaviour* IdleAnimations() const;
    Engine::UI::ToggleButton* AutoUseToggle() const;
    bool IsLocked() const { return _lock; }
    const std::string& BestDealProductCode() const { return _bestDealProductCode; }
    const std::shared_ptr<Platform::UI::Animator>& PanelAnimator() const { return _animatorPanel; }
    const SceneObjectPtr& BoosterReadyPanel() const { return _boosterReadyPanel; }
    const SceneObjectPtr& NoBoostersObject() const { return _noBoosters; }
    const SceneObjectPtr& Lights() const { return _lights; }
    const SceneObjectPtr& AutoUsePanel() const { return _autoUsePanel; }
    const std::shared_ptr<Platform::UI::Image>& BoosterImage() const { return _imgBooster; }
    const std::shared_ptr<Platform::UI::Text>& BestDealAmount() const { return _bestDealAmount; }
    const std::shared_ptr<Platform::UI::Text>& BestDealPrice() const { return _bestDealPrice; }
    const std::shared_ptr<Platform::UI::Text>& BoostersNum() const { return _txtBoostersNum; }
    double AnimFlyDuration() const { return _animFlyDuration; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetInfo(int info);
    void SetStars(int stars);
    struct Listener {
        std::shared_ptr<Platform::UI::Button> button;
        std::uint64_t id = 0;
    };
    void Listen(const std::shared_ptr<Platform::UI::Button>& button, std::function<void()> action);

    SceneObjectPtr _hintAreaObject, _idleAnimationsObject, _autoUseToggleObject;
    std::shared_ptr<Platform::UI::Text> _txtBoostersNum;
    SceneObjectPtr _boosterReadyPanel;
    std::shared_ptr<Platform::UI::Image> _imgBooster;
    std::shared_ptr<Platform::UI::Animator> _animatorPanel;
    std::vector<BoosterIcon> _listBoosterIcon;
    SceneObjectPtr _noBoosters, _lights, _autoUsePanel;
    std::vector<SceneObjectPtr> _stars;
    double _animFlyDuration = 0.6;
    std::shared_ptr<Platform::UI::Text> _bestDealAmount, _bestDealPrice;
    std::shared_ptr<Platform::UI::Button> _btnApply, _btnBuyBoosters, _btnInfoBoosters, _btnBestDeal,
        _btnAutoUse;
    std::vector<Listener> _listeners;
    bool _lock = true;
    std::string _bestDealProductCode;
};

class BoostersPanelMediator : public Engine::UI::UIComponentMediator<BoostersPanelBehaviour> {
public:
    static constexpr double AutoUseTimeout = 1.5;
    static constexpr int AutoUseAllowedLevel = 5;

    BoostersPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                          const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    BoostersPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                          const Engine::UI::ViewTemplate& view, SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    int CurrentCharging() const { return _currentCharging; }
    // The elements of every flight still in the air.
    std::vector<SceneObjectPtr> FlyingElements() const;
    bool IsAutoUsePending() const { return _autoUseRoutine.IsRunning(); }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnLevelChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data);
    void OnShowUseBoosterAnimationResult(const GameUI::ApplyBoosterNotice& notice);
    void OnBoosterReserved(const BoosterType& type);
    void OnAnimationsCanceled();
    void OnRoundOverShown();

    void OnClickApplyBooster();
    void OnClickBuyBoosters();
    void OnClickInfoBooster();
    void OnToggleAutoUse(bool enabled);
    void BuyProduct(const std::string& productCode);

    void UpdateBehaviour(const BingoGame::RoomStateData& data);
    void PlaySound(const Engine::Audio::AudioConfigBase& sound);
    bool AutoUseBoosters() const;
    void ClearFlyingElements();
    Platform::Routine AutoUseBooster();

    // One use animation: its elements and its sequence.
    struct Flight {
        std::vector<SceneObjectPtr> elements;
        Platform::UI::SequencePtr sequence;
    };
    void ClearFlight(const std::shared_ptr<Flight>& flight);

    int _currentCharging = 0;
    std::vector<std::shared_ptr<Flight>> _flights;
    Platform::RoutineHandle _autoUseRoutine;
    HintAreaConnection _hintArea;
};

// ---- the buy-boosters panel ----

// Template: behaviour "BuyBoostersBehaviour" with the parts "card0" and "card1" (objects
// holding a ShopBoosterElementBehaviour), "idleAnimations" and "btnClose".
class BuyBoostersBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    std::function<void(const std::string&)> BuyAction;

    // Acts only for exactly two entries and two cards.
    void SetBoosters(const BingoGame::BoosterOfferList& list);
    void UpdateBooster(Shop::ShopBoosterElementBehaviour& element,
                       const BingoGame::ShopUpdateBoosterProductsData& data);
    void OnClose();
    std::vector<std::shared_ptr<Shop::ShopBoosterElementBehaviour>> Cards() const;
    IdleAnimationsBehaviour* IdleAnimations() const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<SceneObjectPtr> _cardObjects;
    SceneObjectPtr _idleAnimationsObject;
    std::shared_ptr<Platform::UI::Button> _btnClose;
    std::uint64_t _closeListener = 0;
};

class BuyBoostersMediator : public Engine::UI::UIComponentMediator<BuyBoostersBehaviour> {
public:
    BuyBoostersMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    BuyBoostersMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                        SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnBoosterProductsUpdated(const BingoGame::BoosterOfferList& list);
    void OnCurrencyChanged(const std::string& currency);
    void OnRoundOverShown();
    void BuyProduct(const std::string& productCode);
};

// The member of the game UI's family for both buy-boosters panels; its command is in its row
// (UICatalogueRows.h).
class BuyBoostersExtension final
    : public FamilyMember<BuyBoostersExtension, Engine::UI::UIComponentExtension<BuyBoostersMediator>> {
public:
    using FamilyMember::FamilyMember;
};

// ---- the history panel ----

enum class HistoryState : std::int32_t { Boosters = 0, History = 1 };
BOOST_DESCRIBE_ENUM(HistoryState, Boosters, History)

// The number board. Template: behaviour "HistoryBehaviour"; the entries are its descendants
// "Number{n}" for n = 1 to 75, each with child 0 the daub mark and child 1 the number text.
class HistoryBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr int kNumbers = 75;

    // A number outside 1 to 75 is ignored with one warning.
    void ChangeDaubState(int number, bool active);
    bool IsMarked(int number) const;
    // Entry of number n is at n - 1; null for a number the template lacks.
    const std::vector<SceneObjectPtr>& Entries() const { return _daubs; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<SceneObjectPtr> _daubs;
    std::vector<int> _warned;  // numbers off the board already reported
};

// Template: behaviour "HistoryPanelBehaviour" with the parts "historyToggle" (a ToggleButton, on
// = the board), "history" (the HistoryBehaviour's object) and "boostersInfo" (the
// BoostersInfoBehaviour's object).
class HistoryPanelBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    std::function<void(HistoryState)> TogglePanelsAction;

    void SetState(HistoryState state);
    virtual void UpdatePanel(HistoryState state);
    // The page toggle's click, read before the toggle flips itself on the same click.
    void OnToggle();

    HistoryBehaviour* GetHistoryBehaviour() const;
    BoostersInfoBehaviour* GetBoostersInfoBehaviour() const;
    Engine::UI::ToggleButton* Toggle() const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

    SceneObjectPtr _historyObject, _boostersInfoObject, _toggleObject;

private:
    std::shared_ptr<Platform::UI::Button> _toggleButton;
    std::uint64_t _toggleListener = 0;
};

// The phone board folds: Expand grows the board to its size while revealing rows 0 to 14,
// Collapse shrinks it to height 0 while hiding rows 14 to 0. Extra setting "scaleDuration".
class HistoryPanelMobileBehaviour : public HistoryPanelBehaviour {
public:
    static constexpr int MaxIndex = 14;

    void UpdatePanel(HistoryState state) override;
    void Expand(double duration);
    void Collapse(double duration);
    bool IsRowShown(int row) const;
    bool IsFolding() const { return _animation && _animation->IsActive() && !_animation->IsComplete(); }
    double ScaleDuration() const { return _scaleDuration; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The five cells (B, I, N, G, O) of a row.
    std::vector<SceneObjectPtr> RowCells(int row) const;
    void ShowRows(int from, int to, bool shown);

    double _scaleDuration = 0.4;
    Platform::UI::Vector2 _initialHistorySize{};
    Platform::UI::TweenPtr _animation;
    int _tweenIndex = 0;
    int _currentIndex = 0;
};

template <class TView>
class HistoryPanelMediator : public Engine::UI::UIComponentMediator<TView> {
    using Base = Engine::UI::UIComponentMediator<TView>;

public:
    HistoryPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                         const Engine::UI::ViewTemplate& view)
        : Base(config, view, true) {}
    HistoryPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                         const Engine::UI::ViewTemplate& view, SceneObjectPtr container)
        : Base(config, view, std::move(container), true) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data);
    void OnBoostersCountChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnTogglePanels(HistoryState state);
    void OnBuyBoosters();
};

extern template class HistoryPanelMediator<HistoryPanelBehaviour>;
extern template class HistoryPanelMediator<HistoryPanelMobileBehaviour>;

}  // namespace Project::UI::Game
