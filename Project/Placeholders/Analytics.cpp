/*
 * Reports attribution events and brings up Firebase in two stages. FirebaseDependencyService
 * starts a dependency check when registered and polls it on a timer; success sends Ready, whose
 * command installs FirebaseExtension with messaging, dynamic links and remote config. SDK
 * callbacks reach the application through handlers set at registration and taken off at removal,
 * with weak references guarding against late calls.
 */
#include "Project/Placeholders/Analytics.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Firebase/Firebase.h"

#include <fmt/format.h>

namespace Project::Placeholders {

// ---- attribution ----

void AppsFlyerInitializeCommand::Execute(const AppsFlyerInitializeNotice& notice) {
    auto sdk = Platform::Attribution::AttributionSlot::Get();
    const std::string key = notice.DeveloperKey.value_or("");
    // Debug mode is set before Initialize so that it already applies there. The same key goes to
    // Initialize and Start; a missing key or app id is passed as an empty string.
    sdk->SetDebug(notice.IsDebug);
    sdk->Initialize(key, notice.AppId.value_or(""));
    sdk->Start(key);
}

void AppsFlyerSendAppLoadedEventCommand::Execute() {
    Platform::Attribution::AttributionSlot::Get()->LogEvent("af_loaded");
}

void AppsFlyerSendPlatformEventCommand::Execute() {
    auto common = GetProxy<Engine::Settings::CommonSettingsProxy>();
    // A missing proxy or vendor gives an empty string, which matches no name below, so no event is
    // sent. "ios" gives "af_platform_ios".
    const std::string vendor = common && common->Vendor() ? *common->Vendor() : std::string();
    if (vendor == "amazon" || vendor == "android" || vendor == "ios")
        Platform::Attribution::AttributionSlot::Get()->LogEvent("af_platform_" + vendor);
}

void AppsFlyerSendFirstClickEventCommand::Execute() {
    Platform::Attribution::AttributionSlot::Get()->LogEvent("af_first_click");
    // Ends the binding after the first event, so later clicks are not logged as first ones.
    Unbind();
}

void ProjectAppsFlyerExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<AppsFlyerInitializeCommand>(AppsFlyerNoticeKey::Initialize)
        .BindCommand<AppsFlyerSendAppLoadedEventCommand>(AnalyticsNoticeKey::AppLoaded)
        .BindCommand<AppsFlyerSendPlatformEventCommand>(AnalyticsNoticeKey::AppLoaded)
        .BindCommand<AppsFlyerSendFirstClickEventCommand>(AnalyticsNoticeKey::SomethingClicked);
}

// ---- Firebase ----

namespace {
// The check started by the registered service (one at a time).
std::shared_ptr<Platform::Firebase::DependencyCheckTask>& CurrentCheck() {
    // Created on first use and shared by all instances of the service, which is why removal has to
    // clear it.
    static std::shared_ptr<Platform::Firebase::DependencyCheckTask> check;
    return check;
}
}  // namespace

void FirebaseDependencyService::OnRegister() {
    Service::OnRegister();
    CurrentCheck() = Platform::Firebase::FirebaseSlot::Get()->CheckAndFixDependencies();
    auto self = std::static_pointer_cast<FirebaseDependencyService>(shared_from_this());
    // The timer holds only a weak reference, so it does not keep a removed service alive.
    std::weak_ptr<FirebaseDependencyService> weak = self;
    _timer = Engine::Utils::TimerUtil::SetInterval(
        [weak] {
            if (auto service = weak.lock()) service->Poll();
        },
        PollMilliseconds, 0);
}

void FirebaseDependencyService::Poll() {
    auto& check = CurrentCheck();
    if (!check) {
        Engine::Utils::TimerUtil::Clear(_timer);
        return;
    }
    if (!check->IsCompleted()) return;
    const auto status = check->Status();
    // The check and the timer are dropped before the notice goes out, so nothing that Ready sets
    // off can meet another poll of the finished check. Any status but Available is only logged,
    // and Ready is not sent.
    check.reset();
    Engine::Utils::TimerUtil::Clear(_timer);
    _timer = 0;
    if (status == Platform::Firebase::DependencyStatus::Available) {
        SendNotice(FirebaseNoticeKey::Ready);
    } else {
        Engine::Utils::Log::Warn("Could not resolve all Firebase dependencies: {0}",
                                 Platform::Firebase::DependencyStatusName(status));
    }
}

