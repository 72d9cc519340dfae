/*
 * Shows a player's profile figures and past tournaments, with a mediator that turns notices into
 * calls on a scroll-list view and its rows. On registration the mediator installs the list
 * callbacks, then asks for the player, the progress and the tournament places; the replies come
 * back as notices whose handlers fill the view. A history reply is stored first and then built
 * into rows, which the callbacks fill by index. Each filled row may ask for a hall picture, and
 * the picture's notice finds its rows again through the index they carry. The stored history, the
 * hall list and the created row views are the state these steps share.
 */
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTab.h"
#include "Project/UI/Impl/View/Common/ProgressFill.h"
#include "Project/UI/Impl/View/Common/AssetTexture.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/API/UserData.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/Tournament/API/TournamentApiConfig.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/UI/Impl/View/Common/RowTemplate.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <algorithm>
#include <cmath>

namespace Project::UI {

namespace {
// Runs during static initialization, so both class names are known to the registry before a
// template is built from them. Nothing reads the constant; it exists for the side effect of its
// initializer.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ProfileMainTabBehaviour>(ProfileMainTabBehaviour::ClassName);
    behaviours.Register<ProfileHistoryElementBehaviour>(ProfileHistoryElementBehaviour::ClassName);
    return true;
}();

// A part the template lacks is null and is skipped, so the setters below can call this without
// checking first.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Shares the tolerance of SetActive: without the text part the number is dropped.
void SetNumber(const std::shared_ptr<Platform::UI::Text>& text, std::int32_t value) {
    if (text) text->SetText(std::to_string(value));
}

const std::string& PlacesResponseKey() {
    return Tournament::TournamentApiConfig::TournamentsUsersPlaces().ResponseNoticeKey();
}
}  // namespace

// ---- one history row ----

void ProfileHistoryElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    // "txtPlace" is taken twice: as an object to show or hide the whole part, and as a text to
    // write the digit into.
    ViewBehaviour::WireParts(parts);
    _iconLeague = parts.Object("iconLeague");
    _noPlace = parts.Object("noPlace");
    _txtPlaceObject = parts.Object("txtPlace");
    _txtPlace = parts.Get<Platform::UI::Text>("txtPlace");
    _reward = parts.Object("reward");
    _txtReward = parts.Get<Platform::UI::Localize>("txtReward");
    _txtEnded = parts.Get<Platform::UI::Localize>("txtEnded");
    _tourneyPicture = parts.Object("tourneyPicture");
}

// The two objects are switched in opposition, so a reused row cannot show a league icon and the
// no-place mark together. Without a sprite the image keeps its old one, which stays hidden.
void ProfileHistoryElementBehaviour::SetIcon(const std::optional<std::string>& sprite) {
    SetActive(_iconLeague, sprite.has_value());
    SetActive(_noPlace, !sprite.has_value());
    if (!sprite || !_iconLeague) return;
    if (auto image = _iconLeague->GetComponent<Platform::UI::Image>()) image->SetSprite(*sprite);
}

void ProfileHistoryElementBehaviour::SetRewardText(std::int32_t tickets, std::int32_t chests) {
    // One non-zero amount is enough: 250 tickets and 0 chests show the reward with "250" and "0".
    // When both are 0 the old text stays in place, unseen.
    const bool shown = tickets != 0 || chests != 0;
    SetActive(_reward, shown);
    if (shown && _txtReward)
        _txtReward->SetParameters({{"TICKETS", std::to_string(tickets)}, {"CHESTS", std::to_string(chests)}});
}

// The number goes in unchanged, so a tournament that ends in the future gives a negative amount
// here.
void ProfileHistoryElementBehaviour::SetEndTime(std::int32_t days) {
    if (_txtEnded) _txtEnded->SetParameter("AMOUNT", std::to_string(days));
}

// Hiding leaves the old digit in the text; it is overwritten before it matters, because showing
// the object again takes a new text.
void ProfileHistoryElementBehaviour::SetPlaceText(const std::optional<std::string>& text) {
    SetActive(_txtPlaceObject, text.has_value());
    if (text && _txtPlace) _txtPlace->SetText(*text);
}

