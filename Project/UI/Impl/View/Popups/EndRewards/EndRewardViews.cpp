/*
 * Builds the two reward popups, each as a pair: a behaviour that finds its template parts, fills
 * the layouts and runs the tweens, and a mediator that owns the result and talks to the proxies.
 * The mediator reads the result from the popup's state, hands the view its actions, picks a layout
 * by whether the result has a league, and then shows the popup. Clicks travel back through those
 * actions, which send the collect notice and drop the result from its list. Closing differs: the
 * star tourney view closes itself after its animation, while the tournament mediator closes as
 * part of collecting.
 */
#include "Project/UI/Impl/View/Popups/EndRewards/EndRewardViews.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Leaderboard/API/LeaderboardResultListProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/Tournament/API/TournamentResultListProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"
#include "Project/Utils/API/DisplayFormats.h"

#include <string>

namespace Project::UI {

namespace {

// The lambda runs during static initialization, so both class names are registered without a call
// from elsewhere. The bool exists only to give it something to initialize.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<StarTourneyEndRewardBehaviour>(StarTourneyEndRewardBehaviour::ClassName);
    behaviours.Register<TournamentEndRewardBehaviour>(TournamentEndRewardBehaviour::ClassName);
    return true;
}();

constexpr double kFlyStartDelay = 1.0;
constexpr double kFlySeconds = 0.3;
// Used by both popups: the star tourney waits this long between the icons' flight and the close,
// and the tournament's flight sequence ends with it.
constexpr double kEndInterval = 0.5;
constexpr double kCollectCloseSeconds = 2.0;
constexpr const char* kCollectTrigger = "CollectTrigger";
// No tournaments reply names a result's hall, so it arrives as 0, and the card choice of hall 0
// has no prices: play now then enters the first hall, as the lobby's play button does.
constexpr std::int32_t kPlayNowHallWithoutHall = 1;

using ObjectPtr = std::shared_ptr<Platform::SceneObject>;

// Null and destroyed objects are passed over, so a layout method can switch a part its template
// lacks without checking first.
void SetActive(const ObjectPtr& object, bool active) {
    if (object && object->IsAlive()) object->SetActive(active);
}
// For parts kept as a component rather than an object: it switches the whole object that carries
// the component, then relies on the overload above for the liveness check.
template <class TComponent>
void SetActive(const std::shared_ptr<TComponent>& component, bool active) {
    if (component && component->Object()) SetActive(component->Object()->shared_from_this(), active);
}

bool IsActive(const ObjectPtr& object) {
    return object && object->IsAlive() && object->IsActiveSelf();
}

// Returns the object even when it carries no button, in which case the action is dropped. A
// missing part gives null, which the SetActive helpers accept.
ObjectPtr Wired(const Platform::UI::PartBinder& parts, std::string_view name, std::function<void()> action) {
    auto object = parts.Object(name);
    if (object)
        if (auto button = object->GetComponent<Platform::UI::Button>()) button->AddClickListener(std::move(action));
    return object;
}

// A term, or the empty text for none.
void SetTerm(const std::shared_ptr<Platform::UI::Localize>& text, const std::optional<std::string>& term) {
    if (!text) return;
    if (term && !term->empty())
        text->SetTerm(*term);
    else
        text->SetLiteral("");
}

// The refresh comes after the parameter is set, so the text is rebuilt with the new value. To
// change several parameters, set them directly and refresh once, as the no-place layouts do.
void SetParameter(const std::shared_ptr<Platform::UI::Localize>& text, const char* name, std::int64_t value) {
    if (!text) return;
    text->SetParameter(name, std::to_string(value));
    text->Refresh();
}

void SetText(const std::shared_ptr<Platform::UI::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// A null sprite sets the empty name instead of leaving the image alone, so a picture from the
// template or an earlier layout does not stay behind.
void SetSprite(const std::shared_ptr<Platform::UI::Image>& image, const std::string* sprite) {
    if (image) image->SetSprite(sprite ? *sprite : std::string());
}

std::shared_ptr<Platform::Scene::Transform> TransformOf(const ObjectPtr& object) {
    return object && object->IsAlive() ? object->GetComponent<Platform::Scene::Transform>() : nullptr;
}

// A tween sequence that dies with the view's object; null when the view has none.
std::shared_ptr<Platform::UI::Sequence> ViewSequence(Engine::UI::VeltraUIComponentBehaviour& view) {
    auto* object = view.Object();
    if (!object || !object->IsAlive()) return nullptr;
    auto sequence = Platform::UI::TweenManager::Of(object->GetEngine()).Sequence();
    sequence->SetTarget(object->shared_from_this());
    return sequence;
}

// Wraps a mediator method for use as a view action. The weak pointer keeps the view from
// prolonging the mediator's life, and the call does nothing once the mediator is gone or has no
// facade.
template <class TMediator>
std::function<void()> Guarded(TMediator& mediator, void (TMediator::*method)()) {
    std::weak_ptr<Quillon::Patterns::Communicator> self = mediator.weak_from_this();
    return [self, method] {
        // The locked pointer is held for the whole call, so the mediator outlives its own method
        // even if closing the popup releases the other references to it.
        if (auto alive = std::static_pointer_cast<TMediator>(self.lock()); alive && alive->Facade())
            ((*alive).*method)();
    };
}

// A result without a place carries a league equal to a default constructed one. The comparison is
// with the whole value, not just with the code.
template <class TLeague>
bool HasNoLeague(const TLeague& league) {
    return league == TLeague{};
}

}  // namespace

// Splits on commas, then takes up to four colon separated fields from each entry.
// "gold:a,silver:b:c:d" gives {gold, a, "", ""} and {silver, b, c, d}; a fifth field is ignored.
// Spaces are not trimmed, so " silver" would not match the code "silver". The fields are copied
// into strings, so the result does not depend on the setting's storage.
std::vector<LeagueCup> ParseLeagueCups(std::string_view setting) {
    std::vector<LeagueCup> cups;
    while (!setting.empty()) {
        const auto comma = setting.find(',');
        std::string_view entry = setting.substr(0, comma);
        // Without a further comma the rest becomes empty, which ends the loop. A trailing comma
        // does the same and adds no entry.
        setting = comma == std::string_view::npos ? std::string_view{} : setting.substr(comma + 1);
        std::string fields[4];
        for (auto& field : fields) {
            const auto colon = entry.find(':');
            field = std::string(entry.substr(0, colon));
            // Once the colons run out the entry is empty, so the remaining fields come out as
            // empty strings.
            entry = colon == std::string_view::npos ? std::string_view{} : entry.substr(colon + 1);
        }
        if (fields[0].empty()) continue;
        cups.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return cups;
}

// The pointer leads into the given vector and holds only while that vector is unchanged. The
// callers use it at once, and the views fill their lists in WireParts.
const LeagueCup* FindLeagueCup(const std::vector<LeagueCup>& cups, const std::optional<std::string>& code) {
    if (!code) return nullptr;
    for (const auto& cup : cups)
        if (cup.LeagueCode == *code) return &cup;
    return nullptr;
}

// ---- star tourney: the view ----

void StarTourneyEndRewardBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _listLeagueCups = ParseLeagueCups(parts.Setting("cups").value_or(""));
    // A missing, unreadable or negative time keeps the default of 0.5 seconds: "0.8" is taken,
    // "-1" is not. Zero is allowed and makes the flight immediate.
    if (const auto seconds = parts.Setting("animationTime"))
        if (const auto value = Platform::Invariant::ParseSingle(*seconds); value && *value >= 0) _animationTime = *value;
    _txtTitle = parts.Get<Platform::UI::Localize>("txtTitle");
    _locParamsHaveNotReached = parts.Get<Platform::UI::Localize>("locParamsHaveNotReached");
    _locParamsNoPlaceRank = parts.Get<Platform::UI::Localize>("locParamsNoPlaceRank");
    _locRankTitle = parts.Get<Platform::UI::Localize>("locRankTitle");
    // The same part is fetched twice, here as the text to fill and below as the object to show or
    // hide. The percent line is handled the same way.
    _locParamsRank = parts.Get<Platform::UI::Localize>("locParamsRank");
    _objRank = parts.Object("locParamsRank");
    _locParamsRankPercent = parts.Get<Platform::UI::Localize>("objRankPercent");
    _objRankPercent = parts.Object("objRankPercent");
    _imgRankCup = parts.Get<Platform::UI::Image>("imgRankCup");
    _boosters = parts.Object("boosters");
    _tickets = parts.Object("tickets");
    _targetBoostersTransform = parts.Object("targetBoosters");
    _targetTicketsTransform = parts.Object("targetTickets");
    _txtBoosters = parts.Get<Platform::UI::Text>("txtBoosters");
    _txtTickets = parts.Get<Platform::UI::Text>("txtTickets");
    _panelNoPlace = parts.Object("panelNoPlace");
    _panelLeagueReward = parts.Object("panelLeagueReward");
    Wired(parts, "btnCollect", [this] { OnCloseClick(); });
}

// The percentage comes from the minimum league, since the result's own league is empty in this
// case.
void StarTourneyEndRewardBehaviour::ShowNoPlace(const Leaderboard::LeaderboardResultData& result) {
    SetActive(_panelNoPlace, true);
    SetActive(_panelLeagueReward, false);
    SetParameter(_locParamsHaveNotReached, "PERCENT", Utils::SharePercent(result.MinLeague.PercentUsers));
    if (_locParamsNoPlaceRank) {
        // Both parameters are set before the single refresh, so the text is never rebuilt with
        // only one of them filled in.
        _locParamsNoPlaceRank->SetParameter("AMOUNT", std::to_string(result.Place));
        _locParamsNoPlaceRank->SetParameter("MAX", std::to_string(result.TotalUsers));
        _locParamsNoPlaceRank->Refresh();
    }
    SetTerm(_txtTitle, std::string("STAR_TOURNEY_ENDED"));
}

void StarTourneyEndRewardBehaviour::ShowLeagueReward(const Leaderboard::LeaderboardResultData& result) {
    SetActive(_panelNoPlace, false);
    SetActive(_panelLeagueReward, true);
    // The code is optional: a result without one finds no cup and, as an empty optional equals no
    // string, no title either. Both are then cleared rather than left as they were.
    const auto* cup = FindLeagueCup(_listLeagueCups, result.League.Code);
    SetSprite(_imgRankCup, cup ? &cup->CupIcon : nullptr);
    static const std::pair<const char*, const char*> kTitles[] = {
        {"place1", "star_tournament_place1"}, {"place2", "star_tournament_place2"},
        {"place3", "star_tournament_place3"}, {"place4", "star_tournament_place4"},
        {"place5", "star_tournament_place5"}, {"gold", "star_tournament_took_medal_gold"},
        {"silver", "star_tournament_took_medal_silver"}, {"bronze", "star_tournament_took_medal_bronze"},
    };
    std::optional<std::string> title;
    for (const auto& [code, term] : kTitles)
        if (result.League.Code == code) title = term;
    SetTerm(_locRankTitle, title);
    SetText(_txtBoosters, std::to_string(result.League.Award.Boosters));
    SetText(_txtTickets, std::to_string(result.League.Award.Credits));
    // Place 5 hides both lines and place 6 shows both. For the lower places the method returns
    // here, leaving the hidden texts unfilled.
    const bool ranked = result.Place >= 6;
    SetActive(_objRankPercent, ranked);
    SetActive(_objRank, ranked);
    if (!ranked) return;
    SetParameter(_locParamsRank, "PLACE", result.Place);
    SetParameter(_locParamsRankPercent, "PERCENT", Utils::SharePercent(result.League.PercentUsers));
}

// Collecting comes first, so the award is requested even if the popup goes away during the
// animation. The mediator's Collect does not close, which leaves the timing of the close to this
// method.
void StarTourneyEndRewardBehaviour::OnCloseClick() {
    if (CollectAction) CollectAction();
    // The visible panel tells which layout was shown; no separate flag is kept.
    if (IsActive(_panelNoPlace)) {
        if (CloseAction) CloseAction();
        return;
    }
    auto sequence = ViewSequence(*this);
    if (!sequence) return;
    // The first icon found is appended and everything after it joins, so both flights and fades
    // run side by side. If the tickets or their target are missing, the boosters take the first
    // slot.
    bool first = true;
    for (const auto& [icon, target] : {std::pair{_tickets, _targetTicketsTransform}, std::pair{_boosters, _targetBoostersTransform}}) {
        auto transform = TransformOf(icon);
        auto to = TransformOf(target);
        if (!transform || !to) continue;
        // The target position is read at the click, so a later change of layout does not redirect
        // the flight.
        auto move = Platform::UI::Tweens::MoveTo(*transform, to->Position(), _animationTime);
        first ? sequence->Append(move) : sequence->Join(move);
        first = false;
        if (auto image = icon->GetComponent<Platform::UI::Image>())
            sequence->Join(Platform::UI::Tweens::FadeTo(*image, 0, _animationTime));
    }
    // With the default time the icons fly from 0 to 0.5 s and the close comes at 1.0 s. If neither
    // icon can fly, the interval still runs and the popup closes after 0.5 s. The callback holds a
    // bare `this`, so it depends on the sequence being tied to the view's object.
    sequence->AppendInterval(kEndInterval).AppendCallback([this] {
        if (CloseAction) CloseAction();
    });
}

// Clears the action and the part references before the base class tears down, so the view no
// longer keeps its parts or the mediator's callback.
void StarTourneyEndRewardBehaviour::OnDestroy() {
    CollectAction = nullptr;
    _txtTitle = _locParamsHaveNotReached = _locParamsNoPlaceRank = _locRankTitle = _locParamsRank =
        _locParamsRankPercent = nullptr;
    _imgRankCup = nullptr;
    _objRank = _objRankPercent = _boosters = _tickets = _targetBoostersTransform = _targetTicketsTransform =
        _panelNoPlace = _panelLeagueReward = nullptr;
    _txtBoosters = _txtTickets = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- star tourney: the mediator ----

void StarTourneyEndRewardMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // Reads what the command stored under this popup's config before pushing it. Without the state
    // proxy the result stays default constructed, which leads to the no-place panel.
    if (const auto store = FindProxy<Engine::UI::UIStateProxy>())
        _result = store->GetComponentState<Leaderboard::LeaderboardResultData>(Config());
    auto* view = Behaviour();
    if (!view) return;
    view->CollectAction = Guarded(*this, &StarTourneyEndRewardMediator::Collect);
    if (HasNoLeague(_result.League))
        view->ShowNoPlace(_result);
    else
        view->ShowLeagueReward(_result);
    // Shown last, once the action is set and the layout is filled, so the popup does not appear
    // with the template's placeholder content.
    Show();
}

// Dropping the result from the list matters as much as the notice: the command that queues this
// popup takes the list's first entry, so a result left there would be offered again. The close is
// left to the view.
void StarTourneyEndRewardMediator::Collect() {
    PlayClickSound(*this);
    SendNotice(Leaderboard::LeaderboardNoticeKey::CollectLeaderboardAward, _result.LeaderboardId);
    if (const auto results = FindProxy<Leaderboard::LeaderboardResultListProxy>())
        results->RemoveData(_result.LeaderboardId);
}

// The state is removed under the same config it was read with, so a later opening does not pick up
// this result.
void StarTourneyEndRewardMediator::OnRemove() {
    if (auto* view = Behaviour()) view->CollectAction = nullptr;
    SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
               static_cast<const Engine::UI::UIComponentConfigBase*>(Config()));
    UIPopupMediator::OnRemove();
}