void FirebaseDependencyService::OnRemove() {
    // Zero means that no timer is running, either because the poll has finished or because it
    // never began.
    if (_timer) Engine::Utils::TimerUtil::Clear(_timer);
    _timer = 0;
    CurrentCheck().reset();
    Service::OnRemove();
}

void InitializeFirebaseCommand::Execute() {
    InstallExtension<FirebaseExtension>();
}

void FirebaseDependencyExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    // The command is bound before the service is added, because registering the service starts the
    // check that leads to Ready.
    table.BindCommand<InitializeFirebaseCommand>(FirebaseNoticeKey::Ready)
        .AddService<FirebaseDependencyService>();
}

void FirebaseCloudMessagingService::OnRegister() {
    Service::OnRegister();
    // The handler watches this token instead of the service; resetting it in OnRemove makes a late
    // callback return before it touches the facade.
    _alive = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = _alive;
    auto* facade = Facade();
    Platform::Firebase::FirebaseSlot::Get()->Messaging().SetTokenReceivedHandler(
        [alive, facade](const std::string& token) {
            if (alive.expired() || !facade) return;
            // Looked up when the token arrives, not at registration; if the proxy is absent then,
            // the token is dropped.
            if (auto device = facade->RetrieveProxy<Engine::App::DeviceInfoProxy>(
                    Quillon::TypeKey::Of<Engine::App::DeviceInfoProxy>()))
                device->SetPushTokenId(token);
        });
}

void FirebaseCloudMessagingService::OnRemove() {
    _alive.reset();
    Platform::Firebase::FirebaseSlot::Get()->Messaging().SetTokenReceivedHandler(nullptr);
    Service::OnRemove();
}

void FirebaseDynamicLinkProxy::OnRegister() {
    Proxy::OnRegister();
    _alive = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = _alive;
    auto self = std::static_pointer_cast<FirebaseDynamicLinkProxy>(shared_from_this());
    std::weak_ptr<FirebaseDynamicLinkProxy> weak = self;
    Platform::Firebase::FirebaseSlot::Get()->DynamicLinks().SetLinkReceivedHandler(
        [alive, weak](const Platform::Firebase::DynamicLink& link) {
            auto proxy = weak.lock();
            // A successful lock is not enough, since others may still own the proxy after its
            // removal; the expired token shows that it was removed.
            if (alive.expired() || !proxy || !proxy->Facade()) return;
            DynamicLinkParameters parameters;
            for (const auto& [name, value] : link.QueryParameters()) parameters[name] = value;
            // Stored before the notice, so a receiver that reads the proxy finds the parameters of
            // this same link.
            proxy->SetData(parameters);
            proxy->SendNotice(DynamicLinkNoticeKey::DynamicLinkReceived, parameters);
        });
}

void FirebaseDynamicLinkProxy::OnRemove() {
    _alive.reset();
    Platform::Firebase::FirebaseSlot::Get()->DynamicLinks().SetLinkReceivedHandler(nullptr);
    Proxy::OnRemove();
}

void FirebaseRemoteConfigProxy::OnRegister() {
    Proxy::OnRegister();
    // These defaults give both keys a value until fetched values are activated.
    Platform::Firebase::FirebaseSlot::Get()->RemoteConfig().SetDefaults(
        {{"predict_spend_android", "false"}, {"predict_not_spend_android", "false"}});
}

std::optional<std::string> FirebaseRemoteConfigProxy::GetValue(const std::string& key) const {
    // Returned as text, so a caller compares with "false" and does not get a bool.
    return Platform::Firebase::FirebaseSlot::Get()->RemoteConfig().GetValue(key).text;
}

void FirebaseExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddService<FirebaseCloudMessagingService>()
        .AddProxy<FirebaseDynamicLinkProxy>()
        .AddProxy<FirebaseRemoteConfigProxy>();
}

}  // namespace Project::Placeholders
