/*
 * Links the card views on the game screen with the round's notices: incoming notices are routed by
 * card id and cell index to a card or cell, and taps on the views go out as notices. Registration
 * hooks up the view, the shown view starts a routine that makes one card per frame, and removal
 * undoes it all. The card map exists only between registration and removal, so a missing map is
 * the stop sign for routines and handlers. At the round's end a chain of steps runs, where a step
 * shows its effect and then asks for the next one. Effect elements are tracked in one list so that
 * removal can destroy those still showing.
 */
#include "Project/UI/Impl/View/Game/CardsMediator.h"

#include <optional>

#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RandomUtil.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/Tween/Tween.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Boosters/API/BoosterConfig.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/Collections/API/ICollectionListProxy.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Game/CardsMobileViews.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Utils/API/SceneUtil.h"

#include <array>
#include <cmath>
#include <set>

namespace Project::UI::Game {

using BingoGame::BingoGameNoticeKey;
using BingoGame::BoosterType;
using BingoGame::CardData;
using BingoGame::CardList;
using BingoGame::PreRewardsNoticeKey;
using Engine::UI::SceneObjectPtr;
using Engine::Utils::Log;
using Project::Assets::CardAssetConfig;
using Project::Assets::GameAssetConfig;
using Project::Audio::SoundConfig;

namespace {

// The middle of the cards view on the screen: the big texts of the round's end ("Round over",
// "Missed a few") stand over the cards wherever the screen puts them, not at a fixed height
// that on some screens lies across the status bar.
std::optional<Platform::Scene::Vector3> CardsCentre(const Platform::SceneObject* view) {
    // Without a view or its rectangle there is no centre; the callers then hand InstantiateElement
    // a null position.
    const auto rect = view ? Platform::UI::RectOf(*view) : nullptr;
    if (!rect) return std::nullopt;
    const auto r = rect->WorldRect();
    // The corner plus half the size: x 100 with width 400 gives 300.
    return Platform::Scene::Vector3{r.x + r.width / 2, r.y + r.height / 2, 0};
}

// Turns the raw pointer of Object() into a shared one. The object must already be held by a shared
// pointer, or shared_from_this throws; null stays null.
std::shared_ptr<Platform::SceneObject> Shared(Platform::SceneObject* object) {
    return object ? object->shared_from_this() : nullptr;
}

// The pointer form of any_cast gives null for another type or an empty value where the value form
// would throw, so the cast in OnCollectionAssetGroupReceived relies on this check. It tests the
// type held, not whether the texture pointer inside is set.
bool IsTexture(const std::any& asset) {
    return std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(&asset) != nullptr;
}

}  // namespace

template <class TBehaviour>
CardsMediator<TBehaviour>::CardsMediator(const Engine::UI::UIComponentConfigBase* config,
                                         const Engine::UI::ViewTemplate& view)
    : Base(config, view, true) {}

template <class TBehaviour>
CardsMediator<TBehaviour>::CardsMediator(const Engine::UI::UIComponentConfigBase* config,
                                         const Engine::UI::ViewTemplate& view, SceneObjectPtr container)
    : Base(config, view, std::move(container), true) {}

template <class TBehaviour>
std::weak_ptr<CardsMediator<TBehaviour>> CardsMediator<TBehaviour>::Weak() {
    // Callbacks stored in views and routines capture this weak pointer, so they do not keep the
    // mediator alive. shared_from_this needs an owning shared pointer, so this cannot be called
    // from a constructor.
    return std::static_pointer_cast<CardsMediator>(this->shared_from_this());
}

// ---- registration ----

template <class TBehaviour>
void CardsMediator<TBehaviour>::Handlers(Quillon::Patterns::HandlerTable& table) {
    Base::Handlers(table);
    table.Add(BingoGameNoticeKey::CardsUpdated, &CardsMediator::OnCardsUpdated)
        .Add(BingoGameNoticeKey::ShowWrongCellClick, &CardsMediator::OnShowWrongCellClick)
        .Add(BingoGameNoticeKey::ShowCellClick, &CardsMediator::OnShowCellClick)
        .Add(BingoGameNoticeKey::ShowCellXp, &CardsMediator::OnShowCellXp)
        .Add(BingoGameNoticeKey::ShowActivateBoosterAnimationResult, &CardsMediator::PrepareBoosterAnimation)
        .Add(BingoGameNoticeKey::ShowUseBoosterAnimation, &CardsMediator::OnShowUseBoosterAnimation)
        .Add(BingoGameNoticeKey::ShowUseBoosterAnimationFinished,
             &CardsMediator::OnShowUseBoosterAnimationFinished)
        .Add(BingoGameNoticeKey::RoomStateUpdated, &CardsMediator::OnRoomStateUpdated)
        .Add(PreRewardsNoticeKey::NextAnimationStarted, &CardsMediator::OnNextAnimationStarted)
        .Add(PreRewardsNoticeKey::ShowRoundOver, &CardsMediator::OnShowRoundOver)
        .Add(PreRewardsNoticeKey::ShowJackpot, &CardsMediator::OnShowJackpot)
        .Add(PreRewardsNoticeKey::MissesShown, &CardsMediator::OnMissesShown)
        .Add(PreRewardsNoticeKey::BingoChestShown, &CardsMediator::OnBingoChestShown)
        .Add(PreRewardsNoticeKey::ScoreShownResult, &CardsMediator::OnScoreShownResult)
        .Add(TutorialNoticeKey::ShowTutorialLine, &CardsMediator::OnShowTutorialLine)
        .Add(TutorialNoticeKey::ShowCellTooltipHelp, &CardsMediator::OnShowCellTooltipHelp)
        .Add(TutorialNoticeKey::GetCellTransformData, &CardsMediator::OnGetCellTransformData)
        .Add(TutorialNoticeKey::GetCardTransformData, &CardsMediator::OnGetCardTransformData)
        .Add(BingoGameNoticeKey::CheckBingoLines, &CardsMediator::OnCheckBingoLines);
    // The completed key of every collection picture group; the handler keeps only the reply of
    // the group it asked for.
    _configKeys.clear();
    // The proxy is optional: without it no picture keys are added. The keys are read while the
    // table is built, so a group added to the proxy later gets no handler from this pass.
    if (this->template HasProxy<Collections::CollectionAssetGroupConfigProxy>())
        if (const auto groups = this->template GetProxy<Collections::CollectionAssetGroupConfigProxy>()) {
            // Groups may share a completed key; the set lets each key into the table once, so a
            // reply does not reach the handler twice.
            std::set<std::string> seen;
            for (const auto& [code, group] : groups->GetList())
                if (group && seen.insert(group->CompletedNoticeKey()).second)
                    _configKeys.push_back(group->CompletedNoticeKey());
        }
    for (const auto& key : _configKeys)
        table.Add(Quillon::NoticeKey(key), &CardsMediator::OnCollectionAssetGroupReceived);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnRegister() {
    // Everything the view's callbacks reach is in place before the base shows the view, since a
    // view without a show animation reports shown within that call.
    _cards.emplace();
    _animatedElements.clear();
    // Zero means no count seen yet, which lets OnRoomStateUpdated take its first value silently.
    _bingosLeft = 0;
    _blockInput = false;
    if (auto* view = this->Behaviour()) {
        auto weak = Weak();
        view->AnimationFinishedAction = [weak] {
            // A locked pointer only proves that the mediator exists; it may already be off its
            // facade, so both are checked before anything is sent.
            if (auto self = weak.lock(); self && self->Facade()) self->SendStartNextAnimation();
        };
        view->DestroyElementAction = [weak](const SceneObjectPtr& element) {
            // The element is destroyed even when the mediator is gone, or it would stay on the
            // scene. No facade check is needed, since OnDestroyElement sends nothing.
            if (auto self = weak.lock())
                self->OnDestroyElement(element);
            else if (element)
                element->Destroy();
        };
        view->PointerClickAction = [weak](const Platform::UI::PointerEventData& data) {
            if (auto self = weak.lock(); self && self->Facade()) self->OnPointerClick(data);
        };
    }
    Base::OnRegister();
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShown() {
    Base::OnShown();
    auto* view = this->Behaviour();
    if (!view || !this->Facade()) return;
    const auto model = Model();
    // Without a model the list is empty; the routine then makes no card but still runs its
    // completion, so the tutorial notice in AnimateAfterCreation goes out all the same.
    CardList cards = model ? model->Cards() : CardList{};
    auto weak = Weak();
    // The routine belongs to the view, which is how OnRemove can stop it halfway. The list is
    // moved into the routine and lives there across its waits.
    view->StartRoutine(CreateCards(std::move(cards), [weak] {
        if (auto self = weak.lock(); self && self->Facade()) self->AnimateAfterCreation();
    }));
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnRemove() {
    // Routines stop first, so that neither CreateCards nor UpdateCards resumes on cards that are
    // being taken down.
    if (auto* view = this->Behaviour()) view->StopAllRoutines();
    if (_cards) {
        // The callbacks are cleared before the object is destroyed, because someone may still hold
        // the card, such as the copied map in OnPointerClick, and it must not call back from then
        // on.
        for (auto& [id, card] : *_cards) {
            card->TryGetTemplateFunc = nullptr;
            card->ClickBingoAction = nullptr;
            card->PlayBingoSoundAction = nullptr;
            card->ClickCellAction = nullptr;
            if (auto* object = card->Object()) object->Destroy();
        }
        // From here FindCard returns null, so late notices find no card to act on.
        _cards.reset();
    }
    if (auto* view = this->Behaviour()) {
        view->AnimationFinishedAction = nullptr;
        view->DestroyElementAction = nullptr;
        view->PointerClickAction = nullptr;
    }
    // The view's DestroyElementAction is already cleared, so the mediator itself destroys the
    // effects that have not finished.
    ClearElements();
    _hintAreas.Reset();
    _puzzleReference = {};
    _starReference = {};
    _requestedPuzzle = nullptr;
    // The base goes after the view work above, which still asks it for Behaviour().
    Base::OnRemove();
    _configKeys.clear();
}

// ---- creation ----

template <class TBehaviour>
Platform::Routine CardsMediator<TBehaviour>::CreateCards(CardList cards, std::function<void()> completion) {
    // Counted before the loop, so that the first card is already laid out for the final number:
    // only a list of exactly one card gets the single-card placing.
    const auto count = static_cast<std::int32_t>(cards.size());
    std::int32_t index = 0;
    for (const auto& [id, data] : cards) {
        // Checked on every pass, since the mediator may have been removed while the routine waited
        // for a frame.
        if (!_cards) co_return;
        // The card enters the map before the notice below goes out, because the answer finds it
        // through FindCard and may come within the send.
        if (auto card = CreateCard(data, index, count)) {
            (*_cards)[id] = card;
            // The answer lights the button of a card that already holds a complete line.
            this->SendNotice(
                BingoGameNoticeKey::CheckBingoLines,
                std::make_shared<BingoGame::CheckBingoNotice>(id, BingoGame::BingoType::Default));
        }
        // Advances for a failed card too, so the others keep their slots: if the second of four
        // cannot be made, the rest take 0, 2 and 3.
        ++index;
        // Spreads the work of building cells over frames: four cards take four frames before the
        // completion runs.
        co_await Platform::NextFrame{};
    }
    if (!_cards) co_return;
    // Hint areas are searched for below the view, so this has to wait until the cards are there.
    WireHintAreas();
    if (completion) completion();
}

template <class TBehaviour>
std::shared_ptr<CardBehaviour> CardsMediator<TBehaviour>::CreateCard(const CardData& data, std::int32_t index,
                                                                     std::int32_t count) {
    auto* view = this->Behaviour();
    if (!view) return nullptr;
    auto card = view->CreateCard(this->TryGetTemplate(&CardAssetConfig::Card()), index, count == 1);
    if (!card) return nullptr;
    auto weak = Weak();
    // Copied out because the callbacks outlive `data`, which refers into the list of the creating
    // routine.
    const std::int64_t id = data.Id;
    card->ClickBingoAction = [weak, id] {
        // BlockInput is asked at the time of the tap, so cards made before the block obey it as
        // well.
        if (auto self = weak.lock(); self && self->Facade() && !self->BlockInput()) self->OnClickBingo(id);
    };
    // Not held back by BlockInput, unlike the two click callbacks: the sound is not a player's
    // action.
    card->PlayBingoSoundAction = [weak] {
        if (auto self = weak.lock(); self && self->Facade()) self->PlayBingoSound();
    };
    card->ClickCellAction = [weak, id](int cell) {
        if (auto self = weak.lock(); self && self->Facade() && !self->BlockInput())
            self->OnClickCell(id, static_cast<std::int32_t>(cell));
    };
    // The cells get their mark templates through this lookup. Once the mediator is gone or off its
    // facade it answers null, which the views take as a missing template and make nothing.
    card->TryGetTemplateFunc =
        [weak](const Engine::Assets::AssetConfigBase* asset) -> Engine::UI::ViewTemplate {
        auto self = weak.lock();
        return self && self->Facade() ? self->TryGetTemplate(asset) : nullptr;
    };
    // Comes after the callbacks, so that whatever is made during Initialize can already use the
    // lookup.
    card->Initialize(data);
    // With several such cards the last one made wins.
    if (data.CollectionItemId != 0) _puzzleReference = {data.CollectionItemId, index, card};
    // Both references only remember the card here; AnimateAfterCreation uses them once the whole
    // set has been made. An item id of 0 means that the card has no collection piece.
    if (data.LeaderboardStar) _starReference = {index, card};
    return card;
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::WireHintAreas() {
    auto* view = this->Behaviour();
    // Done before the early return, so old connections are dropped even when there is no view to
    // search.
    _hintAreas.Reset();
    if (!view || !view->Object()) return;
    _hintAreas.Connect(view->Object()->template GetComponentsInChildren<HintAreaBehaviour>(true), *this);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::AnimateAfterCreation() {
    // Sent when the cards exist, so a listener that asks for a cell's or card's placement in reply
    // can get one.
    this->SendNotice(TutorialNoticeKey::UpdateCardsTutorial);
    auto* view = this->Behaviour();
    // The piece is cut from the picture of the player's active episode: player to episode, episode
    // code to its full-size group, group to asset request. If any link is missing,
    // _requestedPuzzle stays null and no later reply is accepted.
    if (_puzzleReference.Card && this->template HasProxy<Engine::Users::IPlayerProxy>() &&
        this->template HasProxy<Collections::ICollectionListProxy>() &&
        this->template HasProxy<Collections::CollectionAssetGroupConfigProxy>()) {
        const auto player =
            this->template GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
        const auto collections =
            this->template GetProxy<Collections::ICollectionListProxy, Collections::ICollectionListProxy>();
        const auto groups = this->template GetProxy<Collections::CollectionAssetGroupConfigProxy>();
        Collections::EpisodeData episode;
        if (player && collections && groups &&
            collections->TryGetEpisode(player->GetActiveEpisode(), episode))
            if (auto* group = groups->GetAssetGroupConfigByType(
                    episode.Code, Assets::CollectionAssetGroupCategory::Fullsize)) {
                // Remembered before the request: a group already loaded answers within the send.
                _requestedPuzzle = group;
                this->SendNotice(Engine::Assets::AssetNoticeKey::AssetGroupRequest,
                                 Engine::Assets::AssetGroupRequestNotice(group));
            }
    }
    // The star needs no pictures from a group, so it does not wait for the request above.
    if (_starReference.Card && view)
        view->ShowShadowStar(_starReference.Card, view->GetCardPositionerNumber(*_starReference.Card));
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnCollectionAssetGroupReceived(const AssetGroupResponseNotice& response) {
    // Another episode's pictures (or a reply before the request) leave the pending piece alone.
    if (!_puzzleReference.Card || !_requestedPuzzle || response.Config != _requestedPuzzle) return;
    auto* view = this->Behaviour();
    // The reply must hold at least two textures, although only the first goes to the view. The
    // size is tested before the indexes are used.
    if (view && response.Assets.size() > 1 && IsTexture(response.Assets[0]) && IsTexture(response.Assets[1]))
        view->ShowShadowPuzzlePanel(
            _puzzleReference.Card, view->GetCardPositionerNumber(*_puzzleReference.Card),
            _puzzleReference.ItemId,
            std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(response.Assets[0]));
    // Cleared even when the pictures were unusable: one reply settles the request, and a repeat of
    // it is ignored.
    _puzzleReference = {};
    _requestedPuzzle = nullptr;
}

// ---- updates ----

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnCardsUpdated(const CardList& cards) {
    // UpdateCards takes the list by value, because the notice's reference need not outlast this
    // call while the routine runs on over later frames.
    if (auto* view = this->Behaviour(); view && _cards) view->StartRoutine(UpdateCards(cards));
}

template <class TBehaviour>
Platform::Routine CardsMediator<TBehaviour>::UpdateCards(CardList cards) {
    for (const auto& [id, data] : cards) {
        // Looked up anew on each pass, since a card can be destroyed or the whole map dropped
        // during the wait.
        auto card = FindCard(id);
        if (!card) continue;  // no wait for a card the view lacks
        card->UpdateCard(data);
        co_await Platform::NextFrame{};
    }
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data) {
    if (!data) return;
    // A stop at 10 bingos with 7 called gives 3. If 3 was the first value it is only stored; 2
    // then shows the pop-up with its sound, and 0 plays the sound alone. After 0, a new positive
    // count is again taken as a first value.
    const std::int32_t left = data->BingoCountToStopRound - data->BingoCount;
    // The room state also changes for other reasons; an unchanged count must not repeat the
    // effect.
    if (left == _bingosLeft) return;
    if (left >= 1 && _bingosLeft == 0) {
        // The first value after registration: no pop-up, no sound.
        _bingosLeft = left;
        return;
    }
    if (left >= 1) {
        auto popup = InstantiateElement<PopupTextBehaviour>(GameAssetConfig::PopupText());
        if (auto* view = this->Behaviour(); popup && view)
            view->AnimatePopupText(popup, "bingosLeft", "AMOUNT", std::to_string(left));
        else
            Log::Warn("No \"{0}\" element for the bingos left; only the sound plays",
                      GameAssetConfig::PopupText().Name);
    }
    // Outside the branch above, so it also plays for the last bingo and when the pop-up could not
    // be made.
    PlaySound(SoundConfig::BingosLeft());
    _bingosLeft = left;
}

// ---- taps ----

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnPointerClick(const Platform::UI::PointerEventData& data) {
    // The distance between press and release tells a tap from a drag: a move of 3 across and 4 up
    // counts as 5 and is compared with kTapDistance.
    const float dx = data.position.x - data.pressPosition.x;
    const float dy = data.position.y - data.pressPosition.y;
    if (std::sqrt(dx * dx + dy * dy) > kTapDistance || !_cards) return;
    // A copy: a tap's sends may change the cards.
    const CardViews cards = *_cards;
    for (const auto& [id, card] : cards) {
        // The copied map can still hold a card that the handlers of an earlier tap in this loop
        // have destroyed.
        if (!card->IsAlive() || !card->CellRect()) continue;
        const auto rect = Platform::UI::RectOf(*card->CellRect());
        Platform::Scene::Vector2 local;
        // Working in the rectangle's own coordinates keeps the cell arithmetic below free of the
        // card's place and scale on the screen.
        if (!rect ||
            !Platform::UI::ScreenPointToLocalPointInRectangle(*rect, data.position, data.camera, local))
            continue;
        const auto area = rect->GetRect();
        // Left and bottom edges inside, right and top edges outside.
        if (area.width <= 0 || area.height <= 0 || local.x < area.x || local.x >= area.XMax() ||
            local.y < area.y || local.y >= area.YMax())
            continue;
        const float u = (local.x - area.x) / area.width;
        // Measured from the top edge, because local y grows upward while the cells are numbered
        // from the top row down.
        const float v = (area.YMax() - local.y) / area.height;
        // With an area of 500 by 500 centred on zero, local point (60, 130) gives u 0.62 and v
        // 0.24, so column 3 and row 1, which is cell 8.
        const int column = static_cast<int>(std::floor(5 * u));
        const int row = static_cast<int>(std::floor(5 * v));
        // Every card under the point gets the tap; the card passes on only an open cell.
        card->OnClickCell(column + 5 * row);
    }
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnClickCell(std::int64_t cardId, std::int32_t cellIndex) {
    if (!_cards) return;
    const auto found = _cards->find(cardId);
    if (found == _cards->end()) return;
    // The card's position in the map, not its id: the third entry gives 2. The notice carries
    // both.
    const auto cardIndex = static_cast<std::int32_t>(std::distance(_cards->begin(), found));
    PlayClickSound(*this);
    // The tap marks nothing by itself; the daub or the wrong daub appears through the handlers of
    // ShowCellClick and ShowWrongCellClick.
    this->SendNotice(BingoGameNoticeKey::CellClicked,
                     GameUI::UpdateCellNotice(cardIndex, cardId, cellIndex, {}, 0));
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnClickBingo(std::int64_t cardId) {
    PlayClickSound(*this);
    this->SendNotice(BingoGameNoticeKey::BingoClicked,
                     std::make_shared<BingoGame::CheckBingoNotice>(cardId, BingoGame::BingoType::Default));
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::PlayBingoSound() {
    // Holds the accessor functions and not the configs, so a config is fetched only when its sound
    // is picked.
    static const std::array<SoundConfig& (*)(), 5> kSounds{&SoundConfig::Bingo1, &SoundConfig::Bingo2,
                                                           &SoundConfig::Bingo3, &SoundConfig::Bingo4,
                                                           &SoundConfig::Bingo5};
    // BingoSoundDraw, when set, replaces the random draw, which makes the choice predictable. The
    // upper bound 5 is meant to be exclusive, as the check below shows.
    const std::int32_t drawn =
        BingoSoundDraw ? BingoSoundDraw(0, 5) : Engine::Utils::RandomUtil::Random(0, 5);
    // Guards the array: a draw of -1 cast to an unsigned index would become a huge number and read
    // far outside it.
    if (drawn < 0 || drawn >= 5) {
        Log::Warn("The bingo sound draw gave {0}, outside 0 to 4; the first sound plays", drawn);
        PlaySound(kSounds[0]());
        return;
    }
    PlaySound(kSounds[static_cast<std::size_t>(drawn)]());
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::SetBlockInput(bool value) {
    _blockInput = value;
    // Only switching the block on touches the buttons. Switching it off does not light them again;
    // that takes a new positive CheckBingoLines answer.
    if (!value || !_cards) return;
    for (auto& [id, card] : *_cards) card->SetBingoButtonActivity(false);
}

// ---- cell effects ----

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowCellClick(const GameUI::UpdateCellNotice& notice) {
    // As in the other cell handlers, a notice for a card that is not made yet, or for a cell it
    // lacks, is dropped without a message.
    if (auto card = FindCard(notice.CardId()))
        if (auto* cell = card->GetCell(notice.CellId()))
            cell->SetDaubState(BingoGame::CellSelectedState::Right);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowWrongCellClick(const GameUI::UpdateCellNotice& notice) {
    if (auto card = FindCard(notice.CardId()))
        if (auto* cell = card->GetCell(notice.CellId())) cell->ShowWrongDaub();
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowCellXp(const GameUI::ShowCellXpDataPtr& data) {
    if (!data) return;
    if (auto card = FindCard(data->CardId))
        if (auto* cell = card->GetCell(data->CellId)) cell->ShowXp(*data);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnCheckBingoLines(
    const std::shared_ptr<BingoGame::CheckBingoNotice>& notice) {
    // Question and answer share one key and one payload type, so the question sent by CreateCards
    // can arrive here too. Only a set IsBingo acts, and a negative answer leaves the button as it
    // is.
    if (!notice || notice->GetBingoType() != BingoGame::BingoType::Default || !notice->IsBingo) return;
    if (auto card = FindCard(notice->CardId())) card->SetBingoButtonActivity(true);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::PrepareBoosterAnimation(const GameUI::ActivateBoosterNoticePtr& notice) {
    if (!notice) return;
    auto card = FindCard(notice->CardId());
    // An unknown card ends the matter silently, while a known card that cannot show the flight
    // asks for a refresh below.
    if (!card) return;
    auto* cell = card->GetCell(notice->CellId());
    const auto type = notice->GetBoosterType();
    const auto* config = Boosters::BoosterConfig::Get(type);
    const Engine::UI::ViewTemplate tree = config ? this->TryGetTemplate(config->AssetConfig()) : nullptr;
    const auto& layer = Engine::UI::SceneLayerConfig::AnimationsPrimary().Container();
    if (!cell || !tree || !layer || !layer->IsAlive()) {
        // Nothing flies; the cards are refreshed instead.
        this->SendNotice(BingoGameNoticeKey::UpdateCards);
        return;
    }
    // Made on the shared animation layer and not inside the cell, since it has to travel across
    // the screen to its target.
    auto element = Platform::UI::Instantiate(layer->GetEngine(), tree, layer.get());
    if (!element) {
        this->SendNotice(BingoGameNoticeKey::UpdateCards);
        return;
    }
    // UseBooster leaves ownership with the caller, so the element is listed here; if the mediator
    // is removed in mid-flight, ClearElements destroys it.
    _animatedElements.push_back(element);
    auto weak = Weak();
    // Weak, so the pending flight callback does not keep an element alive that has been destroyed
    // in the meantime.
    std::weak_ptr<Platform::SceneObject> flying = element;
    cell->UseBooster(element, type, notice->TargetTransformData().Position, [weak, flying, type] {
        auto self = weak.lock();
        if (!self || !self->Facade()) return;
        if (type == BoosterType::Ruby) self->PlaySound(SoundConfig::RubyPick());
        if (auto shown = flying.lock()) {
            // Off the list before it is destroyed, so ClearElements does not meet it again.
            std::erase(self->_animatedElements, shown);
            shown->Destroy();
        }
        // The refresh waits for the end of the flight, so the card and the round info change when
        // the picture has arrived.
        self->RequestCardUpdate();
    });
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::RequestCardUpdate() {
    // The round info panel reads the model's own list (an array payload is shared, like the model's).
    std::shared_ptr<BingoGame::BoosterArray> boosters;
    if (const auto model = Model()) boosters = model->ActivatedBoosters();
    // Without a model an empty array goes out, so listeners get a list and not a null pointer.
    if (!boosters) boosters = std::make_shared<BingoGame::BoosterArray>();
    this->SendNotice(BingoGameNoticeKey::ShowBoosterInRoundInfo, boosters);
    this->SendNotice(BingoGameNoticeKey::UpdateCards);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowUseBoosterAnimation(const GameUI::ApplyBoosterNotice& notice) {
    // A flat list in the order of the target cells. Cells without a placement are left out, so it
    // can be shorter than the targets: two target cells, one of them missing, give one entry. The
    // reply is sent even when the list is empty.
    auto placements = std::make_shared<std::vector<Utils::TransformData>>();
    if (const auto& targets = notice.TargetCells())
        for (const auto& [cardId, cells] : *targets)
            for (const auto cell : cells)
                if (auto placement = GetCellTransformData(cardId, cell)) placements->push_back(*placement);
    this->SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimationResult,
                     GameUI::ApplyBoosterNotice(notice.GetBoosterType(), notice.TargetCells(), placements));
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowUseBoosterAnimationFinished(const BoosterType& booster) {
    auto popup = InstantiateElement<PopupTextBehaviour>(GameAssetConfig::PopupText());
    auto* view = this->Behaviour();
    if (!popup || !view) {
        Log::Warn("No \"{0}\" element for the booster's name; nothing shows",
                  GameAssetConfig::PopupText().Name);
        return;
    }
    view->AnimatePopupText(popup, GetNameBoosterByType(booster), "", "");
}

template <class TBehaviour>
std::string CardsMediator<TBehaviour>::GetNameBoosterByType(BoosterType booster) {
    // Gives a localization term, not finished text; AnimatePopupText takes it in the same place as
    // "bingosLeft".
    return Boosters::BoosterConfig::TitleTermOf(booster);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowTutorialLine(const TutorialShowLineNotice& notice) {
    if (auto card = FindCard(notice.CardId)) card->ShowTutorialLightLine(notice.BingoLineIndex);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowCellTooltipHelp(const TutorialStepNotice& notice) {
    if (auto card = FindCard(notice.CardId))
        if (auto* cell = card->GetCell(notice.CellId)) cell->SetTooltipHelp(notice.Show);
}

// ---- placements ----

template <class TBehaviour>
std::optional<Utils::TransformData> CardsMediator<TBehaviour>::GetCardTransformData(
    std::int64_t cardId) const {
    const auto card = FindCard(cardId);
    if (!card || !card->Object()) return std::nullopt;
    const auto rect = Platform::UI::RectOf(*card->Object());
    if (!rect) return std::nullopt;
    return Utils::TransformUtil::Convert(*rect);
}

template <class TBehaviour>
std::optional<Utils::TransformData> CardsMediator<TBehaviour>::GetCellTransformData(
    std::int64_t cardId, std::int32_t cellIndex) const {
    const auto card = FindCard(cardId);
    if (!card || !card->Object()) return std::nullopt;
    // A raw pointer owned by the card; the shared pointer `card` above keeps it valid for the rest
    // of the method.
    const auto* cell = card->GetCell(cellIndex);
    if (!cell || !cell->Object()) return std::nullopt;
    const auto rect = Platform::UI::RectOf(*cell->Object());
    if (!rect) return std::nullopt;
    auto data = Utils::TransformUtil::Convert(*rect);
    // The scale at which the card is displayed: its slot's by the slot's parent's.
    Platform::Scene::Vector3 scale{1, 1, 0};
    auto* parent = card->Object()->Parent();
    // Multiplies the scales of the two levels above the card: a slot at 0.5 under a parent at 0.8
    // gives 0.4. A level that is missing or has no rectangle counts as 1.
    for (auto* level : {parent, parent ? parent->Parent() : nullptr})
        if (level)
            if (const auto levelRect = Platform::UI::RectOf(*level)) {
                scale.x *= levelRect->LocalScale.x;
                scale.y *= levelRect->LocalScale.y;
            }
    // Replaces the cell's own scale, so a receiver can size its effect to the card as displayed.
    data.LocalScale = scale;
    return data;
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnGetCellTransformData(const TransformDataNoticePtr& query) {
    // The answer is written into the shared query itself, so the sender reads it there after the
    // send. A card or cell that cannot be found gives an empty value.
    if (query) query->SetTargetTransformData(GetCellTransformData(query->CardId(), query->CellId()));
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnGetCardTransformData(const TransformDataNoticePtr& query) {
    if (query) query->SetTargetTransformData(GetCardTransformData(query->CardId()));
}

// ---- effect elements ----

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnDestroyElement(const SceneObjectPtr& element) {
    if (!element) return;
    // Erasing does nothing for an element that was never listed, so the view may pass in objects
    // of its own.
    std::erase(_animatedElements, element);
    element->Destroy();
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::ClearElements() {
    // Taken out of the member first, so that a callback which erases from the list during the
    // teardown cannot disturb this loop.
    auto elements = std::move(_animatedElements);
    _animatedElements.clear();
    for (auto& element : elements) {
        if (!element || !element->IsAlive()) continue;
        // The tweens go before the object, so none is left to move something already destroyed.
        Platform::UI::TweenManager::Of(element->GetEngine()).KillTarget(*element);
        element->Destroy();
    }
}

// ---- the round-end chain ----

template <class TBehaviour>
void CardsMediator<TBehaviour>::SendStartNextAnimation() {
    // Closes the circle of the chain: this request is answered by NextAnimationStarted, whose
    // payload names the next step; OnNextAnimationStarted sends that key, and the step's handler
    // leads back here when it is done.
    this->SendNotice(PreRewardsNoticeKey::StartNextAnimation);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::EndStepWithout(const Engine::Assets::AssetConfigBase& asset,
                                               const char* step) {
    Log::Error("The round-end step {0} cannot show its template \"{1}\"; the next step starts at once", step,
               asset.Name);
    // A step that shows nothing has no animation whose end could pass the turn on, so without this
    // send the chain would stop here.
    SendStartNextAnimation();
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnNextAnimationStarted(const BingoGame::PreRewardsStep& step) {
    if (!step) {
        Log::Error("The notice's key is null");
        return;
    }
    // From the first step on, taps on cells and bingo buttons are dropped and the buttons go dark,
    // so the round's result is shown without new input.
    SetBlockInput(true);
    // A copy: the step's handlers may end the chain and drop the payload.
    const Quillon::NoticeKey key = *step;
    this->SendNotice(key);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowRoundOver() {
    this->SendNotice(TutorialNoticeKey::UpdateTutorialStep,
                     TutorialStepNotice(false, TutorialStepCode::HideAll));
    if (_cards)
        for (auto& [id, card] : *_cards) card->HideTutorialLines();
    auto* view = this->Behaviour();
    const auto centre = CardsCentre(view ? view->Object() : nullptr);
    // The pointer refers to the local `centre`, so it is good only for the length of this call.
    auto text = InstantiateElement<TopTextBehaviour>(GameAssetConfig::TopText(), centre ? &*centre : nullptr);
    if (!text || !view) return EndStepWithout(GameAssetConfig::TopText(), "round over");
    // SetTopText works on the text handed over here, so this call has to come first.
    view->SetTopTextBehaviour(text);
    auto weak = Weak();
    view->SetTopText("roundOver", kRoundOverSeconds, [weak] {
        if (auto self = weak.lock(); self && self->Facade()) self->SendStartNextAnimation();
    });
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnShowJackpot() {
    auto jackpot = InstantiateElement<JackpotTextBehaviour>(GameAssetConfig::JackpotText());
    auto* view = this->Behaviour();
    if (!jackpot || !view) return EndStepWithout(GameAssetConfig::JackpotText(), "jackpot");
    // Played only when the element exists, so a skipped step stays silent.
    PlaySound(SoundConfig::Jackpot());
    // No callback is passed: the step ends through the view's AnimationFinishedAction, set in
    // OnRegister.
    view->ShowJackpotAnimation(jackpot);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnMissesShown(const BingoGame::MissedCellsMap& missed) {
    // The map is a value here: no map and an empty one are the same, and both still end the step.
    std::vector<std::weak_ptr<Platform::SceneObject>> marked;
    for (const auto& [cardId, cells] : missed) {
        auto card = FindCard(cardId);
        if (!card) continue;
        for (const auto index : cells)
            if (auto* cell = card->GetCell(index)) {
                cell->CreateWrongDaub(true);
                // Weak pointers to the objects, since the cells may be destroyed before the text's
                // time is up.
                marked.push_back(Shared(cell->Object()));
            }
    }
    // Holds its own copy of the list, because it runs again from the text's callback long after
    // this method has returned. Objects that are gone are skipped.
    const auto clear = [marked] {
        for (const auto& weak : marked)
            if (auto object = weak.lock())
                if (auto cell = object->GetComponent<CellBehaviour>()) cell->DestroyWrongDaub();
    };
    auto* view = this->Behaviour();
    const auto centre = CardsCentre(view ? view->Object() : nullptr);
    auto text = InstantiateElement<TopTextBehaviour>(GameAssetConfig::TopText(), centre ? &*centre : nullptr);
    if (!text || !view) {
        // With no text there is no timed callback to remove the marks, so they are removed now.
        clear();
        return EndStepWithout(GameAssetConfig::TopText(), "misses");
    }
    view->SetTopTextBehaviour(text);
    auto weak = Weak();
    std::weak_ptr<Platform::SceneObject> textObject = Shared(text->Object());
    view->SetTopText("Missed_a_few", kMissesSeconds, [weak, textObject, clear] {
        auto self = weak.lock();
        if (!self || !self->Facade()) return;
        if (auto shown = textObject.lock()) std::erase(self->_animatedElements, shown);
        clear();
        self->SendStartNextAnimation();
    });
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnBingoChestShown(const BingoGame::PreRewardsBingoChestShownNotice& notice) {
    auto chest = InstantiateElement<BingoChestGameBehaviour>(GameAssetConfig::BingoChestGame());
    auto* view = this->Behaviour();
    if (!chest || !view) return EndStepWithout(GameAssetConfig::BingoChestGame(), "bingo chest");
    view->SetBingoChestBehaviour(chest);
    std::vector<SceneObjectPtr> horseshoes;
    // The horseshoes follow the order of CardIds; ids without a live card are passed over.
    for (const auto id : notice.CardIds)
        if (auto card = FindCard(id))
            if (auto horseshoe = card->TransformHorseshoe()) {
                horseshoes.push_back(horseshoe);
                // The flight lifts it out of its card onto the effects layer, where it stays.
                _animatedElements.push_back(horseshoe);
            }
    // As with the jackpot, the end of this step comes through AnimationFinishedAction.
    view->AnimateBingoChest(horseshoes, notice.StartProgress);
}

template <class TBehaviour>
void CardsMediator<TBehaviour>::OnScoreShownResult(const BingoGame::PreRewardsScoreShownNotice& notice) {
    auto* view = this->Behaviour();
    const auto& scoreAsset = GameAssetConfig::ScoreText();
    std::vector<SceneObjectPtr> made;  // what this step made, undone when it cannot go on
    // Undoes the elements kept so far and still passes the turn on, so a half-built score step
    // leaves no hidden texts behind. It captures locals by reference and must not outlive this
    // method.
    const auto fail = [&](const Engine::Assets::AssetConfigBase& asset) {
        for (auto& object : made) OnDestroyElement(object);
        EndStepWithout(asset, "scores");
    };
    // Records the element before the caller checks its parts, so an element that exists but lacks
    // its text is also cleaned up by `fail`.
    const auto keep = [&](const auto& element) {
        if (element && element->Object()) made.push_back(Shared(element->Object()));
        return element && element->Object();
    };
    if (!view) return fail(scoreAsset);
    std::map<std::int64_t, std::shared_ptr<ScoreTextBehaviour>> elements;
    for (const auto& [id, score] : notice.Scores) {
        auto element = InstantiateElement<ScoreTextBehaviour>(scoreAsset);
        if (!keep(element) || !element->Text) return fail(scoreAsset);
        // Made in advance but hidden; the score animation decides when it shows.
        element->Object()->SetActive(false);
        elements[id] = element;
    }
    // The ruby score sits in the same map as the cards' scores under a key of its own, and it
    // alone gets its position from the notice.
    if (const auto ruby = elements.find(BingoGame::kRubyScoreKey); ruby != elements.end())
        if (auto rect = Platform::UI::RectOf(*ruby->second->Object()))
            rect->SetPosition(notice.RubyTargetTransformData.Position);
    auto total = InstantiateElement<ScoreTextBehaviour>(GameAssetConfig::ScoreTextTotal());
    if (!keep(total) || !total->Text) return fail(GameAssetConfig::ScoreTextTotal());
    view->SetTotalScoreBehaviour(total);
    total->Object()->SetActive(false);
    SceneObjectPtr doubleXp;
    if (notice.IsDoubleXp) {
        // Unlike the texts, this picture is not essential: without it doubleXp stays null and the
        // animation is still told that the scores double.
        if (const auto tree = this->TryGetTemplate(&GameAssetConfig::DoubleXpFly())) {
            const auto& layer = Engine::UI::SceneLayerConfig::AnimationsPrimary().Container();
            doubleXp = layer ? Platform::UI::Instantiate(layer->GetEngine(), tree, layer.get()) : nullptr;
            if (doubleXp) {
                if (auto rect = Platform::UI::RectOf(*doubleXp)) {
                    rect->SetPosition(notice.DoubleXPTargetTransformData.Position);
                    rect->SetRotation(Platform::Scene::Quaternion::Identity());
                }
                _animatedElements.push_back(doubleXp);
            }
        } else {
            Log::Warn("No \"{0}\" template; the scores double without the picture",
                      GameAssetConfig::DoubleXpFly().Name);
        }
    }
    // A round without misses needs two more elements, the bonus score and the headline. Either one
    // failing ends the step like a missing score text.
    if (notice.IsNoMisses) {
        auto bonus = InstantiateElement<ScoreTextBehaviour>(scoreAsset);
        if (!keep(bonus) || !bonus->Text) return fail(scoreAsset);
        view->SetNoMissesBehaviour(bonus);
        bonus->Object()->SetActive(false);
        auto top = InstantiateElement<TopTextBehaviour>(GameAssetConfig::TopText());
        if (!keep(top)) return fail(GameAssetConfig::TopText());
        if (top->Localizer) top->Localizer->SetTerm("No_Misses");
        top->Object()->SetActive(false);
        view->SetTopTextBehaviour(top);
    }
    auto scores = notice.Scores;
    // Scores and elements share the same ids, so the view can pair each number with its text. This
    // step too ends through AnimationFinishedAction.
    view->AnimateScores(notice.IsDoubleXp, notice.IsNoMisses, notice.IsSingleCard, elements, scores,
                        notice.Order, doubleXp);
}

// ---- helpers ----

template <class TBehaviour>
void CardsMediator<TBehaviour>::PlaySound(const Engine::Audio::AudioConfigBase& sound) {
    // The notice carries the address of the config, so pass one that outlives the request, not a
    // temporary.
    this->SendNotice(Engine::Audio::AudioNoticeKey::Request, Engine::Audio::RequestAudioNotice(&sound, 0));
}

template <class TBehaviour>
std::shared_ptr<CardBehaviour> CardsMediator<TBehaviour>::FindCard(std::int64_t cardId) const {
    if (!_cards) return nullptr;
    const auto found = _cards->find(cardId);
    // A destroyed card may still be in the map and is treated as absent. The returned shared
    // pointer keeps the behaviour alive while the caller works with it.
    return found == _cards->end() || !found->second->IsAlive() ? nullptr : found->second;
}

template <class TBehaviour>
std::shared_ptr<BingoGame::RoomStateProxy> CardsMediator<TBehaviour>::Model() const {
    // Null is a normal answer here, off the facade or before the proxy is registered, so callers
    // need a fallback: OnShown uses an empty card list, RequestCardUpdate an empty booster array.
    if (!this->Facade() || !this->template HasProxy<BingoGame::RoomStateProxy>()) return nullptr;
    return this->template GetProxy<BingoGame::RoomStateProxy>();
}

// The template's methods are defined in this source file, so they exist only for the view types
// named here. A new view type needs its own line, or its users will not link.
template class CardsMediator<CardsBehaviour>;
template class CardsMediator<CardsMobileBehaviour>;

}  // namespace Project::UI::Game
