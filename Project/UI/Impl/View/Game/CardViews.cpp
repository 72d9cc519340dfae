/*
 * Builds a bingo card on screen and keeps it in step with the round's data: the grid of cells, the
 * marks and pop-ups on each cell, and the badge shown for a bingo. CardBehaviour creates the cells
 * in Initialize, and UpdateCard then passes new data to the same cells by index, so elements
 * already shown are kept. Elements come from templates through the TryGetTemplateFunc lookup,
 * which the card hands to a cell before initializing it. A cell holds each mark in a slot of its
 * own, where null means not shown. Cards and cells destroy what they created in OnDestroy.
 */
#include "Project/UI/Impl/View/Game/CardViews.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Localization/Localization.h"
#include "Platform/UI/Core/UI.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"

#include <fmt/format.h>

namespace Project::UI::Game {

using BingoGame::BoosterType;
using BingoGame::CellSelectedState;
using Engine::Utils::Log;
using Project::Assets::CardAssetConfig;
using Project::Assets::CellAssetConfig;

namespace {
// Runs for its side effect before templates are instantiated. A template finds its behaviour by
// these strings, so renaming one here means renaming it in the template too.
[[maybe_unused]] const bool kRegistered = [] {
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<CardBehaviour>("CardBehaviour");
    registry.Register<CellBehaviour>("CellBehaviour");
    registry.Register<CellXpBehaviour>("CellXpBehaviour");
    registry.Register<CellDaubBehaviour>("CellDaubBehaviour");
    registry.Register<CellWrongDaubBehaviour>("CellWrongDaubBehaviour");
    registry.Register<CellDoubleXpBehaviour>("CellDoubleXpBehaviour");
    registry.Register<CellDoubleAllBehaviour>("CellDoubleAllBehaviour");
    registry.Register<CellStarBehaviour>("CellStarBehaviour");
    registry.Register<CellInstantWinBehaviour>("CellInstantWinBehaviour");
    registry.Register<CellGiftBoxBehaviour>("CellGiftBoxBehaviour");
    registry.Register<CellTooltipHelpBehaviour>("CellTooltipHelpBehaviour");
    registry.Register<BingoBehaviour>("BingoBehaviour");
    registry.Register<BadBingoBehaviour>("BadBingoBehaviour");
    registry.Register<ScoreTextBehaviour>("ScoreTextBehaviour");
    registry.Register<PopupTextBehaviour>("PopupTextBehaviour");
    registry.Register<TopTextBehaviour>("TopTextBehaviour");
    registry.Register<JackpotTextBehaviour>("JackpotTextBehaviour");
    return true;
}();

// Falls back to the term itself when there is no localization service or no translation, so the
// caller gets a text either way.
std::string Translate(const std::string& term) {
    auto localization = Platform::Localization::LocalizationSlot::Get();
    if (!localization) return term;
    return localization->Translate(term).value_or(term);
}

void SetActive(const SceneObjectPtr& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

// A duration set in a template as the last key time of a named curve; the default without one.
double CurveDuration(const std::optional<Platform::Scene::AnimationCurve>& curve, double fallback) {
    if (!curve || curve->Empty()) return fallback;
    return static_cast<double>(curve->Keys().back().time);
}

// The same curve with its keys spread over 0..1, the form a tween's ease reads.
Platform::Scene::AnimationCurve Normalized(const Platform::Scene::AnimationCurve& curve) {
    // A curve without a positive length cannot be scaled and is returned unchanged; the division
    // below would otherwise be by zero.
    if (curve.Empty() || curve.Keys().back().time <= 0) return curve;
    const float span = curve.Keys().back().time;
    auto keys = curve.Keys();
    for (auto& key : keys) {
        // Tangents are value per unit of time, so squeezing time by the span multiplies them by it
        // and the shape stays the same. With a span of 0.5, a key at 0.25 moves to 0.5 and a
        // tangent of 2 becomes 1.
        key.time /= span;
        key.inTangent *= span;
        key.outTangent *= span;
    }
    return Platform::Scene::AnimationCurve(std::move(keys));
}

SceneObjectPtr CreateFromTemplate(const TemplateLookup& lookup, const Engine::Assets::AssetConfigBase& asset,
                                  Platform::SceneObject& parent) {
    // An unset lookup and an unknown asset end the same way: one warning and null, which callers
    // have to expect.
    Engine::UI::ViewTemplate tree = lookup ? lookup(&asset) : nullptr;
    if (!tree) {
        Log::Warn("No template \"{0}\" for the game screen; nothing is created", asset.Name);
        return nullptr;
    }
    return Platform::UI::Instantiate(parent.GetEngine(), tree, &parent);
}

// ---- CellXpBehaviour ----

void CellXpBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _txtXp = parts.Get<Platform::UI::Text>("txtXp");
    // A template without the named part still works through a text found among its children.
    if (!_txtXp) _txtXp = parts.Self().GetComponentInChildren<Platform::UI::Text>(true);
}

void CellXpBehaviour::SetXp(const std::string& value) {
    if (_txtXp) _txtXp->SetText(value);
}

// ---- CellBehaviour ----

void CellBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _txtNumber = parts.Get<Platform::UI::Text>("txtNumber");
    _background = parts.Object("backgroundTransform");
    _foreground = parts.Object("foregroundTransform");
    // Without a layer of its own the cell's object serves as parent. Boosters and the tooltip go
    // on the background, daubs and XP pop-ups on the foreground.
    if (!_background) _background = parts.Self().shared_from_this();
    if (!_foreground) _foreground = parts.Self().shared_from_this();
    // One curve supplies two values: its shape as an ease over 0..1 and its last key time as the
    // duration. A last key at 0.8 gives a fade of 0.8 s.
    if (auto curve = parts.Curve("AllWrongDaub")) {
        _curveAllWrongDaub = Normalized(*curve);
        _durationAllWrongDaub = CurveDuration(curve, _durationAllWrongDaub);
    }
    _animLevitationDuration = CurveDuration(parts.Curve("Levitation"), _animLevitationDuration);
    _animFlyDuration = CurveDuration(parts.Curve("Fly"), _animFlyDuration);
}

void CellBehaviour::Initialize(const BingoGame::CellData& data) {
    _xpQueue.clear();
    UpdateCellBehaviour(data);
}

void CellBehaviour::UpdateCellBehaviour(const BingoGame::CellData& data) {
    SetBooster(data.Booster);
    // The daub state decides the number's visibility, so a daubed cell's number is not shown and
    // hidden again on every update.
    WriteNumber(data.Value);
    SetDaubState(data.Selected);
}

// Unlike UpdateCellBehaviour, this also decides visibility from the number alone: 0 or less hides
// the text.
void CellBehaviour::SetNumber(int number) {
    WriteNumber(number);
    SetNumberVisibility(number > 0);
}

void CellBehaviour::WriteNumber(int number) {
    // Unchanged data writes nothing (updates come with every room state).
    if (_txtNumber && (!_numberWritten || number != _number)) _txtNumber->SetText(std::to_string(number));
    // The flag lets the first write through even when the number equals the field's starting
    // value; without it the template's placeholder text could stay.
    _numberWritten = true;
    _number = number;
}

void CellBehaviour::SetNumberVisibility(bool visible) {
    if (_txtNumber && _txtNumber->Object() && _txtNumber->Object()->IsActiveSelf() != visible)
        _txtNumber->Object()->SetActive(visible);
}

SceneObjectPtr CellBehaviour::Create(const Engine::Assets::AssetConfigBase& asset,
                                     const SceneObjectPtr& parent) {
    if (!parent) return nullptr;
    return CreateFromTemplate(TryGetTemplateFunc, asset, *parent);
}

// Takes the slot by reference and empties it, which keeps the rule that null means not shown. An
// empty slot is fine.
void CellBehaviour::DestroyMark(SceneObjectPtr& slot) {
    if (slot) slot->Destroy();
    slot = nullptr;
}

void CellBehaviour::SetDaubState(CellSelectedState state) {
    if (state == CellSelectedState::Right) {
        // Created only when the slot is empty, so repeated updates with the same state do not
        // stack daubs.
        if (!_daub) _daub = Create(CellAssetConfig::CellDaub(), _foreground);
        SetNumberVisibility(false);
        SetInteractivity(false);
        SetTooltipHelp(false);
        return;
    }
    // Every state other than Right removes the daub and makes the cell clickable again, so data
    // that no longer holds the daub undoes it.
    DestroyMark(_daub);
    // The free centre (0) has no number to show back.
    SetNumberVisibility(_number > 0);
    SetInteractivity(true);
}

// Returns the address of the field so that SetBooster can fill it; null means the kind has no mark
// on a cell. A kind added here also needs an entry in BoosterAsset, whose result SetBooster
// dereferences unchecked, and in BoosterMark and DestroyBoosters.
SceneObjectPtr* CellBehaviour::BoosterSlot(BoosterType booster) {
    switch (booster) {
        case BoosterType::GiftBox:
            return &_giftBox;
        case BoosterType::InstantWin:
            return &_instantWin;
        case BoosterType::DoublePayout:
            return &_doubleAll;
        case BoosterType::DoubleXp:
            return &_doubleXp;
        case BoosterType::StarXp:
            return &_star;
        case BoosterType::Ruby:
            return &_ruby;
        default:
            return nullptr;
    }
}

const Engine::Assets::AssetConfigBase* CellBehaviour::BoosterAsset(BoosterType booster) const {
    switch (booster) {
        case BoosterType::GiftBox:
            return &CellAssetConfig::CellGiftBox();
        case BoosterType::InstantWin:
            return &CellAssetConfig::CellInstantWin();
        case BoosterType::DoublePayout:
            return &CellAssetConfig::CellDoubleAll();
        case BoosterType::DoubleXp:
            return &CellAssetConfig::CellDoubleXp();
        case BoosterType::StarXp:
            return &CellAssetConfig::CellStar();
        case BoosterType::Ruby:
            return &CellAssetConfig::CellRuby();
        default:
            return nullptr;
    }
}

// Null covers two cases: a kind without a mark, and a mark that is not shown now.
SceneObjectPtr CellBehaviour::BoosterMark(BoosterType booster) const {
    switch (booster) {
        case BoosterType::GiftBox:
            return _giftBox;
        case BoosterType::InstantWin:
            return _instantWin;
        case BoosterType::DoublePayout:
            return _doubleAll;
        case BoosterType::DoubleXp:
            return _doubleXp;
        case BoosterType::StarXp:
            return _star;
        case BoosterType::Ruby:
            return _ruby;
        default:
            return nullptr;
    }
}

void CellBehaviour::SetBooster(BoosterType booster) {
    // Only None clears marks. Another kind adds its mark beside those present, and a kind already
    // shown keeps its element.
    if (booster == BoosterType::None) {
        DestroyBoosters();
        return;
    }
    auto* slot = BoosterSlot(booster);
    if (!slot || *slot) return;
    *slot = Create(*BoosterAsset(booster), _background);
}

void CellBehaviour::DestroyBoosters() {
    for (auto* slot : {&_doubleXp, &_doubleAll, &_star, &_ruby, &_instantWin, &_giftBox}) DestroyMark(*slot);
}

void CellBehaviour::ShowWrongDaub() {
    // Ignored while a wrong daub is up, so quick repeated presses do not prolong it, and on an
    // inactive cell.
    if (_wrongDaub || !IsActiveAndEnabled()) return;
    // Raised before the start, so it is already up should the routine take its first step inside
    // StartRoutine; the check below lowers it if no routine came of it.
    _wrongDaubTimerRunning = true;
    _wrongDaubTimer = StartRoutine(WrongDaubTimer());
    if (!_wrongDaubTimer) _wrongDaubTimerRunning = false;
}

Platform::Routine CellBehaviour::WrongDaubTimer() {
    CreateWrongDaub(false);
    co_await Platform::WaitSeconds{WrongDaubSeconds};
    // Lowered first so that DestroyWrongDaub does not stop the very routine that is calling it.
    _wrongDaubTimerRunning = false;
    DestroyWrongDaub();
}

void CellBehaviour::CreateWrongDaub(bool isAllWrongDaubs) {
    if (_wrongDaub) DestroyMark(_wrongDaub);
    _wrongDaub = Create(CellAssetConfig::CellWrongDaub(), _foreground);
    // The single wrong daub stays opaque and is removed by its timer. The variant for all cells
    // fades in and stays until DestroyWrongDaub is called.
    if (!_wrongDaub || !isAllWrongDaubs) return;
    auto image = _wrongDaub->GetComponentInChildren<Platform::UI::Image>(true);
    if (!image) return;
    // The fade runs from the current alpha to 1, so it has to start from 0 to be seen.
    image->SetAlpha(0);
    _wrongDaubFade = Platform::UI::Tweens::FadeTo(*image, 1.0f, _durationAllWrongDaub);
    if (!_curveAllWrongDaub.Empty()) _wrongDaubFade->SetEase(_curveAllWrongDaub);
}

void CellBehaviour::DestroyWrongDaub() {
    if (_wrongDaubTimerRunning) StopRoutine(_wrongDaubTimer);
    _wrongDaubTimerRunning = false;
    _wrongDaubTimer = {};
    // The tween writes to the mark's image, so it ends before the mark is destroyed.
    if (_wrongDaubFade) _wrongDaubFade->Kill(false);
    _wrongDaubFade = nullptr;
    DestroyMark(_wrongDaub);
}

// 25 gives "+25XP". A negative amount keeps its own minus sign, and 0 gets no sign.
std::string CellBehaviour::GetXpText(int xp) {
    return (xp > 0 ? "+" : "") + std::to_string(xp) + "XP";
}

// Puts up to three amounts on separate lines: the cell's own XP, the multi-daub bonus with its
// place, and the star bonus. An amount of 0 adds nothing.
std::string CellBehaviour::XpText(const GameUI::ShowCellXpData& data) {
    std::string text = data.Xp != 0 ? GetXpText(data.Xp) : std::string();
    if (data.MultiDaubXp != 0) {
        const int multi = data.MultiDaubXp;
        // The place is derived from the bonus: 25 to 49 is the second card, 50 to 74 the third,
        // and other amounts use the general term. For 100, "places" gets 100 / MultiDaubXp, in
        // whole numbers, as its count.
        const std::string term = multi >= 25 && multi <= 49   ? "place2"
                                 : multi >= 50 && multi <= 74 ? "place3"
                                                              : "places";
        std::string translation = Translate(term);
        // The term files write the count as the named parameter PLACE.
        if (term == "places")
            translation = Platform::Localization::ApplyParameters(
                translation, {{"PLACE", std::to_string(multi / MultiDaubXp)}});
        // Only the first word of the translation is kept: "2nd place" would give "2nd", shown as
        // "2nd card". A translation without a blank is used whole.
        const auto blank = translation.find(' ');
        const std::string word = blank == std::string::npos ? translation : translation.substr(0, blank);
        text += "\n" + GetXpText(multi) + " " + word + " card";
    }
    if (data.StarXp != 0) text += "\n" + GetXpText(data.StarXp);
    return text;
}

void CellBehaviour::ShowXp(const GameUI::ShowCellXpData& data) {
    auto popup = Create(CellAssetConfig::CellXp(), _foreground);
    if (!popup) return;
    if (auto xp = popup->GetComponent<CellXpBehaviour>())
        xp->SetXp(XpText(data));
    else if (auto text = popup->GetComponentInChildren<Platform::UI::Text>(true))
        text->SetText(XpText(data));
    // The pop-up rises while it lives.
    if (auto rect = Platform::UI::RectOf(*popup))
        Platform::UI::Tweens::AnchorMoveYBy(*rect, 30.0f, XpSeconds);
    // Several pop-ups can be up at once. The list lets OnDestroy remove those whose routine has
    // not finished.
    _xpQueue.push_back(popup);
    StartRoutine(DestroyXpLater(popup));
}

// Holds the pop-up weakly, so the wait does not keep alive an element that was released in the
// meantime.
Platform::Routine CellBehaviour::DestroyXpLater(std::weak_ptr<Platform::SceneObject> popup) {
    co_await Platform::WaitSeconds{XpSeconds};
    auto shown = popup.lock();
    // If the pop-up is already gone, shown is null and the erase finds nothing, as the queue takes
    // only created pop-ups.
    std::erase(_xpQueue, shown);
    if (shown) shown->Destroy();
}

void CellBehaviour::SetTooltipHelp(bool show) {
    if (show) {
        if (!_tooltipHelp) _tooltipHelp = Create(CellAssetConfig::CellTooltipHelp(), _background);
        return;
    }
    DestroyMark(_tooltipHelp);
}

// Plays one sequence: the element is put on the cell and swells to 1.2 of its scale, then a StarXp
// element fades out in place, while other kinds fly to the target and shrink back. The callback
// follows at the end.
void CellBehaviour::UseBooster(const SceneObjectPtr& element, BoosterType booster,
                               Platform::Scene::Vector3 target, std::function<void()> callback) {
    auto rect = element ? Platform::UI::RectOf(*element) : nullptr;
    auto self = Object() ? Platform::UI::RectOf(*Object()) : nullptr;
    // The callback still runs, so a caller that waits for the end of the flight is not left
    // hanging.
    if (!rect || !self) {
        Log::Warn("A booster flight without an element or a cell; the callback runs at once");
        if (callback) callback();
        return;
    }
    // A cell holds one flight at a time; a new one ends the one under way.
    if (_flight) _flight->Kill(false);
    rect->SetPosition(self->Position());
    // Read before the swelling starts, since the flight returns to it: a scale of 1 goes to 1.2
    // and back to 1.
    const auto scale = rect->LocalScale;
    auto& tweens = Platform::UI::TweenManager::Of(GetEngine() ? *GetEngine() : element->GetEngine());
    _flight = tweens.Sequence();
    _flight->Append(Platform::UI::Tweens::ScaleTo(*rect, scale * 1.2f, _animLevitationDuration));
    if (booster == BoosterType::StarXp) {
        // Without an image to fade, an interval of the same length keeps the callback at the same
        // moment.
        if (auto image = element->GetComponentInChildren<Platform::UI::Image>(true))
            _flight->Append(Platform::UI::Tweens::FadeTo(*image, 0.0f, _animFlyDuration));
        else
            _flight->AppendInterval(_animFlyDuration);
    } else {
        auto move = Platform::UI::Tweens::MoveTo(*rect, target, _animFlyDuration);
        move->SetEase(Platform::Scene::Ease::OutCubic);
        _flight->Append(move);
        // Join runs the shrinking alongside the move; Append would start it only after the
        // landing.
        _flight->Join(Platform::UI::Tweens::ScaleTo(*rect, scale, _animFlyDuration));
    }
    _flight->OnComplete([this, callback = std::move(callback)] {
        // Emptied before the callback, which may start another flight on this cell; clearing
        // afterwards would lose track of that one.
        _flight = nullptr;
        if (callback) callback();
    });
}

void CellBehaviour::OnDestroy() {
    // The sequence's completion captures this cell, so the flight has to end before the cell goes.
    if (_flight) _flight->Kill(false);
    _flight = nullptr;
    DestroyBoosters();
    DestroyMark(_daub);
    DestroyWrongDaub();
    for (auto& popup : _xpQueue)
        if (popup) popup->Destroy();
    _xpQueue.clear();
    DestroyMark(_tooltipHelp);
    TryGetTemplateFunc = nullptr;
}

// ---- BingoBehaviour / BadBingoBehaviour ----

void BingoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _transformHorseshoe = parts.Object("transformHorseshoe");
    _txtBingoPlace = parts.Get<Platform::UI::Text>("txtBingoPlace");
    _locBingoPlace = parts.Get<Platform::UI::Localize>("txtBingoPlace");
}

