/*
 * Drives a help popup paged with two arrows and writes league awards into two of its tabs. The
 * popup's view turns button presses into callbacks that its mediator installs on registration. A
 * press only asks for the neighbour tab: the current tab's name and the look of the arrows change
 * later, in OnTabShown. The two award tabs read the first active competition while they register
 * and match its leagues to texts by code. Views look up their texts and buttons in WireParts, so
 * that has to run before an award can be written.
 */
#include "Project/UI/Impl/View/Popups/Patterns/PatternsViews.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsNoticeKey.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Utils/API/DisplayFormats.h"

#include <algorithm>

namespace Project::UI {

namespace {

// Runs during static initialization for its side effect: each behaviour is registered under its
// ClassName. The constant is never read, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<PatternsBehaviour>(PatternsBehaviour::ClassName);
    behaviours.Register<PatternsMainTabBehaviour>(PatternsMainTabBehaviour::ClassName);
    behaviours.Register<PatternsBoostersTabBehaviour>(PatternsBoostersTabBehaviour::ClassName);
    behaviours.Register<PatternsRubyTabBehaviour>(PatternsRubyTabBehaviour::ClassName);
    behaviours.Register<PatternsRewardsTabBehaviour>(PatternsRewardsTabBehaviour::ClassName);
    behaviours.Register<PatternsStarTourneyTabBehaviour>(PatternsStarTourneyTabBehaviour::ClassName);
    return true;
}();

constexpr const char* kPercentParameter = "PERCENT";

// A template without the named button is accepted: the action is then dropped and nothing is
// wired.
void Wire(const Platform::UI::PartBinder& parts, std::string_view name, std::function<void()> action) {
    if (auto button = parts.Get<Platform::UI::Button>(name)) button->AddClickListener(std::move(action));
}

void SetNumber(const std::shared_ptr<Platform::UI::Text>& text, std::int32_t value) {
    if (text) text->SetText(std::to_string(value));
}

// The rewards tab's league codes, in the order of its text pairs.
const std::vector<const TournamentPlayerLeagueConfig*>& RewardLeagues() {
    using L = TournamentPlayerLeagueConfig;
    // Built on the first call and kept. The order must match kLeagues in the rewards tab's
    // WireParts, because SetLeagueAward pairs the two lists by index.
    static const std::vector<const L*> leagues{&L::Place1(),   &L::Place2(), &L::Place3(), &L::Platinum(),
                                               &L::Gold(),     &L::Silver(), &L::Bronze()};
    return leagues;
}

}  // namespace

// ---- the popup's view ----

void PatternsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _objTabRoot = parts.Object("tabRoot");
    // The image and the button come from the same part, so SetArrowActive can change the sprite
    // and the clickability of one arrow together. Either may be null.
    _left = {parts.Get<Platform::UI::Image>("btnLeftArrow"), parts.Get<Platform::UI::Button>("btnLeftArrow")};
    _right = {parts.Get<Platform::UI::Image>("btnRightArrow"), parts.Get<Platform::UI::Button>("btnRightArrow")};
    _spriteArrowActive = parts.Setting("spriteArrowActive").value_or(std::string());
    _spriteArrowInactive = parts.Setting("spriteArrowInactive").value_or(std::string());
    // The listeners go through the On... methods, which look up the action at the time of the
    // click. The mediator can therefore set or clear its callbacks after the wiring.
    Wire(parts, "btnLeftArrow", [this] { OnLeftArrowClick(); });
    Wire(parts, "btnRightArrow", [this] { OnRightArrowClick(); });
    Wire(parts, "btnCheckBox", [this] { OnCheckBox(); });
    Wire(parts, "btnClose", [this] { OnClose(); });
    Wire(parts, "btnOk", [this] { OnClose(); });
}

void PatternsBehaviour::SetArrowActive(const Arrow& arrow, bool active) {
    if (arrow.Image) {
        arrow.Image->SetSprite(active ? _spriteArrowActive : _spriteArrowInactive);
        // Dimmed as well, for screens that draw the sprite only as its colour.
        arrow.Image->SetAlpha(active ? 1.0f : 0.35f);
    }
    if (arrow.Button) arrow.Button->SetInteractable(active);
}
void PatternsBehaviour::SetLeftArrowActive(bool active) { SetArrowActive(_left, active); }
void PatternsBehaviour::SetRightArrowActive(bool active) { SetArrowActive(_right, active); }

// TabCount must be set first; the mediator does so before it shows the popup. With five tabs,
// index 0 gives left off and right on, index 2 both on, and index 4 left on and right off.
void PatternsBehaviour::SetActiveTab(int index) {
    SetLeftArrowActive(index > 0);
    SetRightArrowActive(index < TabCount - 1);
}

