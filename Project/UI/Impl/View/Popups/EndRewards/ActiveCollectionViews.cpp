/*
 * Runs the popup of one collection episode, from asking for its progress to playing its award. The
 * mediator requests progress when the popup is shown, keeps the reply in
 * _collectionEpisodeProgress and passes it to the view; countdown, pictures and collecting all
 * read that stored reply. The view knows no services: presses and the steps of the award routine
 * come back through std::function members the mediator fills in OnRegister. Collecting sets
 * _exchanging, which an award leaves set, so the popup then closes only through the routine's last
 * step. A failed exchange clears the flag, reloads the player and asks for the episode again.
 */
#include "Project/UI/Impl/View/Popups/EndRewards/ActiveCollectionViews.h"
#include "Project/UI/Impl/View/Common/AssetTexture.h"
#include "Project/UI/Impl/View/Common/NamedSprites.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Tween/Tween.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Utils/API/DisplayFormats.h"
#include "Project/Utils/API/SceneUtil.h"

#include <boost/json.hpp>

#include <algorithm>

namespace Project::UI {

namespace {

// The lambda exists to run the registration during static initialisation; its result is never
// read, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ActiveCollectionBehaviour>(ActiveCollectionBehaviour::ClassName);
    return true;
}();

constexpr float kShowFadeSeconds = 0.5f;
// The won lines stand this far apart, centred on the row, and fly out of the chest in this share
// of the items' time.
constexpr float kWonLineSpacing = 70;
constexpr double kFlyShare = 0.5;

// A shared pointer can outlast the scene object it refers to, so a part that was never wired and
// one already destroyed are both skipped.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object && object->IsAlive()) object->SetActive(active);
}

// An award amount's text: whole numbers as they are, anything else as the server wrote it.
std::string AmountText(const boost::json::value& value) {
    if (value.is_int64()) return std::to_string(value.as_int64());
    if (value.is_uint64()) return std::to_string(value.as_uint64());
    if (value.is_double()) return Platform::Invariant::ToString(value.as_double());
    if (value.is_string()) return std::string(value.as_string());
    return boost::json::serialize(value);
}

// Gives the popup's config the type that progress notices carry, so it can go out with a request
// and be compared with the config in a reply.
const Engine::UI::UIComponentConfigBase* AsComponent(const Engine::UI::PopupConfigBase* popup) {
    return static_cast<const Engine::UI::UIComponentConfigBase*>(popup);
}

}  // namespace

// ---- the view ----

void ActiveCollectionBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    PuzzleBehaviour::WireParts(parts);
    _transformChest = parts.Object("transformChest");
    _chestAnimator = parts.Get<Platform::UI::Animator>("transformChest");
    // A duration that is absent, unreadable or negative leaves the member's default, 0.5 s for the
    // chest and 1 s for the items. Zero is accepted: the chest then does not shake, or the items
    // take their places without flying.
    if (const auto v = parts.Setting("animChestMoveDuration"))
        if (const auto seconds = Platform::Invariant::ParseSingle(*v); seconds && *seconds >= 0) _animChestMoveDuration = *seconds;
    if (const auto v = parts.Setting("animItemsMoveDuration"))
        if (const auto seconds = Platform::Invariant::ParseSingle(*v); seconds && *seconds >= 0) _animItemsMoveDuration = *seconds;
    _rewardsItems = parts.Object("rewardsItems");
    // Pairs each award name with the path of its line. A path that finds no object is left out,
    // but a line without an icon or amount is kept with a null there, which ShowWon checks before
    // writing.
    for (const auto& [name, path] : ParseNamedSprites(parts.Setting("boosterElements").value_or(""))) {
        auto line = parts.Object(path);
        if (!line) continue;
        auto icon = line->Find("Icon");
        auto amount = line->Find("Amount");
        _listStructBoosters.push_back({name, icon ? icon->GetComponent<Platform::UI::Image>() : nullptr,
                                       amount ? amount->GetComponent<Platform::UI::Text>() : nullptr});
    }
    // The flying elements are a list of their own, matched by the same names, so a kind may have
    // an amount line, a flying element, or both.
    for (const auto& [name, path] : ParseNamedSprites(parts.Setting("flyElements").value_or("")))
        if (auto icon = parts.Object(path)) _listStrucFluytBoosters.push_back({name, icon});
    _textFieldEpisodeName = parts.Get<Platform::UI::Localize>("textFieldEpisodeName");
    _textFieldChest = parts.Get<Platform::UI::Text>("textFieldChest");
    _textFieldTicket = parts.Get<Platform::UI::Text>("textFieldTicket");
    _textFieldReward = parts.Get<Platform::UI::Text>("textFieldReward");
    // The same part is fetched by object and by component: the object is switched on and off, and
    // the Localize takes the TIME parameter.
    _textFieldEndsInObject = parts.Object("textFieldEndsIn");
    _textFieldEndsIn = parts.Get<Platform::UI::Text>("textFieldEndsIn");
    _locParamsFieldEndsIn = parts.Get<Platform::UI::Localize>("textFieldEndsIn");
    _rewardsContainer = parts.Object("rewardsContainer");
    _completedStamp = parts.Object("completedStamp");
    _buttonCollectReward = parts.Object("buttonCollectReward");
    _buttonOpenCollection = parts.Object("buttonOpenCollection");
    _spriteCollectRewardInactive = parts.Setting("spriteCollectRewardInactive").value_or("");
    _colorCollectRewardInactive = Platform::UI::ParseColor(parts.Setting("collectRewardInactiveColor").value_or(""));
    _rootTransform = parts.Object("rootTransform");
    _puzzlePieces = parts.Object("puzzleComponents");
    // The listener goes through CollectAwardClick, which looks at the action when pressed. The
    // mediator can therefore set the action after wiring and clear it again in OnRemove.
    if (_buttonCollectReward)
        if (auto button = _buttonCollectReward->GetComponent<Platform::UI::Button>())
            button->AddClickListener([this] { CollectAwardClick(); });
    if (_buttonOpenCollection)
        if (auto button = _buttonOpenCollection->GetComponent<Platform::UI::Button>())
            button->AddClickListener([this] { OpenCollectionClick(); });
    if (auto close = parts.Get<Platform::UI::Button>("buttonClose"))
        close->AddClickListener([this] {
            if (CloseAction) CloseAction();
        });
}

void ActiveCollectionBehaviour::Awake() {
    PuzzleBehaviour::Awake();
    // The pieces' shapes are made here rather than shipped: each covers one cell of the picture.
    if (_puzzlePieces) PuzzleComponentsBehaviour::GiveGridShapes(*_puzzlePieces, 360, 240);
}

// An empty text hides the field and leaves the last TIME in the term. A new value is seen only
// after Refresh, which renders the term again with it.
void ActiveCollectionBehaviour::SetEndsInText(const std::string& text) {
    SetActive(_textFieldEndsInObject, !text.empty());
    if (text.empty()) return;
    if (_locParamsFieldEndsIn) {
        _locParamsFieldEndsIn->SetParameter("TIME", text);
        _locParamsFieldEndsIn->Refresh();
    }
}

// Runs for each accepted progress reply, so the reload after a failed exchange fades the popup in
// again.
void ActiveCollectionBehaviour::PlayShowAnimation() {
    if (_rootTransform && _rootTransform->IsAlive())
        Utils::SceneObjectUtil::SetActiveWithFadeAnimation(*_rootTransform, true, kShowFadeSeconds, 0);
}

void ActiveCollectionBehaviour::SetAwardCounters(std::int64_t chests, std::int64_t tickets) {
    if (_textFieldChest) _textFieldChest->SetText(std::to_string(chests));
    if (_textFieldTicket) _textFieldTicket->SetText(std::to_string(tickets));
}

