#pragma once
// The rewards tab of a round that won a collection item: the player's active episode as a
// puzzle (the pieces owned before the round in colour over the black picture), the won piece
// flying in from the left and settling on its place. A piece that completes the episode turns
// the puzzle into the whole coloured picture, which blinks; the heading then reads
// "episodeCompleted" and the reward rows (tickets, chests) play their effect.
//
//     SendNotice(RewardsNoticeKey::UpdateCollections, CollectionEpisodeProgressNotice(Config()));
//     // UpdateCollectionsResult -> SetEpisodeReward, AssetGroupRequest for the episode's pictures
//     // the group's completed key -> ShowPuzzle(owned before the round), SetupAnimation
//
// Item numbers run 1..64 (bit n - 1 of the mask); an item outside them counts as not owned and
// flies no piece, and an episode of more than 64 items is read as 64. A won piece that completes
// an episode in which nothing was owned before (no coloured picture yet) makes the picture when
// it lands, so the completion blinks all the same.
//
// Template "Popups/RewardsTabs/RewardsCollectionsTab": behaviour "RewardsCollectionsTabBehaviour",
// parts as read in WireParts. Each piece of "puzzleComponents" is a rect the container's size
// whose pivot is the centre of its place, with a Mask (its shape) and a first child showing the
// coloured picture; pieces without a shape get the code-made grid shapes.
#include "Engine/Assets/API/AssetNotices.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/GameUI/API/UpdateCollectionsResultNotice.h"
#include "Platform/UI/Animator/Animator.h"
#include "Project/UI/Impl/View/Common/PuzzleBehaviour.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabMediator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Project::UI {

class RewardsCollectionsTabBehaviour final : public RewardsTabBaseBehaviour {
public:
    static constexpr const char* ClassName = "RewardsCollectionsTabBehaviour";
    static constexpr int CompleteBlinkLoops = 4;
    // The size of the code-made piece shapes (and so of the merged mask).
    static constexpr int kShapeWidth = 360;
    static constexpr int kShapeHeight = 240;

    std::int32_t ActiveItemId = 0;

    // A row shows "+" and its amount; an amount of 0 or less hides it.
    void SetEpisodeReward(std::int64_t tickets, std::int64_t chests);
    void ShowPuzzle(std::int64_t collectedItemsMask, std::shared_ptr<Platform::Scene::Texture2D> activeTexture,
                    std::shared_ptr<Platform::Scene::Texture2D> inactiveTexture);
    // The piece's flight, and for `isDone` the completion; armed to play once the tab has shown.
    void SetupAnimation(bool isDone, std::shared_ptr<Platform::Scene::Texture2D> activeTexture,
                        std::shared_ptr<Platform::Scene::Texture2D> inactiveTexture);

    // Read by tests.
    const PuzzlePicture& Puzzle() const { return _puzzle; }
    const std::shared_ptr<Platform::SceneObject>& FlyingPiece() const { return _pieceCopy; }
    // Where the won piece's pivot lands: its own place in the container (a world position).
    Platform::Scene::Vector3 LandingPoint();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    PuzzlePicture _puzzle;
    std::vector<std::shared_ptr<Platform::SceneObject>> _listTransformPath;
    std::shared_ptr<Platform::SceneObject> _transformLeftPieceRoot;
    std::shared_ptr<Platform::SceneObject> _objRightTickets, _objRightChest;
    std::shared_ptr<Platform::UI::Text> _txtRightTickets, _txtRightChest;
    std::shared_ptr<Platform::UI::Localize> _locRightCollect;
    std::shared_ptr<Platform::UI::Animator> _animatorRightComplete, _animatorRightToGet;
    std::shared_ptr<Platform::SceneObject> _pieceCopy;
    std::optional<Platform::Scene::Vector2> _piecePivot;  // the won piece's, kept after it landed
    std::shared_ptr<Platform::SceneObject> _piecesObject;
    double _animPieceMoveDuration = 0.8;
    double _animCompleteBlinkDuration = 0.25;
    double _animEpisodeCompleteDelay = 0.3;
    double _animToGetScaleDelay = 0.3;
};

class RewardsCollectionsTabMediator final : public RewardsTabMediator<RewardsCollectionsTabBehaviour> {
public:
    using RewardsTabMediator::RewardsTabMediator;

    // Item numbers the mask can hold.
    static constexpr std::int32_t kMaxItems = PuzzlePicture::kMaskBits;
    // Whether every item 1..total (total read as at most 64) but `activeItemId` is owned in
    // `mask`; true for no items at all.
    static bool CompletesEpisode(std::int64_t mask, std::int64_t total, std::int32_t activeItemId);

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnCollectionsResultUpdated(const GameUI::UpdateCollectionsResultNotice& notice);
    void OnCollectionAssetGroupReceived(const Engine::Assets::AssetGroupResponseNotice& notice);

    GameUI::UpdateCollectionsResultNotice _collectionEpisodeProgress;
    std::vector<Collections::CollectionAssetGroupConfig*> _configs;
};

}  // namespace Project::UI
