/*
 * Fixes the options of the Android build and wires the start-up sequence through notices instead
 * of direct calls. Startup runs StartupCommand, whose first notice, Initialize, reaches
 * InitializeMobilePlatformCommand through the same binding table, so the platform set-up is done
 * before the cache index and the app-loaded notice go out. The commands keep no state of their
 * own: what they need comes from proxies looked up at the moment they run. A dynamic link takes a
 * separate path and at most requests the player again.
 */
#include "Project/ProjectExtension.h"

#include "Engine/Analytics/API/AnalyticsLoginProxy.h"
#include "Engine/App/API/ApplicationCommands.h"
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/AppsFlyer/API/AppsFlyerNoticeKey.h"
#include "Engine/LoadingProgress/API/ILoadingProgressProxy.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Project/Audio/ProjectAudioExtension.h"
#include "Project/ExternalInterface/ProjectExternalInterfaceExtension.h"
#include "Project/GameApi/ProjectGameApiBindings.h"
#include "Project/LocalStorage/ProjectLocalStorageExtension.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project {

using Engine::App::ApplicationNoticeKey;

Engine::App::ApplicationOptions ProjectExtension::GetApplicationOptions() {
    Engine::App::ApplicationOptions options;
    options.Type = Engine::App::ApplicationType::Project;
    options.IsNoticesCacheEnabled = false;
    options.IsAssetsCacheEnabled = true;
    // An empty optional keeps "not determined yet" apart from both true and false.
    options.IsAudioPlaybackValid = std::nullopt;
    options.IsApplicationActivated = false;
    options.MaxRunningAssetProviders = 2;
    options.IsMobilePlatform = true;
    options.IsIos = false;
    options.IsAndroid = true;
    options.IsAmazon = false;
    options.IsWebGL = false;
    options.IsEditor = false;
    options.IsDebug = false;
    options.UriScheme = "https";
    options.Vendor = std::string(Engine::App::VendorName::Android);
    return options;
}

// Commands of one key run in bind order, so the base class's commands come first, then the game
// calls', then the ones below. Moving a call changes which command handles a shared key first.
void ProjectExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    ApplicationExtension::BindCommands(table);
    GameApi::ProjectGameApiBindings::BindCommands(table);
    table.BindCommand<InitializeMobilePlatformCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<Engine::App::AuthCommand>(ApplicationNoticeKey::Authorize)
        .BindCommand<StartupCommand>(ApplicationNoticeKey::Startup)
        .BindCommand<Engine::App::QuitCommand>(ApplicationNoticeKey::Quit)
        .BindCommand<DinamicLinkReceivedCommand>(Engine::FirebaseDynamicLink::DynamicLinkNoticeKey::DynamicLinkReceived);
}

void ProjectExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    ApplicationExtension::AddProxies(table);
    GameApi::ProjectGameApiBindings::AddProxies(table);
}

// Unlike the two overrides above, this one does not call the base class's version; the chain alone
// names what is installed, in this order.
void ProjectExtension::InstallExtensions(Quillon::Patterns::BindingTable& table) {
    table.InstallExtension<ExternalInterface::ProjectExternalInterfaceExtension>()
        .InstallExtension<LocalStorage::ProjectLocalStorageExtension>()
        .InstallExtension<Audio::ProjectAudioExtension>();
}

// The sends rely on each notice being handled completely before the next one leaves. Initialize
// has to stay first, because its command sets the language, the screen type and the first scene
// that later steps may build on.
void StartupCommand::Execute() {
    SendNotice(ApplicationNoticeKey::Initialize);
    SendNotice(Engine::LocalStorage::LocalStorageNoticeKey::CollectAssetsCacheInfo);
    // Marked first: the analytics service may be installed only after AppLoaded has gone.
    if (auto login = FindProxy<Engine::Analytics::AnalyticsLoginProxy>()) login->Started();
    SendNotice(Engine::Analytics::AnalyticsNoticeKey::AppLoaded);
    SendNotice(Engine::LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
               Engine::LoadingProgress::LoadingProgressNotice{
                   Engine::LoadingProgress::LoadingProgressState::BuildInitialized, 0.0f});
}

void InitializeMobilePlatformCommand::Execute() {
    auto common = GetProxy<Engine::Settings::CommonSettingsProxy>();
    auto mobile = GetProxy<Engine::Settings::MobileSettingsProxy>();
    auto options = GetProxy<Engine::App::ApplicationOptionsProxy>();
    // A missing proxy is logged but does not end the command. Every later use therefore tests its
    // pointer again, and the notices below are still sent, so the preloader scene is requested
    // even without settings.
    if (!common || !mobile || !options) {
        // Every one of them is registered by an extension installed before this command runs.
        Engine::Utils::Log::Error("The settings or the application options are not registered");
    }
    // The vendor selects both the application id and the developer key. Without the settings or
    // without a vendor in them the lookup key is an empty string, and without the mobile settings
    // both values are passed as nullopt.
    const std::string vendor = common && common->Vendor() ? *common->Vendor() : std::string();
    Engine::AppsFlyer::AppsFlyerInitializeNotice attribution(mobile ? mobile->GetAppId(vendor) : std::nullopt,
                                                             mobile ? mobile->GetAppsFlyerDeveloperKey(vendor)
                                                                    : std::nullopt,
                                                             std::nullopt, false);
    SendNotice(Engine::AppsFlyer::AppsFlyerNoticeKey::Initialize, attribution);
    if (options) options->SetAudioPlaybackState(false);
    SendNotice(Engine::Localization::LocalizationNoticeKey::DetermineInitialLanguage);
    SendNotice(Engine::UI::UINoticeKey::DetermineScreenType);
    SendNotice(Engine::UI::UINoticeKey::ShowSplashScreen);
    // The scene's name is turned into a std::string so that the payload has that type. It goes
    // last, after the language, the screen type and the splash screen.
    SendNotice(Engine::UI::UINoticeKey::ShowScene,
               std::string(Project::UI::SceneConfig::ScenePreloader().Name()));
}

void DinamicLinkReceivedCommand::Execute(const Engine::FirebaseDynamicLink::DynamicLinkParameters&) {
    // The presence of the loading progress proxy is the whole test for "still loading"; its value
    // is not read.
    if (HasProxy<Engine::LoadingProgress::ILoadingProgressProxy>()) return;
    SendNotice(Engine::Setup::SetupApiConfig::Player().RequestNoticeKey());
}

}  // namespace Project
