/*
 * Draws a tournament's standings panel: a header, a countdown and a window of player rows placed
 * around the current player. TournamentPanelMediator reacts to notices, fetches the first active
 * tournament from its proxy and decides what the header and the rows show;
 * TournamentPanelBehaviour, the row behaviours and the timer write those decisions to scene
 * objects. The rows come from the template, are collected once in OnRegister and are reused by
 * each redraw, so their number fixes the window's size. A redraw stores the user's id on the row
 * it fills, and later name notices find their row by that id. Chest clicks travel the other way,
 * from the view to an action the mediator sets.
 */
#include "Project/UI/Impl/View/Components/TournamentPanel.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Tween/Tween.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <fmt/format.h>

namespace Project::UI {

namespace {

// Nothing reads the value; the constant exists so that its initializer runs the registrations
// during static initialization, before a template can ask for one of these behaviours by its
// ClassName.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<TournamentPanelGameBehaviour>(TournamentPanelGameBehaviour::ClassName);
    behaviours.Register<TournamentPlayerPanelGameBehaviour>(TournamentPlayerPanelGameBehaviour::ClassName);
    behaviours.Register<TournamentTimerGameBehaviour>(TournamentTimerGameBehaviour::ClassName);
    return true;
}();

// Tolerates a null object, so callers can pass template parts without checking each one.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Returns the object's Localize, adding one when it has none, so the callers below can set a term
// or a literal on a part whose template did not give it the component. A null object gives null.
std::shared_ptr<Platform::UI::Localize> LocalizeOf(const std::shared_ptr<Platform::SceneObject>& object) {
    if (!object) return nullptr;
    auto localize = object->GetComponent<Platform::UI::Localize>();
    return localize ? localize : object->AddComponent<Platform::UI::Localize>();
}

// For text that must appear as given, such as numbers and player names; SetTerm is the counterpart
// for text that is looked up by key.
void SetLiteral(const std::shared_ptr<Platform::SceneObject>& object, const std::string& text) {
    if (auto localize = LocalizeOf(object)) localize->SetLiteral(text);
}

void SetTerm(const std::shared_ptr<Platform::SceneObject>& object, const std::string& term) {
    if (auto localize = LocalizeOf(object)) localize->SetTerm(term);
}

// An image shows what its header entry's image shows (nothing without one).
void ShowLook(const std::shared_ptr<Platform::SceneObject>& target,
              const std::shared_ptr<Platform::UI::Image>& look) {
    if (!target) return;
    auto image = target->GetComponent<Platform::UI::Image>();
    if (!image) return;
    image->SetSprite(look ? look->Sprite() : std::string());
    // Without a look the colour gets alpha 0, which keeps the image invisible even though its
    // object stays active.
    image->SetColor(look ? look->GetColor() : Platform::Color{1, 1, 1, 0});
}

bool IsActive(const std::shared_ptr<Platform::SceneObject>& object) {
    return object && object->IsActiveSelf();
}

}  // namespace

// ---- the row ----

void TournamentPlayerPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _txtRank = parts.Get<Platform::UI::Text>("txtRank");
    _txtNickname = parts.Get<Platform::UI::Text>("txtNickname");
    _txtRating = parts.Get<Platform::UI::Text>("txtRating");
    _imgColored = parts.Get<Platform::UI::Image>("imgColored");
    _imgGoldFrame = parts.Get<Platform::UI::Image>("imgGoldFrame");
}

// Returns a reference, so the case without an object needs a string that outlives the call; the
// static one serves for that.
const std::string& TournamentPlayerPanelBehaviour::ElementName() const {
    static const std::string none;
    return Object() ? Object()->Name() : none;
}

void TournamentPlayerPanelBehaviour::SetElementName(std::string name) {
    if (Object()) Object()->SetName(std::move(name));
}

