#pragma once
// The bingo card and its cells on the game screen. A CardBehaviour holds one CellBehaviour per
// cell of its CardData (five to a row, top row first); the cards mediator hands it the data and
// drives it, and the views report taps only through the callbacks the mediator sets. Marks (the
// daub, the wrong daub, the six booster marks, the tooltip mark) are made lazily from the
// templates of CellAssetConfig, one per slot, so an update with unchanged data makes nothing.
//
//     card->TryGetTemplateFunc = [this](const auto* asset) { return TryGetTemplate(asset); };
//     card->ClickCellAction = [this](int cell) { ... };
//     card->Initialize(cardData);
//
// Missing parts are tolerated: a template the lookup lacks makes nothing (one warning), data with
// fewer cells than the card updates only the cells it has, and highlight indexes outside 0..4 hide
// every highlight. The timed parts (the 2-second wrong daub, the 1.5-second pop-up, the flights)
// are routines and tweens of the views and stop with them.
#include "Engine/UI/API/UIConfigs.h"
#include "Platform/Scene/Tween.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/GameUI/API/SharedUINotices.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Assets {
struct AssetConfigBase;
}

namespace Project::UI::Game {

using SceneObjectPtr = std::shared_ptr<Platform::SceneObject>;
using TemplateLookup = std::function<Engine::UI::ViewTemplate(const Engine::Assets::AssetConfigBase*)>;

// Makes one instance of `asset`'s template under `parent`; null (with a warning) when the lookup
// or the template is missing.
SceneObjectPtr CreateFromTemplate(const TemplateLookup& lookup, const Engine::Assets::AssetConfigBase& asset,
                                  Platform::SceneObject& parent);

// Editor-set timings travel in a template as named curves: a curve's last key time is the
// duration, and its shape (spread over 0..1) the ease.
double CurveDuration(const std::optional<Platform::Scene::AnimationCurve>& curve, double fallback);
Platform::Scene::AnimationCurve Normalized(const Platform::Scene::AnimationCurve& curve);

// Tags of the mark templates.
class CellDaubBehaviour : public Platform::UI::ViewBehaviour {};
class CellWrongDaubBehaviour : public Platform::UI::ViewBehaviour {};
class CellDoubleXpBehaviour : public Platform::UI::ViewBehaviour {};
class CellDoubleAllBehaviour : public Platform::UI::ViewBehaviour {};
class CellStarBehaviour : public Platform::UI::ViewBehaviour {};
class CellInstantWinBehaviour : public Platform::UI::ViewBehaviour {};
class CellGiftBoxBehaviour : public Platform::UI::ViewBehaviour {};
class CellTooltipHelpBehaviour : public Platform::UI::ViewBehaviour {};

class CellXpBehaviour : public Platform::UI::ViewBehaviour {
public:
    void SetXp(const std::string& value);
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::Text> _txtXp;
};

class CellBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr int MultiDaubXp = 25;
    static constexpr double WrongDaubSeconds = 2.0;
    static constexpr double XpSeconds = 1.5;

    TemplateLookup TryGetTemplateFunc;

    void Initialize(const BingoGame::CellData& data);
    void UpdateCellBehaviour(const BingoGame::CellData& data);
    void SetNumber(int number);
    void SetNumberVisibility(bool visible);
    void SetDaubState(BingoGame::CellSelectedState state);
    void SetBooster(BingoGame::BoosterType booster);
    void DestroyBoosters();
    void SetInteractivity(bool value) { _interactable = value; }
    bool Interactable() const { return _interactable; }
    void ShowWrongDaub();
    void CreateWrongDaub(bool isAllWrongDaubs);
    void DestroyWrongDaub();
    void ShowXp(const GameUI::ShowCellXpData& data);
    static std::string GetXpText(int xp);
    // The pop-up text of ShowXp (also what the test reads).
    static std::string XpText(const GameUI::ShowCellXpData& data);
    void SetTooltipHelp(bool show);
    // Lifts `element` at the cell, then flies it to `target` (StarXp: fades it); the callback
    // runs once when the flight ends. The element stays the caller's.
    void UseBooster(const SceneObjectPtr& element, BingoGame::BoosterType booster,
                    Platform::Scene::Vector3 target, std::function<void()> callback);

    // The mark in a slot (null when empty), for the card, the round-end steps and tests.
    const SceneObjectPtr& Daub() const { return _daub; }
    const SceneObjectPtr& WrongDaubMark() const { return _wrongDaub; }
    const SceneObjectPtr& TooltipHelp() const { return _tooltipHelp; }
    // The booster mark of a kind (null for none or a kind without a mark).
    SceneObjectPtr BoosterMark(BingoGame::BoosterType booster) const;
    const std::shared_ptr<Platform::UI::Text>& NumberText() const { return _txtNumber; }
    std::size_t XpPopupCount() const { return _xpQueue.size(); }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void WriteNumber(int number);
    SceneObjectPtr* BoosterSlot(BingoGame::BoosterType booster);
    const Engine::Assets::AssetConfigBase* BoosterAsset(BingoGame::BoosterType booster) const;
    SceneObjectPtr Create(const Engine::Assets::AssetConfigBase& asset, const SceneObjectPtr& parent);
    static void DestroyMark(SceneObjectPtr& slot);
    Platform::Routine WrongDaubTimer();
    Platform::Routine DestroyXpLater(std::weak_ptr<Platform::SceneObject> popup);

