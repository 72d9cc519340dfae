#include "Project/Placeholders/UIComponents.h"

#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/UI/API/FrameworkComponents.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Platform/Storage/Resources.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Project/UI/API/UICatalogues.h"

#include <fmt/format.h>

#include <set>

namespace Project::Placeholders {

// ---- generated templates ----

namespace {

// Builds the key under which a template is both looked up and registered, so the two uses must go
// on sharing this function. Two folders give "First/Second/Name", each folder converted by
// SnakeToCamel and Name left as it is; without Folders the result is Name alone.
std::string PackagedPath(const Engine::Assets::AssetConfigBase& asset) {
    std::string path;
    if (asset.Folders)
        for (const auto& folder : *asset.Folders)
            path += Engine::Utils::ConvertUtil::SnakeToCamel(folder) + "/";
    return path + asset.Name;
}

// The template of a component: its asset, or its group's first member.
const Engine::Assets::AssetConfigBase* TemplateOf(const UIComponentConfigBase& config) {
    // A config whose Asset() is null needs no check of its own: dynamic_cast of a null pointer
    // gives null, so both tests fail and the function returns null.
    const auto* named = config.Asset();
    if (const auto* asset = dynamic_cast<const Engine::Assets::AssetConfigBase*>(named)) return asset;
    if (const auto* group = dynamic_cast<const Engine::Assets::AssetGroupConfigBase*>(named))
        return group->Members.empty() ? nullptr : group->Members.front();
    // Reached when there is no asset or it is of neither kind. As with an empty group, null tells
    // the caller to generate nothing for this config.
    return nullptr;
}

// The screens with views of their own (their packaged templates stay).
bool HasOwnView(const UIComponentConfigBase& config) {
    using C = Project::UI::UIComponentConfig;
    using Project::UI::RewardsTabConfig;
    using Project::UI::TabbedPopupConfig;
    using P = Project::UI::PopupConfig;
    // clang-format off
    const UIComponentConfigBase* const owners[] = {
        &C::Preloader(), &C::PendingScreen(), &C::ShadedScreen(), &C::ShadedScreenModal(), &C::Background(),
        &C::WebView(), &C::TrayNotification(), &C::RoundInfoPanel(), &C::RoundInfoPanelMobile(), &C::ChatPanel(), &C::ChatFastMessages(), &C::ChatSmiles(), &C::ChatSettings(), &C::ChatBlackList(), &C::ChatFullScreen(), &C::ChatFullScreenSmiles(), &C::ChatFullScreenFastMessages(),
        &C::RoundInfoPanelMobileGame(), &C::Balls(), &C::BallsMobile(), &C::Hint(), &C::StatusBar(),
        &C::StatusBarMobile(), &C::StatusBarMobileGame(), &C::Cards(), &C::CardsMobile(), &C::ChooseCards(),
        &C::ChooseCardsMobile(), &C::Tutorial(), &C::TutorialMobile(), &C::LobbyButtonsPanel(),
        &C::LobbyButtonsPanelMobile(), &C::LobbyCollectionPanel(), &C::LobbyTournamentPanel(),
        &C::TournamentPanel(), &C::TournamentPanelMobile(), &C::HistoryPanel(), &C::HistoryPanelMobile(),
        &C::BoostersPanel(), &C::BoostersPanelMobile(), &C::BuyBoosters(), &C::BuyBoostersMobile(),
        TabbedPopupConfig::Rewards().AsPopup(), &RewardsTabConfig::RewardsTourneyPointsTab(),
        TabbedPopupConfig::Shop().AsPopup(), &Project::UI::ShopTabConfig::ShopTicketsTab(),
        &Project::UI::ShopTabConfig::ShopBoostersTab(), Project::UI::PopupConfig::PurchaseSuccess().AsPopup(),
        Project::UI::PopupConfig::PurchaseFailed().AsPopup(),
        &Project::UI::PopupConfig::DailyBonus(), &Project::UI::PopupConfig::HourlyBonus(),
        &Project::UI::PopupConfig::BingoChestReward(), &Project::UI::PopupConfig::DailyWheel(),
        &RewardsTabConfig::RewardsLevelUpTab(), &RewardsTabConfig::RewardsTourneyPlacementTab(),
        &RewardsTabConfig::RewardsChestsTab(), &RewardsTabConfig::RewardsQuestsTab(),
        &RewardsTabConfig::RewardsAchievementsTab(), &RewardsTabConfig::RewardsStarTourneyTab(),
        &RewardsTabConfig::RewardsCollectionsTab(),
        &P::UpdateGame(), &P::UpdateApplication(), &P::RoundInProgress(), &P::Settings(),
        &P::ChooseLanguage(), &P::MergeAccounts(), &P::TournamentEndReward(), &P::StarTourneyEndReward(),
        &P::StarTourneyPanel(), &P::GetBoostersPromo(), &P::HotDealPromo(), &P::StarterPackPromo(),
        &P::LimitedTimeBundlePromo(), &P::RateUsPromo(), &P::LikeUsPromo(), &P::ReturnPromo(),
        TabbedPopupConfig::Patterns().AsPopup(), &Project::UI::PatternsTabConfig::PatternsMainTab(),
        &Project::UI::PatternsTabConfig::PatternsBoostersTab(), &Project::UI::PatternsTabConfig::PatternsRewardsTab(),
        &Project::UI::PatternsTabConfig::PatternsRubyTab(), &Project::UI::PatternsTabConfig::PatternsStarTourneyTab(),
        &P::AvailableQuests(),
        TabbedPopupConfig::Profile().AsPopup(),
        &Project::UI::ProfileTabConfig::ProfileMyFriendsTab(), &P::SelectFriends(),
        &Project::UI::ProfileTabConfig::ProfileMainTab(), &Project::UI::ProfileTabConfig::ProfileAchievementsTab(),
        &Project::UI::ProfileTabConfig::ProfileCollectionsTab(),
        TabbedPopupConfig::Support().AsPopup(), &Project::UI::SupportTabConfig::SupportMessages(),
        &Project::UI::SupportTabConfig::SupportMessageContent(), &Project::UI::SupportTabConfig::SupportForm(),
        &Project::UI::SupportTabConfig::SupportNoMessages(), &P::BeSocial(), &P::Permissions(),
        &P::ProvideYourEmail(), &P::ActiveCollection(),
        TabbedPopupConfig::GiftCenter().AsPopup(), &Project::UI::GiftCenterTabConfig::GiftCenterAcceptTab(),
        &Project::UI::GiftCenterTabConfig::GiftCenterAcceptEmptyTab(),
        &Project::UI::GiftCenterTabConfig::GiftCenterSendTab(),

        &P::MoreGamesPromo(), &P::HumpDaySalePromo(), &P::BoostersSuperPackPromo(), &P::OutOfTickets(),
        &P::NewQuestsPromo(), &P::BuyBoostersPromo(), &P::PlayMobilePromo()};
    // clang-format on
    for (const UIComponentConfigBase* own : owners)
        if (&config == own) return true;
    // The search compares addresses, not names, so it works only for the catalogue's own objects;
    // a copy of an entry with the same name would count as having no view. A screen that gains a
    // real view has to be added to the array above to keep its packaged template.
    return false;
}

// Rows of captions before they start again at the top (a 720-pixel-high screen holds 29).
constexpr int kCaptionRows = 28;

// `row` stacks the captions: every placeholder root fills its layer, so captions at one place
// would print over each other when several components show at once.
std::string TemplateJson(const std::string& name, const std::string& behaviour, const std::string& caption,
                         int row) {
    // Names are identifiers and captions class names: nothing in them needs escaping.
    return fmt::format(
        R"json({{"name": "{0}", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
"kit": {{"name": "{0}", "in": [{{"type": "Fade", "duration": 0.2, "alpha": 0}}],
         "out": [{{"type": "Fade", "duration": 0.2, "alpha": 0}}]}},
"behaviours": [{{"class": "{1}"}}],
"children": [{{"name": "Caption", "rect": {{"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                         "position": [8, {3}], "size": [600, 24]}},
               "text": {{"text": "{2} (not built yet)", "fontSize": 14}}}}]}})json",
        name, behaviour, caption, -24 * row);
}

}  // namespace

