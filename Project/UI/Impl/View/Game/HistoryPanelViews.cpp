/*
 * Shows the called bingo numbers on a board, next to a boosters page, and switches between the
 * two. A click on the toggle goes through OnToggle to UpdatePanel, which changes the panel and
 * reports the new state through TogglePanelsAction; the mediator answers with a sound and a notice
 * carrying the state. The desktop panel switches the pages on and off, while the phone panel grows
 * or shrinks the board and shows or hides its rows step by step. Room and booster notices travel
 * the other way, through the mediator into the board and the boosters page.
 */
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Core/UI.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/GameUI/API/TextColorConfig.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Project::UI::Game {

using Engine::UI::UINoticeKey;
using Engine::Utils::Log;

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<HistoryBehaviour>("HistoryBehaviour");
    registry.Register<HistoryPanelBehaviour>("HistoryPanelBehaviour");
    registry.Register<HistoryPanelMobileBehaviour>("HistoryPanelMobileBehaviour");
    return true;
}();

template <class T>
T* ComponentOf(const SceneObjectPtr& object) {
    return object ? object->GetComponent<T>().get() : nullptr;
}

}  // namespace

// ---- the board ----

void HistoryBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    // The list gets its full length at once and number n sits at index n - 1, so a cell the
    // template lacks leaves a null and does not shift the others: "Number16" is at index 15.
    _daubs.assign(kNumbers, nullptr);
    for (int n = 1; n <= kNumbers; ++n)
        _daubs[static_cast<std::size_t>(n - 1)] = parts.Self().FindDescendant("Number" + std::to_string(n));
}

// Captions come from the position in the list, not from the template. A cell is expected to hold
// the mark as child 0 and the text as child 1; one with fewer children is left alone.
void HistoryBehaviour::Awake() {
    for (std::size_t i = 0; i < _daubs.size(); ++i) {
        const auto& entry = _daubs[i];
        if (!entry || entry->ChildCount() < 2) continue;
        if (auto text = entry->GetChild(1)->GetComponent<Platform::UI::Text>())
            text->SetText(std::to_string(i + 1));
    }
}

void HistoryBehaviour::OnDestroy() {
    _daubs.clear();
    _warned.clear();
}

void HistoryBehaviour::ChangeDaubState(int number, bool active) {
    if (number < 1 || number > static_cast<int>(_daubs.size())) {
        // Every room state repeats the called balls: one warning per number is enough.
        if (std::find(_warned.begin(), _warned.end(), number) == _warned.end()) {
            _warned.push_back(number);
            Log::Warn("The called number {0} is not on the history board and is ignored", number);
        }
        return;
    }
    const auto& entry = _daubs[static_cast<std::size_t>(number - 1)];
    if (!entry || entry->ChildCount() < 2) return;
    const auto mark = entry->GetChild(0);
    // The mark's own active flag is the record of the state, so a number already in the wanted
    // state returns early and its colour is not set again.
    if (mark->IsActiveSelf() == active) return;
    mark->SetActive(active);
    if (auto text = entry->GetChild(1)->GetComponent<Platform::UI::Text>())
        text->SetColor(active ? TextColorConfig::TextWhite().Color() : TextColorConfig::TextBrown().Color());
}

bool HistoryBehaviour::IsMarked(int number) const {
    if (number < 1 || number > static_cast<int>(_daubs.size())) return false;
    const auto& entry = _daubs[static_cast<std::size_t>(number - 1)];
    return entry && entry->ChildCount() > 0 && entry->GetChild(0)->IsActiveSelf();
}

// ---- the desktop panel ----

void HistoryPanelBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _toggleObject = parts.Object("historyToggle");
    _toggleButton = parts.Get<Platform::UI::Button>("historyToggle");
    _historyObject = parts.Object("history");
    _boostersInfoObject = parts.Object("boostersInfo");
}

void HistoryPanelBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    // Added before the toggle's own listener (a parent wakes first): it reads the page shown
    // before the same click flips the toggle.
    if (_toggleButton) _toggleListener = _toggleButton->AddClickListener([this] { OnToggle(); });
}