// The texture is set before the object is switched on, so a row that was hidden by HideIconTourney
// does not reappear with the picture of its previous tournament.
void ProfileHistoryElementBehaviour::SetIconTourney(std::shared_ptr<Platform::Scene::Texture2D> picture) {
    if (!_tourneyPicture) return;
    if (auto image = _tourneyPicture->GetComponent<Platform::UI::RawImage>()) image->SetTexture(std::move(picture));
    _tourneyPicture->SetActive(true);
}

void ProfileHistoryElementBehaviour::HideIconTourney() { SetActive(_tourneyPicture, false); }

// ---- the tab view ----

void ProfileMainTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ScrollListBehaviour::WireParts(parts);
    _txtUserName = parts.Get<Platform::UI::Text>("txtUserName");
    _txtUserLevel = parts.Get<Platform::UI::Text>("txtUserLevel");
    _txtUserProgress = parts.Get<Platform::UI::Text>("txtUserProgress");
    _progressLine = parts.Get<Platform::UI::RectTransform>("progressLine");
    _txtBingoCount = parts.Get<Platform::UI::Text>("txtBingoCount");
    _txtCardsCount = parts.Get<Platform::UI::Text>("txtCardsCount");
    _txtNoParticipation = parts.Object("txtNoParticipation");
    // Wiring again starts from an empty list; otherwise the entries would be doubled.
    _placements.clear();
    if (auto root = parts.Object("placements")) {
        // The children define which placements exist: the object name of each becomes the key that
        // SetPlacements and GetPlacementSpriteByName search for. Renaming a child in the template
        // cuts it off from its count and its icon.
        for (const auto& child : root->Children()) {
            ProfilePlacement entry;
            entry.Name = child->Name();
            // Icon stays empty when the child has no image or the image has no sprite. A history
            // row of that placement then shows the no-place object instead of a blank icon.
            if (auto icon = child->Find("Icon"))
                if (auto image = icon->GetComponent<Platform::UI::Image>(); image && !image->Sprite().empty())
                    entry.Icon = image->Sprite();
            if (auto name = child->Find("TxtName")) entry.TxtName = name->GetComponent<Platform::UI::Text>();
            if (auto amount = child->Find("TxtAmount")) entry.TxtAmount = amount->GetComponent<Platform::UI::Text>();
            _placements.push_back(std::move(entry));
        }
    }
}

void ProfileMainTabBehaviour::SetBingoCount(std::int32_t count) { SetNumber(_txtBingoCount, count); }
void ProfileMainTabBehaviour::SetCardsCount(std::int32_t count) { SetNumber(_txtCardsCount, count); }
void ProfileMainTabBehaviour::SetUserLevel(std::int32_t level) { SetNumber(_txtUserLevel, level); }

// A missing name clears the text. Where the text interprets markup the name is escaped, so that
// characters a player typed are shown and not read as formatting.
void ProfileMainTabBehaviour::SetUserName(const std::optional<std::string>& name) {
    if (!_txtUserName) return;
    const std::string text = name.value_or("");
    _txtUserName->SetText(_txtUserName->RichText() ? Platform::UI::EscapeRichText(text) : text);
}

double ProfileMainTabBehaviour::ProgressRatio(std::int32_t current, std::int32_t min, std::int32_t max) {
    // A level without a range has no ratio: it shows empty rather than dividing by zero. A stale
    // rating outside the range stays inside the frame.
    if (max <= min) return 0.0;
    // Both differences are taken in double, so limits far apart cannot overflow 32 bits. Rating
    // 363 in the range 250 to 500 gives 113 / 250 = 0.452.
    const double ratio = (static_cast<double>(current) - min) / (static_cast<double>(max) - min);
    return std::clamp(ratio, 0.0, 1.0);
}

// Looks for the fill component before going through ProgressFill::Of, so a line that has not been
// given one yet answers -1 instead of a width.
float ProfileMainTabBehaviour::DefaultWidth() const {
    return _progressLine && _progressLine->Object()->GetComponent<ProgressFill>()
               ? ProgressFill::Of(*_progressLine).FullWidth()
               : -1.0f;
}

