#pragma once
// The game screen's cards component: five card slots (0..3 for up to four cards, 4 for a single
// card), the taps on the container, and the card-level effects the cards mediator asks for: the
// star and puzzle flights, the pop-up and top texts, and the round-end jackpot and bingo chest.
// The view decides nothing about the round: it reports the end of an animation through
// AnimationFinishedAction or a completion, and hands every effect object it is done with to
// DestroyElementAction. One round-end sequence runs at a time; a new one, or destroying the
// container, kills the old one without its end steps.
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ProgressBarBehaviour.h"
#include "Project/UI/Impl/View/Game/CardViews.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Scene {
class Texture2D;
}

namespace Project::UI::Game {

class BingoChestGameBehaviour : public Platform::UI::ViewBehaviour {
public:
    // The chest's bar (a ProgressBarBehaviour captioned "{0}/{1}"); null when the template lacks it.
    ProgressBarBehaviour* ProgressBar() const;
    const SceneObjectPtr& ChestHorseshoe() const { return _chestHorseshoe; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    SceneObjectPtr _progressBar, _chestHorseshoe;
};

class CardsBehaviour : public Engine::UI::VeltraUIComponentBehaviour,
                       public Platform::UI::IPointerClickHandler {
public:
    static constexpr int MaxAmount = 10;
    static constexpr int NoMissesScore = 100;
    static constexpr int kPuzzleColumns = 6;
    static constexpr int kPuzzleRows = 4;

    std::function<void()> AnimationFinishedAction;
    std::function<void(const Platform::UI::PointerEventData&)> PointerClickAction;
    std::function<void(const SceneObjectPtr&)> DestroyElementAction;

    // Null (with a warning) for a slot the template lacks or a template without a card view.
    std::shared_ptr<CardBehaviour> CreateCard(const Engine::UI::ViewTemplate& card, int index,
                                              bool isOneCard);
    int GetCardPositionerNumber(const CardBehaviour& card) const;
    const std::vector<SceneObjectPtr>& Positioners() const { return _positioners; }

    void SetBingoChestBehaviour(std::shared_ptr<BingoChestGameBehaviour> chest) {
        _bingoChest = std::move(chest);
    }
    void SetTopTextBehaviour(std::shared_ptr<TopTextBehaviour> text) { _topText = std::move(text); }

    void SetTopText(const std::string& term, double duration, std::function<void()> onComplete);
    void AnimatePopupText(const std::shared_ptr<PopupTextBehaviour>& target, const std::string& text,
                          const std::string& parameterName, const std::string& parameterValue);

    void ShowShadowStar(const std::shared_ptr<CardBehaviour>& card, int cardId);
    // Item 1..24 of a 6 by 4 picture; any other item flies nothing (one warning).
    void ShowShadowPuzzlePanel(const std::shared_ptr<CardBehaviour>& card, int cardId, int itemId,
                               std::shared_ptr<Platform::Scene::Texture2D> texture);
    // The piece's texture rectangle (x, y, width, height), or none outside 1..24.
    static std::optional<Platform::Scene::Rect> PuzzleCut(int itemId);

    void SetTotalScoreBehaviour(std::shared_ptr<ScoreTextBehaviour> text) {
        _totalScoreElement = std::move(text);
    }
    void SetNoMissesBehaviour(std::shared_ptr<ScoreTextBehaviour> text) {
        _scoreNoMissesElement = std::move(text);
    }
    // The round-end scores, by card id (the ruby payoff under -1). Doubling under double
    // experience changes the caller's `scores`.
    void AnimateScores(bool isDoubleXp, bool isNoMisses, bool isSingleCard,
                       const std::map<std::int64_t, std::shared_ptr<ScoreTextBehaviour>>& scoreElements,
                       std::map<std::int64_t, int>& scores, const std::map<std::int64_t, int>& order,
                       const SceneObjectPtr& doubleXpIcon);
    // "#,0": thousands grouped with ",".
    static std::string FormatScore(long long value);
    void AnimateBingoChest(const std::vector<SceneObjectPtr>& horseshoes, int startProgress);
    void ShowJackpotAnimation(const std::shared_ptr<JackpotTextBehaviour>& jackpot);
    void CleanTweens();
    bool IsSequenceRunning() const { return _totalSequence != nullptr; }

    void OnPointerClick(const Platform::UI::PointerEventData& data) override;
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;
    // The slot or the flying piece's anchored position, in the container.
    Platform::Scene::Vector2 SlotPosition(int index) const;
    SceneObjectPtr SlotObject(int index) const;

    std::vector<SceneObjectPtr> _positioners;
    SceneObjectPtr _transformNoMissesPositioner, _transformStar, _transformPuzzleItem;
    std::shared_ptr<Platform::UI::RawImage> _transformPuzzleElement;
    double _animShadowPuzzleDuration = 0.8, _animPopupTextDuration = 1.5, _animChestStartDelay = 0.3,
           _animHorseshoeDuration = 0.5, _animChestEndDelay = 0.5, _animScoreAppearDelay = 0.2,
           _animScoreAppearDuration = 0.3, _anim2XPDelay = 0.3, _anim2XPMoveDuration = 0.3,
           _anim2XPFadeDuration = 0.3, _animScoreRaiseDuration = 0.5, _animScoreMoveDuration = 0.4,
           _animTotalScoreRaiseDuration = 0.6, _animScoreEndDelay = 0.5;
    float _animScoreAppearDistance = 40;

private:
    void Flight(const SceneObjectPtr& piece, int slot, std::function<void()> landed);
    void Dispose(const SceneObjectPtr& target);
    Platform::Routine DisposeLater(SceneObjectPtr target, double seconds, std::function<void()> onComplete);
    Platform::UI::SequencePtr NewSequence();

    Platform::UI::SequencePtr _totalSequence;
    std::vector<Platform::UI::TweenPtr> _flights;
    std::shared_ptr<BingoChestGameBehaviour> _bingoChest;
    std::shared_ptr<TopTextBehaviour> _topText;
    std::shared_ptr<ScoreTextBehaviour> _totalScoreElement, _scoreNoMissesElement;
};

}  // namespace Project::UI::Game
