/*
 * Shows the achievements tab of the rewards popup: the round's numbers, the booster amounts and
 * the achievements, played one after another as a timed sequence. On registration the mediator
 * sends update notices, and the results come back through its handlers, which pass them to the
 * view. Badge textures load on their own and may arrive before or after their achievement's turn,
 * so the view keeps them by name and remembers which one is due. The badge's config name ties the
 * two together and has to equal the achievement's title.
 */
#include "Project/UI/Impl/View/Popups/Rewards/RewardsAchievementsTab.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Localization/Localization.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <algorithm>

namespace Project::UI {

namespace {

// Makes the behaviour known by its class name during static initialisation; the constant exists
// only for that side effect.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<RewardsAchievementsTabBehaviour>(
        RewardsAchievementsTabBehaviour::ClassName);
    return true;
}();

// Finds the Localize component on the text's own object. The result is null if the text, its
// object or the component is missing, and callers check for it.
std::shared_ptr<Platform::UI::Localize> LocalizeOf(const std::shared_ptr<Platform::UI::Text>& text) {
    if (!text || !text->Object()) return nullptr;
    return text->Object()->GetComponent<Platform::UI::Localize>();
}

}  // namespace

// ---- the view ----

void RewardsAchievementsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    RewardsTabBaseBehaviour::WireParts(parts);
    _listStructRightBoosters = RewardsGainFlights::FindRows(parts.Object("listStructRightBoosters").get());
    _transformIconRoot = parts.Object("transformIconRoot");
    _imgLeftAchievementIcon = parts.Get<Platform::UI::RawImage>("imgLeftAchievementIcon");
    _txtLeftComplete = parts.Get<Platform::UI::Text>("txtLeftComplete");
    _txtLeftCondition = parts.Get<Platform::UI::Text>("txtLeftCondition");
    _locLeftComplete = LocalizeOf(_txtLeftComplete);
    _locLeftCondition = LocalizeOf(_txtLeftCondition);
    _txtRightScore = parts.Get<Platform::UI::Text>("txtRightScore");
    _txtRightBingosAmount = parts.Get<Platform::UI::Text>("txtRightBingosAmount");
    _txtRightSpotsAmount = parts.Get<Platform::UI::Text>("txtRightSpotsAmount");
    _animatorLeftAchievementIcon = parts.Get<Platform::UI::Animator>("animatorLeftAchievementIcon");
    _animIconFadeDuration = Seconds(parts, "animIconFadeDuration", _animIconFadeDuration);
    _animSwitchDelay = Seconds(parts, "animSwitchDelay", _animSwitchDelay);
    if (auto button = parts.Get<Platform::UI::Button>("btnGetReward"))
        button->AddClickListener([this] { OnGetRewardClick(); });
    // The translation holds only the achievement's name, so the lead-in is added each time the
    // term has been translated. The returned id is kept for OnDestroy, where 0 means that no hook
    // is set.
    if (_locLeftComplete)
        _completeHook = _locLeftComplete->AfterTranslation.Add([this](const std::string& shown) { AddYouHaveComplete(shown); });
}

// Builds the line from the translated text handed in, not from what the label shows, so repeated
// translations don't pile up prefixes. With the prefix "You have completed" and "First Bingo" the
// label reads "You have completed First Bingo"; without a translation the key itself is shown.
void RewardsAchievementsTabBehaviour::AddYouHaveComplete(const std::string& shown) {
    if (!_txtLeftComplete) return;
    const auto prefix = Platform::Localization::LocalizationSlot::Get()->Translate("YouHaveComplete");
    _txtLeftComplete->SetText(prefix.value_or("YouHaveComplete") + " " + shown);
}

void RewardsAchievementsTabBehaviour::SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked,
                                                   std::shared_ptr<Platform::SceneObject> icon) {
    RewardsTabParts::ShowRoundSummary(_txtRightScore.get(), _txtRightBingosAmount.get(), _txtRightSpotsAmount.get(),
                                      score, bingos, spotsMarked);
    // A null icon keeps the earlier one. SetAchievements fades this object in, so the round info
    // should come before the achievements, which is the order OnRegister asks in.
    if (icon) _objIcon = std::move(icon);
}

void RewardsAchievementsTabBehaviour::SetBoosters(const Rewards::RewardsBoosterTotals& values) {
    RewardsGainFlights::ShowAmounts(_listStructRightBoosters, values);
}