void BingoBehaviour::SetPlace(int place) {
    if (!_txtBingoPlace || !_txtBingoPlace->Object()) return;
    auto* object = _txtBingoPlace->Object();
    // Place 0 means there is none to show, and the text is hidden.
    if (place == 0) {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    if (!_locBingoPlace) _locBingoPlace = object->AddComponent<Platform::UI::Localize>();
    // Places 1 to 3 have terms of their own, so 2 gives "place2", while 7 gives "places" with
    // PLACE set to 7. Parameters are set before the term, so a new term does not meet an earlier
    // place's number.
    if (place >= 1 && place <= 3) {
        _locBingoPlace->SetParameters({});
        _locBingoPlace->SetTerm("place" + std::to_string(place));
    } else {
        _locBingoPlace->SetParameters({{"PLACE", std::to_string(place)}});
        _locBingoPlace->SetTerm("places");
    }
}

void BadBingoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _txtBadBingoTime = parts.Get<Platform::UI::Text>("txtBadBingoTime");
}

std::string BadBingoBehaviour::FormatTime(int seconds) {
    // A time that has run out shows as 00:00. 75 gives "01:15", and minutes do not roll over into
    // hours: 3600 gives "60:00".
    if (seconds < 0) seconds = 0;
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void BadBingoBehaviour::SetTime(int seconds) {
    if (_txtBadBingoTime) _txtBadBingoTime->SetText(FormatTime(seconds));
}

// ---- CardBehaviour ----

void CardBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _btnBingo = parts.Get<Platform::UI::Button>("btnBingo");
    // The button and its animator sit on the same part; the animator may be missing, which
    // SetBingoButtonActivity allows for.
    _btnAnimator = parts.Get<Platform::UI::Animator>("btnBingo");
    _btnBingoLit = parts.Object("btnBingoLit");
    _cellRect = parts.Object("transformCellRect");
    _cellsLayout = parts.Object("cellsLayout");
    _shadowPuzzle = parts.Object("shadowPuzzle");
    _shadowStar = parts.Object("shadowStar");
    _header = parts.Object("header");
    _tutorLightRows.clear();
    // One child per column of the card; the child order is the index that ShowTutorialLightLine
    // takes.
    if (auto rows = parts.Object("tutorLightRows"))
        for (const auto& row : rows->Children()) _tutorLightRows.push_back(row);
}

