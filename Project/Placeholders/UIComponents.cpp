#include "Project/Placeholders/UIComponents.h"

#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/UI/API/FrameworkComponents.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Storage/Resources.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/WebView/WebView.h"
#include "Project/Placeholders/Calls.h"
#include "Project/Placeholders/Social.h"
#include "Project/UI/API/UICatalogues.h"

#include <fmt/format.h>

#include <set>

namespace Project::Placeholders {

// ---- the two views with work of their own ----

void WebViewMediator::OnRegister() {
    PlaceholderMediator::OnRegister();
    auto states = GetProxy<Engine::UI::UIStateProxy>();
    const auto url = states ? states->GetComponentState<std::string>(Config()) : std::string();
    if (!url.empty()) Platform::WebView::WebViewSlot::Get()->Open(url);
}

void WebViewMediator::OnRemove() {
    auto web = Platform::WebView::WebViewSlot::Get();
    if (web->IsOpen()) web->Close();
    const UIComponentConfigBase* const config = Config();
    if (auto states = GetProxy<Engine::UI::UIStateProxy>(); states && config)
        states->RemoveComponentState(config);
    PlaceholderMediator::OnRemove();
}

void PreloaderMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    PlaceholderMediator::Handlers(table);
    table.Add(FacebookNoticeKey::ShowPreConnectToFacebook, &PreloaderMediator::OnShowPreConnectToFacebook);
}

void PreloaderMediator::OnShowPreConnectToFacebook() {
    // The offer goes to a guest or to a player whose social network is not connected, and for
    // them the guest choice asks for the account.
    Engine::Utils::Log::Info("The guest choice is taken: no preloader screen to choose on");
    SendNotice(PlaceholderCalls::PlayerRequest());
}

// ---- generated templates ----

namespace {

std::string PackagedPath(const Engine::Assets::AssetConfigBase& asset) {
    std::string path;
    if (asset.Folders)
        for (const auto& folder : *asset.Folders)
            path += Engine::Utils::ConvertUtil::SnakeToCamel(folder) + "/";
    return path + asset.Name;
}

// The template of a component: its asset, or its group's first member.
const Engine::Assets::AssetConfigBase* TemplateOf(const UIComponentConfigBase& config) {
    const auto* named = config.Asset();
    if (const auto* asset = dynamic_cast<const Engine::Assets::AssetConfigBase*>(named)) return asset;
    if (const auto* group = dynamic_cast<const Engine::Assets::AssetGroupConfigBase*>(named))
        return group->Members.empty() ? nullptr : group->Members.front();
    return nullptr;
}

// Rows of captions before they start again at the top (a 720-pixel-high screen holds 29).
constexpr int kCaptionRows = 28;

// The view class a placeholder mediator looks for on its view.
std::string BehaviourOf(const UIComponentConfigBase& config) {
    using C = Project::UI::UIComponentConfig;
    if (&config == &C::RoundInfoPanel()) return "RoundInfoPanelBehaviour";
    if (&config == &C::Tutorial() || &config == &C::TutorialMobile()) return "TutorialBehaviour";
    return "PlaceholderBehaviour";
}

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
    static const bool registered = [] {
        auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
        behaviours.Register<PlaceholderBehaviour>("PlaceholderBehaviour");
        behaviours.Register<RoundInfoPanelBehaviour>("RoundInfoPanelBehaviour");
        behaviours.Register<TutorialBehaviour>("TutorialBehaviour");

        std::vector<const UIComponentConfigBase*> configs;
        for (const auto* component : Project::UI::UIComponentConfig::All()) configs.push_back(component);
        for (const auto* popup : Project::UI::PopupConfig::GetList()) configs.push_back(popup);
        for (const auto* popup : Project::UI::TabbedPopupConfig::GetList()) {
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
            // The system message popup's view is real and keeps its packaged template. Every other
            // entry still installs a placeholder mediator, which needs the placeholder's kit element
            // even where the real view's template is already packaged (the game screen's).
            const bool ownView = config == &Project::UI::PopupConfig::SystemMessage();
            // The booster panels and the history board are real views with packaged templates.
            using G = Project::UI::UIComponentConfig;
            if (const std::set<const UIComponentConfigBase*> real{&G::HistoryPanel(), &G::HistoryPanelMobile(), &G::BoostersPanel(), &G::BoostersPanelMobile(), &G::BuyBoosters(), &G::BuyBoostersMobile()}; real.count(config) && resources.Find(path)) continue;
            if (!done.insert(path).second || (ownView && resources.Find(path))) continue;
            const int row = static_cast<int>(done.size() - 1) % kCaptionRows;
            templates.RegisterJson(path,
                                   TemplateJson(asset->Name, BehaviourOf(*config), config->ToString(), row));
        }
        return true;
    }();
    (void)registered;
}

}  // namespace Project::Placeholders
