#pragma once
// The bonus feature over the HTTP fixture: the game's player, project settings, the UI state
// store and a server clock the test sets, with the bonus extension installed and spies on what
// the feature sends.
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/UsersStorage/CallTestSupport.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Project/Bonus/BonusExtension.h"
#include "Project/Collections/CollectionsTestSupport.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

namespace BonusTesting {

class BonusFixture : public CallTesting::CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(gamePlayer);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::ServerTime::ISyncronizedServerTimeService>(),
                              clock);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Settings::ProjectSettingsProxy>(), settings);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>(), states);
        facade->InstallExtension(std::make_shared<Project::Bonus::BonusExtension>());
    }
    // Sends the reply text straight to a response key, as the request queue delivers it.
    void Deliver(const Quillon::NoticeKey& key, const std::string& text) {
        facade->SendNotice(key, Engine::Http::HttpResponse::FromReply(text, 200, false));
    }
    Platform::DateTime HoursAgo(double hours) const { return clock->now.AddHours(-hours); }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> gamePlayer =
        std::make_shared<Project::Users::ProjectPlayerProxy>();
    std::shared_ptr<CollectionsTesting::SetServerClock> clock =
        std::make_shared<CollectionsTesting::SetServerClock>();
    std::shared_ptr<Project::Settings::ProjectSettingsProxy> settings =
        std::make_shared<Project::Settings::ProjectSettingsProxy>();
    std::shared_ptr<Engine::UI::UIStateProxy> states = std::make_shared<Engine::UI::UIStateProxy>();
};

}  // namespace BonusTesting
