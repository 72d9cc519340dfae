/*
 * Runs two lobby panels: one shows the current collection episode as a puzzle picture with stars,
 * awards and countdowns, the other a tournament entry with a timer and a hall picture. In each, a
 * behaviour holds the template's parts and forwards presses through action callbacks, while a
 * mediator fills those callbacks on registration, listens for notices and pushes formatted values
 * into the view. Pictures arrive in two steps: a handler is added under a key taken from the asset
 * config, then the request is sent. That key is kept so the handler can be removed later. The
 * callbacks capture the mediator, so removal clears them.
 */
#include "Project/UI/Impl/View/Components/LobbyPanels.h"
#include "Project/UI/Impl/View/Common/AssetTexture.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/Utils/API/DisplayFormats.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Template/Template.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <map>
#include <mutex>

namespace Project::UI {

namespace {

// Runs during static initialisation, so both behaviours can be found by class name before any
// template is built. Only the side effect matters, which is why the constant itself is never read.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<LobbyCollectionPanelBehaviour>(LobbyCollectionPanelBehaviour::ClassName);
    behaviours.Register<LobbyTournamentPanelBehaviour>(LobbyTournamentPanelBehaviour::ClassName);
    return true;
}();

// A null object is skipped, so callers need not check which parts the template supplied. SetText
// and OnClick below follow the same rule.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const std::shared_ptr<Platform::UI::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The listener goes on the Button component of the object itself. An object without one is left
// alone and the action is dropped.
void OnClick(const std::shared_ptr<Platform::SceneObject>& object, std::function<void()> action) {
    if (!object) return;
    if (auto button = object->GetComponent<Platform::UI::Button>())
        button->AddClickListener(std::move(action));
}

}  // namespace

// ---- collection view ----

std::shared_ptr<Platform::Scene::Texture2D> LobbyCollectionPanelBehaviour::PieceTexture(int index, int width,
                                                                                        int height) {
    return PuzzleComponentsBehaviour::GridPieceTexture(index, width, height);
}

// The base wires its own puzzle parts first. The click listeners call this class's OnClick methods
// rather than the actions, because the actions are set later, when the mediator registers.
void LobbyCollectionPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    PuzzleBehaviour::WireParts(parts);
    _textFieldChestCounter = parts.Get<Platform::UI::Text>("textFieldChestCounter");
    _textFieldTicketCounter = parts.Get<Platform::UI::Text>("textFieldTicketCounter");
    _textFieldTimeLeft = parts.Get<Platform::UI::Text>("textFieldTimeLeft");
    _textFieldTimeLeftStar = parts.Get<Platform::UI::Text>("textFieldTimeLeftStar");
    _awardContainer = parts.Object("awardContainer");
    _awardContainerStars = parts.Object("awardContainerStars");
    _completeStamp = parts.Object("completeStamp");
    _textTotalStarsAmount = parts.Get<Platform::UI::Text>("textTotalStarsAmount");
    // Emptied first so that wiring again does not add the same stars twice.
    _listStars.clear();
    // Stars are numbered from star0 without gaps, since the first missing setting ends the loop:
    // star0, star1 and star3 give two stars. A setting that exists but yields no Image is skipped,
    // and the following stars move down one index.
    for (int i = 0;; ++i) {
        const std::string key = "star" + std::to_string(i);
        if (!parts.Setting(key)) break;
        if (auto star = parts.Get<Platform::UI::Image>(key)) _listStars.push_back(std::move(star));
    }
    // A missing or unreadable colour leaves the member's existing value in place.
    if (auto colour = parts.Setting("inactiveStarColor"))
        if (auto parsed = Platform::UI::ParseColor(*colour)) _inactiveStarColor = *parsed;
    _puzzlePieces = parts.Object("puzzleComponents");
    OnClick(parts.Object("btnCollection"), [this] { OnClickCollection(); });
    OnClick(parts.Object("btnStarTourney"), [this] { OnClickStarTourney(); });
}

// Works on the puzzle object stored by WireParts, so the parts must be wired before this runs;
// without that object no shapes are made.
void LobbyCollectionPanelBehaviour::Awake() {
    PuzzleBehaviour::Awake();
    // The pieces' shapes are made here rather than shipped: each covers one cell of the picture.
    if (_puzzlePieces) PuzzleComponentsBehaviour::GiveGridShapes(*_puzzlePieces, 360, 240);
}