// ---- tournament: the view ----

void TournamentEndRewardBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _listLeagueCups = ParseLeagueCups(parts.Setting("cups").value_or(""));
    _txtTitle = parts.Get<Platform::UI::Localize>("txtTitle");
    _btnClose = Wired(parts, "btnClose", [this] { OnCloseClick(); });
    _imgNoPlace = parts.Object("imgNoPlace");
    _locParamsHaveNotReached = parts.Get<Platform::UI::Localize>("txtHaveNotReached");
    _locParamsNoPlaceRank = parts.Get<Platform::UI::Localize>("txtNoPlaceRank");
    _btnPlayNow = Wired(parts, "btnPlayNow", [this] { OnPlayNowClick(); });
    _btnNoPlaceClose1 = Wired(parts, "btnNoPlaceClose1", [this] { OnCloseClick(); });
    _btnNoPlaceClose2 = Wired(parts, "btnNoPlaceClose2", [this] { OnCloseClick(); });
    _btnCollect = Wired(parts, "btnCollect", [this] { OnCollectClick(); });
    _btnOk = Wired(parts, "btnOk", [this] { OnOkClick(); });
    _imgAward = parts.Object("imgAward");
    _imgAwardCup = parts.Get<Platform::UI::Image>("imgAwardCup");
    _imgAwardChestStep1 = parts.Get<Platform::UI::Image>("imgAwardChestStep1");
    _imgAwardChestStep2 = parts.Get<Platform::UI::Image>("imgAwardChestStep2");
    _locParamsAwardRank = parts.Get<Platform::UI::Localize>("txtAwardRank");
    _locAwardTitle = parts.Get<Platform::UI::Localize>("txtAwardTitle");
    _txtAwardTickets = parts.Get<Platform::UI::Text>("txtAwardTickets");
    _txtAwardBoosters = parts.Get<Platform::UI::Text>("txtAwardBoosters");
    _boosters = parts.Object("boosters");
    _tickets = parts.Object("tickets");
    _imgRank = parts.Object("imgRank");
    _imgRankCup = parts.Get<Platform::UI::Image>("imgRankCup");
    _txtRank1 = parts.Get<Platform::UI::Text>("txtRank1");
    _txtRank2 = parts.Get<Platform::UI::Text>("txtRank2");
    _locParamsRankRank = parts.Get<Platform::UI::Localize>("txtRankRank");
    _locRankTitle = parts.Get<Platform::UI::Localize>("txtRankTitle");
    _locParamsRankPercent = parts.Get<Platform::UI::Localize>("objRankPercent");
    _objRankPercent = parts.Object("objRankPercent");
    _txtPlaceRank = parts.Object("txtPlaceRank");
    _txtPlaceAward = parts.Object("txtPlaceAward");
    _animatorTickets = parts.Get<Platform::UI::Animator>("animatorTickets");
    _animatorBoosters = parts.Get<Platform::UI::Animator>("animatorBoosters");
}

