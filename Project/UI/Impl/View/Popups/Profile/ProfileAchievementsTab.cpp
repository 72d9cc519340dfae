/*
 * Shows the player's achievements as rows that are created one per frame and afterwards refilled
 * in place. Once shown, the mediator asks for the data; the list that arrives is kept in _list,
 * and a routine makes rows from it until _achievementElements is as long. Later lists update or
 * trim those rows, and _making tells whether the routine is still at work. A row's claim button
 * leads through Claim to a ClaimReward notice, which the mediator also handles itself to repaint
 * the row. Handling a list ends with a request for the completed count, whose answer fills the
 * header text.
 */
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTab.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/UI/Impl/View/Common/ProgressBarBehaviour.h"
#include "Project/UI/Impl/View/Common/RowTemplate.h"

#include <boost/json.hpp>

#include <algorithm>

namespace Project::UI {

namespace {
// Registers both views by class name during static initialization; the row routine later looks for
// the element behaviour on the objects it instantiates.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ProfileAchievementsTabBehaviour>(ProfileAchievementsTabBehaviour::ClassName);
    behaviours.Register<ProfileAchievementElementBehaviour>(ProfileAchievementElementBehaviour::ClassName);
    return true;
}();

// Lets the callers below switch optional template parts without testing each one for null.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

const Platform::Color kWhite{1, 1, 1, 1};
}  // namespace

// ---- one row ----

void ProfileAchievementElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ViewBehaviour::WireParts(parts);
    // Stars are looked up as "star0", "star1" and so on. A missing one stays null in its slot, so
    // the other indexes still match the levels.
    for (std::size_t i = 0; i < _listImgLevelIcons.size(); ++i)
        _listImgLevelIcons[i] = parts.Get<Platform::UI::Image>("star" + std::to_string(i));
    _objRewardBoosters = parts.Object("rewardBoosters");
    _txtRewardBoosters = parts.Get<Platform::UI::Text>("txtRewardBoosters");
    _objRewardTickets = parts.Object("rewardTickets");
    _txtRewardTickets = parts.Get<Platform::UI::Text>("txtRewardTickets");
    _objThreeLevels = parts.Object("threeLevels");
    // The same part is fetched twice: as an object to show or hide it, and as a button to listen
    // for clicks.
    _objBtnClaim = parts.Object("btnClaim");
    _btnClaim = parts.Get<Platform::UI::Button>("btnClaim");
    _objProgressBar = parts.Object("progressBar");
    _imgProgressBar = parts.Get<Platform::UI::Image>("progressFill");
    _objCompleted = parts.Object("completed");
    _objProgressText = parts.Object("progressText");
    _imgAchievementIcon = parts.Get<Platform::UI::Image>("icon");
    _locName = parts.Get<Platform::UI::Localize>("txtName");
    _locDescription = parts.Get<Platform::UI::Localize>("txtDescription");
    _spriteLevelEmpty = parts.Setting("emptyStar").value_or("");
    // A colour that is absent or does not parse leaves the member's default in place.
    if (const auto colour = Platform::UI::ParseColor(parts.Setting("emptyStarColor").value_or("")))
        _colorLevelEmpty = *colour;
    if (const auto colour = Platform::UI::ParseColor(parts.Setting("completeColor").value_or("")))
        _colorProgressBarComplete = *colour;
    // The listener's handle is kept because OnDestroy needs it to remove exactly this listener.
    if (_btnClaim) _claimListener = _btnClaim->AddClickListener([this] { OnClaimRewardClick(); });
}

void ProfileAchievementElementBehaviour::OnDestroy() {
    ClaimRewardAction = nullptr;
    if (_btnClaim) _btnClaim->RemoveClickListener(_claimListener);
    ViewBehaviour::OnDestroy();
}

// Code has to be set before SetProgress, which picks its rules by it; OnClaimReward also finds the
// row by it.
void ProfileAchievementElementBehaviour::SetName(const std::string& term, const std::string& code) {
    if (_locName) _locName->SetTerm(term);
    Code = code;
}