void RegisterPlaceholderTemplates() {
    // The work sits in the initialiser of a function-local static, so it runs on the first call
    // and later calls return at once. Concurrent first calls wait for it, and if it throws, the
    // next call tries again.
    static const bool registered = [] {
        auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
        // The name must equal the behaviour string passed to TemplateJson below, since the
        // generated JSON refers to the class by that text.
        behaviours.Register<PlaceholderBehaviour>("PlaceholderBehaviour");

        // The order matters where entries share a path: the first one to reach it decides the
        // caption, and later ones are skipped. Components therefore come before popups, and popups
        // before tabbed popups.
        std::vector<const UIComponentConfigBase*> configs;
        for (const auto* component : Project::UI::UIComponentConfig::All()) configs.push_back(component);
        for (const auto* popup : Project::UI::PopupConfig::GetList()) configs.push_back(popup);
        for (const auto* popup : Project::UI::TabbedPopupConfig::GetList()) {
            // A tabbed popup is listed together with its tabs, because each tab is a config with
            // an asset, and so possibly a template, of its own.
            configs.push_back(popup);
            for (const auto& [name, tab] : popup->Tabs()) configs.push_back(tab);
        }
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        const Platform::Storage::ResourceLoader resources;
        std::set<std::string> done;
        for (const UIComponentConfigBase* config : configs) {
            const auto* asset = TemplateOf(*config);
            if (!asset) continue;
            const std::string path = PackagedPath(*asset);
            // The real views keep their packaged templates. Every other entry still installs a
            // placeholder mediator, which needs the placeholder's kit element even where the real
            // view's template is already packaged.
            const bool ownView = config == &Project::UI::PopupConfig::SystemMessage() || HasOwnView(*config);
            // The insert comes first, so a path is marked as done even when its packaged template
            // is kept. Resources are searched only for entries with their own view; if nothing is
            // found there, such an entry gets a generated template after all.
            if (!done.insert(path).second || (ownView && resources.Find(path))) continue;
            // The set already holds the current path, hence the minus one. The first path gets row
            // 0 and offset 0, the 28th gets row 27 and offset -648, and the 29th starts again at
            // row 0. Paths skipped for a packaged view are counted too, so some rows can stay
            // empty.
            const int row = static_cast<int>(done.size() - 1) % kCaptionRows;
            // The root and kit element take the asset's name, while the caption shows the config's
            // own text, which tells apart components whose assets have similar names.
            templates.RegisterJson(path,
                                   TemplateJson(asset->Name, "PlaceholderBehaviour", config->ToString(), row));
        }
        return true;
    }();
    (void)registered;
}

}  // namespace Project::Placeholders