// Each Show method starts here and then turns on what it needs, so the layouts can follow one
// another in the same popup. The collect button is not in this list, which is why ShowAward turns
// it on itself.
void TournamentEndRewardBehaviour::HideAllLayouts() {
    for (const auto& object : {_btnClose, _imgNoPlace, _imgAward, _imgRank, _boosters, _tickets, _txtPlaceRank,
                               _txtPlaceAward})
        SetActive(object, false);
    SetActive(_imgRankCup, false);
}

void TournamentEndRewardBehaviour::ShowNoPlaceReward(const Tournament::TournamentResultData& result) {
    HideAllLayouts();
    SetActive(_btnNoPlaceClose2, true);
    SetActive(_btnClose, true);
    SetActive(_imgNoPlace, true);
    SetParameter(_locParamsHaveNotReached, "PERCENT", Utils::SharePercent(result.MinLeague.PercentUsers));
    // As in the star tourney, both numbers are set before one refresh.
    if (_locParamsNoPlaceRank) {
        _locParamsNoPlaceRank->SetParameter("AMOUNT", std::to_string(result.Place));
        _locParamsNoPlaceRank->SetParameter("MAX", std::to_string(result.TotalUsers));
        _locParamsNoPlaceRank->Refresh();
    }
    SetTerm(_txtTitle, std::string("TOURNAMENT_ENDED"));
}

