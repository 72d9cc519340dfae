#include "Engine/Settings/API/SettingsProxies.h"
#include "Project/Placeholders/Shop.h"

#include <fmt/format.h>

namespace Project::Placeholders {

using Engine::App::ApplicationNoticeKey;

std::string ProductListProxy::FileName() const {
    const std::string stored = RawListProxy::FileName();
    auto* facade = Facade();
    if (!facade) return stored;
    auto common = facade->RetrieveProxy<Engine::Settings::CommonSettingsProxy>(
        Quillon::TypeKey::Of<Engine::Settings::CommonSettingsProxy>());
    const std::string vendor = common && common->Vendor() ? *common->Vendor() : std::string();
    return fmt::format("{0}.{1}", stored, vendor);
}

void ProjectProductsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<TierListProxy>()
        .AddProxy<ProductListProxy>()
        .BindCommand<InitializeTierListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<InitializeProductListCommand>(ApplicationNoticeKey::Initialize);
}

}  // namespace Project::Placeholders