// Fills the row for one user. A null config means the league is unknown: the row takes the colours
// of Other(), while Name still keeps the raw code it was given. It does not touch the gold frame
// or start the fade; the mediator does both separately.
void TournamentPlayerPanelBehaviour::Redraw(std::int32_t rank, const std::string& nickname,
                                            std::int32_t rating, const std::optional<std::string>& externalId,
                                            const TournamentPlayerLeagueConfig* config,
                                            const std::optional<std::string>& code) {
    // This id is the key by which the mediator's Rename finds the row, so it has to change
    // together with the nickname.
    ExternalId = externalId;
    if (_txtRank) _txtRank->SetText(fmt::format("#{0}", rank));
    SetPlayerName(nickname);
    const TournamentPlayerLeagueConfig& league = config ? *config : TournamentPlayerLeagueConfig::Other();
    // The league pairs its panel colour with a text colour that reads on it (dark on the light
    // silver, gold and grey panels): the name and the rating take it as the rank does.
    const auto textColor = league.RankTextColor().Color();
    for (const auto& text : {_txtRank, _txtNickname, _txtRating})
        if (text) text->SetColor(textColor);
    if (_imgColored) _imgColored->SetColor(league.PanelColor().Color());
    // With a config the name is its code; without one it is the user's own code, or empty when the
    // user has none.
    Name = config ? config->Code() : code.value_or(std::string());
    SetRating(rating);
}

void TournamentPlayerPanelBehaviour::SetPlayerName(const std::string& nickname) {
    // Names are the players' own input: under rich text a tag in one would restyle the row.
    if (_txtNickname)
        _txtNickname->SetText(_txtNickname->RichText() ? Platform::UI::EscapeRichText(nickname) : nickname);
}

void TournamentPlayerPanelBehaviour::SetRating(std::int32_t rating) {
    if (_txtRating) _txtRating->SetText(Platform::Invariant::ToString(rating));
}

void TournamentPlayerPanelBehaviour::SetGoldFrame(bool flag) {
    if (_imgGoldFrame && _imgGoldFrame->Object()) _imgGoldFrame->Object()->SetActive(flag);
}

// Starts one tween for each graphic under the row, as alpha is set per graphic. The first argument
// is unnamed and has no effect: the starting alpha comes from `start`, and when that is empty the
// fade begins at whatever alpha the graphic has now.
void TournamentPlayerPanelBehaviour::Fade(float, std::optional<float> start, float to, float duration,
                                          float delay) {
    if (!Object()) return;
    for (const auto& graphic : Object()->GetComponentsInChildren<Platform::UI::Graphic>(true)) {
        // Applied at once, not after the delay, so a row waiting for its turn is already at the
        // starting alpha instead of flashing at full strength first.
        if (start) graphic->SetAlpha(*start);
        auto tween = Platform::UI::Tweens::FadeTo(*graphic, to, duration);
        tween->SetEase(Platform::Scene::Ease::InOutExpo).SetDelay(delay);
    }
}

// The object is activated before the fade, and each graphic starts from alpha 0, so a row that was
// already visible also fades in afresh on every redraw.
void TournamentPlayerPanelBehaviour::Show(float delay) {
    if (Object()) Object()->SetActive(true);
    Fade(0, 0.0f, 1, AppearDuration, delay);
}

// Fades from the current alpha to 0 and leaves the object active: a hidden row is transparent, not
// deactivated, and keeps its place among the container's children.
void TournamentPlayerPanelBehaviour::Hide(float delay) {
    Fade(1, std::nullopt, 0, DisappearDuration, delay);
}

void TournamentPlayerPanelBehaviour::OnDestroy() {
    // The action may hold captures of its owner, so it is dropped here along with the parts.
    MovementFinishedAction = nullptr;
    _txtRank = _txtNickname = _txtRating = nullptr;
    _imgColored = _imgGoldFrame = nullptr;
}

// ---- the timer ----

void TournamentTimerBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _txtH1 = parts.Get<Platform::UI::Text>("txtH1");
    _txtH2 = parts.Get<Platform::UI::Text>("txtH2");
    _txtM1 = parts.Get<Platform::UI::Text>("txtM1");
    _txtM2 = parts.Get<Platform::UI::Text>("txtM2");
}