// An amount of 0 hides the whole reward and leaves the old text behind it. SetTickets works the
// same way.
void ProfileAchievementElementBehaviour::SetBoosters(std::int32_t amount) {
    SetActive(_objRewardBoosters, amount != 0);
    if (amount != 0 && _txtRewardBoosters) _txtRewardBoosters->SetText(std::to_string(amount));
}

void ProfileAchievementElementBehaviour::SetTickets(std::int32_t amount) {
    SetActive(_objRewardTickets, amount != 0);
    if (amount != 0 && _txtRewardTickets) _txtRewardTickets->SetText(std::to_string(amount));
}

// The target value goes to the title as well as the description, so either text can use the AMOUNT
// parameter.
void ProfileAchievementElementBehaviour::SetDescription(const std::string& term, std::int32_t value) {
    if (_locDescription) {
        _locDescription->SetTerm(term);
        _locDescription->SetParameter("AMOUNT", std::to_string(value));
    }
    if (_locName) _locName->SetParameter("AMOUNT", std::to_string(value));
}

// Without a sprite the name is set to empty instead of being skipped, so a refilled row does not
// keep the icon name of its former achievement.
void ProfileAchievementElementBehaviour::SetIcon(const std::optional<std::string>& sprite) {
    if (_imgAchievementIcon) _imgAchievementIcon->SetSprite(sprite.value_or(""));
}

void ProfileAchievementElementBehaviour::SetAchievement(std::int32_t level, bool isThreeStage) {
    // Keeps the template's own star looks on the first call, before SetStar overwrites any of
    // them. Null stars get placeholder entries so that the indexes stay aligned with the icons.
    if (_standardSprites.empty())
        for (const auto& star : _listImgLevelIcons) {
            _standardSprites.push_back(star ? star->Sprite() : std::string());
            _standardColors.push_back(star ? star->GetColor() : kWhite);
        }
    // A single achievement uses only the star at index 1, filled for any level other than 0.
    if (!isThreeStage) {
        SetActive(_objThreeLevels, false);
        SetStar(1, level != 0);
        return;
    }
    // Level counts filled stars from the left index: level 2 fills stars 0 and 1 and empties the
    // rest, and level 0 empties them all.
    SetActive(_objThreeLevels, true);
    for (std::size_t i = 0; i < _listImgLevelIcons.size(); ++i)
        SetStar(i, static_cast<std::int32_t>(i) < level);
}

// Relies on SetAchievement having saved the standard looks; the saved lists are indexed here
// without a check.
void ProfileAchievementElementBehaviour::SetStar(std::size_t index, bool filled) {
    const auto& star = _listImgLevelIcons[index];
    if (!star) return;
    star->SetSprite(filled ? _standardSprites[index] : _spriteLevelEmpty);
    // The empty star may be a sprite the sheet lacks, drawn as a plain rect of the star's colour:
    // its own colour keeps it apart from a filled one.
    star->SetColor(filled ? _standardColors[index] : _colorLevelEmpty);
}

