#include "Engine/ApplicationFacade.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/FileLogger.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>

#include <locale>

namespace Engine {

namespace {

using Utils::Log;

constexpr Platform::Color kBlue{0, 0, 1, 1};

void LogInstalled(const Quillon::Interfaces::IExtension& extension) {
    const auto& type = Quillon::TypeKey::OfDynamic(typeid(extension));
    Log::Info("The {0} has been installed", kBlue, type.Name(), __FILE__, "InstallExtension");
}

}  // namespace

void ApplicationFacade::OnPreInitialize() {
    Log::Inject(std::make_shared<Utils::FileLogger>());
    // Numbers and dates are written through the invariant helpers everywhere; the process-wide
    // locale is the classic one as well, so no stream of any thread picks up the user's culture.
    std::locale::global(std::locale::classic());
    Facade::OnPreInitialize();
}

void ApplicationFacade::OnPostDestroy() {
    Facade::OnPostDestroy();
    Utils::AsyncCall::TryPurge();
    UI::SceneLayerConfig::Reset();
    // The lines kept since the last flush (the removal lines among them) are written out first:
    // purging alone would drop them at every quit.
    Log::Flush();
    Log::Purge();
}

void ApplicationFacade::DoInstallOwnExtension(std::shared_ptr<Quillon::Interfaces::IExtension> extension) {
    if (extension) LogInstalled(*extension);
    Facade::DoInstallOwnExtension(std::move(extension));
}

void ApplicationFacade::DoInstallExtensionAs(const Quillon::TypeKey& key,
                                             std::shared_ptr<Quillon::Interfaces::IExtension> extension,
                                             ExtensionTest isA) {
    if (extension) LogInstalled(*extension);
    Facade::DoInstallExtensionAs(key, std::move(extension), isA);
}

void ApplicationFacade::DoRemoveExtension(const Quillon::TypeKey& key) {
    Facade::DoRemoveExtension(key);
    Log::Info("The {0} has been removed", kBlue, key.Name(), __FILE__, "RemoveExtension");
}

void ApplicationFacade::SendPayload(const Quillon::NoticeKey& key, const Quillon::Payload& payload) {
    App::NoticeTracking::Explore(key, payload);
    Facade::SendPayload(key, payload);
}

void ApplicationFacade::SendAndCachePayload(const Quillon::NoticeKey& key, const Quillon::Payload& payload) {
    Facade::SendAndCachePayload(key, payload);
}

}  // namespace Engine