// Shows four digits in two pairs: hours and minutes while at least one full hour is left,
// otherwise minutes and seconds. For example, 1 h 05 min 09 s gives "01" and "05", while 12 min 07
// s gives "12" and "07".
void TournamentTimerBehaviour::UpdateTimeRemaining(Platform::TimeSpan duration) {
    // Integer division of ticks, so 59 min 59 s counts as 0 hours and already selects the minutes
    // and seconds form.
    const auto totalHours = static_cast<std::int64_t>(duration.GetTicks() / Platform::TimeSpan::TicksPerHour);
    // Whole days are dropped: a daily tournament never has more than a day left.
    const std::string first = duration.ToString(totalHours != 0 ? "hh" : "mm");
    const std::string second = duration.ToString(totalHours != 0 ? "mm" : "ss");
    const auto put = [](const std::shared_ptr<Platform::UI::Text>& text, const std::string& pair,
                        std::size_t i) {
        // A pair shorter than expected clears the digit instead of reading past the end of the
        // string.
        if (text) text->SetText(pair.size() > i ? pair.substr(i, 1) : std::string());
    };
    put(_txtH1, first, 0);
    put(_txtH2, first, 1);
    put(_txtM1, second, 0);
    put(_txtM2, second, 1);
}

// Joins what the four texts show now, in reading order, skipping parts the template lacks; 1 h 05
// min reads back as "0105".
std::string TournamentTimerBehaviour::Digits() const {
    std::string digits;
    for (const auto* text : {&_txtH1, &_txtH2, &_txtM1, &_txtM2})
        if (*text) digits += (*text)->Content();
    return digits;
}

// ---- the panel view ----

void TournamentPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _idleAnimationsObject = parts.Object("idleAnimations");
    _timerObject = parts.Object("timer");
    _playersContainer = parts.Object("playersContainer");
    _headerChest = parts.Object("headerChest");
    _headerBackground = parts.Object("headerBackground");
    _imgPlace = parts.Object("imgPlace");
    _txtPlace = parts.Object("txtPlace");
    _imgRankFrame = parts.Object("imgRankFrame");
    _txtRankTitle = parts.Object("txtRankTitle");
    _txtRankValue = parts.Object("txtRankValue");
    _txtLeagueTitle = parts.Object("txtLeagueTitle");
    _txtLeagueNumber = parts.Object("txtLeagueNumber");
    _txtLeaguePercents = parts.Object("txtLeaguePercents");
    // The rows are the players container's children, in order.
    _rowObjects.clear();
    // Children are taken in container order, and that order becomes the order of the standings
    // from top to bottom.
    if (_playersContainer) _rowObjects = _playersContainer->Children();
    _listNextLeagueHeaders.clear();
    // The header looks are numbered from 0 and the loop ends at the first number without a name.
    // With header0 and header2 set but header1 missing, only header0 is read, so the template must
    // number them without gaps.
    for (int i = 0;; ++i) {
        const std::string prefix = "header" + std::to_string(i);
        auto name = parts.Setting(prefix + ".name");
        if (!name) break;
        _listNextLeagueHeaders.push_back({*name, parts.Get<Platform::UI::Image>(prefix + ".chest"),
                                          parts.Get<Platform::UI::Image>(prefix + ".place"),
                                          parts.Get<Platform::UI::Image>(prefix + ".background")});
    }
    // The listener goes through OnTournamentChestClick, which reads the action at click time, so
    // the mediator can set, replace or clear the action after the parts are wired.
    if (_headerChest)
        if (auto button = _headerChest->GetComponent<Platform::UI::Button>())
            button->AddClickListener([this] { OnTournamentChestClick(); });
}

IdleAnimationsBehaviour* TournamentPanelBehaviour::IdleAnimations() const {
    return _idleAnimationsObject ? _idleAnimationsObject->GetComponent<IdleAnimationsBehaviour>().get()
                                 : nullptr;
}

TournamentTimerBehaviour* TournamentPanelBehaviour::Timer() const {
    return _timerObject ? _timerObject->GetComponent<TournamentTimerBehaviour>().get() : nullptr;
}

// Children without a row behaviour are left out, so the result can be shorter than the container's
// list of children. The mediator takes its window size from this result.
std::vector<std::shared_ptr<TournamentPlayerPanelBehaviour>> TournamentPanelBehaviour::PlayerPanelBehaviours()
    const {
    std::vector<std::shared_ptr<TournamentPlayerPanelBehaviour>> rows;
    for (const auto& object : _rowObjects)
        if (auto row = object->GetComponent<TournamentPlayerPanelBehaviour>()) rows.push_back(std::move(row));
    return rows;
}

