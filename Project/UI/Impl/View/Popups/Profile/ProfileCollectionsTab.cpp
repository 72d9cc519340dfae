/*
 * Shows the player's collection episodes as an album of two pages with three rows of three cells,
 * where a title page with the active episode's puzzle can take the left page's place. The mediator
 * asks for the active episode, then for a segment of episodes, and a routine binds that segment to
 * the view's cells one a frame. Pictures are requested separately and are matched to the puzzle or
 * to a cell by the address of their config. Answers can arrive inside the request that asks for
 * them, so state is stored before a request is sent. A new segment stops the routine of the one
 * before it.
 */
#include "Project/UI/Impl/View/Popups/Profile/ProfileCollectionsTab.h"
#include "Project/UI/Impl/View/Common/AssetTexture.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/GameUI/API/UpdateCollectionsResultNotice.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Utils/API/DisplayFormats.h"

#include <algorithm>
#include <any>
#include <optional>

namespace Project::UI {

namespace {

// Runs during static initialisation and registers the behaviour under its class name. The bool
// exists only to give the call a place to run.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ProfileCollectionsTabBehaviour>(
        ProfileCollectionsTabBehaviour::ClassName);
    return true;
}();

using Collections::CollectionEpisodeProgressResultNotice;

// Accepts a null or already destroyed object, so callers can pass optional template parts without
// checking them first.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object && object->IsAlive()) object->SetActive(active);
}

// Maps bytes from 0 to 255 onto floats from 0 to 1; 120 becomes about 0.47.
Platform::Color ToColor(Platform::Scene::Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// A notice equal to a default-made one stands for "no active episode". The paging, the timer and
// the picture handling all rely on this test.
bool IsEmpty(const CollectionEpisodeProgressResultNotice& notice) {
    return notice == CollectionEpisodeProgressResultNotice{};
}

const Engine::UI::PopupConfigBase* ActiveCollectionPopup() { return PopupConfig::ActiveCollection().AsPopup(); }

}  // namespace

// ---- the view ----

void ProfileCollectionsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    PuzzleBehaviour::WireParts(parts);
    _episodeTitle = parts.Get<Platform::UI::Localize>("episodeTitle");
    _timeLeftObject = parts.Object("timeLeft");
    _locParamsSkipTimer = parts.Get<Platform::UI::Localize>("timeLeft");
    _cheatCount = parts.Get<Platform::UI::Text>("chestsCount");
    _creditCount = parts.Get<Platform::UI::Text>("creditsCount");
    _completedStamp = parts.Object("completedStamp");
    _rewardsContainer = parts.Object("rewardsContainer");
    _titlePage = parts.Object("titlePage");
    _leftPage = parts.Object("leftPage");
    _rightPage = parts.Object("rightPage");
    _leftPageTitle = parts.Get<Platform::UI::Localize>("leftPageTitle");
    _rightPageTitle = parts.Get<Platform::UI::Localize>("rightPageTitle");
    _nextButton = parts.Object("nextButton");
    _prevButton = parts.Object("prevButton");
    _puzzlePieces = parts.Object("puzzleComponents");
    if (auto button = parts.Get<Platform::UI::Button>("titlePage")) button->AddClickListener([this] { TitlePageClick(); });
    if (auto button = parts.Get<Platform::UI::Button>("nextButton")) button->AddClickListener([this] { OnNextClick(); });
    if (auto button = parts.Get<Platform::UI::Button>("prevButton")) button->AddClickListener([this] { OnPrevClick(); });
    // The order matters: with all cells present, the left page takes slots 0 to 8 and the right
    // page 9 to 17, and Bind addresses cells by these numbers.
    _register.clear();
    Register(_leftPage);
    Register(_rightPage);
}