void ActiveCollectionBehaviour::SetEpisodeState(bool awardAvailable, bool completed) {
    // Completed with no award available is read as already collected. An available award counts
    // only together with completed: with completed false the collect button stays hidden, while
    // the puzzle, the rewards and the open button show.
    const bool takenAward = completed && !awardAvailable;
    SetPuzzleGridActive(!completed);
    SetActive(_rewardsContainer, !takenAward);
    SetActive(_buttonOpenCollection, !completed || takenAward);
    SetActive(_buttonCollectReward, completed && awardAvailable);
    SetActive(_completedStamp, takenAward);
}

void ActiveCollectionBehaviour::SetEpisodeName(const std::string& code) {
    // The code becomes part of a localisation key: an episode "spring" looks up
    // "collections/spring".
    if (_textFieldEpisodeName) _textFieldEpisodeName->SetTerm("collections/" + code);
}

void ActiveCollectionBehaviour::SetRewardText(const std::string& text) {
    if (_textFieldReward) _textFieldReward->SetText(text);
}

// Clears the puzzle and counters out of the way before the chest starts, then hands the same
// awards to FinishAnimation for the timed part.
void ActiveCollectionBehaviour::SetAwardToAnimator(const Engine::Users::RawValue& awards) {
    if (!awards) return;
    if (const auto& container = PuzzleContainerTransform(); container && container->Object())
        container->Object()->SetActive(false);
    for (const auto& text : {_textFieldChest, _textFieldTicket})
        if (text && text->Object()) text->Object()->SetActive(false);
    if (_chestAnimator) _chestAnimator->SetBool(StartAnimation, true);
    // The chest's states draw nothing of their own: it shakes open while the items wait inside.
    if (_transformChest && _transformChest->IsAlive() && _animChestMoveDuration > 0)
        if (auto chest = _transformChest->GetComponent<Platform::Scene::Transform>())
            (void)Platform::UI::Tweens::PunchScale(*chest, {0.2f, 0.2f, 0}, _animChestMoveDuration, 6, 0.5f);
    FinishAnimation(awards);
}

// Each list is searched on its own and the first match wins; a name in neither list changes
// nothing. An icon enters shown once, even if two names share it, so it takes a single place in
// the row.
void ActiveCollectionBehaviour::ShowWon(const std::string& name, const std::string& amount,
                                        std::vector<std::shared_ptr<Platform::SceneObject>>& shown) {
    for (const auto& line : _listStructBoosters)
        if (line.Name == name) {
            if (line.Amount) line.Amount->SetText(amount);
            break;
        }
    for (const auto& fly : _listStrucFluytBoosters)
        if (fly.Name == name) {
            SetActive(fly.Icon, true);
            if (fly.Icon && std::find(shown.begin(), shown.end(), fly.Icon) == shown.end()) shown.push_back(fly.Icon);
            break;
        }
}

void ActiveCollectionBehaviour::FlyOut(const std::vector<std::shared_ptr<Platform::SceneObject>>& shown) {
    if (shown.empty()) return;
    // Without a living chest there is no point to fly from, so the elements are only put in their
    // places.
    const auto chest = _transformChest && _transformChest->IsAlive() ? _transformChest->GetComponent<Platform::Scene::Transform>()
                                                                     : nullptr;
    // At the default of 1 s for the items the flight takes 0.5 s, which leaves the other 0.5 s to
    // read the row before the popup hides.
    const double seconds = _animItemsMoveDuration * kFlyShare;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto rect = shown[i]->GetComponent<Platform::Scene::RectTransform>();
        if (!rect) continue;
        // Its place in the row, centred on the row whatever was won; it starts small at the chest.
        const float x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * kWonLineSpacing;
        // Three elements stand at -70, 0 and 70, two at -35 and 35, and a single one at 0. The
        // casts to float keep the half step and let the left side go negative, which unsigned
        // arithmetic would not.
        rect->SetAnchoredPosition({x, 0});
        if (!chest || seconds <= 0) continue;
        // The order matters: the anchored position is set first so that the matching scene
        // position can be read back as the target, and only then is the element moved to the
        // chest. Read after that move, the target would be the chest itself.
        const auto place = rect->Position();
        rect->SetPosition(chest->Position());
        rect->SetLocalScale({0.4f, 0.4f, 1});
        Platform::UI::Tweens::MoveTo(*rect, place, seconds)->SetEase(Platform::UI::Ease::OutQuad);
        (void)Platform::UI::Tweens::ScaleTo(*rect, {1, 1, 1}, seconds);
    }
}