void CardBehaviour::Awake() {
    if (_btnBingo) _bingoClickListener = _btnBingo->AddClickListener([this] { OnClickBingo(); });
}

bool CardBehaviour::HasRuby(const BingoGame::CardData& data) {
    // Missing items differ from an empty list: only the first is reported, though both lead to the
    // plain badge.
    if (!data.Award.Items) {
        Log::Warn("Card {0} has a bingo but its award has no items; the plain badge shows", data.Id);
        return false;
    }
    return data.Award.Items->contains(BoosterType::Ruby);
}

void CardBehaviour::Initialize(const BingoGame::CardData& data) {
    _cells.clear();
    // A card that already has its bingo gets the badge alone. No cells are created, so GetCell
    // returns null for every index.
    if (data.Bingo >= 1) {
        ShowBingoUi(data.Place, HasRuby(data));
        return;
    }
    SetBingoButtonActivity(false);
    HideTutorialLines();
    CreateCells(data);
    ShowCardUi();
}

void CardBehaviour::CreateCells(const BingoGame::CardData& data) {
    if (!data.Cells || data.Cells->empty()) return;
    if (!_cellsLayout) {
        Log::Warn("The card template has no cell layout; no cells are created");
        return;
    }
    // Looked up once for the whole grid, so a missing template gives one warning instead of one
    // per cell.
    Engine::UI::ViewTemplate cell =
        TryGetTemplateFunc ? TryGetTemplateFunc(&CellAssetConfig::Cell()) : nullptr;
    if (!cell) {
        Log::Warn("No template \"{0}\" for the game screen; nothing is created",
                  CellAssetConfig::Cell().Name);
        return;
    }
    int index = 0;
    for (const auto& entry : *data.Cells) {
        auto object = Platform::UI::Instantiate(_cellsLayout->GetEngine(), cell, _cellsLayout.get());
        auto behaviour = object ? object->GetComponent<CellBehaviour>() : nullptr;
        if (!behaviour) {
            Log::Warn("The cell template has no CellBehaviour; cell {0} is left out", index);
            if (object) object->Destroy();
            // The index advances for a left-out cell too, because the keys are positions in the
            // data. If cell 3 fails, the keys run 0, 1, 2, 4, and UpdateCard still gives each cell
            // its own entry.
            ++index;
            continue;
        }
        // Set before Initialize, which may already need templates for a daub or a booster.
        behaviour->TryGetTemplateFunc = TryGetTemplateFunc;
        behaviour->Initialize(entry);
        _cells[index++] = std::move(behaviour);
    }
}