// The percentage is rounded up: 0.452 reads "46%", and a ratio just above 0 already reads "1%".
// The line gets the unrounded ratio, so text and width can differ by less than one percent.
void ProfileMainTabBehaviour::SetUserLevelProgress(std::int32_t current, std::int32_t min, std::int32_t max) {
    const double ratio = ProgressRatio(current, min, max);
    if (_txtUserProgress)
        _txtUserProgress->SetText(std::to_string(static_cast<int>(std::ceil(ratio * 100.0))) + "%");
    if (!_progressLine) return;
    ProgressFill::Of(*_progressLine).SetRatio(ratio, true);
}

// Goes through the view's entries and not through the map, so a count without a matching child is
// ignored, and an entry's old number never survives a reply that lacks its name.
void ProfileMainTabBehaviour::SetPlacements(const ProfilePlacements& placements) {
    for (const ProfilePlacement& entry : _placements) {
        if (!entry.TxtAmount) continue;
        const std::int32_t* count = placements.Find(entry.Name);
        entry.TxtAmount->SetText(count ? std::to_string(*count) : "0");
    }
}

// None has two meanings here, an unknown name or an entry without a sprite; SetIcon treats both as
// no place.
std::optional<std::string> ProfileMainTabBehaviour::GetPlacementSpriteByName(const std::string& name) const {
    for (const ProfilePlacement& entry : _placements)
        if (entry.Name == name) return entry.Icon;
    return std::nullopt;
}

void ProfileMainTabBehaviour::SetVisibleTxtParticipationInTournament(bool visible) {
    SetActive(_txtNoParticipation, visible);
}

// ---- the mediator ----

std::int32_t ProfileMainTabMediator::PictureIndex(std::int32_t days) {
    // Day 10 keeps 10, day 11 gives 1, day 20 gives 0 and day 27 gives 7. A negative day takes the
    // first branch unchanged and is raised to 0, so the result can be used as a vector index once
    // its upper end is checked.
    const std::int32_t index = days <= 10 ? days : days % 10;
    return std::max(index, 0);
}

// The base handlers are added first, then the tab's own. Level and rating changes arrive here
// directly, while the profile keys carry the answers of the tab's commands.
void ProfileMainTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    using Engine::Users::PlayerNoticeKey;
    table.Add(PlayerNoticeKey::FirstNameChanged, &ProfileMainTabMediator::OnFirstNameChanged)
        .Add(PlayerNoticeKey::LevelChanged, &ProfileMainTabMediator::OnLevelChanged)
        .Add(PlayerNoticeKey::RatingChanged, &ProfileMainTabMediator::OnRatingChanged)
        .Add(ProfileNoticeKey::PlayerUpdated, &ProfileMainTabMediator::OnPlayerUpdated)
        .Add(ProfileNoticeKey::UserProgressUpdated, &ProfileMainTabMediator::OnUserProgressUpdated)
        .Add(ProfileNoticeKey::HistoryUpdated, &ProfileMainTabMediator::OnHistoryUpdated)
        .Add(ProfileNoticeKey::PlacementsUpdated, &ProfileMainTabMediator::OnPlacementsUpdated)
        .Add(Quillon::NoticeKey(PlacesResponseKey()), &ProfileMainTabMediator::OnPlacesResponse);
    // Each hall reports its picture under its own key, but all lead to one handler, which tells
    // them apart by the config in the notice. The list is read afresh here, so this does not
    // depend on OnRegister having filled _halls.
    for (Assets::HallAssetConfig* hall : Assets::HallAssetConfig::GetListHistory())
        table.Add(Quillon::NoticeKey(hall->CompletedNoticeKey()), &ProfileMainTabMediator::OnHallPicture);
}

// Gives null when there is no template, the copy fails or the copy lacks the row behaviour; the
// create callback passes that null on to the list.
std::shared_ptr<ProfileHistoryElementBehaviour> ProfileMainTabMediator::MakeRow(Platform::SceneObject& parent) const {
    if (!_rowTemplate) return nullptr;
    auto copy = Platform::UI::Instantiate(parent.GetEngine(), _rowTemplate, &parent);
    return copy ? copy->GetComponent<ProfileHistoryElementBehaviour>() : nullptr;
}