void HistoryPanelBehaviour::OnDestroy() {
    if (_toggleButton) _toggleButton->RemoveClickListener(_toggleListener);
    _toggleButton = nullptr;
    _toggleObject = _historyObject = _boostersInfoObject = nullptr;
    TogglePanelsAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

HistoryBehaviour* HistoryPanelBehaviour::GetHistoryBehaviour() const {
    return ComponentOf<HistoryBehaviour>(_historyObject);
}

BoostersInfoBehaviour* HistoryPanelBehaviour::GetBoostersInfoBehaviour() const {
    return ComponentOf<BoostersInfoBehaviour>(_boostersInfoObject);
}

Engine::UI::ToggleButton* HistoryPanelBehaviour::Toggle() const {
    return ComponentOf<Engine::UI::ToggleButton>(_toggleObject);
}

// The toggle is set first so that it matches the page when OnToggle reads it on the next click.
// UpdatePanel also calls TogglePanelsAction, so a change made from code is reported like a click.
void HistoryPanelBehaviour::SetState(HistoryState state) {
    if (auto* toggle = Toggle()) toggle->SetIsOn(state == HistoryState::History);
    UpdatePanel(state);
}

void HistoryPanelBehaviour::UpdatePanel(HistoryState state) {
    if (_historyObject) _historyObject->SetActive(state == HistoryState::History);
    if (_boostersInfoObject) _boostersInfoObject->SetActive(state == HistoryState::Boosters);
    if (TogglePanelsAction) TogglePanelsAction(state);
}

// The toggle still holds its old value here, so on means the board is showing and the boosters
// page is next. Without a toggle the board is chosen.
void HistoryPanelBehaviour::OnToggle() {
    const auto* toggle = Toggle();
    const bool showsBoard = toggle && toggle->IsOn();
    UpdatePanel(showsBoard ? HistoryState::Boosters : HistoryState::History);
}

// ---- the phone panel ----

void HistoryPanelMobileBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    HistoryPanelBehaviour::WireParts(parts);
    if (const auto duration = parts.Setting("scaleDuration")) {
        char* end = nullptr;
        const double read = std::strtod(duration->c_str(), &end);
        // Text that does not start with a number and negative values leave the default duration;
        // trailing text is ignored, so "0.25s" reads as 0.25.
        if (end != duration->c_str() && read >= 0) _scaleDuration = read;
    }
}

void HistoryPanelMobileBehaviour::Awake() {
    HistoryPanelBehaviour::Awake();
    // The full size has to be recorded before the first Collapse, which takes the height to 0;
    // Expand uses it as its target.
    if (_historyObject)
        if (auto rect = Platform::UI::RectOf(*_historyObject)) _initialHistorySize = rect->Size();
}

void HistoryPanelMobileBehaviour::OnDestroy() {
    // The tween's step function uses this panel through a plain pointer, so it must be stopped
    // before the panel goes.
    if (_animation) _animation->Kill();
    _animation = nullptr;
    HistoryPanelBehaviour::OnDestroy();
}

std::vector<SceneObjectPtr> HistoryPanelMobileBehaviour::RowCells(int row) const {
    std::vector<SceneObjectPtr> cells;
    const auto* board = GetHistoryBehaviour();
    if (!board || row < 0 || row > MaxIndex) return cells;
    // Row r holds B r+1, I r+16, N r+31, G r+46 and O r+61.
    for (int column = 0; column < 5; ++column) {
        // The cells are stored column by column, 15 to a column: row 3 picks indexes 3, 18, 33, 48
        // and 63, which are the numbers 4, 19, 34, 49 and 64.
        const auto index = static_cast<std::size_t>(row + 15 * column);
        if (index < board->Entries().size() && board->Entries()[index])
            cells.push_back(board->Entries()[index]);
    }
    return cells;
}

