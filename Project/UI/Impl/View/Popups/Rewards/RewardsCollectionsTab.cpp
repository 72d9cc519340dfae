/*
 * Shows the episode puzzle as it stood before the round, flies the won piece onto its place and,
 * if that finishes the episode, plays the completion. The mediator works in two stages: the
 * progress notice is stored, fills the reward rows and triggers the request for the pictures, and
 * the picture response then draws the puzzle and builds the sequence. The second stage reads the
 * stored notice and the view's ActiveItemId, so it depends on the first having run. Owned items
 * travel as a bit mask, from which the won item is removed at first and put back when its piece
 * lands.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsCollectionsTab.h"
#include "Project/UI/Impl/View/Common/AssetTexture.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Template/Template.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsGainFlights.h"

#include <algorithm>
#include <any>

namespace Project::UI {

using Platform::Scene::Texture2D;
using Platform::Scene::Vector3;

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<RewardsCollectionsTabBehaviour>(
        RewardsCollectionsTabBehaviour::ClassName);
    return true;
}();

// Item numbers start at 1, so 0 is as invalid as a number above the limit.
bool ValidItem(std::int32_t item) {
    return item >= 1 && item <= RewardsCollectionsTabMediator::kMaxItems;
}

// Item 1 gives 1, item 3 gives 4 and item 64 the top bit. Numbers out of range give 0, which
// changes nothing when or-ed into a mask and also avoids a shift by a negative or too large count,
// which is undefined.
std::uint64_t BitOf(std::int32_t item) {
    return ValidItem(item) ? std::uint64_t{1} << (item - 1) : 0;
}

// An amount of 5 reads "+5". For 0 or less the text is left as it was, since its row is hidden.
void ShowRow(const std::shared_ptr<Platform::SceneObject>& row, const std::shared_ptr<Platform::UI::Text>& text,
             std::int64_t amount) {
    if (row) row->SetActive(amount > 0);
    if (amount > 0 && text) text->SetText("+" + Platform::Invariant::ToString(amount));
}

void Deactivate(const std::shared_ptr<Platform::SceneObject>& object) {
    if (object) object->SetActive(false);
}

}  // namespace

// ---- the view ----

void RewardsCollectionsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RewardsTabBaseBehaviour::WireParts(parts);
    _puzzle.Wire(parts);
    _piecesObject = parts.Object("puzzleComponents");
    _listTransformPath = RewardsTabParts::ChildrenOf(parts.Object("listTransformPath"));
    _transformLeftPieceRoot = parts.Object("transformLeftPieceRoot");
    _objRightTickets = parts.Object("objRightTickets");
    _objRightChest = parts.Object("objRightChest");
    _txtRightTickets = parts.Get<Platform::UI::Text>("txtRightTickets");
    _txtRightChest = parts.Get<Platform::UI::Text>("txtRightChest");
    _locRightCollect = parts.Get<Platform::UI::Localize>("locRightCollect");
    _animatorRightComplete = parts.Get<Platform::UI::Animator>("animatorRightComplete");
    _animatorRightToGet = parts.Get<Platform::UI::Animator>("animatorRightToGet");
    // The field's present value, set in the header, is handed in along with the part name; the
    // three lines below do the same.
    _animPieceMoveDuration = Seconds(parts, "animPieceMoveDuration", _animPieceMoveDuration);
    _animCompleteBlinkDuration = Seconds(parts, "animCompleteBlinkDuration", _animCompleteBlinkDuration);
    _animEpisodeCompleteDelay = Seconds(parts, "animEpisodeCompleteDelay", _animEpisodeCompleteDelay);
    _animToGetScaleDelay = Seconds(parts, "animToGetScaleDelay", _animToGetScaleDelay);
}

// Relies on WireParts having set _piecesObject; without it no shapes are given.
void RewardsCollectionsTabBehaviour::Awake() {
    RewardsTabBaseBehaviour::Awake();
    // Before the piece list is first read: it takes its shapes once.
    if (_piecesObject) PuzzleComponentsBehaviour::GiveGridShapes(*_piecesObject, kShapeWidth, kShapeHeight);
}

void RewardsCollectionsTabBehaviour::SetEpisodeReward(std::int64_t tickets, std::int64_t chests) {
    ShowRow(_objRightTickets, _txtRightTickets, tickets);
    ShowRow(_objRightChest, _txtRightChest, chests);
}

void RewardsCollectionsTabBehaviour::ShowPuzzle(std::int64_t collectedItemsMask, std::shared_ptr<Texture2D> activeTexture,
                                                std::shared_ptr<Texture2D> inactiveTexture) {
    _puzzle.ShowPuzzle(collectedItemsMask, std::move(activeTexture), std::move(inactiveTexture));
}

// Without a container the result is the zero vector. Without a piece pivot the container's own
// pivot stands in, the offset is 0 and the result is the container's position.
Vector3 RewardsCollectionsTabBehaviour::LandingPoint() {
    const auto& container = _puzzle.Container();
    if (!container) return {};
    const Platform::Scene::Vector2 pivot = _piecePivot.value_or(container->Pivot);
    // Where the container's pivot goes when moved by the piece's pivot offset: the piece's own
    // place. The container is put back at once.
    const auto size = container->Size();
    const auto anchored = container->AnchoredPosition();
    // The offset is the pivot difference times the size: with a width of 360, a container pivot of
    // 0.5 and a piece pivot of 0.25, x moves by 360 * -0.25 = -90. Moving the container itself and
    // reading its world position leaves the conversion from layout units to world units to the
    // transform.
    container->SetAnchoredPosition({anchored.x + size.x * (pivot.x - container->Pivot.x),
                                    anchored.y + size.y * (pivot.y - container->Pivot.y)});
    const Vector3 landing = container->Position();
    container->SetAnchoredPosition(anchored);
    return landing;
}

// ActiveItemId must be set and the puzzle shown before this call: the item picks the piece to
// copy, and the landing step adds to the mask the puzzle holds.
void RewardsCollectionsTabBehaviour::SetupAnimation(bool isDone, std::shared_ptr<Texture2D> activeTexture,
                                                    std::shared_ptr<Texture2D> inactiveTexture) {
    using Platform::UI::Tweens::RotateTo;
    // The won piece's copy under the flying root, cut to its shape, the coloured picture in it.
    if (_pieceCopy) _pieceCopy->Destroy();
    _pieceCopy = nullptr;
    // Cleared along with the old copy, so that LandingPoint cannot use the pivot of an earlier
    // piece when no new one is made.
    _piecePivot.reset();
    auto* pieces = _puzzle.Components();
    const auto rootRect = _transformLeftPieceRoot ? Platform::UI::RectOf(*_transformLeftPieceRoot) : nullptr;
    if (pieces && rootRect && ValidItem(ActiveItemId)) {
        // The piece list counts from 0 and items from 1, so item 5 is piece 4.
        if (const auto copy = pieces->GetNewComponentTransformAt(ActiveItemId - 1, *rootRect)) {
            _pieceCopy = copy->Object()->shared_from_this();
            // Kept apart from the copy, which is destroyed on landing, while LandingPoint can
            // still be asked afterwards.
            _piecePivot = copy->Pivot;
            const auto shape = pieces->GetComponentTextureAt(ActiveItemId - 1);
            if (auto mask = _pieceCopy->GetComponent<Platform::UI::Mask>()) mask->Texture = shape;
            if (auto own = _pieceCopy->GetComponent<Platform::UI::RawImage>()) own->SetTexture(shape);
            const auto children = _pieceCopy->Children();
            if (!children.empty())
                if (auto picture = children.front()->GetComponent<Platform::UI::RawImage>())
                    picture->SetTexture(activeTexture);
        }
    }

    const auto sequence = InitTotalSequence();
    if (!sequence) return;
    const auto flyer = _transformLeftPieceRoot ? _transformLeftPieceRoot->GetComponent<Platform::Scene::Transform>()
                                               : nullptr;
    // With no flying root or no copy the flight is left out, but the landing step below still runs
    // and the puzzle still gains its piece.
    if (flyer && _pieceCopy) {
        auto markers = _listTransformPath;
        // The points are read as the flight starts, so a layout that settles in between (the
        // popup fitting the screen) still lands the piece on its place.
        sequence->Append(RewardsGainFlights::FlightThrough(
            _transformLeftPieceRoot,
            [this, markers] {
                // The markers give the way and the landing point is added last, so the flight ends
                // on the piece's place even when there are no markers.
                auto points = RewardsGainFlights::WorldPoints(markers);
                points.push_back(LandingPoint());
                return points;
            },
            _animPieceMoveDuration));
        // Turns the root to angle 0 during the flight and over the same time, so the piece is
        // upright as it lands.
        sequence->Join(RotateTo(*flyer, 0, _animPieceMoveDuration));
    }
    // Copied now, so the landing step uses the item this sequence was built for even if
    // ActiveItemId changes meanwhile. The textures are captured by value for the same reason,
    // which also keeps them alive until then.
    const std::int32_t item = ActiveItemId;
    sequence->AppendCallback([this, isDone, item, activeTexture, inactiveTexture] {
        // The copy goes in the same step that draws the piece in the puzzle, so the two do not
        // show together.
        if (_pieceCopy) _pieceCopy->Destroy();
        _pieceCopy = nullptr;
        if (!isDone) {
            // With items 1 and 3 owned (binary 101) and item 2 won, the new mask is 111. The work
            // is done unsigned because item 64 occupies the sign bit.
            ShowPuzzle(static_cast<std::int64_t>(static_cast<std::uint64_t>(_puzzle.CollectedItemsMask()) | BitOf(item)),
                       activeTexture, inactiveTexture);
            return;
        }
        const auto& container = _puzzle.Container();
        if (!container) return;
        // The whole coloured picture, no longer cut by the mask; made now when nothing was owned
        // before, so there was no coloured picture yet.
        auto& active = _puzzle.ActiveImage();
        // `active` is a reference to the puzzle's own handle, so a picture placed here is also the
        // one the blink looks up through ActiveImage().
        if (!active) PuzzlePicture::PlacePicture(active, "ActiveImage", activeTexture, *container);
        if (active->Parent() != container->Object()) {
            (void)active->SetParent(container->Object());
            if (const auto rect = Platform::UI::RectOf(*active)) PuzzlePicture::StretchOverParent(*rect);
        }
        // Must follow the change of parent: a picture still below the mask would be hidden
        // together with it.
        Deactivate(_puzzle.Mask());
        Deactivate(_puzzle.Grid());
        Deactivate(_puzzle.InactiveImage());
    });
    if (isDone) {
        // The picture exists only once the piece has landed: the blink finds it as it plays.
        auto blink = Platform::UI::Tweens::To(
            *GetEngine(),
            [this] {
                const auto& active = _puzzle.ActiveImage();
                const auto image = active ? active->GetComponent<Platform::UI::RawImage>() : nullptr;
                // Without a picture the blink counts as starting from full alpha.
                return image ? image->Alpha() : 1.0f;
            },
            [this](float alpha) {
                const auto& active = _puzzle.ActiveImage();
                if (const auto image = active ? active->GetComponent<Platform::UI::RawImage>() : nullptr)
                    image->SetAlpha(alpha);
            },
            0.0f, _animCompleteBlinkDuration);
        // Each loop is one fade, so four loops run 1, 0, 1, 0, 1 and end with the picture visible;
        // an odd count would leave it at alpha 0. At the default 0.25 s a fade, the blink takes 1
        // s.
        blink->SetLoops(CompleteBlinkLoops, Platform::UI::LoopType::Yoyo);
        sequence->Append(blink);
        sequence->AppendInterval(_animEpisodeCompleteDelay);
        sequence->AppendCallback([this] {
            if (_locRightCollect) _locRightCollect->SetTerm("episodeCompleted");
            if (_animatorRightComplete) _animatorRightComplete->SetTrigger("Activate");
        });
        sequence->AppendInterval(_animToGetScaleDelay);
        sequence->AppendCallback([this] {
            if (_animatorRightToGet) _animatorRightToGet->SetTrigger("Activate");
        });
    }
    sequence->AppendInterval(_animEndDelay);
    // Put in front of all the steps above although it is added late, so the flight and what
    // follows it shift together by the start delay.
    sequence->PrependInterval(_animStartDelay);
    sequence->OnComplete([this] { OnAnimationComplete(); });
    CheckAnimationStart();
}

void RewardsCollectionsTabBehaviour::OnDestroy() {
    // The sequence may not have reached the landing step, which otherwise destroys the copy.
    if (_pieceCopy) _pieceCopy->Destroy();
    _pieceCopy = nullptr;
    _puzzle.Release();
    _piecesObject = nullptr;
    _listTransformPath.clear();
    _transformLeftPieceRoot = _objRightTickets = _objRightChest = nullptr;
    _txtRightTickets = _txtRightChest = nullptr;
    _locRightCollect = nullptr;
    _animatorRightComplete = _animatorRightToGet = nullptr;
    RewardsTabBaseBehaviour::OnDestroy();
}

// ---- the mediator ----

bool RewardsCollectionsTabMediator::CompletesEpisode(std::int64_t mask, std::int64_t total,
                                                     std::int32_t activeItemId) {
    // With 4 items, the won item 3 and items 1, 2 and 4 owned (binary 1011), no item is missing
    // and the result is true. With only 1 and 2 owned (0011), item 4 is missing and it is false.
    // The won item is skipped, so it does not matter whether its bit is set.
    const auto bits = static_cast<std::uint64_t>(mask);
    // The limit is applied in 64 bits before narrowing, so a very large total becomes 64 instead
    // of being cut to some other number.
    const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(total, kMaxItems));
    for (std::int32_t item = 1; item <= count; ++item)
        if (item != activeItemId && !(bits & BitOf(item))) return false;
    return true;
}

void RewardsCollectionsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    RewardsTabMediator::Handlers(table);
    table.Add(Collections::ProjectCollectionsNoticeKey::UpdateCollectionsResult,
              &RewardsCollectionsTabMediator::OnCollectionsResultUpdated);
}

void RewardsCollectionsTabMediator::OnRegister() {
    RewardsTabMediator::OnRegister();
    _configs.clear();
    // A config listed under several codes is taken once, so its key gets one handler and OnRemove
    // has one to take away.
    if (HasProxy<Collections::CollectionAssetGroupConfigProxy>())
        for (const auto& [code, config] : GetProxy<Collections::CollectionAssetGroupConfigProxy>()->GetList())
            if (config && std::find(_configs.begin(), _configs.end(), config) == _configs.end()) {
                _configs.push_back(config);
                AddContextHandler(config->CompletedNoticeKey(), &RewardsCollectionsTabMediator::OnCollectionAssetGroupReceived);
            }
    // Sent only after the handlers for the completed keys are in place, since the answer leads
    // straight to an asset request whose response would otherwise find no listener.
    SendNotice(RewardsNoticeKey::UpdateCollections, Collections::CollectionEpisodeProgressNotice(Config()));
    SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    SendNotice(RewardsNoticeKey::UpdateRating, false);
    Show();
}

// Takes back the handlers added by hand in OnRegister, using the same list of configs, which is
// why the list is cleared only after the loop.
void RewardsCollectionsTabMediator::OnRemove() {
    for (auto* config : _configs)
        (void)RemoveContextHandler(config->CompletedNoticeKey(), &RewardsCollectionsTabMediator::OnCollectionAssetGroupReceived);
    _configs.clear();
    RewardsTabMediator::OnRemove();
}

void RewardsCollectionsTabMediator::OnCollectionsResultUpdated(const GameUI::UpdateCollectionsResultNotice& notice) {
    // A result for another component's config, or an empty one, must not replace the stored
    // progress.
    if (notice.ComponentConfig() != Config() || notice.IsEmpty()) return;
    _collectionEpisodeProgress = notice;
    auto* view = Behaviour();
    if (view) {
        // Set here because SetupAnimation, which runs only when the pictures arrive, reads the
        // item from the view.
        view->ActiveItemId = notice.ActiveItemId();
        view->SetEpisodeReward(notice.CreditsAmount(), notice.ChestsAmount());
    }
    // Only a warning: the reward rows are already filled, and the puzzle is still shown without a
    // flight.
    if (!ValidItem(notice.ActiveItemId()))
        Engine::Utils::Log::Warn("The round's collection item {0} is outside 1..{1}; no piece flies",
                                 notice.ActiveItemId(), kMaxItems);
    // Without an asset group no pictures are asked for, so this path draws no puzzle and builds no
    // sequence.
    if (notice.AssetGroupConfig())
        SendNotice(Engine::Assets::AssetNoticeKey::AssetGroupRequest,
                   Engine::Assets::AssetGroupRequestNotice(
                       const_cast<Collections::CollectionAssetGroupConfig*>(notice.AssetGroupConfig()), true, true));
}

void RewardsCollectionsTabMediator::OnCollectionAssetGroupReceived(const Engine::Assets::AssetGroupResponseNotice& notice) {
    // One handler serves the completed keys of all the collected configs, so the response is
    // matched by config pointer against the group of the stored progress. The first asset is the
    // coloured picture and the second the inactive one; unless both are textures, nothing is
    // drawn.
    const auto* wanted = _collectionEpisodeProgress.AssetGroupConfig();
    if (_collectionEpisodeProgress.IsEmpty() || !wanted || !notice.Config ||
        notice.Config != static_cast<const Engine::Assets::AssetGroupConfigBase*>(wanted) || notice.Assets.size() < 2)
        return;
    auto active = AsTexture(notice.Assets[0]);
    auto inactive = AsTexture(notice.Assets[1]);
    if (!active || !inactive) return;
    auto* view = Behaviour();
    if (!view) return;
    const std::int32_t item = _collectionEpisodeProgress.ActiveItemId();
    // The puzzle first shows what was owned before the round, the won piece left out.
    const auto mask = static_cast<std::int64_t>(static_cast<std::uint64_t>(_collectionEpisodeProgress.CollectedItemsMask()) &
                                                ~BitOf(item));
    // The puzzle has to be shown first, as SetupAnimation's landing step starts from the mask
    // stored by this call.
    view->ShowPuzzle(mask, active, inactive);
    view->SetupAnimation(CompletesEpisode(mask, _collectionEpisodeProgress.TotalItemsCount(), item), active, inactive);
}

}  // namespace Project::UI