void PatternsBehaviour::OnLeftArrowClick() {
    if (LeftArrowAction) LeftArrowAction();
}
void PatternsBehaviour::OnRightArrowClick() {
    if (RightArrowAction) RightArrowAction();
}
void PatternsBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}
// The argument is a constant false, not the state of a check box; the mediator's callback ignores
// it and just plays the click.
void PatternsBehaviour::OnCheckBox() {
    if (CheckBoxAction) CheckBoxAction(false);
}

// Emptied actions turn a late click into a no-op, since the handlers test them before calling. The
// view's own references go before the base class tears down.
void PatternsBehaviour::OnDestroy() {
    LeftArrowAction = RightArrowAction = nullptr;
    CheckBoxAction = nullptr;
    _objTabRoot = nullptr;
    _left = _right = {};
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the popup's mediator ----

std::vector<std::string> PatternsMediator::Tabs() const {
    // The list stays empty when the config is null or is not a tabbed one. TabCount is then 0 and
    // Page finds nothing to open.
    std::vector<std::string> names;
    if (const auto* tabbed = dynamic_cast<const Engine::UI::ITabbedComponentConfig*>(Config()))
        for (const auto& [name, tab] : tabbed->Tabs()) names.push_back(name);  // sorted by name
    return names;
}

PatternsMediator::PatternsMediator(const Engine::UI::UIComponentConfigBase* config,
                                   const Engine::UI::ViewTemplate& view)
    : TabbedPopupMediator(
          config, view,
          {PatternsNoticeKey::OpenTab, PatternsNoticeKey::TabOpened, PatternsNoticeKey::CloseTab}) {}

// The tab count and the callbacks are in place before Show, so the first tab shown already finds
// the right arrow limits.
void PatternsMediator::OnRegister() {
    TabbedPopupMediator::OnRegister();
    if (auto* view = Behaviour()) {
        view->TabCount = static_cast<int>(Tabs().size());
        // The callbacks live in the view and hold the mediator weakly, so they do not keep it
        // alive. Each one also needs a facade, so a press on a mediator that has none does
        // nothing.
        std::weak_ptr<PatternsMediator> self = std::static_pointer_cast<PatternsMediator>(shared_from_this());
        view->LeftArrowAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->Page(-1);
        };
        view->RightArrowAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->Page(+1);
        };
        view->CheckBoxAction = [self](bool) {
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->PlayClick();
        };
    }
    Show();
}

void PatternsMediator::OpenTab(const std::optional<std::string>& tabName) {
    // Without a view there is no tab root to open under.
    if (Behaviour()) TabbedPopupMediator::OpenTab(tabName);
}

Engine::UI::SceneObjectPtr PatternsMediator::TabRoot() const {
    const auto* view = Behaviour();
    return view ? view->TabRoot() : nullptr;
}

// Gives -1 for a name the config does not list, which includes the empty name held before a tab
// has opened. Callers have to handle that value.
int PatternsMediator::IndexOfCurrent() const {
    const auto tabs = Tabs();
    const auto found = std::find(tabs.begin(), tabs.end(), _currentTabName);
    return found == tabs.end() ? -1 : static_cast<int>(found - tabs.begin());
}

void PatternsMediator::PlayClick() {
    PlayClickSound(*this);
}

// Moves by one tab, with step -1 or +1. It leaves _currentTabName alone: OnTabShown stores the new
// name once the tab is reported as shown. The click sounds even when there is no tab to go to.
void PatternsMediator::Page(int step) {
    PlayClick();
    // Before any tab has opened there is nothing to page from.
    if (_currentTabName.empty()) return;
    const auto tabs = Tabs();
    const int index = IndexOfCurrent();
    const int target = index + step;
    // Index -1 stops here as well, so an unlisted tab has nothing on its left. A step of +1 from
    // it gives target 0, the first tab.
    if (step < 0 && index <= 0) return;
    // The size is cast before 1 is subtracted so that an empty list gives -1 instead of wrapping
    // round. Index -1 then stops here and the access below stays in range. With five tabs, index 4
    // stops and index 3 goes on to 4.
    if (step > 0 && index >= static_cast<int>(tabs.size()) - 1) return;
    OpenTab(tabs[static_cast<std::size_t>(target)]);
}

void PatternsMediator::OnTabShown(const GameUI::TabActionNotice& notice) {
    // No tab resolved: the arrows keep what they show.
    if (!notice.TabName || notice.TabName->empty()) return;
    // The name is stored first because IndexOfCurrent reads it for the arrows.
    _currentTabName = *notice.TabName;
    if (auto* view = Behaviour()) view->SetActiveTab(IndexOfCurrent());
}

// Takes back the callbacks set in OnRegister and forgets the tab, so Page does nothing until
// another tab is shown. The base class is removed last, while the view can still be reached above.
void PatternsMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->LeftArrowAction = view->RightArrowAction = nullptr;
        view->CheckBoxAction = nullptr;
    }
    _currentTabName.clear();
    TabbedPopupMediator::OnRemove();
}

// ---- tournament rewards tab ----

void PatternsRewardsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    static const char* const kLeagues[] = {"1stPlace", "2ndPlace", "3rdPlace", "PlatinumPlace",
                                           "GoldPlace", "SilverPlace", "BronzePlace"};
    // Cleared first so that wiring again does not append a second set of pairs and shift the
    // indexes.
    _pairs.clear();
    for (const char* league : kLeagues) {
        // "1stPlace" gives the parts "txtRewards1stPlaceCred" and "txtRewards1stPlaceBoost". A
        // missing text is kept as null, so the pairs after it keep their index.
        const std::string base = std::string("txtRewards") + league;
        _pairs.push_back({parts.Get<Platform::UI::Text>(base + "Cred"), parts.Get<Platform::UI::Text>(base + "Boost")});
    }
}

// Finds the league's index by code and writes the pair at that index. True means the code was
// known, even if one of its texts is absent from the template.
bool PatternsRewardsTabBehaviour::SetLeagueAward(const std::string& code, std::int32_t credits,
                                                 std::int32_t boosters) {
    const auto& leagues = RewardLeagues();
    // Bounded by both lists: before WireParts or after OnDestroy there are no pairs, and the
    // result is false.
    for (std::size_t i = 0; i < leagues.size() && i < _pairs.size(); ++i) {
        if (leagues[i]->Code() != code) continue;
        SetNumber(_pairs[i].Credits, credits);
        SetNumber(_pairs[i].Boosters, boosters);
        return true;
    }
    return false;
}

void PatternsRewardsTabBehaviour::OnDestroy() {
    _pairs.clear();
    VeltraUIComponentBehaviour::OnDestroy();
}

void PatternsRewardsTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    // Each missing link (view, proxy, tournament, league list, league code) only skips the
    // filling. A code the view does not know is ignored too, which is why the result is discarded.
    if (view && HasProxy<Tournament::ITournamentProxy>())
        if (const auto tournaments = GetProxy<Tournament::ITournamentProxy>())
            if (const auto active = tournaments->GetFirstActiveTournament(); active && active->Leagues)
                for (const auto& league : *active->Leagues)
                    if (league.Code)
                        (void)view->SetLeagueAward(*league.Code, league.Award.Credits, league.Award.Boosters);
    // Outside the conditions above, so the tab is shown with or without a tournament, and after
    // its numbers are written.
    Show();
}

// ---- star tourney tab ----

void PatternsStarTourneyTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _leaguesAwards.clear();
    // The template decides how many leagues there are: counting starts at "league0" and stops at
    // the first index without a ".name" setting. The numbers must have no gaps; with 0, 1 and 3
    // defined, only 0 and 1 are read.
    for (int i = 0;; ++i) {
        const std::string part = "league" + std::to_string(i);
        const auto name = parts.Setting(part + ".name");
        if (!name) break;
        _leaguesAwards.push_back({*name, parts.Get<Platform::UI::Localize>(part + ".percent"),
                                  parts.Get<Platform::UI::Text>(part + ".boosters"),
                                  parts.Get<Platform::UI::Text>(part + ".tickets")});
    }
}

// Tickets come before boosters here, and both are 32-bit integers, so swapped arguments would
// still compile. Absent texts are skipped and do not change the result.
bool PatternsStarTourneyTabBehaviour::SetLeagueAward(const std::string& code, std::int32_t tickets,
                                                     std::int32_t boosters, double share) {
    const auto found = std::find_if(_leaguesAwards.begin(), _leaguesAwards.end(),
                                    [&](const LeagueAward& award) { return award.Name == code; });
    if (found == _leaguesAwards.end()) return false;
    SetNumber(found->TxtBoosters, boosters);
    SetNumber(found->TxtTickets, tickets);
    if (found->LocParamsPercents) {
        found->LocParamsPercents->SetParameter(kPercentParameter, std::to_string(Utils::SharePercent(share)));
        // The template hides the percentage until it has a value.
        if (auto* object = found->LocParamsPercents->Object()) object->SetActive(true);
        found->LocParamsPercents->Refresh();
    }
    return true;
}

void PatternsStarTourneyTabBehaviour::OnDestroy() {
    _leaguesAwards.clear();
    VeltraUIComponentBehaviour::OnDestroy();
}

// The awards are written only when view, proxy, leaderboard and league list are all there. Nothing
// follows the loop, so an early return skips the awards alone. The league's credits are what the
// view shows as tickets.
void PatternsStarTourneyTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    if (!view || !HasProxy<Leaderboard::ILeaderboardProxy>()) return;
    const auto leaderboards = GetProxy<Leaderboard::ILeaderboardProxy>();
    const auto active = leaderboards ? leaderboards->GetFirstActiveLeaderboard() : nullptr;
    if (!active || !active->Leagues) return;
    for (const auto& league : *active->Leagues)
        if (league.Code)
            (void)view->SetLeagueAward(*league.Code, league.Award.Credits, league.Award.Boosters,
                                       league.PercentUsers);
}

}  // namespace Project::UI