// The first of two steps for a result with a league: the ok button leads on to ShowAward through
// the mediator, and nothing is collected until then unless play now is pressed.
void TournamentEndRewardBehaviour::ShowLeagueReward(const Tournament::TournamentResultData& result) {
    HideAllLayouts();
    SetActive(_btnClose, false);
    const auto* cup = FindLeagueCup(_listLeagueCups, result.League.Code);
    SetSprite(_imgRankCup, cup ? &cup->CupIcon : nullptr);
    SetActive(_imgRankCup, true);
    SetActive(_imgRank, true);
    // This test and the one for the percent line are exact opposites, so only one of the two is
    // switched on: place 3 gets the badge, place 4 the percentage. The badge text is written
    // either way.
    SetActive(_txtRank1, result.Place < 4);
    SetText(_txtRank1, std::to_string(result.Place));
    // A code the league config does not know gives null, and the title is then emptied.
    const auto* league = TournamentPlayerLeagueConfig::GetByCode(result.League.Code);
    SetTerm(_locRankTitle, league ? league->CongratulationsTerm() : std::nullopt);
    SetActive(_objRankPercent, result.Place > 3);
    SetParameter(_locParamsRankPercent, "PERCENT", Utils::SharePercent(result.League.PercentUsers));
    SetParameter(_locParamsRankRank, "PLACE", result.Place);
}