// Maps short names to the header's parts; an unknown name gives null, as does a part that is not
// wired.
std::shared_ptr<Platform::SceneObject> TournamentPanelBehaviour::Part(const std::string& name) const {
    if (name == "chest") return _headerChest;
    if (name == "background") return _headerBackground;
    if (name == "place") return _imgPlace;
    if (name == "placeText") return _txtPlace;
    if (name == "rankTitle") return _txtRankTitle;
    if (name == "rankValue") return _txtRankValue;
    if (name == "leagueTitle") return _txtLeagueTitle;
    if (name == "leagueNumber") return _txtLeagueNumber;
    if (name == "leaguePercents") return _txtLeaguePercents;
    if (name == "rankFrame") return _imgRankFrame;
    return nullptr;
}

// Reads the flags from the objects themselves, so the result is what the last layout call really
// left. The values fill HeaderState by position: their order must follow its fields, and a swap of
// two flags would still compile.
TournamentPanelBehaviour::HeaderState TournamentPanelBehaviour::Header() const {
    return {IsActive(_imgPlace),          IsActive(_txtPlace),     IsActive(_txtLeagueNumber),
            IsActive(_txtRankTitle),      IsActive(_txtRankValue), IsActive(_txtLeagueTitle),
            IsActive(_txtLeaguePercents), IsActive(_imgRankFrame), IsActive(_headerChest)};
}

void TournamentPanelBehaviour::UpdateTimeRemaining(Platform::TimeSpan duration) {
    if (auto* timer = Timer()) timer->UpdateTimeRemaining(duration);
}

// Hides the chest as well, which the two layout states below leave alone;
// ChangeChestAndHeaderBackground is what brings it back. The background is not in the list and
// stays.
void TournamentPanelBehaviour::HideAllHeaderElements() {
    for (const auto* part : {&_imgPlace, &_txtPlace, &_txtLeagueNumber, &_txtRankTitle, &_txtRankValue,
                             &_txtLeagueTitle, &_txtLeaguePercents, &_imgRankFrame, &_headerChest})
        SetActive(*part, false);
}

// The layout for the top places: icon, text and number shown, all rank and league parts hidden. It
// sets both groups explicitly, so it can follow any earlier layout.
void TournamentPanelBehaviour::PlaceLayoutState() {
    SetActive(_imgPlace, true);
    SetActive(_txtPlace, true);
    SetActive(_txtLeagueNumber, true);
    for (const auto* part :
         {&_txtRankTitle, &_txtRankValue, &_txtLeagueTitle, &_txtLeaguePercents, &_imgRankFrame})
        SetActive(*part, false);
}

// The layout for a league goal. `percents` is a fraction where 1.0 is everyone: at 0.25 the league
// title and percentage show and the number is hidden, at 0 the number shows too, and at 1.0 or
// more only the rank parts and their frame remain.
void TournamentPanelBehaviour::LeagueLayoutState(double percents) {
    SetActive(_imgPlace, false);
    SetActive(_txtPlace, false);
    SetActive(_txtLeagueNumber, percents == 0);
    SetActive(_txtRankTitle, true);
    SetActive(_txtRankValue, true);
    SetActive(_txtLeagueTitle, percents < 1.0);
    SetActive(_txtLeaguePercents, percents < 1.0);
    SetActive(_imgRankFrame, true);
}

void TournamentPanelBehaviour::ApplyPlaceLayout(const std::string& place) {
    PlaceLayoutState();
    SetTerm(_txtPlace, place);
}

void TournamentPanelBehaviour::ApplyLeagueLayout(const std::string& league, std::int32_t rank,
                                                 double percents) {
    LeagueLayoutState(percents);
    SetLiteral(_txtRankValue, Platform::Invariant::ToString(rank));
    // Just these four codes are used as localization terms; for another code the title is not
    // written.
    if (league == "bronze" || league == "silver" || league == "gold" || league == "platinum")
        SetTerm(_txtLeagueTitle, league);
    // The percentage is a parameter inside the localized text, so it must be set before Refresh
    // rebuilds that text. The fraction is cut to a whole number: 0.125 becomes 12.5 and shows as
    // 12.
    if (auto localize = LocalizeOf(_txtLeaguePercents)) {
        localize->SetParameter("PERCENT",
                               Platform::Invariant::ToString(static_cast<std::int64_t>(percents * 100)));
        localize->Refresh();
    }
}