void CardBehaviour::UpdateCard(const BingoGame::CardData& data) {
    if (data.Bingo > 0) {
        // Checked before ShowBingoUi changes the state, so the sound plays once, on the update
        // that brings the bingo. A card initialized with a bingo stays silent.
        if (_state != CardState::Bingo && PlayBingoSoundAction) PlayBingoSoundAction();
        ShowBingoUi(data.Place, HasRuby(data));
        return;
    }
    ShowCardUi();
    const std::size_t available = data.Cells ? data.Cells->size() : 0;
    bool warned = false;
    for (auto& [index, cell] : _cells) {
        // A key at or past the data's size has no entry to read. With missing cell data the size
        // is 0, so the first cell already ends the loop.
        if (static_cast<std::size_t>(index) >= available) {
            if (!warned)
                Log::Warn("Card {0} data holds {1} cells for {2} shown; the rest keep their state", data.Id,
                          available, _cells.size());
            warned = true;
            break;
        }
        cell->UpdateCellBehaviour((*data.Cells)[static_cast<std::size_t>(index)]);
    }
}

void CardBehaviour::ShowBingoUi(int place, bool ruby) {
    // Repeated updates of a finished card end here, so the place set at the change of state
    // stands.
    if (_state == CardState::Bingo) return;
    _state = CardState::Bingo;
    // The badge is only hidden when the card returns to its default state. A later bingo shows the
    // same element again with its new place, while the ruby or plain look stays as first created.
    if (!_bingoUi && Object())
        _bingoUi = CreateFromTemplate(
            TryGetTemplateFunc, ruby ? CardAssetConfig::BingoRuby() : CardAssetConfig::Bingo(), *Object());
    if (!_bingoUi) return;
    _bingoUi->SetActive(true);
    if (auto badge = _bingoUi->GetComponent<BingoBehaviour>()) badge->SetPlace(place);
}