// Fills the award layout in the popup that is already open. HideAllLayouts has hidden the ticket
// and booster icons, and they stay hidden until the flight brings each one out.
void TournamentEndRewardBehaviour::ShowAward(const Tournament::TournamentResultData& result) {
    HideAllLayouts();
    SetActive(_btnClose, true);
    SetActive(_imgAward, true);
    SetActive(_btnCollect, true);
    const auto* cup = FindLeagueCup(_listLeagueCups, result.League.Code);
    SetSprite(_imgAwardCup, cup ? &cup->CupIcon : nullptr);
    SetSprite(_imgAwardChestStep1, cup ? &cup->Chest : nullptr);
    SetSprite(_imgAwardChestStep2, cup ? &cup->OpenedChest : nullptr);
    SetActive(_txtRank2, result.Place < 4);
    SetText(_txtRank2, std::to_string(result.Place));
    const auto* league = TournamentPlayerLeagueConfig::GetByCode(result.League.Code);
    SetTerm(_locAwardTitle, league ? league->AwardTerm() : std::nullopt);
    SetParameter(_locParamsAwardRank, "PLACE", result.Place);
    // "N0" groups thousands and drops decimals, so 12500 reads "12,500". The star tourney popup
    // prints the same amount as "12500".
    SetText(_txtAwardTickets, Platform::Invariant::Format(result.League.Award.Credits, "N0"));
    SetText(_txtAwardBoosters, Platform::Invariant::Format(result.League.Award.Boosters, "N0"));
    StartAwardsFlyAnimation();
}