// Chooses between the two layouts by code: a match with one of the three place configs gives the
// place layout with its number, anything else the league layout. `rank` and `percents` matter only
// in the second case.
void TournamentPanelBehaviour::SetHeader(const std::string& league, std::int32_t rank, double percents) {
    // The table is static and keeps pointers, so the configs returned by these accessors must live
    // as long as the program.
    static const std::pair<const TournamentPlayerLeagueConfig*, const char*> places[] = {
        {&TournamentPlayerLeagueConfig::Place1(), "1"},
        {&TournamentPlayerLeagueConfig::Place2(), "2"},
        {&TournamentPlayerLeagueConfig::Place3(), "3"}};
    bool placed = false;
    for (const auto& [config, number] : places)
        if (league == config->Code()) {
            ApplyPlaceLayout(config->Code());
            SetLiteral(_txtLeagueNumber, number);
            placed = true;
            break;
        }
    if (!placed) ApplyLeagueLayout(league, rank, percents);
    ChangeChestAndHeaderBackground(league);
}

// The header for a player who already holds first place and has no higher goal: it shows the
// player's own name with the number 1. The name is written as a literal so that it is not looked
// up as a term.
void TournamentPanelBehaviour::SetHeaderFirstName(const std::string& userName) {
    PlaceLayoutState();
    SetLiteral(_txtPlace, userName);
    SetLiteral(_txtLeagueNumber, "1");
    ChangeChestAndHeaderBackground(TournamentPlayerLeagueConfig::Place1().Code());
}

void TournamentPanelBehaviour::ChangeChestAndHeaderBackground(const std::string& league) {
    // Starts with no images, so a code that matches no entry hides the chest and makes the
    // background and place icon transparent instead of leaving the previous league's look.
    LeagueHeader header;
    for (const auto& entry : _listNextLeagueHeaders)
        if (entry.Name == league) {
            header = entry;
            break;
        }
    if (_headerChest) {
        // Must run after the layout and after any HideAllHeaderElements, because this line alone
        // decides whether the chest returns.
        _headerChest->SetActive(header.ChestIcon != nullptr);
        if (header.ChestIcon) ShowLook(_headerChest, header.ChestIcon);
    }
    ShowLook(_headerBackground, header.Background);
    ShowLook(_imgPlace, header.PlaceIcon);
}

void TournamentPanelBehaviour::OnTournamentChestClick() {
    if (TournamentChestClickAction) TournamentChestClickAction();
}

void TournamentPanelBehaviour::OnDestroy() {
    // The action captures the mediator, so it is released before anything else; the base class's
    // cleanup comes last.
    TournamentChestClickAction = nullptr;
    _listNextLeagueHeaders.clear();
    _rowObjects.clear();
    _idleAnimationsObject = _timerObject = _playersContainer = _headerChest = _headerBackground = _imgPlace =
        _txtPlace = _imgRankFrame = _txtRankTitle = _txtRankValue = _txtLeagueTitle = _txtLeagueNumber =
            _txtLeaguePercents = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void TournamentPanelMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    // The base adds its own handlers first. TournamentsUpdated leads to Redraw, which uses no
    // payload and fetches the tournament again, while the name and timer notices carry the values
    // they apply.
    UIComponentMediator::Handlers(table);
    table.Add(Tournament::TournamentNoticeKey::TournamentsUpdated, &TournamentPanelMediator::Redraw)
        .Add(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged,
             &TournamentPanelMediator::OnAnotherFirstNameChanged)
        .Add(Engine::Users::PlayerNoticeKey::FirstNameChanged,
             &TournamentPanelMediator::OnPlayerFirstNameChanged)
        .Add(Tournament::TournamentNoticeKey::UpdateTournamentTimer,
             &TournamentPanelMediator::OnTimerUpdated);
}

void TournamentPanelMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    // Collected once and kept; Redraw indexes this list up to _maxPlayersCountInPanel, so the list
    // and the count must always change together.
    _elementBehaviors = view->PlayerPanelBehaviours();
    _maxPlayersCountInPanel = static_cast<std::int32_t>(_elementBehaviors.size());
    const auto& container = view->GetPlayersContainer();
    for (std::size_t i = 0; i < _elementBehaviors.size(); ++i) {
        auto& row = _elementBehaviors[i];
        row->SetElementName(fmt::format("tournament_element_{0}", i));
        // The parent is changed only when it differs, so rows already in the container are not
        // attached a second time.
        if (container && row->Object() && row->Object()->Parent() != container.get())
            (void)row->Object()->SetParent(container.get());
    }
    // Until a tournament with users arrives there is nothing to list, so the panel starts with its
    // rows and header hidden and the timer at zero.
    SetActive(container, false);
    view->HideAllHeaderElements();
    if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(true);
    view->UpdateTimeRemaining(Platform::TimeSpan::Zero());
    // Captures this mediator, which is why OnRemove clears it.
    view->TournamentChestClickAction = [this] {
        PlayClickSound(*this);
        SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                   Engine::UI::UIComponentTabNotice{&TabbedPopupConfig::Patterns(), "2"});
    };
    Show();
}

void TournamentPanelMediator::OnShown() {
    UIComponentMediator::OnShown();
    if (auto* view = Behaviour())
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(true);
}

// Undoes OnRegister while the view can still be reached: row actions and objects first, then the
// chest action and idle animations, and the base's removal last. The list is emptied so that no
// later Rename touches a destroyed row.
void TournamentPanelMediator::OnRemove() {
    for (auto& row : _elementBehaviors) {
        row->MovementFinishedAction = nullptr;
        if (row->Object()) row->Object()->Destroy();
    }
    _elementBehaviors.clear();
    if (auto* view = Behaviour()) {
        view->TournamentChestClickAction = nullptr;
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(false);
    }
    UIComponentMediator::OnRemove();
}