// Switches between two exclusive looks: an unfinished episode shows the puzzle grid and the normal
// award, a completed one the stamp and the star award.
void LobbyCollectionPanelBehaviour::SetEpisodeState(bool hasCompleted) {
    SetPuzzleGridActive(!hasCompleted);
    SetActive(_completeStamp, hasCompleted);
    SetActive(_awardContainer, !hasCompleted);
    SetActive(_awardContainerStars, hasCompleted);
}

void LobbyCollectionPanelBehaviour::SetAwardCounters(const std::string& chest, const std::string& tickets) {
    SetText(_textFieldChestCounter, chest);
    SetText(_textFieldTicketCounter, tickets);
}

void LobbyCollectionPanelBehaviour::SetCollectionTimeLeft(const std::string& text) {
    SetText(_textFieldTimeLeft, text);
}

void LobbyCollectionPanelBehaviour::SetStarTourneyTimeLeft(const std::string& text) {
    SetText(_textFieldTimeLeftStar, text);
}

// Lights the first stars of the list and tints the rest as inactive: with 5 stars and an amount of
// 3, indexes 0, 1 and 2 turn white, 3 and 4 inactive. Zero or a negative amount lights none, and
// an amount above the list size lights them all. The index is cast to a signed type so that a
// negative amount compares correctly.
void LobbyCollectionPanelBehaviour::SetStarsAmount(std::int32_t amount) {
    for (std::size_t i = 0; i < _listStars.size(); ++i)
        _listStars[i]->SetColor(static_cast<std::int64_t>(i) < amount ? Platform::Color{1, 1, 1, 1}
                                                                      : _inactiveStarColor);
}

// Zero or less hides the text's whole object, though the number is still written to it.
void LobbyCollectionPanelBehaviour::SetTotalStarsAmount(std::int32_t amount) {
    if (!_textTotalStarsAmount) return;
    if (auto object = _textTotalStarsAmount->Object()) object->SetActive(amount > 0);
    _textTotalStarsAmount->SetText(Platform::Invariant::ToString(amount));
}

// The action is empty before the mediator registers and after it is removed. Calling an empty
// std::function throws, hence the test.
void LobbyCollectionPanelBehaviour::OnClickCollection() {
    if (OnClickCollectionAction) OnClickCollectionAction();
}

void LobbyCollectionPanelBehaviour::OnClickStarTourney() {
    if (OnClickStarTourneyAction) OnClickStarTourneyAction();
}

// Drops the callbacks and the shared references to the parts, then lets the base tear down its
// own. Later calls to the setters find null parts and an empty star list, and do nothing.
void LobbyCollectionPanelBehaviour::OnDestroy() {
    OnClickCollectionAction = nullptr;
    OnClickStarTourneyAction = nullptr;
    _textFieldChestCounter = _textFieldTicketCounter = _textFieldTimeLeft = _textFieldTimeLeftStar =
        _textTotalStarsAmount = nullptr;
    _awardContainer = _awardContainerStars = _completeStamp = _puzzlePieces = nullptr;
    _listStars.clear();
    PuzzleBehaviour::OnDestroy();
}

// ---- collection mediator ----

std::string LobbyCollectionPanelMediator::FormatTimeLeft(Platform::TimeSpan timeLeft) {
    return Utils::FormatLongDuration(timeLeft);
}

// The picture handler is not in this table because its key depends on the episode;
// OnCollectionEpisodeProgressReceived adds it once the episode is known.
void LobbyCollectionPanelMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table
        .Add(Collections::ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived,
             &LobbyCollectionPanelMediator::OnCollectionEpisodeProgressReceived)
        .Add(Engine::ServerTime::TimeNoticeKey::EverySecond, &LobbyCollectionPanelMediator::OnTimeChanged)
        .Add(Leaderboard::LeaderboardNoticeKey::UpdateLeaderboardTimer,
             &LobbyCollectionPanelMediator::OnLeaderboardTimeChanged);
}

