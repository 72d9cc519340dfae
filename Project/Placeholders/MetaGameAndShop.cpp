#include "Engine/Settings/Impl/Model/SettingsProxies.h"
#include "Project/Placeholders/MetaGame.h"
#include "Project/Placeholders/Shop.h"

#include <fmt/format.h>

namespace Project::Placeholders {

using Engine::App::ApplicationNoticeKey;

void BonusExtension::Extend() {
    PlaceholderExtension::Extend();
    AddProxy<WheelSectorListProxy>();
    BindCommand<InitializeWheelSectorListCommand>(ApplicationNoticeKey::Initialize);
    BindCommand<ParseWheelsCommand>(ApplicationNoticeKey::ParseGameData);
    BindCommand<ParseReturnBonusCommand>(ApplicationNoticeKey::ParseGameData);
    BindCommand<ParseGiftDescriptionsCommand>(ApplicationNoticeKey::ParseGameData);
}

void BonusExtension::CleanUp() {
    UnbindCommand<InitializeWheelSectorListCommand>(ApplicationNoticeKey::Initialize);
    UnbindCommand<ParseWheelsCommand>(ApplicationNoticeKey::ParseGameData);
    UnbindCommand<ParseReturnBonusCommand>(ApplicationNoticeKey::ParseGameData);
    UnbindCommand<ParseGiftDescriptionsCommand>(ApplicationNoticeKey::ParseGameData);
    RemoveProxy<WheelSectorListProxy>();
    PlaceholderExtension::CleanUp();
}

std::string ProductListProxy::FileName() const {
    const std::string stored = RawListProxy::FileName();
    auto* facade = Facade();
    if (!facade) return stored;
    auto common = facade->RetrieveProxy<Engine::Settings::CommonSettingsProxy>(
        Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>());
    const std::string vendor = common && common->Vendor() ? *common->Vendor() : std::string();
    return fmt::format("{0}.{1}", stored, vendor);
}

void ProjectProductsExtension::Extend() {
    PlaceholderExtension::Extend();
    AddProxy<TierListProxy>();
    AddProxy<ProductListProxy>();
    BindCommand<InitializeTierListCommand>(ApplicationNoticeKey::Initialize);
    BindCommand<InitializeProductListCommand>(ApplicationNoticeKey::Initialize);
}

void ProjectProductsExtension::CleanUp() {
    UnbindCommand<InitializeTierListCommand>(ApplicationNoticeKey::Initialize);
    UnbindCommand<InitializeProductListCommand>(ApplicationNoticeKey::Initialize);
    RemoveProxy<TierListProxy>();
    RemoveProxy<ProductListProxy>();
    PlaceholderExtension::CleanUp();
}

}  // namespace Project::Placeholders