// Makes the button inactive at once and schedules the rest, then returns. With the default
// durations the items come out after 0.5 s and the popup starts to hide after 1.5 s.
void ActiveCollectionBehaviour::FinishAnimation(const Engine::Users::RawValue& awards) {
    if (_buttonCollectReward && _buttonCollectReward->IsAlive()) {
        if (auto image = _buttonCollectReward->GetComponent<Platform::UI::Image>()) {
            // Sprite and colour are independent settings, and one that is absent leaves the
            // button's current look in that respect.
            if (!_spriteCollectRewardInactive.empty()) image->SetSprite(_spriteCollectRewardInactive);
            if (_colorCollectRewardInactive) image->SetColor(*_colorCollectRewardInactive);
        }
        if (auto button = _buttonCollectReward->GetComponent<Platform::UI::Button>()) button->SetInteractable(false);
    }
    SetActive(_rewardsItems, true);
    // Without a living object there is nothing to tie the routine to, so none of its callbacks
    // run.
    auto* object = Object();
    if (!object || !object->IsAlive()) return;
    // The routine dies with the view, so a popup closed sooner runs none of the rest.
    auto routine = Platform::UI::TweenManager::Of(object->GetEngine()).Sequence();
    routine->SetTarget(object->shared_from_this());
    // The callback keeps its own copy of the awards handle, because the reference passed in need
    // not last until the interval ends.
    routine->AppendInterval(_animChestMoveDuration).AppendCallback([this, awards] {
        std::vector<std::shared_ptr<Platform::SceneObject>> shown;
        // Only credits and boosters are shown; other keys are passed over. Awards of 50 credits
        // and 2 of one booster fill two amount lines and, if both names have flying elements, a
        // row of two.
        if (const auto* award = awards->if_object())
            for (const auto& [key, value] : *award) {
                if (key == "credits") {
                    ShowWon("credits", AmountText(value), shown);
                } else if (key == "boosters") {
                    if (const auto* boosters = value.if_object())
                        for (const auto& [code, count] : *boosters) {
                            // A numeric count is written as an integer, so one that arrives as 3.0
                            // reads 3; a count that is not a number keeps the text AmountText
                            // gives it.
                            const auto amount = count.is_number() ? std::to_string(count.to_number<std::int64_t>())
                                                                  : AmountText(count);
                            ShowWon(std::string(code), amount, shown);
                        }
                }
            }
        // Placed after the loop because centring the row needs the final number of elements.
        FlyOut(shown);
        // The player is refreshed as the items start to fly, which gives the reply the items'
        // duration to arrive before the other collection views are asked for their progress.
        if (UpdateUserAction) UpdateUserAction();
    });
    routine->AppendInterval(_animItemsMoveDuration).AppendCallback([this] {
        if (_chestAnimator) _chestAnimator->SetSpeed(0);
        if (UpdateUserAfterAnimAction) UpdateUserAfterAnimAction();
        // Hiding comes last, since it starts the closing of the view this callback belongs to.
        if (HideAction) HideAction();
    });
}

void ActiveCollectionBehaviour::CollectAwardClick() {
    if (CollectAwardAction) CollectAwardAction();
}
void ActiveCollectionBehaviour::OpenCollectionClick() {
    if (OpenCollectionAction) OpenCollectionAction();
}

void ActiveCollectionBehaviour::OnDestroy() {
    // The actions go first, so nothing can call into the mediator while the parts are released;
    // the base cleans up after this class has let go of its own.
    OpenCollectionAction = CollectAwardAction = UpdateUserAfterAnimAction = UpdateUserAction = HideAction = nullptr;
    _transformChest = _rewardsItems = _rewardsContainer = _completedStamp = _buttonCollectReward =
        _buttonOpenCollection = _rootTransform = _puzzlePieces = _textFieldEndsInObject = nullptr;
    _chestAnimator = nullptr;
    _listStructBoosters.clear();
    _listStrucFluytBoosters.clear();
    _textFieldEpisodeName = _locParamsFieldEndsIn = nullptr;
    _textFieldChest = _textFieldTicket = _textFieldReward = _textFieldEndsIn = nullptr;
    PuzzleBehaviour::OnDestroy();
}

