#pragma once
// The controller of the game screen's cards component. Once the cards view has shown, it makes one
// card view per card of the round model, one a frame, in ascending card id (the position in that
// order is the card index of daubs and of the tutorial), keeps them up to date, turns taps into
// daub and bingo requests, drives the per-cell effects the round commands ask for, answers the
// placement queries, and runs the cards' steps of the round-end chain. Effect objects it makes go
// on the AnimationsPrimary layer and are listed, so whatever is left goes with the mediator.
//
//     class CardsExtension final : public FamilyMember<CardsExtension, ...> { ... };
//     SendNotice(PreRewardsNoticeKey::StartNextAnimation);   // each step ends with exactly one
//
// A round-end step whose effect cannot be made (a template not loaded, a template without its
// view) logs one error naming the template and ends at once, so the chain always reaches the
// award request. The puzzle overlay takes only the reply of the picture group it asked for.
// Every notice naming a card or cell the view lacks is ignored; placement queries answer none.
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UIComponents.h"
#include "Framework/Patterns/BindingTable.h"
#include "Platform/UI/Core/UI.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/Family/FamilyTable.h"
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"
#include "Project/UI/Impl/View/Game/CardsViews.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Audio {
class AudioConfigBase;
}
namespace Project::BingoGame {
class RoomStateProxy;
}
namespace Project::UI {
class HintAreaBehaviour;
}

namespace Project::UI::Game {

// The card that carries a collection piece; no card view: none pending.
struct PuzzleReference {
    std::int32_t ItemId = 0;
    std::int32_t CardIndex = 0;
    std::shared_ptr<CardBehaviour> Card;
};

// The card that carries a leaderboard star; no card view: none.
struct StarReference {
    std::int32_t CardIndex = 0;
    std::shared_ptr<CardBehaviour> Card;
};

template <class TBehaviour>
class CardsMediator : public Engine::UI::UIComponentMediator<TBehaviour> {
    using Base = Engine::UI::UIComponentMediator<TBehaviour>;

public:
    using CardViews = std::map<std::int64_t, std::shared_ptr<CardBehaviour>>;
    using RandomRange = std::function<std::int32_t(std::int32_t, std::int32_t)>;

    static constexpr float kTapDistance = 30;  // a press and release farther apart is a drag
    static constexpr double kRoundOverSeconds = 1.5;
    static constexpr double kMissesSeconds = 3.0;

    CardsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view);
    CardsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                  Engine::UI::SceneObjectPtr container);

    // The card views by ascending card id; null before registration and after removal.
    const CardViews* CardsBehaviours() const { return _cards ? &*_cards : nullptr; }
    // Set when the round-end chain starts and never cleared; setting it darkens every bingo button.
    bool BlockInput() const { return _blockInput; }
    void SetBlockInput(bool value);
    const std::vector<Engine::UI::SceneObjectPtr>& AnimatedElements() const { return _animatedElements; }
    std::int32_t BingosLeft() const { return _bingosLeft; }
    const PuzzleReference& PendingPuzzle() const { return _puzzleReference; }

    // The draw of the bingo sound, from `min` up to `max` excluded: the shared generator
    // (RandomUtil) while this is empty; a test may put its own here and empty it again.
    static inline RandomRange BingoSoundDraw;

    // The card's or cell's placement; none for a card or cell the view lacks. A cell's LocalScale
    // is the scale at which its card is displayed (its parent's by its grandparent's, z 0).
    std::optional<Utils::TransformData> GetCardTransformData(std::int64_t cardId) const;
    virtual std::optional<Utils::TransformData> GetCellTransformData(std::int64_t cardId,
                                                                     std::int32_t cellIndex) const;

    // An instance of `asset`'s template on the AnimationsPrimary layer, listed until destroyed
    // (at `position` in the world when given), with its TView; null when the template is not
    // loaded or the instance has no TView (such an instance stays listed until ClearElements).
    template <class TView>
    std::shared_ptr<TView> InstantiateElement(const Engine::Assets::AssetConfigBase& asset,
                                              const Platform::Scene::Vector3* position = nullptr);
    // Stops the tweens of every listed element and destroys them.
    void ClearElements();
    // Tells the round info panel the round's boosters, then asks for the cards (UpdateCards).
    void RequestCardUpdate();

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

    // The creation routine over `cards`, one a frame; `completion` runs after the hint areas
    // are wired.
    virtual Platform::Routine CreateCards(BingoGame::CardList cards, std::function<void()> completion);
    virtual std::shared_ptr<CardBehaviour> CreateCard(const BingoGame::CardData& data, std::int32_t index,
                                                      std::int32_t count);

    void SendStartNextAnimation();
    // Logs the step's failure and ends it.
    void EndStepWithout(const Engine::Assets::AssetConfigBase& asset, const char* step);
    void PlaySound(const Engine::Audio::AudioConfigBase& sound);
    std::shared_ptr<CardBehaviour> FindCard(std::int64_t cardId) const;
    std::shared_ptr<BingoGame::RoomStateProxy> Model() const;