// Rebuilds the header and all rows from the proxy's current data. Missing proxies are tolerated:
// without a tournament the list is hidden, without a player the name is empty, and without the
// other players' proxy their rows read "Guest".
void TournamentPanelMediator::Redraw() {
    auto* view = Behaviour();
    if (!view) return;
    std::shared_ptr<Tournament::TournamentData> tournament;
    if (HasProxy<Tournament::ITournamentProxy>())
        if (auto proxy = GetProxy<Tournament::ITournamentProxy>())
            tournament = proxy->GetFirstActiveTournament();
    const auto& container = view->GetPlayersContainer();
    if (!tournament || !tournament->Users || tournament->Users->empty()) {
        SetActive(container, false);
        return;
    }
    SetActive(container, true);
    const auto& users = *tournament->Users;
    auto player = HasProxy<Engine::Users::IPlayerProxy>() ? GetProxy<Engine::Users::IPlayerProxy>() : nullptr;
    const std::string firstName = player ? player->GetFirstName().value_or("") : std::string();
    const Engine::Users::OptionalText playerId = player ? player->GetExternalId() : std::nullopt;

    const Tournament::TournamentUserData& current = tournament->CurrentUser;
    // An entry equal to a default-built one means the player has no standing in this tournament,
    // so no goal is shown, though the rows are still drawn.
    if (current == Tournament::TournamentUserData{}) {
        view->HideAllHeaderElements();
    } else if (current.LeagueCode == TournamentPlayerLeagueConfig::Place1().Code()) {
        view->SetHeaderFirstName(firstName);
    } else if (!tournament->Leagues || tournament->Leagues->empty()) {
        // No leagues: there is no goal to show.
        if (_warned.insert("leagues " + std::to_string(tournament->Id)).second)
            Engine::Utils::Log::Warn("The tournament {0} has no leagues; the standings header is hidden",
                                     tournament->Id);
        view->HideAllHeaderElements();
    } else {
        const auto& leagues = *tournament->Leagues;
        // The goal is the entry before the player's own league in the list. A player at index 3 is
        // shown entry 2, one at index 0 keeps entry 0, and one whose code is not found is shown
        // the last entry.
        std::size_t k = leagues.size() - 1;
        for (std::size_t i = 0; i < leagues.size(); ++i)
            if (leagues[i].Code == current.LeagueCode) {
                k = i == 0 ? 0 : i - 1;
                break;
            }
        view->SetHeader(leagues[k].Code.value_or(""), leagues[k].Limit, leagues[k].PercentUsers);
    }

    const auto count = static_cast<std::int32_t>(users.size());
    // Stays -1 when the player is not among the users; the arithmetic below then comes out at or
    // below 0 and the window begins at the top.
    std::int32_t c = -1;
    for (std::int32_t i = 0; i < count; ++i)
        if (users[static_cast<std::size_t>(i)] == current) {
            c = i;
            break;
        }
    const std::int32_t n = _maxPlayersCountInPanel;
    // Places the player slightly above the middle, then moves the window to fit the list. With 5
    // rows and the player at index 10 of 20, start is 10 - 2 + 1 = 9, so users 9 to 13 show. With
    // 12 users, 9 + 5 passes the end and start becomes 7.
    std::int32_t start = c - n / 2 + 1;
    if (count < start + n) start = count - n;
    // Needed after the shift: 3 users in 5 rows give 3 - 5 = -2, which would index before the
    // list. From 0, the loop fills three rows and hides the other two.
    start = std::max(start, 0);

    auto others = HasProxy<Engine::Users::IAnotherPlayerProxy>()
                      ? GetProxy<Engine::Users::IAnotherPlayerProxy>()
                      : nullptr;
    for (std::int32_t i = 0; i < n; ++i) {
        auto& row = _elementBehaviors[static_cast<std::size_t>(i)];
        const std::int32_t j = start + i;
        if (j >= count) {
            row->Hide(0);
            continue;
        }
        const auto& user = users[static_cast<std::size_t>(j)];
        std::string name;
        // The id must be present before it is compared; otherwise a user without an id would equal
        // a player without one and be taken for the player.
        const bool mine = user.ExternalId && user.ExternalId == playerId;
        if (mine) {
            name = firstName;
        } else {
            // Users whose data has not been loaded appear as "Guest"; a later AnotherPlayer name
            // notice replaces that through Rename.
            name = others && others->HasData(user.ExternalId)
                       ? others->GetFirstName(user.ExternalId).value_or("")
                       : "Guest";
        }
        row->SetGoldFrame(mine);
        const auto* league = TournamentPlayerLeagueConfig::GetByCode(user.LeagueCode);
        // Warns once per unknown code, with a key prefix of its own so that it cannot collide with
        // the tournament warnings in the same set.
        if (!league && _warned.insert("league " + user.LeagueCode.value_or("")).second)
            Engine::Utils::Log::Warn(
                "The standings row of {0} has the unknown league {1}; it takes the colours of {2}",
                user.ExternalId.value_or(""), user.LeagueCode.value_or("(none)"),
                TournamentPlayerLeagueConfig::Other().Code());
        // Redraw comes before Show because the colours it sets carry an alpha of their own; Show
        // then puts the alpha to 0 and fades it in.
        row->Redraw(user.Place, name, user.Score, user.ExternalId, league, user.LeagueCode);
        // Each row starts 0.05 s after the one above it, so the fifth row (i = 4) waits 0.2 s and
        // the list appears from top to bottom.
        row->Show(static_cast<float>(i) * 0.05f);
    }
}

// Changes only the name on the first row that carries the id, leaving its colours, rating and fade
// alone. A notice for a player outside the window finds no row and is ignored; the next Redraw
// takes the name from the proxy.
void TournamentPanelMediator::Rename(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice) {
    for (auto& row : _elementBehaviors)
        if (row->ExternalId == notice.ExternalId) {
            row->SetPlayerName(notice.Value.value_or(""));
            return;
        }
}

void TournamentPanelMediator::OnAnotherFirstNameChanged(
    const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice) {
    Rename(notice);
}

void TournamentPanelMediator::OnPlayerFirstNameChanged(
    const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice) {
    Rename(notice);
}

// The remaining time arrives with each notice; the panel does no counting of its own between them.
void TournamentPanelMediator::OnTimerUpdated(const Platform::TimeSpan& timeLeft) {
    if (auto* view = Behaviour()) view->UpdateTimeRemaining(timeLeft);
}

}  // namespace Project::UI