// Prepares everything a reply may need before the first request goes out: empty row state, the
// hall list, the row template with its size, and the callbacks.
void ProfileMainTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    _history.clear();
    _rowViews.clear();
    _halls = Assets::HallAssetConfig::GetListHistory();
    _rowTemplate = TryGetTemplate(&Assets::ProfileAssetConfig::ProfileHistoryElement());
    if (auto* view = Behaviour()) {
        // The row is measured against the list's content root, which may be absent; the size is
        // kept because every history reply initializes the list with it again.
        auto* root = view->TransformElementRoot ? view->TransformElementRoot->Object() : nullptr;
        _rowSize = MeasureRowTemplate(_rowTemplate, root);
        view->InitializeList(_rowSize);
        // The callbacks live in the view, so they hold the mediator weakly: they do not keep it
        // alive, and once it is gone they do nothing or report no data.
        std::weak_ptr<ProfileMainTabMediator> self = std::static_pointer_cast<ProfileMainTabMediator>(shared_from_this());
        view->CreateElementAction = [self](int index, Platform::SceneObject& parent)
            -> std::shared_ptr<ProfileHistoryElementBehaviour> {
            auto mediator = self.lock();
            if (!mediator) return nullptr;
            auto row = mediator->MakeRow(parent);
            if (!row) return nullptr;
            // The row is recorded before it is filled, because filling it requests a picture and
            // OnHallPicture looks only among the recorded rows. An answer given during the request
            // would otherwise miss this one.
            mediator->_rowViews.push_back(row);
            // A row whose index has no history entry is still returned, but hidden.
            row->Object()->SetActive(mediator->InitHistoryElement(index, row));
            return row;
        };
        // Fills an existing row for another index; false says that there is no entry to show.
        view->SetElementAction = [self](int index, const std::shared_ptr<ProfileHistoryElementBehaviour>& row) {
            auto mediator = self.lock();
            return mediator && mediator->InitHistoryElement(index, row);
        };
        view->DestroyElementAction = [self](const std::shared_ptr<ProfileHistoryElementBehaviour>& row) {
            if (!row) return;
            // A destroyed row must leave the record too, or a later picture would be set on it and
            // the shared pointer would keep it alive. The object is destroyed even when the
            // mediator has gone.
            if (auto mediator = self.lock()) std::erase(mediator->_rowViews, row);
            if (auto* object = row->Object()) object->Destroy();
        };
    }
    // The requests come last, so an answer delivered during the call finds the callbacks and the
    // row size ready. The places request leads to the placements and the history through
    // OnPlacesResponse.
    SendNotice(ProfileNoticeKey::UpdatePlayer);
    SendNotice(ProfileNoticeKey::UpdateUserProgress);
    SendNotice(Quillon::NoticeKey(Tournament::TournamentApiConfig::TournamentsUsersPlaces().RequestNoticeKey()));
    Show();
}

void ProfileMainTabMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // The list is cleared while the callbacks are still set, so rows destroyed by it can go
        // through DestroyElementAction and leave _rowViews. Only then are the callbacks and the
        // data behind them dropped.
        view->ClearList();
        view->CreateElementAction = nullptr;
        view->SetElementAction = nullptr;
        view->DestroyElementAction = nullptr;
    }
    _rowViews.clear();
    _history.clear();
    _halls.clear();
    UIComponentMediator::OnRemove();
}

void ProfileMainTabMediator::OnFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice) {
    if (auto* view = Behaviour()) view->SetUserName(notice.Value);
}

// A new level also has new rating limits, so the progress is asked for again; the notice brings
// the level alone.
void ProfileMainTabMediator::OnLevelChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice) {
    if (auto* view = Behaviour()) view->SetUserLevel(notice.Value);
    SendNotice(ProfileNoticeKey::UpdateUserProgress);
}

// The value in the notice is not needed, since the command reads the rating and its limits
// together from the player's data.
void ProfileMainTabMediator::OnRatingChanged(const Engine::Users::PlayerNotice<std::int32_t>&) { SendNotice(ProfileNoticeKey::UpdateUserProgress); }

// The two components are independent: if one is missing, its texts keep what they show and the
// other's are still updated.
void ProfileMainTabMediator::OnPlayerUpdated(const std::shared_ptr<Engine::Users::UserData>& user) {
    auto* view = Behaviour();
    if (!view || !user) return;
    if (const auto data = user->GetComponent<Engine::Users::UserDataComponent>()) {
        view->SetUserName(data->FirstName);
        view->SetUserLevel(data->Level);
    }
    if (const auto game = user->GetComponent<Users::ProjectPlayerDataComponent>()) {
        view->SetBingoCount(game->BingoCount);
        view->SetCardsCount(game->BoughtCardsCount);
    }
}

