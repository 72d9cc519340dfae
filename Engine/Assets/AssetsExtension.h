#pragma once
// The asset feature: the store of loaded assets (IAssetsProxy), the names of assets
// (IAssetsHelperService, also under the asset cache's IAssetsCacheHelper), the request scheduler
// (IAssetsProviderService) and the two request commands.
#include "Framework/Patterns/Extension.h"

namespace Engine::Assets {

class AssetsExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::Assets
