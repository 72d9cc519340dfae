/*
 * Shows the running star tourney leaderboard in a popup and fills it from the leaderboard proxy.
 * WireParts stores the view settings, Awake turns the stored paths into row lists, and the
 * mediator's OnRegister collects those rows, fills them and shows the panel. After that, notices
 * drive it: a leaderboard update refills the rows, a timer notice rewrites the time left, and a
 * name change rewrites a row found by its ExternalId. The info button closes the panel first; the
 * follow-up popup is requested from OnRemove.
 */
#include "Project/UI/Impl/View/Popups/EndRewards/StarTourneyPanelViews.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Utils/API/DisplayFormats.h"

#include <string>

namespace Project::UI {

namespace {

// The lambda runs while this file's statics are initialised, which is how both behaviours get into
// the registry under their ClassName. Nothing reads the constant afterwards, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<StarTourneyPanelBehaviour>(StarTourneyPanelBehaviour::ClassName);
    behaviours.Register<StarTourneyElementBehavior>(StarTourneyElementBehavior::ClassName);
    return true;
}();

constexpr int kPeriodDays = 30;
// OnRemove sends this as the tab of the patterns popup; the tab is passed as text, not as a
// number.
constexpr const char* kPatternsStarTourneyTab = "4";
// The view settings of the row lists, in the order of StarTourneyPanelBehaviour's lists.
constexpr const char* kListNames[] = {"topElements",    "goldElements",  "silverElements",
                                      "bronzeElements", "otherElements", "leagueElements"};

void SetText(const std::shared_ptr<Platform::UI::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// "path,path,..." of a view setting.
std::vector<std::string> PathsOf(const Platform::UI::PartBinder& parts, std::string_view name) {
    // The setting is copied into a local string first because rest is a view into it and must not
    // outlive it. "a,b" gives two paths, "a,,b" gives an empty one in the middle, and a trailing
    // comma adds nothing, since the loop ends once rest is empty.
    std::vector<std::string> paths;
    const std::string owned = parts.Setting(name).value_or("");
    std::string_view rest = owned;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        paths.emplace_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return paths;
}

// The row of each path that has one, in order.
StarTourneyElements ElementsAt(Platform::SceneObject& root, const std::vector<std::string>& paths) {
    // A path without an object or without the row component is dropped, so an index in the result
    // can differ from the index of its path. In return no entry is null, and callers dereference
    // the rows unchecked.
    StarTourneyElements elements;
    for (const auto& path : paths)
        if (auto object = root.Find(path))
            if (auto element = object->GetComponent<StarTourneyElementBehavior>()) elements.push_back(std::move(element));
    return elements;
}

const Leaderboard::LeaderboardLeagueData* FindLeague(const Leaderboard::LeaderboardData& board,
                                                     const std::optional<std::string>& code) {
    // The result points into the board's own league list, so it may be used only while the board
    // is alive. A missing code finds nothing, a league without a code cannot match, and the first
    // match wins.
    if (!board.Leagues || !code) return nullptr;
    for (const auto& league : *board.Leagues)
        if (league.Code == code) return &league;
    return nullptr;
}

}  // namespace

// ---- a row ----

void StarTourneyElementBehavior::WireParts(const Platform::UI::PartBinder& parts) {
    // Player rows and league headers share this class, and the setters that use a part check it
    // for null first, so a template may leave out parts it does not need.
    _leagueCode = parts.Setting("leagueCode").value_or("");
    _txtPlace = parts.Get<Platform::UI::Text>("txtPlace");
    _txtPlayerName = parts.Get<Platform::UI::Text>("txtPlayerName");
    _awardPanel = parts.Object("awardPanel");
    _txtAwardBoosters = parts.Get<Platform::UI::Text>("txtAwardBoosters");
    _txtAwardTickets = parts.Get<Platform::UI::Text>("txtAwardTickets");
    _scorePanel = parts.Object("scorePanel");
    _txtScore = parts.Get<Platform::UI::Text>("txtScore");
    _frame = parts.Object("frame");
    _playersPercents = parts.Get<Platform::UI::Localize>("playersPercents");
}

void StarTourneyElementBehavior::SetPlace(std::int32_t place) {
    SetText(_txtPlace, std::to_string(place));
}
void StarTourneyElementBehavior::SetScore(std::int32_t score) {
    SetText(_txtScore, std::to_string(score));
}
void StarTourneyElementBehavior::SetAwardBoosters(std::int32_t boosters) {
    SetText(_txtAwardBoosters, std::to_string(boosters));
}
void StarTourneyElementBehavior::SetAwardTickets(std::int32_t tickets) {
    SetText(_txtAwardTickets, std::to_string(tickets));
}
void StarTourneyElementBehavior::SetPlayerName(const std::string& name) {
    // Escaping happens here, once for both callers (the fill and the rename), so they must pass
    // the raw name; a name escaped beforehand would be escaped twice.
    SetText(_txtPlayerName, Platform::UI::EscapeRichText(name));
}
void StarTourneyElementBehavior::SetFrameVisibility(bool visible) {
    if (_frame) _frame->SetActive(visible);
}
void StarTourneyElementBehavior::SetPlayersPercents(std::int32_t percent) {
    if (!_playersPercents) return;
    // The parameter is set before Refresh so that the refreshed text is built with the new number.
    _playersPercents->SetParameter("PERCENT", std::to_string(percent));
    _playersPercents->Refresh();
}
void StarTourneyElementBehavior::Show() {
    if (auto* object = Object(); object && object->IsAlive()) object->SetActive(true);
}

void StarTourneyElementBehavior::OnDestroy() {
    _txtPlace = _txtPlayerName = _txtAwardBoosters = _txtAwardTickets = _txtScore = nullptr;
    _awardPanel = _scorePanel = _frame = nullptr;
    _playersPercents = nullptr;
    Platform::UI::ViewBehaviour::OnDestroy();
}

// ---- the view ----

void StarTourneyPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // The rows' own behaviours are added after this one is wired: they are looked up at Awake.
    for (std::size_t i = 0; i < std::size(kListNames); ++i) _listPaths[i] = PathsOf(parts, kListNames[i]);
    _txtTimeLeft = parts.Get<Platform::UI::Text>("txtTimeLeft");
    // The listener goes through OnClose and OnInfo, which look at their action at the time of the
    // click. The mediator can therefore set or clear an action after wiring without touching the
    // buttons.
    if (auto close = parts.Get<Platform::UI::Button>("btnClose")) close->AddClickListener([this] { OnClose(); });
    if (auto info = parts.Get<Platform::UI::Button>("btnInfo")) info->AddClickListener([this] { OnInfo(); });
}

void StarTourneyPanelBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    auto* root = Object();
    if (!root) return;
    // This order must match kListNames, because slot i of _listPaths was filled from name i. A new
    // list needs an entry in both arrays and a larger _listPaths; swapping two entries in just one
    // of them would put rows into the wrong list.
    StarTourneyElements* lists[] = {&_topElements,    &_goldElements,  &_silverElements,
                                    &_bronzeElements, &_otherElements, &_leagueElements};
    for (std::size_t i = 0; i < std::size(lists); ++i) *lists[i] = ElementsAt(*root, _listPaths[i]);
}

void StarTourneyPanelBehaviour::SetTimeLeft(const std::string& text) {
    SetText(_txtTimeLeft, text);
}
void StarTourneyPanelBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}
void StarTourneyPanelBehaviour::OnInfo() {
    if (InfoAction) InfoAction();
}

void StarTourneyPanelBehaviour::OnDestroy() {
    // The action and the row references are dropped before the base class tears the view down, so
    // a destroyed panel no longer keeps its rows alive.
    InfoAction = nullptr;
    _topElements.clear();
    _goldElements.clear();
    _silverElements.clear();
    _bronzeElements.clear();
    _otherElements.clear();
    _leagueElements.clear();
    _txtTimeLeft = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void StarTourneyPanelMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    // Both FirstNameChanged keys, the one for other players and the one for the player, lead to
    // the same handler, because a row is found by ExternalId whoever owns it.
    table.Add(Leaderboard::LeaderboardNoticeKey::UpdateLeaderboardTimer, &StarTourneyPanelMediator::OnLeaderboardTimeChanged)
        .Add(Leaderboard::LeaderboardNoticeKey::LeaderboardsUpdated, &StarTourneyPanelMediator::OnLeaderboardUpdated)
        .Add(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged, &StarTourneyPanelMediator::OnFirstNameChanged)
        .Add(Engine::Users::PlayerNoticeKey::FirstNameChanged, &StarTourneyPanelMediator::OnFirstNameChanged);
}

void StarTourneyPanelMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    // OnFirstNameChanged searches this flat list. It needs the view's lists as Awake left them,
    // and it leaves out the league headers, which carry no player.
    _elementBehaviors.clear();
    for (const auto* list : {&view->TopElements(), &view->GoldElements(), &view->SilverElements(),
                             &view->BronzeElements(), &view->OtherElements()})
        _elementBehaviors.insert(_elementBehaviors.end(), list->begin(), list->end());
    // The view stores the closure, so it holds the mediator weakly: the action does not prolong
    // the mediator's life, and a click after its release or without a facade does nothing.
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    view->InfoAction = [self] {
        if (auto alive = std::static_pointer_cast<StarTourneyPanelMediator>(self.lock()); alive && alive->Facade())
            alive->Info();
    };
    // Filling comes before Show so that the panel appears with its data. If the board is not there
    // yet the fill returns early, the panel still shows, and a later LeaderboardsUpdated fills it.
    OnLeaderboardUpdated();
    Show();
}

void StarTourneyPanelMediator::OnLeaderboardUpdated() {
    auto* view = Behaviour();
    const auto leaderboards = FindProxy<Leaderboard::ILeaderboardProxy>();
    const auto board = leaderboards ? leaderboards->GetFirstActiveLeaderboard() : nullptr;
    // Without a complete board nothing is touched, so the panel keeps what it showed before.
    if (!view || !board || !board->Users || !board->FirstFiveUsers) return;
    const auto& users = *board->Users;

    const auto clock = FindProxy<Engine::ServerTime::ISyncronizedServerTimeService>();
    // Server time is preferred because the device clock can be wrong; the device clock serves only
    // when the service is absent. Twelve days after StartDate this leaves 30 - 12 = 18 days.
    const auto now = clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow();
    const auto left = board->StartDate.AddDays(kPeriodDays) - now;
    UpdateTimeLeft(left > Platform::TimeSpan::Zero() ? left : Platform::TimeSpan::Zero());

    const auto& top = view->TopElements();
    // The shorter of the two lists sets the limit, so a template with fewer rows or a board with
    // fewer players is fine.
    for (std::size_t i = 0; i < top.size() && i < board->FirstFiveUsers->size(); ++i)
        InitPlayerElement(*board, (*board->FirstFiveUsers)[i], *top[i]);

    for (const auto& header : view->LeagueElements()) {
        const Leaderboard::LeaderboardLeagueData* found = FindLeague(*board, header->LeagueCode());
        // A header whose code the board does not know is still shown, with the values of a
        // default-constructed league.
        const Leaderboard::LeaderboardLeagueData league = found ? *found : Leaderboard::LeaderboardLeagueData{};
        header->SetPlace(league.Limit);
        header->SetPlayersPercents(Utils::SharePercent(league.PercentUsers));
        header->SetAwardBoosters(league.Award.Boosters);
        header->SetAwardTickets(league.Award.Credits);
        header->Show();
    }

    // The player's section: three rows around the player in the list of the player's league.
    const auto& me = board->CurrentUser;
    const auto* league = FindLeague(*board, me.LeagueCode);
    // Gold is reached in two ways: through this fallback when the league or its code is missing,
    // and through the last branch below when the code has no list of its own.
    const std::string code = league && league->Code ? *league->Code : std::string("gold");
    const StarTourneyElements& section = code == "silver"   ? view->SilverElements()
                                         : code == "bronze" ? view->BronzeElements()
                                         : code == "other"  ? view->OtherElements()
                                                            : view->GoldElements();
    // The player's index in users, or -1 when absent. The arithmetic is signed because positions
    // may run below zero, which the loop then skips.
    std::int64_t n = -1;
    for (std::size_t i = 0; i < users.size(); ++i)
        if (users[i] == me) {
            n = static_cast<std::int64_t>(i);
            break;
        }
    const std::int64_t place = me.Place;
    const std::int64_t limit = league ? league->Limit : 0;
    const std::int64_t start = league ? league->StartPlace : 0;
    // From here n becomes the last of the three positions shown. With users in place order, place
    // 3 has index 2 and n = 2 + 8 - 3 = 7, giving places 8, 7 and 6, just below the top five.
    // Adding 2 puts the player in the first of the three rows, adding 1 in the middle one, and no
    // change in the last.
    if (place < 6)
        n += 8 - place;
    else if (place == limit + 1)
        n += 1;
    else if (place == limit + 2 || place == start)
        n += 2;
    else if (place == start + 1)
        n += 1;
    // Positions outside the list, and elements past a short template list, are skipped.
    std::int64_t element = static_cast<std::int64_t>(BottomPlacesCount) - 1;
    // Rows are filled from the bottom up: n = 7 puts index 7 in row 2, 6 in row 1 and 5 in row 0.
    // A position outside users does not use up a row: with seven users, index 7 is skipped and
    // index 6 goes to row 2. A row missing from the template does use up its position.
    for (std::int64_t position = n; position > n - BottomPlacesCount; --position) {
        if (position < 0 || position >= static_cast<std::int64_t>(users.size())) continue;
        if (element < 0) break;
        if (element < static_cast<std::int64_t>(section.size()))
            InitPlayerElement(*board, users[static_cast<std::size_t>(position)], *section[static_cast<std::size_t>(element)]);
        --element;
    }
}