private:
    using AssetGroupResponseNotice = Engine::Assets::AssetGroupResponseNotice;

    void OnCardsUpdated(const BingoGame::CardList& cards);
    void OnShowWrongCellClick(const GameUI::UpdateCellNotice& notice);
    void OnShowCellClick(const GameUI::UpdateCellNotice& notice);
    void OnShowCellXp(const GameUI::ShowCellXpDataPtr& data);
    void PrepareBoosterAnimation(const GameUI::ActivateBoosterNoticePtr& notice);
    void OnShowUseBoosterAnimation(const GameUI::ApplyBoosterNotice& notice);
    void OnShowUseBoosterAnimationFinished(const BingoGame::BoosterType& booster);
    void OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data);
    void OnNextAnimationStarted(const BingoGame::PreRewardsStep& step);
    void OnShowRoundOver();
    void OnShowJackpot();
    void OnMissesShown(const BingoGame::MissedCellsMap& missed);
    void OnBingoChestShown(const BingoGame::PreRewardsBingoChestShownNotice& notice);
    void OnScoreShownResult(const BingoGame::PreRewardsScoreShownNotice& notice);
    void OnShowTutorialLine(const TutorialShowLineNotice& notice);
    void OnShowCellTooltipHelp(const TutorialStepNotice& notice);
    void OnGetCellTransformData(const TransformDataNoticePtr& query);
    void OnGetCardTransformData(const TransformDataNoticePtr& query);
    void OnCheckBingoLines(const std::shared_ptr<BingoGame::CheckBingoNotice>& notice);
    void OnCollectionAssetGroupReceived(const AssetGroupResponseNotice& response);

    void OnPointerClick(const Platform::UI::PointerEventData& data);
    void OnClickCell(std::int64_t cardId, std::int32_t cellIndex);
    void OnClickBingo(std::int64_t cardId);
    void PlayBingoSound();
    void OnDestroyElement(const Engine::UI::SceneObjectPtr& element);
    void AnimateAfterCreation();
    void WireHintAreas();
    Platform::Routine UpdateCards(BingoGame::CardList cards);
    static std::string GetNameBoosterByType(BingoGame::BoosterType booster);
    // A weak handle on this mediator for the callbacks the views keep.
    std::weak_ptr<CardsMediator> Weak();

    std::optional<CardViews> _cards;
    HintAreaConnection _hintAreas;
    PuzzleReference _puzzleReference;
    StarReference _starReference;
    bool _blockInput = false;
    std::vector<Engine::UI::SceneObjectPtr> _animatedElements;
    std::int32_t _bingosLeft = 0;
    std::vector<std::string> _configKeys;  // the completed keys of the collection picture groups
    const Engine::Assets::AssetGroupConfigBase* _requestedPuzzle = nullptr;
};

template <class TBehaviour>
template <class TView>
std::shared_ptr<TView> CardsMediator<TBehaviour>::InstantiateElement(
    const Engine::Assets::AssetConfigBase& asset, const Platform::Scene::Vector3* position) {
    const Engine::UI::ViewTemplate tree = this->TryGetTemplate(&asset);
    const auto& layer = Engine::UI::SceneLayerConfig::AnimationsPrimary().Container();
    if (!tree || !layer || !layer->IsAlive()) return nullptr;
    auto object = Platform::UI::Instantiate(layer->GetEngine(), tree, layer.get());
    if (!object) return nullptr;
    _animatedElements.push_back(object);
    if (position)
        if (auto rect = Platform::UI::RectOf(*object)) rect->SetPosition(*position);
    return object->GetComponent<TView>();
}

extern template class CardsMediator<CardsBehaviour>;

// The member of the game UI's family for the entry Cards: binds the card update and the four
// round-end step commands of its row (UICatalogueRows.h), then registers the mediator; removal
// takes the mediator first, then the bindings.
class CardsExtension final
    : public FamilyMember<CardsExtension, Engine::UI::UIComponentExtension<CardsMediator<CardsBehaviour>>> {
public:
    using FamilyMember::FamilyMember;
};

}  // namespace Project::UI::Game
