#include "Engine/Assets/AssetsExtension.h"

#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Assets/Impl/AssetCommands.h"
#include "Engine/Assets/Impl/AssetsHelperService.h"
#include "Engine/Assets/Impl/AssetsProviderService.h"
#include "Engine/Assets/Impl/AssetsProxy.h"
#include "Engine/LocalStorage/API/AssetsCacheHelperOf.h"

namespace Engine::Assets {

void AssetsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<IAssetsProxy, AssetsProxy>()
        .AddProxy<IAssetsHelperService, AssetsHelperService>()
        // The asset cache asks the helper through its own interface, at the moment it asks.
        .AddProxy<LocalStorage::IAssetsCacheHelper>([] {
            return std::make_shared<
                LocalStorage::AssetsCacheHelperOf<AssetsHelperService, IAssetsHelperService>>();
        })
        .AddProxy<IAssetsProviderService, AssetsProviderService>()
        .BindCommand<AssetRequestCommand>(AssetNoticeKey::AssetRequest)
        .BindCommand<AssetGroupRequestCommand>(AssetNoticeKey::AssetGroupRequest);
}

}  // namespace Engine::Assets