void CardBehaviour::ShowCardUi() {
    if (_state == CardState::Default) return;
    _state = CardState::Default;
    SetActive(_bingoUi, false);
}

CellBehaviour* CardBehaviour::GetCell(int index) const {
    // Uses find because indexing the map would insert an empty cell for an unknown index, which
    // UpdateCard would then dereference.
    const auto found = _cells.find(index);
    return found == _cells.end() ? nullptr : found->second.get();
}

// Presses on unknown cells and on daubed ones, which SetDaubState makes non-interactive, are
// dropped here.
void CardBehaviour::OnClickCell(int index) {
    auto* cell = GetCell(index);
    if (cell && cell->Interactable() && ClickCellAction) ClickCellAction(index);
}

void CardBehaviour::OnClickBingo() {
    if (ClickBingoAction) ClickBingoAction();
}

void CardBehaviour::SetBingoButtonActivity(bool active) {
    if (_btnBingo) _btnBingo->SetInteractable(active);
    // The gold face over the grey button while a bingo can be claimed.
    if (_btnBingoLit) _btnBingoLit->SetActive(active);
    if (!_btnAnimator) return;
    // The opposite trigger is cleared first, so one still pending from an earlier call cannot undo
    // this change.
    _btnAnimator->ResetTrigger(active ? "Reset" : "Activate");
    _btnAnimator->SetTrigger(active ? "Activate" : "Reset");
}

