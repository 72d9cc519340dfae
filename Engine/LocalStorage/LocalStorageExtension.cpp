/*
 * Installs the storage proxy and, depending on one flag, the asset cache's index and commands.
 * Extend reads the flag before the base class installs the bindings, because AddProxies and
 * BindCommands both branch on it. The index and its commands are therefore present or absent
 * together.
 */
#include "Engine/LocalStorage/LocalStorageExtension.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/LocalStorage/API/CachedAssetsInfoProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/LocalStorage/Impl/AssetsCache/AssetsCacheCommands.h"
#include "Engine/LocalStorage/Impl/Model/LocalStorageProxy.h"

namespace Engine::LocalStorage {

void LocalStorageExtension::Extend() {
    auto options = GetProxy<App::ApplicationOptionsProxy>();
    // With no options proxy the flag becomes false, so only ILocalStorageProxy is bound.
    _isAssetsCacheEnabled = options && options->IsAssetsCacheEnabled();
    Extension::Extend();
}

void LocalStorageExtension::CleanUp() {
    // The flag keeps its value until the base has finished removing the table; the next Extend
    // reads it anew.
    Extension::CleanUp();
    _isAssetsCacheEnabled = false;
}

void LocalStorageExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void LocalStorageExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<ILocalStorageProxy, LocalStorageProxy>();
    if (_isAssetsCacheEnabled) table.AddProxy<ICachedAssetsInfoProxy, CachedAssetsInfoProxy>();
}

void LocalStorageExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    if (!_isAssetsCacheEnabled) return;
    table.BindCommand<CollectAssetsCacheInfoCommand>(LocalStorageNoticeKey::CollectAssetsCacheInfo)
        .BindCommand<TryGetAssetFromCacheCommand>(LocalStorageNoticeKey::TryGetAssetFromCache)
        .BindCommand<SaveAssetToCacheCommand>(LocalStorageNoticeKey::SaveAssetToCache)
        .BindCommand<RemoveOutdatedAssetsCacheCommand>(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
}

}  // namespace Engine::LocalStorage