bool HistoryPanelMobileBehaviour::IsRowShown(int row) const {
    const auto cells = RowCells(row);
    return !cells.empty() && std::all_of(cells.begin(), cells.end(),
                                         [](const SceneObjectPtr& cell) { return cell->IsActiveSelf(); });
}

// Both ends are included and the direction follows from their order: 9 to 7 handles rows 9, 8 and
// 7. The end test stands after the work so that equal ends still handle one row.
void HistoryPanelMobileBehaviour::ShowRows(int from, int to, bool shown) {
    const int step = from <= to ? 1 : -1;
    for (int row = from;; row += step) {
        for (const auto& cell : RowCells(row)) cell->SetActive(shown);
        if (row == to) break;
    }
}

void HistoryPanelMobileBehaviour::UpdatePanel(HistoryState state) {
    if (state == HistoryState::History)
        Expand(_scaleDuration);
    else
        Collapse(_scaleDuration);
    if (TogglePanelsAction) TogglePanelsAction(state);
}

// Opens the board to its recorded size from whatever size it has now, so it can take over from a
// collapse in the middle. The row counters start again at 0; rows that are already visible are
// just shown once more.
void HistoryPanelMobileBehaviour::Expand(double duration) {
    _tweenIndex = _currentIndex = 0;
    if (_animation) _animation->Kill();
    _animation = nullptr;
    auto* engine = GetEngine();
    auto rect = _historyObject ? Platform::UI::RectOf(*_historyObject) : nullptr;
    if (!engine || !rect) return;
    const Platform::UI::Vector2 target = _initialHistorySize;
    auto from = std::make_shared<Platform::UI::Vector2>();
    std::weak_ptr<Platform::Scene::RectTransform> weak = rect;
    auto tween = std::make_shared<Platform::UI::FunctionTween>(
        duration,
        [weak, from] {
            if (auto r = weak.lock()) *from = r->Size();
        },
        [this, weak, from, target](float e) {
            if (auto r = weak.lock())
                r->SetSize({from->x + (target.x - from->x) * e, from->y + (target.y - from->y) * e});
            // The eased progress picks the last row to show: with a MaxIndex of 14, 0.5 gives row
            // 7. Each step begins at the row the last one reached, so a long frame leaves no gap.
            _tweenIndex =
                std::clamp(static_cast<int>(std::lround(static_cast<double>(MaxIndex) * e)), 0, MaxIndex);
            ShowRows(_currentIndex, _tweenIndex, true);
            _currentIndex = _tweenIndex;
        });
    tween->SetEase(Platform::Scene::Ease::OutCirc);
    tween->SetTarget(Object()->shared_from_this());
    _animation = Platform::UI::TweenManager::Of(*engine).Add(tween);
}

void HistoryPanelMobileBehaviour::Collapse(double duration) {
    _tweenIndex = _currentIndex = MaxIndex;
    if (_animation) _animation->Kill();
    _animation = nullptr;
    auto* engine = GetEngine();
    auto rect = _historyObject ? Platform::UI::RectOf(*_historyObject) : nullptr;
    if (!engine || !rect) return;
    const Platform::UI::Vector2 target{_initialHistorySize.x, 0};
    auto from = std::make_shared<Platform::UI::Vector2>();
    std::weak_ptr<Platform::Scene::RectTransform> weak = rect;
    auto tween = std::make_shared<Platform::UI::FunctionTween>(
        duration,
        [weak, from] {
            if (auto r = weak.lock()) *from = r->Size();
        },
        [this, weak, from, target](float e) {
            if (auto r = weak.lock())
                r->SetSize({from->x + (target.x - from->x) * e, from->y + (target.y - from->y) * e});
            const int reached = static_cast<int>(std::lround(static_cast<double>(MaxIndex) * (1.0 - e)));
            _tweenIndex = std::clamp(reached, 0, MaxIndex);
            ShowRows(_currentIndex, _tweenIndex, false);
            _currentIndex = _tweenIndex;
        });
    tween->SetEase(Platform::Scene::Ease::InCirc);
    tween->SetTarget(Object()->shared_from_this());
    _animation = Platform::UI::TweenManager::Of(*engine).Add(tween);
}