void TournamentEndRewardBehaviour::StartAwardsFlyAnimation() {
    auto sequence = ViewSequence(*this);
    auto chest = _imgAwardChestStep2 && _imgAwardChestStep2->Object()
                     ? TransformOf(_imgAwardChestStep2->Object()->shared_from_this())
                     : nullptr;
    if (!sequence || !chest) return;
    sequence->AppendInterval(kFlyStartDelay);
    for (const auto& icon : {_tickets, _boosters}) {
        auto transform = TransformOf(icon);
        if (!transform) continue;
        // Out of the opened chest and back to where the template put the icon; it shows as it
        // starts to move. Both ends are read as the move starts, so a relayout before then counts.
        std::weak_ptr<Platform::SceneObject> weakIcon = icon, weakChest = chest->Object()->shared_from_this();
        // The two positions are shared because the callback fills them later and the tween then
        // reads them; plain copies in each lambda would never see the values.
        auto from = std::make_shared<Platform::Scene::Vector3>();
        auto home = std::make_shared<Platform::Scene::Vector3>();
        sequence->AppendCallback([weakIcon, weakChest, from, home] {
            auto object = weakIcon.lock();
            auto chestObject = weakChest.lock();
            if (!object || !chestObject) return;
            auto t = object->GetComponent<Platform::Scene::Transform>();
            *home = t->Position();
            *from = chestObject->GetComponent<Platform::Scene::Transform>()->Position();
            // Moved to the chest before it is activated, so the icon is not seen at its home place
            // first.
            t->SetPosition(*from);
            object->SetActive(true);
        });
        auto& engine = icon->GetEngine();
        // Tweens a plain factor from 0 to 1 and places the icon between the two points: 0 is the
        // chest, 0.5 midway, 1 home. The ends cannot be passed to a move tween here, as they are
        // unknown while the sequence is being built.
        sequence->Append(Platform::UI::Tweens::To(
            engine, [] { return 0.0f; },
            [weakIcon, from, home](float k) {
                if (auto object = weakIcon.lock())
                    object->GetComponent<Platform::Scene::Transform>()->SetPosition(*from + (*home - *from) * k);
            },
            1.0f, kFlySeconds));
    }
    sequence->AppendInterval(kEndInterval);
}

// Does not close by itself: the mediator's OnCollect ends with the close.
void TournamentEndRewardBehaviour::OnCloseClick() {
    if (CollectAction) CollectAction();
}
void TournamentEndRewardBehaviour::OnPlayNowClick() {
    if (PlayNowAction) PlayNowAction();
}
void TournamentEndRewardBehaviour::OnOkClick() {
    if (OkAction) OkAction();
}