    std::shared_ptr<Platform::UI::Text> _txtNumber;
    SceneObjectPtr _background, _foreground;
    Platform::Scene::AnimationCurve _curveAllWrongDaub;
    double _durationAllWrongDaub = 0.3;
    double _animLevitationDuration = 0.2;
    double _animFlyDuration = 0.5;

    SceneObjectPtr _doubleXp, _doubleAll, _star, _ruby, _instantWin, _giftBox, _daub, _wrongDaub,
        _tooltipHelp;
    Platform::RoutineHandle _wrongDaubTimer;
    bool _wrongDaubTimerRunning = false;
    std::deque<SceneObjectPtr> _xpQueue;
    Platform::UI::TweenPtr _wrongDaubFade;
    Platform::UI::SequencePtr _flight;
    bool _interactable = true;
    int _number = 0;
    bool _numberWritten = false;
};

class BingoBehaviour : public Platform::UI::ViewBehaviour {
public:
    // 0 hides the text; 1..3 "place1".."place3"; any other "places" with PLACE.
    void SetPlace(int place);
    const SceneObjectPtr& TransformHorseshoe() const { return _transformHorseshoe; }
    const std::shared_ptr<Platform::UI::Text>& PlaceText() const { return _txtBingoPlace; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    SceneObjectPtr _transformHorseshoe;
    std::shared_ptr<Platform::UI::Text> _txtBingoPlace;
    std::shared_ptr<Platform::UI::Localize> _locBingoPlace;
};

class BadBingoBehaviour : public Platform::UI::ViewBehaviour {
public:
    // Whole seconds as "mm:ss" (90 gives 01:30).
    void SetTime(int seconds);
    static std::string FormatTime(int seconds);
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::Text> _txtBadBingoTime;
};

enum class CardState : std::int32_t { Default = 0, Bingo = 1, BadBingo = 2 };

class CardBehaviour : public Platform::UI::ViewBehaviour {
public:
    TemplateLookup TryGetTemplateFunc;
    std::function<void()> ClickBingoAction;
    std::function<void()> PlayBingoSoundAction;
    std::function<void(int)> ClickCellAction;

    void Initialize(const BingoGame::CardData& data);
    void UpdateCard(const BingoGame::CardData& data);
    CellBehaviour* GetCell(int index) const;
    std::size_t CellCount() const { return _cells.size(); }
    void OnClickCell(int index);
    void OnClickBingo();
    void SetBingoButtonActivity(bool active);
    void ShowTutorialLightLine(int index);
    void HideTutorialLines();
    void ShowShadowPuzzle();
    void ShowShadowStar();
    void SetHeaderVisibility(bool visible);
    const SceneObjectPtr& CellRect() const { return _cellRect; }
    // The badge's horseshoe, else a new empty rectangle object.
    SceneObjectPtr TransformHorseshoe() const;
    CardState State() const { return _state; }
    const SceneObjectPtr& BingoUi() const { return _bingoUi; }
    const std::shared_ptr<Platform::UI::Button>& BingoButton() const { return _btnBingo; }
    const std::vector<SceneObjectPtr>& TutorLightRows() const { return _tutorLightRows; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowBingoUi(int place, bool ruby);
    void ShowCardUi();
    void CreateCells(const BingoGame::CardData& data);
    static bool HasRuby(const BingoGame::CardData& data);

    std::shared_ptr<Platform::UI::Button> _btnBingo;
    std::shared_ptr<Platform::UI::Animator> _btnAnimator;
    SceneObjectPtr _btnBingoLit;
    SceneObjectPtr _cellRect, _cellsLayout, _shadowPuzzle, _shadowStar, _header, _bingoUi;
    std::vector<SceneObjectPtr> _tutorLightRows;
    CardState _state = CardState::Default;
    std::map<int, std::shared_ptr<CellBehaviour>> _cells;
    std::uint64_t _bingoClickListener = 0;
};

// The text views of the container's effects.
class ScoreTextBehaviour : public Platform::UI::ViewBehaviour {
public:
    SceneObjectPtr Transform;
    std::shared_ptr<Platform::UI::Text> Text;
    std::shared_ptr<Platform::UI::Image> Background;
    std::shared_ptr<Platform::UI::Animator> ScaleAnimator;
    void WireParts(const Platform::UI::PartBinder& parts) override;
};
class PopupTextBehaviour : public Platform::UI::ViewBehaviour {
public:
    std::shared_ptr<Platform::UI::Text> Text;
    std::shared_ptr<Platform::UI::Localize> Localizer;
    std::shared_ptr<Platform::UI::Animator> PopupAnimator;
    void WireParts(const Platform::UI::PartBinder& parts) override;
};
class TopTextBehaviour : public Platform::UI::ViewBehaviour {
public:
    std::shared_ptr<Platform::UI::Text> Text;
    std::shared_ptr<Platform::UI::Localize> Localizer;
    void WireParts(const Platform::UI::PartBinder& parts) override;
};
class JackpotTextBehaviour : public Platform::UI::ViewBehaviour {};

}  // namespace Project::UI::Game