// The order matters: the callbacks are in place before the progress request goes out, because an
// answer may show the panel at once. The star counts are filled in last, whether or not an episode
// was received.
void LobbyCollectionPanelMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    if (auto* view = Behaviour()) {
        view->OnClickCollectionAction = [this] {
            PlayClick();
            SendNotice(Engine::UI::UINoticeKey::ShowPopup,
                       static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::ActiveCollection()));
        };
        view->OnClickStarTourneyAction = [this] {
            PlayClick();
            SendNotice(Engine::UI::UINoticeKey::ShowPopup,
                       static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::StarTourneyPanel()));
        };
    }
    // The config travels with the request so that the answer can be matched to this panel. An
    // answer delivered while the notice is being sent has already stored the progress by the time
    // the next test runs.
    SendNotice(Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress,
               Collections::CollectionEpisodeProgressNotice(Config()));
    // Without an episode the view stays hidden, but the scene still counts the panel as shown:
    // a scene switch waits for every component it shows, and would never end.
    if (!_collectionEpisodeProgress) UIComponentMediator::OnShown();
    auto* view = Behaviour();
    if (!view) return;
    // Both numbers start at 0 and stay so when the proxy, the player or an active leaderboard is
    // absent, so the view gets a defined state in every case.
    std::int32_t stars = 0;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>())
            stars = player->GetStarsCount();
    view->SetStarsAmount(stars);
    std::int32_t score = 0;
    if (HasProxy<Leaderboard::ILeaderboardProxy>())
        if (auto leaderboards = GetProxy<Leaderboard::ILeaderboardProxy>())
            if (auto active = leaderboards->GetFirstActiveLeaderboard()) score = active->CurrentUser.Score;
    view->SetTotalStarsAmount(score);
}