// Collects a page's cells row by row. A cell that is not found takes no slot, so the numbers of
// the cells after it depend on the template having all nine. Star, award button and marker are
// optional, and later code checks them for null.
void ProfileCollectionsTabBehaviour::Register(const std::shared_ptr<Platform::SceneObject>& page) {
    if (!page) return;
    for (const char* row : {"1", "2", "3"})
        for (const char* cell : {"puzzle1", "puzzle2", "puzzle3"}) {
            const auto object = page->Find(std::string(row) + "/" + cell);
            if (!object) continue;
            EpisodeReference slot;
            slot.Transform = object;
            slot.Image = object->GetComponent<Platform::UI::RawImage>();
            if (const auto star = object->Find("star")) slot.Star = star->GetComponent<Platform::UI::Image>();
            if (const auto award = object->Find("BtnAward")) slot.BtnAward = award->GetComponent<Platform::UI::Button>();
            slot.ActiveEpisode = object->Find("ActiveEpisode");
            slot.MeshEffect = object->GetComponent<Platform::UI::Outline>();
            _register.push_back(std::move(slot));
        }
}

void ProfileCollectionsTabBehaviour::Awake() {
    PuzzleBehaviour::Awake();
    // The pieces' shapes are made rather than shipped: each covers one cell of the picture.
    if (_puzzlePieces) PuzzleComponentsBehaviour::GiveGridShapes(*_puzzlePieces, 360, 240);
}

// Returns the cells to their unbound look before another segment is bound. The button and outline
// are components that Bind adds on demand, so they are destroyed here; a cell that receives no
// episode is then neither clickable nor outlined. The image takes the before-load colour, which
// the mediator sets to alpha 0, so the previous picture does not show while the new one loads.
void ProfileCollectionsTabBehaviour::SetDefaultState() {
    for (auto& slot : _register) {
        if (slot.Button) {
            slot.Button->RemoveAllClickListeners();
            slot.Button->Destroy();
            slot.Button = nullptr;
        }
        if (slot.Image) slot.Image->SetColor(ToColor(ColorImageBeforeLoad));
        if (slot.Star && slot.Star->Object()) slot.Star->Object()->SetActive(false);
        if (slot.BtnAward && slot.BtnAward->Object()) slot.BtnAward->Object()->SetActive(false);
        SetActive(slot.ActiveEpisode, false);
        if (slot.MeshEffect) {
            slot.MeshEffect->Destroy();
            slot.MeshEffect = nullptr;
        }
    }
}

// Fills one cell with an episode's state, leaving its picture to HandleAssetGroupConfig. An index
// outside the registered cells is ignored.
void ProfileCollectionsTabBehaviour::Bind(std::int32_t index, const Collections::CollectionAssetGroupConfig* config,
                                          bool active, bool hasComplete, std::int32_t exchangedCount,
                                          std::int32_t allowedCompletion, std::function<void()> onClickAction) {
    if (index < 0 || static_cast<std::size_t>(index) >= _register.size()) return;
    EpisodeReference& slot = _register[static_cast<std::size_t>(index)];
    if (slot.Star) slot.Star->SetColor(ToColor(hasComplete ? ColorStarAfterComplete : ColorStarBeforeComplete));
    // The award button replaces the star while a completed episode has exchanges left. With 1
    // exchanged of 2 allowed the button shows; at 2 of 2 the star returns.
    const bool showAward = exchangedCount < allowedCompletion && hasComplete;
    if (slot.Star && slot.Star->Object()) slot.Star->Object()->SetActive(!showAward);
    if (slot.BtnAward && slot.BtnAward->Object()) slot.BtnAward->Object()->SetActive(showAward);
    if (onClickAction && slot.Transform) {
        if (!slot.Button) slot.Button = slot.Transform->AddComponent<Platform::UI::Button>();
        // Listeners are cleared before adding, so binding a cell again does not make one tap run
        // several actions. The award button gets the same action as the cell itself.
        slot.Button->RemoveAllClickListeners();
        slot.Button->AddClickListener(onClickAction);
        if (showAward && slot.BtnAward) {
            slot.BtnAward->RemoveAllClickListeners();
            slot.BtnAward->AddClickListener(onClickAction);
        }
    }
    SetActive(slot.ActiveEpisode, allowedCompletion > 0);
    if (active && slot.Transform && !slot.MeshEffect) {
        slot.MeshEffect = slot.Transform->AddComponent<Platform::UI::Outline>();
        slot.MeshEffect->EffectDistance = kOutlineDistance;
        slot.MeshEffect->EffectColor = kOutlineColor;
        slot.MeshEffect->MarkChanged();
    }
    // HandleAssetGroupConfig reads both values to find the cell and choose its picture, so the
    // cell must be bound before its asset group is requested.
    slot.Complete = hasComplete;
    slot.Config = config;
}