void TournamentEndRewardBehaviour::OnCollectClick() {
    if (CollectAction) CollectAction();
    // The button is hidden so that it cannot be pressed again while the popup is still closing.
    SetActive(_btnCollect, false);
    for (const auto& animator : {_animatorTickets, _animatorBoosters}) {
        SetActive(animator, true);
        // Despite its name the parameter is set as a bool, and it is not set back here.
        if (animator) animator->SetBool(kCollectTrigger, true);
    }
    // No sequence is made if the close has already destroyed the view's object. Otherwise this is
    // the fallback that closes after 2 s.
    if (auto wait = ViewSequence(*this))
        wait->AppendInterval(kCollectCloseSeconds).AppendCallback([this] {
            if (CloseAction) CloseAction();
        });
}

// All three actions go first, so a click handler that still runs finds nothing to call; the base
// class teardown comes last.
void TournamentEndRewardBehaviour::OnDestroy() {
    PlayNowAction = CollectAction = OkAction = nullptr;
    _txtTitle = _locParamsHaveNotReached = _locParamsNoPlaceRank = _locAwardTitle = _locParamsAwardRank =
        _locRankTitle = _locParamsRankRank = _locParamsRankPercent = nullptr;
    _btnClose = _imgNoPlace = _btnPlayNow = _btnNoPlaceClose1 = _btnNoPlaceClose2 = _btnCollect = _btnOk =
        _imgAward = _boosters = _tickets = _imgRank = _objRankPercent = _txtPlaceRank = _txtPlaceAward = nullptr;
    _imgAwardCup = _imgAwardChestStep1 = _imgAwardChestStep2 = _imgRankCup = nullptr;
    _txtAwardTickets = _txtAwardBoosters = _txtRank1 = _txtRank2 = nullptr;
    _animatorTickets = _animatorBoosters = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- tournament: the mediator ----

void TournamentEndRewardMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    if (const auto store = FindProxy<Engine::UI::UIStateProxy>())
        _tournamentResultData = store->GetComponentState<Tournament::TournamentResultData>(Config());
    auto* view = Behaviour();
    if (!view) return;
    view->CollectAction = Guarded(*this, &TournamentEndRewardMediator::OnCollect);
    view->PlayNowAction = Guarded(*this, &TournamentEndRewardMediator::OnPlayNow);
    view->OkAction = Guarded(*this, &TournamentEndRewardMediator::OnOk);
    // The hall is settled here and kept for OnRemove: a result with hall 3 keeps 3, one with hall
    // 0 gets 1.
    _hallId = _tournamentResultData.HallId > 0 ? _tournamentResultData.HallId : kPlayNowHallWithoutHall;
    if (HasNoLeague(_tournamentResultData.League))
        view->ShowNoPlaceReward(_tournamentResultData);
    else
        view->ShowLeagueReward(_tournamentResultData);
    Show();
}

// A result equal to the default has nothing to award, so ok just closes, without a collect notice.
// Otherwise the same popup moves on to the award layout.
void TournamentEndRewardMediator::OnOk() {
    if (_tournamentResultData == Tournament::TournamentResultData{}) {
        Close();
        return;
    }
    if (auto* view = Behaviour()) view->ShowAward(_tournamentResultData);
}

// The common end of the close, collect and play now buttons. The close stays last, after the
// notice and the removal from the list, because it leads to OnRemove.
void TournamentEndRewardMediator::OnCollect() {
    SendNotice(Tournament::TournamentNoticeKey::CollectTournamentAward, _tournamentResultData.TournamentId);
    if (const auto results = FindProxy<Tournament::TournamentResultListProxy>())
        results->RemoveData(_tournamentResultData.TournamentId);
    Close();
}

void TournamentEndRewardMediator::OnPlayNow() {
    // The flag must be set before collecting, since that closes the popup and OnRemove reads the
    // flag.
    _showGame = true;
    OnCollect();
}

void TournamentEndRewardMediator::OnRemove() {
    if (auto* view = Behaviour()) view->PlayNowAction = view->CollectAction = view->OkAction = nullptr;
    // Sent from here rather than from the click, so the game opens only as the popup is being
    // removed. It must come before the hall is reset below, and the flag is cleared so that a
    // later removal does not open the game again.
    if (_showGame) SendNotice(ProjectUINoticeKey::ShowGame, _hallId);
    _showGame = false;
    _hallId = 0;
    SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
               static_cast<const Engine::UI::UIComponentConfigBase*>(Config()));
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