void ProfileMainTabMediator::OnUserProgressUpdated(const RatingNotice& notice) {
    if (auto* view = Behaviour()) view->SetUserLevelProgress(notice.CurrentRating, notice.MinRating, notice.MaxRating);
}

void ProfileMainTabMediator::OnHistoryUpdated(const std::vector<ProfileUpdateHistoryData>& rows) {
    // A reply replaces the rows: two replies (an earlier opening's request answered late) must
    // not show every tournament twice.
    _history = rows;
    auto* view = Behaviour();
    if (!view) return;
    // Starts the list anew, and only after _history holds the new rows, because AddElement passes
    // just an index and the callbacks look the entry up there.
    view->InitializeList(_rowSize);
    for (std::size_t i = 0; i < _history.size(); ++i) view->AddElement();
}

void ProfileMainTabMediator::OnPlacementsUpdated(const ProfilePlacements& placements) {
    if (auto* view = Behaviour()) view->SetPlacements(placements);
}

// The response itself is not read: both commands take their figures from the stored player data,
// so a failed call still shows what was known before.
void ProfileMainTabMediator::OnPlacesResponse(const Engine::Http::HttpResponsePtr&) {
    SendNotice(ProfileNoticeKey::UpdatePlacements);
    SendNotice(ProfileNoticeKey::UpdateHistory);
}

// Fills one row from the entry at its index and asks for its picture. An index outside the history
// returns false and leaves the row untouched.
bool ProfileMainTabMediator::InitHistoryElement(int index, const std::shared_ptr<ProfileHistoryElementBehaviour>& row) {
    if (!row || index < 0 || static_cast<std::size_t>(index) >= _history.size()) return false;
    const ProfileUpdateHistoryData& data = _history[static_cast<std::size_t>(index)];
    const std::int32_t picture = PictureIndex(data.EndDaysAgo);
    auto* view = Behaviour();
    row->SetIcon(view ? view->GetPlacementSpriteByName(data.PlacementName) : std::nullopt);
    row->SetRewardText(data.RewardTickets, data.RewardChests);
    row->SetEndTime(data.EndDaysAgo);
    // A reused row keeps its picture when the new entry needs the same one, and hides it
    // otherwise. The index is stored before the request, because OnHallPicture matches rows by it.
    if (row->TourneyIndex != picture) row->HideIconTourney();
    row->TourneyIndex = picture;
    // With fewer halls than the index needs, no picture is requested.
    if (static_cast<std::size_t>(picture) < _halls.size())
        SendNotice(Engine::Assets::AssetNoticeKey::AssetRequest, Engine::Assets::AssetRequestNotice(_halls[picture], true, true));
    const std::string& name = data.PlacementName;
    // Only the three top places have a digit, taken from the last character of the name: "place2"
    // shows "2", while "gold" shows its icon without a digit.
    const bool top = name == "place1" || name == "place2" || name == "place3";
    row->SetPlaceText(top ? std::optional<std::string>(name.substr(name.size() - 1)) : std::nullopt);
    return true;
}

// The position of the config in _halls is the same number PictureIndex gives, which ties a picture
// to its rows. A config outside the list is ignored.
void ProfileMainTabMediator::OnHallPicture(const Engine::Assets::AssetResponseNotice& notice) {
    const auto found = std::find(_halls.begin(), _halls.end(), notice.Config);
    if (found == _halls.end()) return;
    const auto index = static_cast<std::int32_t>(found - _halls.begin());
    const auto texture = AsTexture(notice.Asset);
    // One picture can belong to several rows: tournaments that ended 4 and 14 days ago both use
    // index 4, so the search does not stop at the first match.
    for (const auto& row : _rowViews)
        if (row && row->TourneyIndex == index) row->SetIconTourney(texture);
    // The no-participation text is hidden here, once a picture has arrived while rows exist.
    if (!_rowViews.empty())
        if (auto* view = Behaviour()) view->SetVisibleTxtParticipationInTournament(false);
}

}  // namespace Project::UI