// Gives a loaded picture to the first cell bound to that config, compared by address. A completed
// episode gets the colourful texture and another the gray one; the after-load colour then makes
// the image visible.
void ProfileCollectionsTabBehaviour::HandleAssetGroupConfig(const Collections::CollectionAssetGroupConfig* config,
                                                            std::shared_ptr<Platform::Scene::Texture2D> colourful,
                                                            std::shared_ptr<Platform::Scene::Texture2D> gray) {
    const auto found = std::find_if(_register.begin(), _register.end(),
                                    [config](const EpisodeReference& slot) { return slot.Config == config; });
    if (found == _register.end() || !found->Image) return;
    found->Image->SetTexture(found->Complete ? std::move(colourful) : std::move(gray));
    found->Image->SetColor(ToColor(ColorImageAfterLoad));
}

void ProfileCollectionsTabBehaviour::TitlePageClick() {
    if (ActivePageAction) ActivePageAction();
}
void ProfileCollectionsTabBehaviour::OnNextClick() {
    if (PaginatorAction) PaginatorAction(PageOffset);
}
void ProfileCollectionsTabBehaviour::OnPrevClick() {
    if (PaginatorAction) PaginatorAction(-PageOffset);
}

// An empty text hides the whole timer, which is how a completed episode and the initial state
// appear without one.
void ProfileCollectionsTabBehaviour::SetTimeLeftEpisode(const std::string& text) {
    SetActive(_timeLeftObject, !text.empty());
    if (text.empty() || !_locParamsSkipTimer) return;
    _locParamsSkipTimer->SetParameter("TIME", text);
    _locParamsSkipTimer->Refresh();
}

void ProfileCollectionsTabBehaviour::SetEpisodeTitle(const std::string& code) {
    if (_episodeTitle) _episodeTitle->SetTerm("collections/" + code);
}

void ProfileCollectionsTabBehaviour::SetCheat(const std::string& text) {
    if (_cheatCount) _cheatCount->SetText(text);
}
void ProfileCollectionsTabBehaviour::SetCredit(const std::string& text) {
    if (_creditCount) _creditCount->SetText(text);
}

void ProfileCollectionsTabBehaviour::SetLeftPageTitle(const std::string& name) {
    // Stored even when there is no left label, because SetRightPageTitle compares against it. The
    // left title therefore has to be set before the right one.
    _leftCollection = name;
    if (!_leftPageTitle) return;
    if (name.empty())
        _leftPageTitle->SetLiteral("");
    else
        _leftPageTitle->SetTerm("collections/" + name);
}

void ProfileCollectionsTabBehaviour::SetRightPageTitle(const std::string& name) {
    if (!_rightPageTitle) return;
    // The same collection on both pages is named once, over the left; an empty name (the reset)
    // empties the title rather than showing the bare prefix as a term.
    if (name.empty() || (_leftPage && _leftPage->IsActiveSelf() && name == _leftCollection))
        _rightPageTitle->SetLiteral("");
    else
        _rightPageTitle->SetTerm("collections/" + name);
}

void ProfileCollectionsTabBehaviour::SwitchActivePages(bool title, bool left, bool right) {
    SetActive(_titlePage, title);
    SetActive(_leftPage, left);
    SetActive(_rightPage, right);
}

void ProfileCollectionsTabBehaviour::ActiveButtonNext(bool on) { SetActive(_nextButton, on); }
void ProfileCollectionsTabBehaviour::ActiveButtonPrev(bool on) { SetActive(_prevButton, on); }