void CardBehaviour::ShowTutorialLightLine(int index) {
    // Hiding comes before the range check, so at most one column is lit and an index out of range
    // leaves none.
    HideTutorialLines();
    if (index < 0 || index >= static_cast<int>(_tutorLightRows.size())) {
        Log::Warn("Tutorial column {0} is outside the card's {1} columns; none is lit", index,
                  _tutorLightRows.size());
        return;
    }
    SetActive(_tutorLightRows[static_cast<std::size_t>(index)], true);
}

void CardBehaviour::HideTutorialLines() {
    for (const auto& row : _tutorLightRows) SetActive(row, false);
}

void CardBehaviour::ShowShadowPuzzle() {
    SetActive(_shadowPuzzle, true);
}

void CardBehaviour::ShowShadowStar() {
    SetActive(_shadowStar, true);
}

void CardBehaviour::SetHeaderVisibility(bool visible) {
    SetActive(_header, visible);
}

// Prefers the place the badge provides. Without one, this call makes an element under the card, so
// the caller still has something to attach to; a card without an object gives null.
SceneObjectPtr CardBehaviour::TransformHorseshoe() const {
    if (_bingoUi)
        if (auto badge = _bingoUi->GetComponent<BingoBehaviour>(); badge && badge->TransformHorseshoe())
            return badge->TransformHorseshoe();
    return Object() ? Platform::UI::CreateElement(*Object(), "Horseshoe") : nullptr;
}

