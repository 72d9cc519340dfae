/*
 * Walks one shared type list to install the features and again to remove them, with the base
 * class's step first on the way up and last on the way down.
 */
#include "Project/ProjectFacade.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Project/ProjectInstallOrder.h"

namespace Project {

void ProjectFacade::OnPostInitialize() {
    ApplicationFacade::OnPostInitialize();
    InstallOrder::ForEach([this]<class T>() { InstallExtension(std::make_shared<T>()); });
}

// The install order, with Start's own extension removed just before the last one.
void ProjectFacade::OnPreDestroy() {
    // Counts from 1 through the pre-increment: with 33 entries, the 33rd step removes
    // StartedExtension and then the last feature.
    std::size_t removed = 0;
    InstallOrder::ForEach([this, &removed]<class T>() {
        if (++removed == InstallOrder::Count) RemoveExtension<StartedExtension>();
        RemoveExtension<T>();
    });
    ApplicationFacade::OnPreDestroy();
}

// The routine host is bound before anything installed or sent here can need it.
void ProjectFacade::Start(const std::shared_ptr<Platform::Component>& host) {
    Engine::Utils::AsyncCall::Initialize(host);
    InstallExtension(std::make_shared<StartedExtension>());
    SendNotice(GetStartupNoticeKey());
}

Quillon::NoticeKey ProjectFacade::GetStartupNoticeKey() const {
    return Engine::App::ApplicationNoticeKey::Startup;
}

}  // namespace Project