void StarTourneyPanelMediator::InitPlayerElement(const Leaderboard::LeaderboardData& board,
                                                 const Leaderboard::LeaderboardUserData& user,
                                                 StarTourneyElementBehavior& element) {
    const auto* found = FindLeague(board, user.LeagueCode);
    const Leaderboard::LeaderboardLeagueData league = found ? *found : Leaderboard::LeaderboardLeagueData{};
    const auto player = FindProxy<Engine::Users::IPlayerProxy>();
    // The check that ExternalId is set matters because two empty optionals compare equal, which
    // would frame a user without an id as the player.
    const bool mine = player && user.ExternalId && user.ExternalId == player->GetExternalId();
    std::string name;
    if (mine) {
        name = player->GetFirstName().value_or("");
    } else {
        const auto others = FindProxy<Engine::Users::IAnotherPlayerProxy>();
        // "Guest" stands in while the other player's data is not loaded; loaded data without a
        // first name gives an empty name. A later FirstNameChanged can replace either.
        name = others && others->HasData(user.ExternalId) ? others->GetFirstName(user.ExternalId).value_or("")
                                                           : std::string("Guest");
    }
    // This must be set on each fill, since OnFirstNameChanged matches on it and a refill can put
    // another player into the same row.
    element.ExternalId = user.ExternalId;
    element.SetPlace(user.Place);
    element.SetPlayerName(name);
    element.SetFrameVisibility(mine);
    element.SetScore(user.Score);
    element.SetAwardBoosters(league.Award.Boosters);
    element.SetAwardTickets(league.Award.Credits);
    element.Show();
}

void StarTourneyPanelMediator::OnLeaderboardTimeChanged(const Platform::TimeSpan& timeLeft) {
    UpdateTimeLeft(timeLeft);
}

void StarTourneyPanelMediator::UpdateTimeLeft(const Platform::TimeSpan& timeLeft) {
    // The clamp is repeated here because timer notices arrive without passing through
    // OnLeaderboardUpdated, and their value may be negative.
    if (auto* view = Behaviour())
        view->SetTimeLeft(Utils::FormatLongDuration(timeLeft > Platform::TimeSpan::Zero() ? timeLeft
                                                                                          : Platform::TimeSpan::Zero()));
}

void StarTourneyPanelMediator::OnFirstNameChanged(const Engine::Users::PlayerNotice<std::optional<std::string>>& notice) {
    // Rows that were not filled have no ExternalId either, so a notice without an id would match
    // the first of them.
    if (!notice.ExternalId) return;
    for (const auto& element : _elementBehaviors)
        if (element->ExternalId == notice.ExternalId) {
            element->SetPlayerName(notice.Value.value_or(""));
            return;
        }
}

void StarTourneyPanelMediator::Info() {
    PlayClickSound(*this);
    // The flag has to be set before Hide, because OnRemove reads it and may run as a consequence
    // of Hide.
    _showInfoOnClose = true;
    Hide();
}

void StarTourneyPanelMediator::OnRemove() {
    // The notice goes out before the base class removes the mediator. Resetting the flag
    // afterwards keeps a later plain close from opening the patterns popup.
    if (_showInfoOnClose)
        SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                   Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Patterns().AsPopup(), kPatternsStarTourneyTab});
    _showInfoOnClose = false;
    if (auto* view = Behaviour()) view->InfoAction = nullptr;
    _elementBehaviors.clear();
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
