#include "Engine/Assets/Impl/AssetCommands.h"

#include "Engine/Assets/API/IAssetsProviderService.h"

namespace Engine::Assets {

void AssetRequestCommand::Execute(const AssetRequestNotice& notice) {
    if (HasProxy<IAssetsProviderService>())
        GetProxy<IAssetsProviderService>()->Request(notice.Config, notice.NeedToSave, notice.TryLoadFromCache,
                                                    true);
}

void AssetGroupRequestCommand::Execute(const AssetGroupRequestNotice& notice) {
    if (HasProxy<IAssetsProviderService>())
        GetProxy<IAssetsProviderService>()->Request(notice.Config, notice.NeedToSave, notice.TryLoadFromCache,
                                                    true);
}

}  // namespace Engine::Assets