// ---- the mediator ----

void ActiveCollectionMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    // The picture handler is not in this table because its key depends on the episode.
    // OnCollectionEpisodeProgressReceived adds it once the episode is known, and DropGroupHandler
    // takes it away.
    UIPopupMediator::Handlers(table);
    table
        .Add(Collections::ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived,
             &ActiveCollectionMediator::OnCollectionEpisodeProgressReceived)
        .Add(Collections::ProjectCollectionsNoticeKey::CollectionEpisodeAwards,
             &ActiveCollectionMediator::OnCollectionEpisodeAwards)
        .Add(Engine::ServerTime::TimeNoticeKey::EverySecond, &ActiveCollectionMediator::OnEverySecond)
        .Add(GameApi::ProjectGameApiConfig::CollectEpisodeAward().ResponseNoticeKey(),
             &ActiveCollectionMediator::OnExchangeReply)
        .Add(Broker::BrokerApiConfig::UpdateUserData().ResponseNoticeKey(),
             &ActiveCollectionMediator::OnPlayerReloaded);
}

void ActiveCollectionMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    // Wraps a method so that the view holds only a weak reference to the mediator. The view
    // therefore does not keep it alive, and a press or routine step that comes after the mediator
    // has gone or lost its facade does nothing.
    const auto guarded = [self](void (ActiveCollectionMediator::*method)()) {
        return [self, method] {
            if (auto alive = std::static_pointer_cast<ActiveCollectionMediator>(self.lock()); alive && alive->Facade())
                ((*alive).*method)();
        };
    };
    view->OpenCollectionAction = guarded(&ActiveCollectionMediator::OpenCollection);
    view->UpdateUserAction = guarded(&ActiveCollectionMediator::UpdateUser);
    view->UpdateUserAfterAnimAction = guarded(&ActiveCollectionMediator::UpdateUserAfterAnim);
    view->CollectAwardAction = guarded(&ActiveCollectionMediator::CollectAwards);
    view->HideAction = guarded(&ActiveCollectionMediator::HideWithoutSound);
    // Keeps the countdown hidden until a progress reply supplies an end time.
    view->SetEndsInText("");
    // Read before Show, because OnShown sends _code with its request. Without a store or a stored
    // value it stays empty and the request names no episode.
    if (const auto store = FindProxy<Engine::UI::UIStateProxy>())
        _code = store->GetComponentState<std::optional<std::string>>(Config(), "InitialParameters");
    Show();
}

void ActiveCollectionMediator::OnShown() {
    UIPopupMediator::OnShown();
    // The popup's own config travels with the request and returns in the reply, which is how this
    // popup recognises its answer.
    SendNotice(Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress,
               Collections::CollectionEpisodeProgressNotice(AsComponent(Config()), _code));
}

// Resetting the key makes a second call harmless, so both a change of episode and OnRemove can use
// it.
void ActiveCollectionMediator::DropGroupHandler() {
    if (_groupKey) (void)RemoveContextHandler(*_groupKey, &ActiveCollectionMediator::OnPictures);
    _groupKey.reset();
}