// Puts the row in one of three states: in progress (bar and text), ready to claim (button), or
// claimed (full-colour bar and completed mark). The completed flag matters only for the in-a-row
// codes; for the others the counter against the target decides.
void ProfileAchievementElementBehaviour::SetProgress(bool claimed, bool completed, std::int32_t current,
                                                     std::int32_t max) {
    // A claimed bronze or silver tier is not a final state, so the row is left as it is until a
    // later list fills it again. The tier is recognised by a substring of the code, as in
    // "bingo_bronze".
    if (claimed && (Code.find("bronze") != std::string::npos || Code.find("silver") != std::string::npos))
        return;
    // These goals have no partial progress: both numbers passed in are replaced. "three_in_a_row"
    // shows 3 of 3 when completed and 0 of 3 otherwise, whatever the counter says.
    if (Code == "two_in_a_row" || Code == "three_in_a_row" || Code == "four_in_a_row") {
        max = Code == "two_in_a_row" ? 2 : Code == "three_in_a_row" ? 3 : 4;
        current = completed ? max : 0;
    }
    // Reaching the target exactly is enough: 10 of 10 and 12 of 10 both end here. So does 0 of 0,
    // which OnClaimReward uses to force the claimed look.
    if (current >= max) {
        SetActive(_objBtnClaim, !claimed);
        SetActive(_objProgressBar, claimed);
        if (claimed) {
            if (_imgProgressBar) _imgProgressBar->SetColor(_colorProgressBarComplete);
            SetActive(_objProgressText, false);
            SetActive(_objCompleted, true);
        }
        return;
    }
    // Each part is set again, colour included, because a reused row may still carry the claimed or
    // claimable look of its former data.
    SetActive(_objBtnClaim, false);
    SetActive(_objProgressBar, true);
    if (_imgProgressBar) _imgProgressBar->SetColor(kWhite);
    SetActive(_objProgressText, true);
    SetActive(_objCompleted, false);
    // The bar's behaviour sits beside this one on the row, made after it: found at first use.
    if (!_progressBarAchievement && Object())
        _progressBarAchievement = Object()->GetComponent<ProgressBarBehaviour>();
    // Reached only with current below max, for example 7 of 10.
    if (_progressBarAchievement)
        _progressBarAchievement->SetProgress(static_cast<float>(current), static_cast<float>(max));
}

void ProfileAchievementElementBehaviour::OnClaimRewardClick() {
    if (ClaimRewardAction) ClaimRewardAction();
}

std::array<std::string, 3> ProfileAchievementElementBehaviour::StarSprites() const {
    std::array<std::string, 3> sprites;
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (_listImgLevelIcons[i]) sprites[i] = _listImgLevelIcons[i]->Sprite();
    return sprites;
}

// ---- the tab view ----

void ProfileAchievementsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _objAchievementElementRoot = parts.Object("elementRoot");
    _locParamsAchievementsCompleted = parts.Get<Platform::UI::Localize>("txtAchievementsCompleted");
    // Emptied first so that wiring again does not list the icons twice.
    _listStructAchievementIcons.clear();
    // The children of "icons" serve as a lookup table: a child's name is the achievement code and
    // its image holds the sprite. A child without an image or sprite is still listed, with no
    // value.
    if (auto icons = parts.Object("icons"))
        for (const auto& child : icons->Children()) {
            auto image = child->GetComponent<Platform::UI::Image>();
            std::optional<std::string> sprite;
            if (image && !image->Sprite().empty()) sprite = image->Sprite();
            _listStructAchievementIcons.emplace_back(child->Name(), std::move(sprite));
        }
    // The spacing is read once here for FitRoot; without a layout group the member keeps its
    // value.
    if (_objAchievementElementRoot)
        if (auto layout = _objAchievementElementRoot->GetComponent<Platform::UI::LayoutGroup>())
            _spacing = layout->Spacing;
}

void ProfileAchievementsTabBehaviour::SetAchievementsCompleted(std::int32_t completed, std::int32_t total) {
    if (_locParamsAchievementsCompleted)
        _locParamsAchievementsCompleted->SetParameters(
            {{"AMOUNT", std::to_string(completed)}, {"MAX", std::to_string(total)}});
}

// The first child of that name wins. An unknown code and a known one without a sprite both give
// nullopt, and SetIcon treats them alike.
std::optional<std::string> ProfileAchievementsTabBehaviour::GetAchievementSpriteByName(
    const std::string& name) const {
    for (const auto& [code, icon] : _listStructAchievementIcons)
        if (code == name) return icon;
    return std::nullopt;
}