void CardBehaviour::OnDestroy() {
    if (_btnBingo && _bingoClickListener) _btnBingo->RemoveClickListener(_bingoClickListener);
    for (auto& [index, cell] : _cells) {
        cell->TryGetTemplateFunc = nullptr;
        // A cell may have lost its object already, hence the check. The cells are destroyed
        // through this map, so it is cleared only afterwards.
        if (cell->Object()) cell->Object()->Destroy();
    }
    _cells.clear();
    if (_bingoUi) _bingoUi->Destroy();
    _bingoUi = nullptr;
    TryGetTemplateFunc = nullptr;
    ClickBingoAction = nullptr;
    PlayBingoSoundAction = nullptr;
    ClickCellAction = nullptr;
}

// ---- the effect texts ----

void ScoreTextBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    // The template's root itself, so moving or scaling it takes the text and the background along.
    Transform = parts.Self().shared_from_this();
    Text = parts.Get<Platform::UI::Text>("text");
    Background = parts.Get<Platform::UI::Image>("background");
    ScaleAnimator = parts.Get<Platform::UI::Animator>("scaleAnimator");
}

void PopupTextBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    Text = parts.Get<Platform::UI::Text>("text");
    // The text and its localizer are two components of the same "text" part.
    Localizer = parts.Get<Platform::UI::Localize>("text");
    PopupAnimator = parts.Get<Platform::UI::Animator>("popupAnimator");
}

void TopTextBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    Text = parts.Get<Platform::UI::Text>("text");
    Localizer = parts.Get<Platform::UI::Localize>("text");
}

}  // namespace Project::UI::Game