// A completed episode hides the puzzle grid and shows either the rewards, while awards are
// available, or the stamp once there are none. An unfinished episode shows the grid and the
// rewards together, whatever availableAwards says.
void ProfileCollectionsTabBehaviour::SetEpisodeState(bool availableAwards, bool completed) {
    if (completed) {
        SetPuzzleGridActive(false);
        SetActive(_rewardsContainer, availableAwards);
        SetActive(_completedStamp, !availableAwards);
    } else {
        SetPuzzleGridActive(true);
        SetActive(_completedStamp, false);
        SetActive(_rewardsContainer, true);
    }
}

void ProfileCollectionsTabBehaviour::OnDestroy() {
    PaginatorAction = nullptr;
    ActivePageAction = nullptr;
    _register.clear();
    _episodeTitle = _leftPageTitle = _rightPageTitle = _locParamsSkipTimer = nullptr;
    _cheatCount = _creditCount = nullptr;
    _timeLeftObject = _completedStamp = _rewardsContainer = _titlePage = _leftPage = _rightPage = _nextButton =
        _prevButton = _puzzlePieces = nullptr;
    PuzzleBehaviour::OnDestroy();
}

// ---- the mediator ----

std::string ProfileCollectionsTabMediator::TimeLeftText(const CollectionEpisodeProgressResultNotice& episode,
                                                        const Platform::DateTime& serverUtc) {
    // The empty text makes SetTimeLeftEpisode hide the timer. Otherwise TimeLeft is a closing time
    // in seconds on the same scale as the server clock, not a duration: closing at 1000 with the
    // clock at 940 leaves 60 seconds, and at 1010 leaves 0.
    if (episode.IsCompleted) return {};
    // A closing time already past reads zero rather than counting up.
    const std::int64_t left = std::max<std::int64_t>(0, episode.TimeLeft - Engine::Utils::TimeUtil::TotalSeconds(serverUtc));
    return Utils::FormatLongDuration(Platform::TimeSpan(left * Platform::TimeSpan::TicksPerSecond));
}

void ProfileCollectionsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    using Key = Collections::ProjectCollectionsNoticeKey;
    table.Add(Key::CollectionEpisodeProgressReceived, &ProfileCollectionsTabMediator::OnCollectionEpisodeProgressReceived)
        .Add(Key::CollectionSegmentEpisodeProgressReceived,
             &ProfileCollectionsTabMediator::OnCollectionEpisodeSegmentResultReceived)
        .Add(Key::UpdateCollectionsResult, &ProfileCollectionsTabMediator::OnCollectionsUpdated)
        .Add(Engine::ServerTime::TimeNoticeKey::EverySecond, &ProfileCollectionsTabMediator::OnTimeChanged);
}

void ProfileCollectionsTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    _configs.clear();
    if (const auto pictures = FindProxy<Collections::CollectionAssetGroupConfigProxy>())
        for (const auto& [code, config] : pictures->GetList())
            if (config && std::find(_configs.begin(), _configs.end(), config) == _configs.end()) {
                _configs.push_back(config);
                AddContextHandler(config->CompletedNoticeKey(), &ProfileCollectionsTabMediator::OnCollectionAssetGroupReceived);
            }
    if (auto* view = Behaviour()) {
        view->ColorStarBeforeComplete = {120, 67, 11, 255};
        view->ColorStarAfterComplete = {255, 255, 255, 255};
        view->ColorImageBeforeLoad = {255, 255, 255, 0};
        view->ColorImageAfterLoad = {255, 255, 255, 255};
        // The view's actions hold the mediator weakly and also check its facade, so a tap that
        // comes after the mediator is gone or detached does nothing.
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        const auto alive = [self]() -> ProfileCollectionsTabMediator* {
            auto mediator = std::static_pointer_cast<ProfileCollectionsTabMediator>(self.lock());
            return mediator && mediator->Facade() ? mediator.get() : nullptr;
        };
        view->PaginatorAction = [alive](std::int32_t direction) {
            if (auto* mediator = alive()) mediator->HandlePaginator(direction);
        };
        view->ActivePageAction = [alive] {
            if (auto* mediator = alive()) mediator->HandleActivePage();
        };
        view->ActiveButtonPrev(false);
        view->ActiveButtonNext(false);
        view->SetTimeLeftEpisode("");
    }
    // Comes after the handlers, colours and actions are in place, because showing starts requests
    // whose answers may come back before the call returns.
    Show();
}