// The callbacks capture this mediator, so they are cleared while the view can still be reached,
// before the base finishes the removal.
void LobbyCollectionPanelMediator::OnRemove() {
    DropGroupHandler();
    if (auto* view = Behaviour()) {
        view->OnClickCollectionAction = nullptr;
        view->OnClickStarTourneyAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

void LobbyCollectionPanelMediator::PlayClick() {
    PlayClickSound(*this);
}

// The stored key doubles as the record that a handler is registered. It is reset afterwards, so a
// second call does nothing.
void LobbyCollectionPanelMediator::DropGroupHandler() {
    if (_groupKey)
        (void)RemoveContextHandler(*_groupKey,
                                   &LobbyCollectionPanelMediator::OnCollectionEpisodeAssetGroupReceived);
    _groupKey.reset();
}

// Takes in an episode: stores it, moves the picture handler to its key, fills the view, requests
// the pictures and shows the panel. It may run again for a later episode, so each step replaces
// what the previous one left.
void LobbyCollectionPanelMediator::OnCollectionEpisodeProgressReceived(
    const Collections::CollectionEpisodeProgressResultNotice& notice) {
    // An answer meant for another component, or one equal to a default notice, is ignored, and an
    // episode already on display stays as it is.
    if (notice.ComponentConfig != Config() || notice == Collections::CollectionEpisodeProgressResultNotice{})
        return;
    _collectionEpisodeProgress = notice;
    _code = notice.Code;
    _config = HasProxy<Collections::CollectionAssetGroupConfigProxy>()
                  ? GetProxy<Collections::CollectionAssetGroupConfigProxy>()->GetData(_code)
                  : nullptr;
    // One picture handler at a time: a handler left under an earlier episode's key would keep
    // this mediator alive after its removal.
    const std::optional<std::string> key =
        _config ? std::optional<std::string>(_config->CompletedNoticeKey()) : std::nullopt;
    // An unchanged key keeps its handler, which avoids registering it twice. A null config gives
    // no key, so the old handler is dropped and none is added.
    if (key != _groupKey) {
        DropGroupHandler();
        if (key) {
            AddContextHandler(*key, &LobbyCollectionPanelMediator::OnCollectionEpisodeAssetGroupReceived);
            _groupKey = key;
        }
    }
    // Fills the countdown at once instead of leaving it blank or stale until the next EverySecond
    // notice.
    if (HasProxy<Engine::ServerTime::ISyncronizedServerTimeService>())
        if (auto clock = GetService<Engine::ServerTime::ISyncronizedServerTimeService>())
            UpdateCollectionTimeLeft(clock->ServerDateTimeUTC());
    auto* view = Behaviour();
    if (!view) return;
    view->SetEpisodeState(notice.IsCompleted);
    view->SetAwardCounters(Platform::Invariant::ToString(notice.ChestsAmount),
                           Platform::Invariant::ToString(notice.CreditsAmount));
    view->SetProgress(notice.CollectedItemsCount, notice.TotalItemsCount);
    // Sent after the handler is registered, so pictures delivered during this call are not missed.
    if (notice.AssetGroupConfig)
        SendNotice(Engine::Assets::AssetNoticeKey::AssetGroupRequest,
                   Engine::Assets::AssetGroupRequestNotice(notice.AssetGroupConfig, true, true));
    Show();
}

void LobbyCollectionPanelMediator::OnCollectionEpisodeAssetGroupReceived(
    const Engine::Assets::AssetGroupResponseNotice& notice) {
    // Accepts only the pictures of the stored episode, compared by config address, so a late
    // answer for an earlier one is dropped. Two assets are needed: index 0 is the active picture,
    // index 1 the inactive one.
    if (!_collectionEpisodeProgress || !notice.Config ||
        static_cast<Engine::Assets::AssetGroupConfigBase*>(_collectionEpisodeProgress->AssetGroupConfig) !=
            notice.Config ||
        notice.Assets.size() < 2)
        return;
    auto active = AsTexture(notice.Assets[0]);
    auto inactive = AsTexture(notice.Assets[1]);
    // If either asset is not a texture, the puzzle keeps what it shows.
    if (!active || !inactive) return;
    if (auto* view = Behaviour())
        view->ShowPuzzle(_collectionEpisodeProgress->CollectedItemsMask, active, inactive);
}

void LobbyCollectionPanelMediator::OnTimeChanged(const Platform::DateTime& serverTimeUtc) {
    UpdateCollectionTimeLeft(serverTimeUtc);
}

// Called on every clock tick and once when an episode arrives. Without a stored episode or a view
// there is nothing to update.
void LobbyCollectionPanelMediator::UpdateCollectionTimeLeft(const Platform::DateTime& serverTimeUtc) {
    auto* view = Behaviour();
    if (!_collectionEpisodeProgress || !view) return;
    // Despite its name, TimeLeft is used as an end time in seconds, on the same scale as
    // TotalSeconds, not as a duration. Zero or less means no end time and blanks the text.
    const std::int64_t end = _collectionEpisodeProgress->TimeLeft;
    if (end <= 0) {
        view->SetCollectionTimeLeft("");
        return;
    }
    // With an end of 1000 and a current time of 940, 60 seconds remain. They are multiplied by
    // TicksPerSecond because TimeSpan is built from ticks.
    const std::int64_t seconds = end - Engine::Utils::TimeUtil::TotalSeconds(serverTimeUtc);
    view->SetCollectionTimeLeft(
        FormatTimeLeft(Platform::TimeSpan(seconds * Platform::TimeSpan::TicksPerSecond)));
}

void LobbyCollectionPanelMediator::OnLeaderboardTimeChanged(const Platform::TimeSpan& timeLeft) {
    if (auto* view = Behaviour()) view->SetStarTourneyTimeLeft(FormatTimeLeft(timeLeft));
}

// ---- tournament view ----

void LobbyTournamentPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _animator = parts.Get<Platform::UI::Animator>("animator");
    _idleAnimationsObject = parts.Object("idleAnimations");
    _btnPlay = parts.Object("btnPlay");
    _txtTimeRemains = parts.Get<Platform::UI::Text>("txtTimeRemains");
    _icon = parts.Get<Platform::UI::RawImage>("icon");
    OnClick(_btnPlay, [this] { OnClickPlay(); });
}

// Looks the behaviour up on first use and caches it; a failed lookup is tried again on the next
// call. The caller gets a plain pointer it does not own, null when the template has no such part,
// so each use must test it.
IdleAnimationsBehaviour* LobbyTournamentPanelBehaviour::IdleAnimations() const {
    if (!_idleAnimationsBehaviour && _idleAnimationsObject)
        _idleAnimationsBehaviour = _idleAnimationsObject->GetComponent<IdleAnimationsBehaviour>();
    return _idleAnimationsBehaviour.get();
}

// The button always passes 1, which the mediator takes as the hall id.
void LobbyTournamentPanelBehaviour::OnClickPlay() {
    if (PlayAction) PlayAction(1);
}

void LobbyTournamentPanelBehaviour::SetTime(const std::string& text) {
    SetText(_txtTimeRemains, text);
}

// Stops the animator by setting its speed to 0 and resumes it with 1, leaving the component itself
// enabled.
void LobbyTournamentPanelBehaviour::SetAnimationsState(bool enabled) {
    if (_animator) _animator->SetSpeed(enabled ? 1.0f : 0.0f);
}

// The icon's object is switched on along with the texture, so a template may keep it hidden until
// a picture arrives.
void LobbyTournamentPanelBehaviour::SetIcon(std::shared_ptr<Platform::Scene::Texture2D> texture) {
    if (!_icon) return;
    if (auto object = _icon->Object()) object->SetActive(true);
    _icon->SetTexture(std::move(texture));
}

// Releases the callback, the parts and the cached idle behaviour before the base cleans up; the
// cache must go too, since it holds a shared reference of its own.
void LobbyTournamentPanelBehaviour::OnDestroy() {
    PlayAction = nullptr;
    _animator = nullptr;
    _idleAnimationsObject = nullptr;
    _idleAnimationsBehaviour = nullptr;
    _btnPlay = nullptr;
    _txtTimeRemains = nullptr;
    _icon = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- tournament mediator ----

void LobbyTournamentPanelMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table
        .Add(Tournament::TournamentNoticeKey::UpdateTournamentTimer,
             &LobbyTournamentPanelMediator::OnTournamentTimerUpdated)
        .Add(BingoGame::BingoGameNoticeKey::BrokerStateReceived,
             &LobbyTournamentPanelMediator::OnBrokerStateReceived);
}

void LobbyTournamentPanelMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // The day of the month picks the hall picture, read from DateTime::Now rather than the server
    // time the collection panel uses. It is read once here, so a panel left open past midnight
    // keeps its picture.
    _currentHallAssetConfig =
        &Assets::HallAssetConfig::GetAssetConfigByDay(Platform::DateTime::Now().Day(), false);
    // Kept so that OnRemove can take the handler off under the same key. The handler is added
    // before the request, so an answer delivered during the send still reaches it.
    _hallKey = _currentHallAssetConfig->CompletedNoticeKey();
    AddContextHandler(*_hallKey, &LobbyTournamentPanelMediator::OnHallAssetReceived);
    SendNotice(Engine::Assets::AssetNoticeKey::AssetRequest,
               Engine::Assets::AssetRequestNotice(_currentHallAssetConfig, true, true));
    auto* view = Behaviour();
    if (!view) return;
    view->PlayAction = [this](std::int32_t hallId) { EnterRoom(hallId); };
    // A placeholder until the first tournament timer notice. The animator stays stopped until
    // OnShown starts it.
    view->SetTime("00:00:00");
    view->SetAnimationsState(false);
    Show();
}