void ActiveCollectionMediator::OnCollectionEpisodeProgressReceived(
    const Collections::CollectionEpisodeProgressResultNotice& notice) {
    // The lobby panel and the profile tab get their replies on this same key, so those with
    // another config are dropped. A default-constructed notice means there is no episode, and the
    // other methods use the same comparison to ask whether one has arrived.
    if (notice.ComponentConfig != AsComponent(Config()) || notice == Collections::CollectionEpisodeProgressResultNotice{})
        return;
    // Stored before anything else because UpdateTimeLeft and OnPictures read it. Keeping the
    // reply's code makes a later OnShown ask for this same episode.
    _collectionEpisodeProgress = notice;
    _code = notice.Code;
    const auto pictures = FindProxy<Collections::CollectionAssetGroupConfigProxy>();
    _config = pictures ? pictures->GetData(notice.Code) : nullptr;
    const std::optional<std::string> key = _config ? std::optional<std::string>(_config->CompletedNoticeKey()) : std::nullopt;
    // The handler is swapped only when the key differs. A repeated reply for the same episode
    // leaves it alone instead of adding it twice; a change from one group to another drops the old
    // handler first; and an episode without a picture config just drops it.
    if (key != _groupKey) {
        DropGroupHandler();
        if (key) {
            AddContextHandler(*key, &ActiveCollectionMediator::OnPictures);
            _groupKey = key;
        }
    }
    const auto clock = FindProxy<Engine::ServerTime::ISyncronizedServerTimeService>();
    // Sets the countdown right away instead of waiting for the next EverySecond notice; the device
    // clock stands in when the server time service is absent.
    UpdateTimeLeft(clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow());
    auto* view = Behaviour();
    if (!view) return;
    view->PlayShowAnimation();
    view->SetAwardCounters(notice.ChestsAmount, notice.CreditsAmount);
    view->SetEpisodeState(notice.AreAwardsAvailable, notice.IsCompleted);
    view->SetProgress(notice.CollectedItemsCount, notice.TotalItemsCount);
    view->SetEpisodeName(notice.Code);
    // Requested after the handler was added above, so even an answer given during the send reaches
    // OnPictures.
    if (notice.AssetGroupConfig)
        SendNotice(Engine::Assets::AssetNoticeKey::AssetGroupRequest,
                   Engine::Assets::AssetGroupRequestNotice(notice.AssetGroupConfig, true, true));
}

void ActiveCollectionMediator::OnPictures(const Engine::Assets::AssetGroupResponseNotice& notice) {
    // The response must be for the group of the episode now shown, so a late answer for a previous
    // episode cannot fill this puzzle. Two assets are needed because both indexes are read below.
    if (_collectionEpisodeProgress == Collections::CollectionEpisodeProgressResultNotice{} || !notice.Config ||
        static_cast<Engine::Assets::AssetGroupConfigBase*>(_collectionEpisodeProgress.AssetGroupConfig) != notice.Config ||
        notice.Assets.size() < 2)
        return;
    // The order in the group is fixed: the active picture first, the inactive one second. If
    // either is not a texture the puzzle is left as it was.
    auto active = AsTexture(notice.Assets[0]);
    auto inactive = AsTexture(notice.Assets[1]);
    if (!active || !inactive) return;
    if (auto* view = Behaviour()) view->ShowPuzzle(_collectionEpisodeProgress.CollectedItemsMask, active, inactive);
}

void ActiveCollectionMediator::OnEverySecond(const Platform::DateTime& serverTimeUtc) {
    UpdateTimeLeft(serverTimeUtc);
}

void ActiveCollectionMediator::UpdateTimeLeft(const Platform::DateTime& serverTimeUtc) {
    auto* view = Behaviour();
    if (!view || _collectionEpisodeProgress == Collections::CollectionEpisodeProgressResultNotice{}) return;
    // Despite its name TimeLeft holds a moment, in the same seconds as TotalSeconds gives for the
    // server time. With an end of 1000 and a server time of 940, 60 s are left; at 1000 the
    // difference is 0 and the countdown is hidden.
    const std::int64_t end = _collectionEpisodeProgress.TimeLeft;
    const std::int64_t left = end - Engine::Utils::TimeUtil::TotalSeconds(serverTimeUtc);
    // Completed, never ending, or past its end while open: no countdown (it would count up).
    if (_collectionEpisodeProgress.IsCompleted || end <= 0 || left <= 0) {
        view->SetEndsInText("");
        return;
    }
    // TimeSpan counts in ticks, so the seconds are multiplied up before formatting.
    view->SetEndsInText(Utils::FormatShortDuration(Platform::TimeSpan(left * Platform::TimeSpan::TicksPerSecond)));
}