void ProfileCollectionsTabMediator::OnShown() {
    UIComponentMediator::OnShown();
    // ShowPageWithPaginationOffset sets this flag. If it is still false after the request, no
    // answer came and the first page has to be asked for here.
    _pageAsked = false;
    SendNotice(Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress,
               Collections::CollectionEpisodeProgressNotice(Config()));
    // The feature answers inside the request, and not at all when it does not know the player's
    // active episode: the album then opens without its title page instead of staying empty.
    if (!_pageAsked) ShowPageWithPaginationOffset(0);
}

void ProfileCollectionsTabMediator::OnRemove() {
    // The configs supply the notice keys, so the handlers are removed before the list is cleared.
    for (auto* config : _configs)
        (void)RemoveContextHandler(config->CompletedNoticeKey(), &ProfileCollectionsTabMediator::OnCollectionAssetGroupReceived);
    _configs.clear();
    // The routine binds through this mediator: it must not outlive it.
    StopBinding();
    if (auto* view = Behaviour()) {
        view->PaginatorAction = nullptr;
        view->ActivePageAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

void ProfileCollectionsTabMediator::OnCollectionEpisodeProgressReceived(const CollectionEpisodeProgressResultNotice& notice) {
    // The request carried this component's config, and the answer carries it back; an answer meant
    // for another component is ignored.
    if (notice.ComponentConfig != Config()) return;
    TakeActiveEpisode(notice);
}

void ProfileCollectionsTabMediator::OnCollectionsUpdated(const GameUI::UpdateCollectionsResultNotice& notice) {
    if (notice.ComponentConfig() != Config()) return;
    // The item just won is the rewards popup's business; the album shows the episode.
    TakeActiveEpisode(CollectionEpisodeProgressResultNotice(
        notice.Code(), notice.TimeLeft(), notice.CreditsAmount(), notice.ChestsAmount(), notice.IsCompleted(),
        notice.AreAwardsAvailable(), notice.CollectedItemsMask(), notice.CollectedItemsCount(),
        notice.TotalItemsCount(), const_cast<Collections::CollectionAssetGroupConfig*>(notice.AssetGroupConfig()),
        notice.ComponentConfig()));
}

// Both kinds of episode answer end here. An empty notice leaves the stored episode as it was, but
// the album still goes to its first page, which also tells OnShown that a page was asked for.
void ProfileCollectionsTabMediator::TakeActiveEpisode(const CollectionEpisodeProgressResultNotice& notice) {
    if (!IsEmpty(notice)) {
        // Stored first because UpdateTimeLeft reads it. The timer is then set at once instead of
        // waiting for the next tick, from the local UTC clock if there is no server time service.
        _activeEpisodeProgress = notice;
        const auto clock = FindProxy<Engine::ServerTime::ISyncronizedServerTimeService>();
        UpdateTimeLeft(clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow());
        if (auto* view = Behaviour()) {
            view->SetEpisodeState(notice.AreAwardsAvailable, notice.IsCompleted);
            view->SetProgress(notice.CollectedItemsCount, notice.TotalItemsCount);
            view->SetCheat(std::to_string(notice.ChestsAmount));
            view->SetCredit(std::to_string(notice.CreditsAmount));
        }
        // After the answer is stored: a loaded group answers inside the request.
        if (notice.AssetGroupConfig)
            SendNotice(Engine::Assets::AssetNoticeKey::AssetGroupRequest,
                       Engine::Assets::AssetGroupRequestNotice(notice.AssetGroupConfig, true, true));
        if (auto* view = Behaviour()) view->SetEpisodeTitle(notice.Code);
    }
    ShowPageWithPaginationOffset(0);
}

// Asks for the segment starting at offset, with negative offsets raised to 0. At offset 0 with an
// active episode the title page takes the left side and one page of episodes is requested;
// otherwise both pages show and two are requested. The pages are switched before the request
// because SetRightPageTitle checks whether the left page is active when the answer is bound.
void ProfileCollectionsTabMediator::ShowPageWithPaginationOffset(std::int32_t offset) {
    _pageAsked = true;
    offset = std::max(offset, 0);
    std::int32_t count = CountItemsInPage * 2;
    auto* view = Behaviour();
    if (offset == 0 && !IsEmpty(_activeEpisodeProgress)) {
        if (view) view->SwitchActivePages(true, false, true);
        count = CountItemsInPage;
    } else if (view) {
        view->SwitchActivePages(false, true, true);
    }
    SendNotice(Collections::ProjectCollectionsNoticeKey::GetCollectionSegmentEpisodeProgress,
               GameUI::OffsetNotice(offset, count));
}

// Ends a binding still in progress. The handle is dropped even when there is no live view to stop
// it on.
void ProfileCollectionsTabMediator::StopBinding() {
    if (_lastRoutine.IsRunning())
        if (auto* view = Behaviour(); view && view->IsAlive()) view->StopRoutine(_lastRoutine);
    _lastRoutine = {};
}

void ProfileCollectionsTabMediator::OnCollectionEpisodeSegmentResultReceived(
    const Collections::CollectionEpisodeSegmentResultNotice& notice) {
    // The old routine must stop before the cells are reset, or it would go on writing the previous
    // segment's episodes into them.
    StopBinding();
    // Kept for two later readers: picture answers are matched against its statuses, and the
    // paginator steps from its offset. Until the first segment arrives, _pageArrived keeps the
    // paginator from moving.
    _episodeSegment = notice;
    _pageArrived = true;
    auto* view = Behaviour();
    if (!view) return;
    view->ActiveButtonNext(notice.HasNext);
    view->ActiveButtonPrev(notice.HasPrevious);
    view->SetDefaultState();
    // The right title is set only when slot 9 is bound, so a segment that ends before it would
    // otherwise keep the previous page's title.
    view->SetRightPageTitle("");
    // A page of nine is the title page spread: its episodes go to the right page.
    const std::int32_t shift = notice.Count < 10 ? CountItemsInPage : 0;
    if (view->IsActiveAndEnabled()) _lastRoutine = view->StartRoutine(EasyBind(notice.Statuses, shift));
}

// Binds one episode a frame, which spreads the work and the picture requests. The statuses are
// taken by value because the routine runs on after the notice that brought them is gone.
Platform::Routine ProfileCollectionsTabMediator::EasyBind(std::vector<Collections::CollectionEpisodeStatusData> statuses,
                                                          std::int32_t shift) {
    std::shared_ptr<Users::IProjectPlayerProxy> player;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        co_await Platform::NextFrame{};
        // Read again after every wait, since the view may have gone in the meantime.
        auto* view = Behaviour();
        if (!view) break;
        const auto& status = statuses[i];
        const auto slot = static_cast<std::int32_t>(i) + shift;
        // The first cell of a page names that page's collection. Without a shift, status 0 sets
        // the left title and status 9 the right; with a shift of nine, status 0 lands in slot 9
        // and sets the right title.
        if (slot % CountItemsInPage == 0) {
            if (slot >= CountItemsInPage)
                view->SetRightPageTitle(status.CollectionName);
            else
                view->SetLeftPageTitle(status.CollectionName);
        }
        // Stays at its defaults when there is no player or the player holds nothing under this
        // code.
        Users::ProjectPlayerEpisodeData data;
        if (player)
            if (const auto held = player->GetCollections())
                if (const auto found = held->find(status.Code); found != held->end()) data = found->second;
        std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
        const std::string code = status.Code;
        view->Bind(slot, status.AssetGroupConfig, status.Active, status.Complete, data.ExchangedCount,
                   data.AllowedCompletion, [self, code] {
                       auto mediator = std::static_pointer_cast<ProfileCollectionsTabMediator>(self.lock());
                       if (mediator && mediator->Facade()) mediator->HandleItemClick(code);
                   });
        // Follows Bind because an already loaded group answers inside this call, and the cell must
        // know its config by then.
        if (status.AssetGroupConfig)
            SendNotice(Engine::Assets::AssetNoticeKey::AssetGroupRequest,
                       Engine::Assets::AssetGroupRequestNotice(status.AssetGroupConfig, true, true));
    }
    // Clears the handle at the normal end, so StopBinding has nothing left to stop.
    _lastRoutine = {};
}

void ProfileCollectionsTabMediator::OnCollectionAssetGroupReceived(const Engine::Assets::AssetGroupResponseNotice& notice) {
    // Both pictures are needed, the colourful one first and the gray one second; a shorter answer
    // is dropped.
    if (!notice.Config || notice.Assets.size() < 2) return;
    auto* view = Behaviour();
    if (!view) return;
    auto colourful = AsTexture(notice.Assets[0]);
    auto gray = AsTexture(notice.Assets[1]);
    // The active episode's group goes to the title page's puzzle together with the mask of
    // collected items. The cast to the base type lets the config be compared by address with the
    // one in the notice.
    if (!IsEmpty(_activeEpisodeProgress) &&
        static_cast<const Engine::Assets::AssetGroupConfigBase*>(_activeEpisodeProgress.AssetGroupConfig) == notice.Config) {
        view->ShowPuzzle(_activeEpisodeProgress.CollectedItemsMask, colourful, gray);
        return;
    }
    // Only the segment now shown is searched, so a picture that arrives after its page was turned
    // finds no match and is dropped.
    for (const auto& status : _episodeSegment.Statuses)
        if (static_cast<const Engine::Assets::AssetGroupConfigBase*>(status.AssetGroupConfig) == notice.Config) {
            view->HandleAssetGroupConfig(status.AssetGroupConfig, colourful, gray);
            return;
        }
}

void ProfileCollectionsTabMediator::OnTimeChanged(const Platform::DateTime& serverUtc) { UpdateTimeLeft(serverUtc); }

void ProfileCollectionsTabMediator::UpdateTimeLeft(const Platform::DateTime& serverUtc) {
    if (IsEmpty(_activeEpisodeProgress)) return;
    if (auto* view = Behaviour()) view->SetTimeLeftEpisode(TimeLeftText(_activeEpisodeProgress, serverUtc));
}

void ProfileCollectionsTabMediator::HandlePaginator(std::int32_t direction) {
    PlayClickSound(*this);
    if (!_pageArrived) return;
    std::int32_t offset = _episodeSegment.Offset + direction * CountItemsInPage;
    // The title spread shows one page of episodes instead of two, so leaving it moves one page
    // less. With nine items a page, a direction of 2 goes from offset 0 to 9, not 18; going back
    // by 2 from 9 gives -9, which is raised to 0.
    if (_episodeSegment.Offset == 0 && !IsEmpty(_activeEpisodeProgress)) offset -= CountItemsInPage;
    ShowPageWithPaginationOffset(offset);
}

void ProfileCollectionsTabMediator::HandleItemClick(const std::string& code) {
    PlayClickSound(*this);
    // The code is set as the popup's state before the popup is shown, so it is there when it
    // opens. It is wrapped as an optional string, and std::any gives it back only to a reader
    // asking for exactly that type.
    SendNotice(Engine::UI::UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{ActiveCollectionPopup(), "InitialParameters",
                                                  std::any(std::optional<std::string>(code))});
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, ActiveCollectionPopup());
}

// Opens the same popup from the title page but sets no episode code first, unlike a tap on a cell.
void ProfileCollectionsTabMediator::HandleActivePage() {
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, ActiveCollectionPopup());
}

}  // namespace Project::UI