void LobbyTournamentPanelMediator::OnShown() {
    UIComponentMediator::OnShown();
    auto* view = Behaviour();
    if (!view) return;
    view->SetAnimationsState(true);
    if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(true);
}

// The counterpart of OnShown for the animator: it is stopped before the base hides the view.
void LobbyTournamentPanelMediator::Hide() {
    if (auto* view = Behaviour()) view->SetAnimationsState(false);
    UIComponentMediator::Hide();
}

// The view is cleaned up before the base removal: the play callback captures this mediator, and
// the idle animations are switched off here.
void LobbyTournamentPanelMediator::OnRemove() {
    if (_hallKey) (void)RemoveContextHandler(*_hallKey, &LobbyTournamentPanelMediator::OnHallAssetReceived);
    _hallKey.reset();
    if (auto* view = Behaviour()) {
        view->PlayAction = nullptr;
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(false);
    }
    _currentHallAssetConfig = nullptr;
    UIComponentMediator::OnRemove();
}

void LobbyTournamentPanelMediator::OnTournamentTimerUpdated(const Platform::TimeSpan& duration) {
    if (auto* view = Behaviour())
        view->SetTime(Utils::FormatShortDuration(duration));
}

// Entering takes two steps: this remembers the hall and asks for the broker's state, and
// OnBrokerStateReceived opens the game. The hall is stored before the send because the answer may
// come during it. Without a player the broker id is 0.
void LobbyTournamentPanelMediator::EnterRoom(std::int32_t hallId) {
    _hallId = hallId;
    PlayClickSound(*this);
    std::int32_t brokerId = 0;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        if (auto player = GetProxy<Engine::Users::IPlayerProxy>()) brokerId = player->GetBrokerId();
    SendNotice(GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey(), brokerId);
}

// A stored hall of 0 means no press is waiting. The value is cleared whatever the state, so one
// press opens at most one game: after a press on hall 1, the first "active" sends ShowGame with 1,
// and a second finds 0 and does nothing. Another state discards the press.
void LobbyTournamentPanelMediator::OnBrokerStateReceived(const std::string& state) {
    const std::int32_t hallId = _hallId;
    _hallId = 0;
    if (state == "active" && hallId > 0) SendNotice(ProjectUINoticeKey::ShowGame, hallId);
}

// This handler is registered under the chosen hall's own key, so the answer is not compared with
// the stored config.
void LobbyTournamentPanelMediator::OnHallAssetReceived(const Engine::Assets::AssetResponseNotice& notice) {
    if (auto* view = Behaviour()) view->SetIcon(AsTexture(notice.Asset));
}

}  // namespace Project::UI