void ActiveCollectionMediator::CollectAwards() {
    // Needs a progress reply, since the request names its episode code, and lets only one exchange
    // out at a time.
    if (_collectionEpisodeProgress == Collections::CollectionEpisodeProgressResultNotice{} || _exchanging) return;
    // Set before the request goes out, so that a reply handled during the send is not overwritten
    // by this assignment.
    _exchanging = true;
    PlayClickSound(*this);
    SendNotice(GameApi::ProjectGameApiConfig::CollectEpisodeAward().RequestNoticeKey(), _collectionEpisodeProgress.Code);
}

void ActiveCollectionMediator::OnExchangeReply(const Engine::Http::HttpResponsePtr& response) {
    // The award (sent on CollectionEpisodeAwards before this) ends the exchange with the popup;
    // an error or a reply without "award" makes collect available again.
    const bool awarded = response && !response->Error.HasError() && response->Body && response->Body->contains("award");
    // Leaves _exchanging set on purpose: collect and the close control stay blocked while the
    // award plays, and HideWithoutSound ends it.
    if (awarded) return;
    _exchanging = false;
    // A refusal ("not complete") may be the replay of an exchange the server made while its reply
    // was lost: the popup shows what the server holds, and offers COLLECT only when it would pay.
    Engine::Utils::Log::Info(
        "The exchange of an episode failed or lost its reply: the player and the episode are reloaded");
    // Marked before the reload is requested, so OnPlayerReloaded recognises the reply however soon
    // it comes.
    _reloading = true;
    SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
}

void ActiveCollectionMediator::OnPlayerReloaded(const Engine::Http::HttpResponsePtr&) {
    // The player's reply has been parsed by its command before this handler runs, so the
    // episode is read from the reloaded player (a failed reload shows the episode as it stood).
    if (!_reloading) return;
    _reloading = false;
    // The answer goes through OnCollectionEpisodeProgressReceived, which sets the buttons,
    // counters and countdown anew from the reloaded state.
    SendNotice(
        Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress,
        Collections::CollectionEpisodeProgressNotice(AsComponent(Config()), _collectionEpisodeProgress.Code));
}

void ActiveCollectionMediator::OnCollectionEpisodeAwards(const Engine::Users::RawValue& awards) {
    if (auto* view = Behaviour()) view->SetAwardToAnimator(awards);
}

void ActiveCollectionMediator::UpdateUser() {
    SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
}

// Asks on behalf of two other views by sending their configs instead of this popup's. The replies
// reach this mediator too, but the config check in OnCollectionEpisodeProgressReceived drops them.
void ActiveCollectionMediator::UpdateUserAfterAnim() {
    SendNotice(Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress,
               Collections::CollectionEpisodeProgressNotice(&UIComponentConfig::LobbyCollectionPanel()));
    SendNotice(Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress,
               Collections::CollectionEpisodeProgressNotice(&ProfileTabConfig::ProfileCollectionsTab()));
}

void ActiveCollectionMediator::Hide() {
    if (_exchanging) return;
    UIPopupMediator::Hide();
}

// After an award _exchanging is still true, so this class's own Hide would return without closing.
// Calling the base two levels up passes by that check as well as the popup level's Hide.
void ActiveCollectionMediator::HideWithoutSound() {
    // The chest's animation has played: the popup goes with its hide animation, silently.
    UIComponentMediatorBase::Hide();
}

void ActiveCollectionMediator::OpenCollection() {
    PlayClickSound(*this);
    SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
               Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Collections"});
    Hide();
}

// The view may outlive the mediator, so its actions are cleared here too. The stored component
// state is removed so that the next opening does not pick up this one's "InitialParameters", and
// the base comes last because the steps before it still use the view and send a notice.
void ActiveCollectionMediator::OnRemove() {
    DropGroupHandler();
    if (auto* view = Behaviour())
        view->OpenCollectionAction = view->CollectAwardAction = view->UpdateUserAfterAnimAction = view->UpdateUserAction =
            view->HideAction = nullptr;
    SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, AsComponent(Config()));
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