// ---- the mediator ----

template <class TView>
void HistoryPanelMediator<TView>::Handlers(Quillon::Patterns::HandlerTable& table) {
    Base::Handlers(table);
    table.Add(BingoGame::BingoGameNoticeKey::RoomStateUpdated, &HistoryPanelMediator::OnRoomStateUpdated)
        .Add(Users::ProjectPlayerNoticeKey::BoosterCountChanged,
             &HistoryPanelMediator::OnBoostersCountChanged);
}

template <class TView>
void HistoryPanelMediator<TView>::OnRegister() {
    Base::OnRegister();
    auto* view = this->Behaviour();
    if (!view) return;
    // The handler ignores its argument and reads the amounts from the player, so an empty notice
    // is enough for the first fill.
    OnBoostersCountChanged({});
    // Boosters is the page when there is no state proxy; otherwise the state is looked up by this
    // component's config, which OnTogglePanels also sends with the state.
    HistoryState state = HistoryState::Boosters;
    if (this->template HasProxy<Engine::UI::UIStateProxy>())
        if (const auto states = this->template GetProxy<Engine::UI::UIStateProxy>())
            state = states->template GetComponentState<HistoryState>(this->Config());
    view->SetState(state);
    // Set only now, so restoring the page plays no sound and stores nothing.
    view->TogglePanelsAction = [this](HistoryState shown) { OnTogglePanels(shown); };
    if (auto* boosters = view->GetBoostersInfoBehaviour())
        boosters->BuyBoostersAction = [this] { OnBuyBoosters(); };
}

template <class TView>
void HistoryPanelMediator<TView>::OnRemove() {
    // The actions capture this mediator, so they are cleared from the view before the base class
    // finishes the removal.
    if (auto* view = this->Behaviour()) {
        if (auto* boosters = view->GetBoostersInfoBehaviour()) boosters->BuyBoostersAction = nullptr;
        view->TogglePanelsAction = nullptr;
    }
    Base::OnRemove();
}

template <class TView>
void HistoryPanelMediator<TView>::OnTogglePanels(HistoryState state) {
    PlayClickSound(*this);
    this->SendNotice(UINoticeKey::SetComponentState,
                     Engine::UI::UIComponentStateNotice{this->Config(), "State", std::any(state)});
}

template <class TView>
void HistoryPanelMediator<TView>::OnBuyBoosters() {
    PlayClickSound(*this);
    this->SendNotice(UINoticeKey::ShowScene, std::string("GameBuyBoosters"));
    this->Hide();
}

template <class TView>
void HistoryPanelMediator<TView>::OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data) {
    auto* view = this->Behaviour();
    auto* board = view ? view->GetHistoryBehaviour() : nullptr;
    if (!data || !data->DroppedBalls || !board) return;
    for (const int number : *data->DroppedBalls) board->ChangeDaubState(number, true);
}

template <class TView>
void HistoryPanelMediator<TView>::OnBoostersCountChanged(const Engine::Users::PlayerNotice<std::int32_t>&) {
    auto* view = this->Behaviour();
    auto* page = view ? view->GetBoostersInfoBehaviour() : nullptr;
    if (!page) return;
    // The map is filled by the booster's Id, not by the key it is listed under. Without a player
    // or boosters the page still gets the empty map.
    std::map<BoosterType, int> amounts;
    if (this->template HasProxy<Engine::Users::IPlayerProxy>())
        if (const auto player =
                this->template GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>())
            if (const auto boosters = player->GetBoosters())
                for (const auto& [code, booster] : *boosters)
                    amounts[static_cast<BoosterType>(booster.Id)] = booster.Amount;
    page->UpdateBoostersAmount(amounts);
}

// The template's members are defined in this source file, so the two view types are instantiated
// here; another view type needs a line of its own to link.
template class HistoryPanelMediator<HistoryPanelBehaviour>;
template class HistoryPanelMediator<HistoryPanelMobileBehaviour>;

}  // namespace Project::UI::Game