// Sets the row root's size for a number of equal rows. With padding 10 + 10, three rows of 100 and
// a spacing of 8, the height is 20 + 300 + 16 = 336. The width part of the size is left as it was.
void ProfileAchievementsTabBehaviour::FitRoot(std::size_t rows, float height) {
    auto rect = _objAchievementElementRoot ? Platform::UI::RectOf(*_objAchievementElementRoot) : nullptr;
    if (!rect) return;
    float padding = 0;
    if (auto layout = _objAchievementElementRoot->GetComponent<Platform::UI::LayoutGroup>())
        padding = layout->PaddingTop + layout->PaddingBottom;
    // No rows means height 0, without the padding. The case is split off also because rows - 1 is
    // unsigned and would wrap to a huge number.
    const float wanted =
        rows == 0 ? 0 : padding + static_cast<float>(rows) * height + static_cast<float>(rows - 1) * _spacing;
    const auto delta = rect->SizeDelta;
    // Written only when the height differs, so an unchanged row count does not touch the rect.
    if (delta.y != wanted) rect->SetSizeDelta({delta.x, wanted});
}

// ---- the mediator ----

std::int32_t ProfileAchievementsTabMediator::AwardAmount(const Achievements::RawDictionary& award,
                                                         const char* key) {
    // An absent award or key counts as 0, which makes the row hide that reward.
    if (!award) return 0;
    const auto* value = award->if_contains(key);
    if (!value) return 0;
    // The conversion may throw on a malformed value. Catching it here costs that one amount and
    // lets the rest of the row be filled.
    try {
        return Engine::Utils::ConvertUtil::ToInt32(*value);
    } catch (const std::exception& error) {
        Engine::Utils::Log::Warn(
            "An achievement award's \"{0}\" does not read as a number ({1}); it counts as 0", key,
            error.what());
        return 0;
    }
}

// ClaimReward is a notice this mediator both sends, from Claim, and handles, to repaint the row
// that was claimed.
void ProfileAchievementsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(Engine::Users::PlayerNoticeKey::UpdatePlayer, &ProfileAchievementsTabMediator::OnPlayerUpdated)
        .Add(ProfileNoticeKey::AchievementsUpdated, &ProfileAchievementsTabMediator::OnAchievementsUpdated)
        .Add(ProfileNoticeKey::AchievementsCountResult,
             &ProfileAchievementsTabMediator::OnAchievementsCountResult)
        .Add(ProfileNoticeKey::ClaimReward, &ProfileAchievementsTabMediator::OnClaimReward);
}

// Starts from empty state, so tiers claimed in an earlier registration can be claimed again. The
// template and the row height are ready before Show, because OnShown requests the list whose rows
// need them.
void ProfileAchievementsTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    _achievementElements.clear();
    _list.clear();
    _claimed.clear();
    _rowTemplate = TryGetTemplate(&Assets::ProfileAssetConfig::ProfileAchievementElement());
    if (auto* view = Behaviour())
        _rowHeight = MeasureRowTemplate(_rowTemplate, view->AchievementElementRoot()).y;
    Show();
}

void ProfileAchievementsTabMediator::OnShown() {
    UIComponentMediator::OnShown();
    SendNotice(ProfileNoticeKey::UpdateAchievements);
}

// The routine is stopped before the rows are destroyed, so it cannot add another one afterwards.
// _routine is used only while _making is set, since only then does it name a running routine.
void ProfileAchievementsTabMediator::OnRemove() {
    if (auto* view = Behaviour(); view && _making) view->StopRoutine(_routine);
    _making = false;
    DestroyElements();
    _list.clear();
    _claimed.clear();
    UIComponentMediator::OnRemove();
}

// The action is cleared before the object goes, so a late click finds nothing to call. The alive
// test covers rows whose objects were already destroyed by other means.
void ProfileAchievementsTabMediator::DestroyElements() {
    for (const auto& row : _achievementElements) {
        if (!row) continue;
        row->ClaimRewardAction = nullptr;
        if (auto* object = row->Object(); object && object->IsAlive()) object->Destroy();
    }
    _achievementElements.clear();
}