// Shows the stored texture of that name. An empty or unknown name makes the image transparent by
// its alpha; the object stays active and a later call can bring it back.
void RewardsAchievementsTabBehaviour::ApplyIconTexture(const std::string& iconName) {
    if (!_imgLeftAchievementIcon) return;
    const auto found = iconName.empty() ? _icons.end() : _icons.find(iconName);
    if (found == _icons.end()) {
        _imgLeftAchievementIcon->SetColor({1, 1, 1, 0});
        return;
    }
    _imgLeftAchievementIcon->SetColor({1, 1, 1, 1});
    _imgLeftAchievementIcon->SetTexture(found->second);
}

// Keeps the texture for later turns and shows it at once if its achievement is the one on display,
// which covers a badge that loads too late for its own step.
void RewardsAchievementsTabBehaviour::AddIconTexture(const std::string& iconName,
                                                     std::shared_ptr<Platform::Scene::Texture2D> texture) {
    _icons[iconName] = std::move(texture);
    if (iconName == _currentIcon) ApplyIconTexture(iconName);
}

void RewardsAchievementsTabBehaviour::OnGetRewardClick() {
    if (GetRewardAction) GetRewardAction();
}

// Turns the four parallel lists into one sequence. names sets the number of steps; the others are
// matched by index. With no names the sequence still runs its end delay and completes, so whatever
// waits for the end is not held up.
void RewardsAchievementsTabBehaviour::SetAchievements(const std::vector<std::string>& names,
                                                      const std::vector<std::string>& titles,
                                                      const std::vector<std::string>& descriptions,
                                                      const std::vector<std::int32_t>& values) {
    const auto sequence = InitTotalSequence();
    if (!sequence) return;
    // The icon's fade opens the sequence, so the first achievement comes when it has ended.
    FadeAllChildren(_objIcon.get(), 1.0f, _animIconFadeDuration, false);
    ApplyIconTexture(std::string());
    // A list shorter than names yields a default value instead of reading past its end: with three
    // names and two values, the third achievement gets 0.
    const auto at = [](const auto& list, std::size_t i) {
        return i < list.size() ? list[i] : typename std::decay_t<decltype(list)>::value_type{};
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The pause stands between achievements, not before the first. With a fade of 0.5 s and a
        // switch delay of 2 s, three achievements appear 0.5, 2.5 and 4.5 s after the start delay.
        if (i > 0) sequence->AppendInterval(_animSwitchDelay);
        // The strings are copied into the callback, because it runs long after the caller's lists
        // may be gone.
        sequence->AppendCallback([this, name = names[i], title = at(titles, i), description = at(descriptions, i),
                                  value = at(values, i)] {
            // Set even if the texture has not arrived yet, so that AddIconTexture can tell that
            // this badge is awaited.
            _currentIcon = title;
            if (_animatorLeftAchievementIcon) _animatorLeftAchievementIcon->SetTrigger("Activate");
            if (_locLeftComplete) _locLeftComplete->SetTerm(name);
            if (_locLeftCondition) {
                _locLeftCondition->SetTerm(description);
                _locLeftCondition->SetParameter("AMOUNT", std::to_string(value));
            }
            ApplyIconTexture(_currentIcon);
        });
    }
    sequence->AppendInterval(_animEndDelay);
    sequence->SetDelay(_animStartDelay);
    sequence->OnComplete([this] { OnAnimationComplete(); });
    // Comes last, when the steps, delays and completion callback are all in place.
    CheckAnimationStart();
}

// The hook captures this view, so it is removed while the Localize pointer is still held; after
// the reset below it could no longer be reached.
void RewardsAchievementsTabBehaviour::OnDestroy() {
    GetRewardAction = nullptr;
    if (_locLeftComplete && _completeHook) _locLeftComplete->AfterTranslation.Remove(_completeHook);
    _completeHook = 0;
    _listStructRightBoosters.clear();
    _transformIconRoot = _objIcon = nullptr;
    _imgLeftAchievementIcon = nullptr;
    _txtLeftComplete = _txtLeftCondition = _txtRightScore = _txtRightBingosAmount = _txtRightSpotsAmount = nullptr;
    _locLeftComplete = _locLeftCondition = nullptr;
    _animatorLeftAchievementIcon = nullptr;
    _icons.clear();
    RewardsTabBaseBehaviour::OnDestroy();
}

// ---- the mediator ----

void RewardsAchievementsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    RewardsTabMediator::Handlers(table);
    table.Add(RewardsNoticeKey::UpdateRoundInfoResult, &RewardsAchievementsTabMediator::OnRoundInfoUpdated)
        .Add(RewardsNoticeKey::AchievementsBoostersUpdated, &RewardsAchievementsTabMediator::OnBoostersUpdated)
        .Add(RewardsNoticeKey::AchievementsUpdated, &RewardsAchievementsTabMediator::OnAchievementsUpdated);
}

// Prepares the handlers before asking for data, so that no answer is missed. Which achievements
// will come is not known yet, so it listens for each badge in the config list and stores the keys
// for OnRemove.
void RewardsAchievementsTabMediator::OnRegister() {
    RewardsTabMediator::OnRegister();
    for (const auto* badge : Assets::AchievementAssetConfig::GetList()) {
        _badgeKeys.push_back(badge->CompletedNoticeKey());
        AddContextHandler(_badgeKeys.back(), &RewardsAchievementsTabMediator::OnAchievementAssetReceived);
    }
    SendNotice(RewardsNoticeKey::UpdateRating, false);
    SendNotice(RewardsNoticeKey::UpdateRoundInfo);
    SendNotice(RewardsNoticeKey::AchievementsUpdateBoosters);
    SendNotice(RewardsNoticeKey::UpdateAchievements);
    SendNotice(RewardsNoticeKey::GetAnimationSpeed);
    if (auto* view = Behaviour()) {
        // The callback lives in the view, so it holds the mediator weakly and does nothing once
        // the mediator is gone or has no facade.
        std::weak_ptr<RewardsAchievementsTabMediator> self =
            std::static_pointer_cast<RewardsAchievementsTabMediator>(shared_from_this());
        view->GetRewardAction = [self] {
            auto mediator = self.lock();
            if (!mediator || !mediator->Facade()) return;
            mediator->SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                                 Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(),
                                                                  "Achievements"});
        };
    }
    Show();
}

// Removes the badge handlers by the stored keys and clears the view's callback before the base
// class takes down its part.
void RewardsAchievementsTabMediator::OnRemove() {
    for (const auto& key : _badgeKeys)
        (void)RemoveContextHandler(key, &RewardsAchievementsTabMediator::OnAchievementAssetReceived);
    _badgeKeys.clear();
    if (auto* view = Behaviour()) view->GetRewardAction = nullptr;
    _assetConfigs.clear();
    _hasAssetConfigs = false;
    RewardsTabMediator::OnRemove();
}

void RewardsAchievementsTabMediator::OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info) {
    auto* view = Behaviour();
    if (!view) return;
    view->SetRoundInfo(info.TournamentScore, info.Bingos, info.RightDaubs,
                       RewardsTabParts::PlaceLeagueIcon(*this, view->IconRoot(), info.TournamentLeagueCode));
}

void RewardsAchievementsTabMediator::OnBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters) {
    if (auto* view = Behaviour()) view->SetBoosters(boosters.StartValues);
}

// The order allows for textures that are answered at once: the configs and the flag are set before
// the requests, so such an answer passes the checks in OnAchievementAssetReceived, and the view
// stores the texture until SetAchievements reaches its step.
void RewardsAchievementsTabMediator::OnAchievementsUpdated(const Rewards::AchievementsUpdatedNotice& achievements) {
    _assetConfigs = achievements.IconAssetConfigs;
    _hasAssetConfigs = true;
    // An achievement without a badge config asks for nothing: its badge stays transparent.
    for (const auto* config : _assetConfigs)
        if (config)
            SendNotice(Engine::Assets::AssetNoticeKey::AssetRequest,
                       Engine::Assets::AssetRequestNotice(const_cast<Engine::Assets::AssetConfigBase*>(config), true,
                                                          true));
    if (auto* view = Behaviour())
        view->SetAchievements(achievements.Names, achievements.Titles, achievements.Descriptions, achievements.Values);
}

// The handlers listen for all badges, so responses for ones that this round did not ask for are
// dropped here.
void RewardsAchievementsTabMediator::OnAchievementAssetReceived(const Engine::Assets::AssetResponseNotice& notice) {
    if (!_hasAssetConfigs || !notice.Config) return;
    if (std::find(_assetConfigs.begin(), _assetConfigs.end(), notice.Config) == _assetConfigs.end()) return;
    // The pointer form of any_cast gives null for an asset of another type, or for none, instead
    // of throwing; the badge then stays transparent.
    const auto* texture = std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(&notice.Asset);
    if (!texture) return;
    if (auto* view = Behaviour()) view->AddIconTexture(notice.Config->Name, *texture);
}

}  // namespace Project::UI