// The notice's value is not used: any player update asks for the whole list again, and the rows
// change when it arrives.
void ProfileAchievementsTabMediator::OnPlayerUpdated(const bool&) {
    SendNotice(ProfileNoticeKey::UpdateAchievements);
}

// The first list starts the routine; while it runs, or once rows exist, a new list refreshes the
// rows in place. An empty list is logged as an error and keeps the present rows. The count is
// requested in either case.
void ProfileAchievementsTabMediator::OnAchievementsUpdated(
    const std::vector<ProfileUpdateAchievementsData>& list) {
    if (list.empty()) {
        Engine::Utils::Log::Error("The list is not valid", "ProfileAchievementsTabMediator",
                                  "OnAchievementsUpdated");
    } else {
        // Copied because the routine reads it on later frames, after the notice's own list may be
        // gone.
        _list = list;
        if (!_achievementElements.empty() || _making) {
            // The routine, when still running, goes on with this list.
            UpdateAchievementElements(_list);
        } else if (auto* view = Behaviour()) {
            // The first list may come before the show has activated the view (a player refresh
            // during the show); an inactive object hosts no routine.
            if (auto* object = view->Object(); object && !object->IsActiveInHierarchy())
                object->SetActive(true);
            // Set before the routine starts, so a second list arriving before the first row exists
            // takes the update path and does not start another routine.
            _making = true;
            std::weak_ptr<ProfileAchievementsTabMediator> self =
                std::static_pointer_cast<ProfileAchievementsTabMediator>(shared_from_this());
            _routine = view->StartRoutine(ShowAchievementElementsSequentially(self));
        }
    }
    SendNotice(ProfileNoticeKey::CountAchievements);
}

// Refills the rows both sides have and removes the surplus, but creates none: entries without a
// row are left to the routine while it runs. With five rows and a list of three, rows 0 to 2 are
// refilled and rows 3 and 4 destroyed.
void ProfileAchievementsTabMediator::UpdateAchievementElements(
    const std::vector<ProfileUpdateAchievementsData>& list) {
    const std::size_t filled = std::min(list.size(), _achievementElements.size());
    for (std::size_t i = 0; i < filled; ++i)
        if (_achievementElements[i]) UpdateElement(*_achievementElements[i], list[i]);
    if (_achievementElements.size() > list.size()) {
        for (std::size_t i = list.size(); i < _achievementElements.size(); ++i) {
            auto& row = _achievementElements[i];
            if (!row) continue;
            row->ClaimRewardAction = nullptr;
            if (auto* object = row->Object(); object && object->IsAlive()) object->Destroy();
        }
        // The vector must shrink with the list, because its size is also the routine's position in
        // the list.
        _achievementElements.resize(list.size());
        if (auto* view = Behaviour()) view->FitRoot(_achievementElements.size(), _rowHeight);
    }
}

// Makes one row per frame to spread the cost of a long list. It holds the mediator weakly and
// locks it again after each wait, so a waiting routine does not keep a removed mediator alive.
Platform::Routine ProfileAchievementsTabMediator::ShowAchievementElementsSequentially(
    std::weak_ptr<ProfileAchievementsTabMediator> self) {
    if (auto mediator = self.lock()) mediator->DestroyElements();
    while (true) {
        co_await Platform::EndOfFrame{};
        auto mediator = self.lock();
        if (!mediator) co_return;
        auto* view = mediator->Behaviour();
        auto* root = view ? view->AchievementElementRoot() : nullptr;
        // The number of rows is the index of the next entry, so no separate counter can drift when
        // _list is replaced or rows are trimmed between frames.
        const std::size_t next = mediator->_achievementElements.size();
        if (next >= mediator->_list.size()) break;
        // Leaves the loop instead of retrying each frame. If no row has been made, the next list
        // starts the routine again.
        if (!mediator->_rowTemplate || !root) {
            Engine::Utils::Log::Warn("The achievements tab has no row template or row root; no row is made");
            break;
        }
        auto object = Platform::UI::Instantiate(*view->GetEngine(), mediator->_rowTemplate, root);
        auto row = object ? object->GetComponent<ProfileAchievementElementBehaviour>() : nullptr;
        if (!row) {
            // An object without the row view is destroyed, otherwise it would stay under the root
            // with nothing tracking it.
            if (object) object->Destroy();
            Engine::Utils::Log::Warn("The achievements tab's row template has no row view; no row is made");
            break;
        }
        // A reference into _list is fine here because the routine does not wait again before this
        // pass ends, so no new list can replace it meanwhile.
        const ProfileUpdateAchievementsData& data = mediator->_list[next];
        row->ElementName = "element_" + data.GeneralData.Code.value_or("");
        object->SetName(row->ElementName);
        mediator->UpdateElement(*row, data);
        // Added before FitRoot so that the new row is counted in the height.
        mediator->_achievementElements.push_back(row);
        view->FitRoot(mediator->_achievementElements.size(), mediator->_rowHeight);
    }
    // Reached on success and on the failures above, so that later lists see the routine as
    // finished.
    if (auto mediator = self.lock()) mediator->_making = false;
}

// Fills a new or a reused row. SetName comes before SetProgress because the latter reads the row's
// Code.
void ProfileAchievementsTabMediator::UpdateElement(ProfileAchievementElementBehaviour& row,
                                                   const ProfileUpdateAchievementsData& data) {
    const Achievements::AchievementData& grade = data.GeneralData;
    row.SetName(data.GeneralName, grade.Code.value_or(""));
    row.SetDescription("achievements/" + grade.Field.value_or(""), grade.Value);
    row.SetBoosters(AwardAmount(grade.Award, "boosters"));
    // The award's "credits" are what the row presents as tickets.
    row.SetTickets(AwardAmount(grade.Award, "credits"));
    row.SetAchievement(data.Level, data.IsThreeLevels);
    // The tier's value is the target, the same number the description shows as its amount.
    row.SetProgress(data.UserData.Awarded, data.UserData.Completed, data.CounterData.Counter, grade.Value);
    if (auto* view = Behaviour()) row.SetIcon(view->GetAchievementSpriteByName(grade.Code.value_or("")));
    std::weak_ptr<ProfileAchievementsTabMediator> self =
        std::static_pointer_cast<ProfileAchievementsTabMediator>(shared_from_this());
    // The tier is captured by copy, so the button still claims the right one after _list has been
    // replaced. Refilling the row replaces the action along with its data.
    row.ClaimRewardAction = [self, grade] {
        if (auto mediator = self.lock()) mediator->Claim(grade);
    };
}

void ProfileAchievementsTabMediator::Claim(const Achievements::AchievementData& grade) {
    // One claim per tier while the tab lives: a bronze or silver row keeps its button until the
    // confirmation rebuilds it, and a refused claim's button stays until the tab reopens.
    if (!_claimed.insert(grade.Id).second) return;
    // Reached on the first press for this Id only; a repeated press makes no sound and sends
    // nothing.
    PlayClickSound(*this);
    SendNotice(ProfileNoticeKey::ClaimReward, grade);
}

void ProfileAchievementsTabMediator::OnAchievementsCountResult(const AchievementsCountResultNotice& notice) {
    if (auto* view = Behaviour())
        view->SetAchievementsCompleted(notice.CompletedAchievementsCount, notice.TotalAchievementsCount);
}

// Repaints the first row with the claimed tier's code without waiting for a new list. If no row
// has the code, nothing changes.
void ProfileAchievementsTabMediator::OnClaimReward(const Achievements::AchievementData& grade) {
    for (const auto& row : _achievementElements)
        if (row && row->Code == grade.Code.value_or("")) {
            // With 0 of 0 the target counts as reached, so the button gives way to the completed
            // look. A bronze or silver row returns early from SetProgress and stays unchanged.
            row->SetProgress(true, true, 0, 0);
            return;
        }
}

}  // namespace Project::UI
