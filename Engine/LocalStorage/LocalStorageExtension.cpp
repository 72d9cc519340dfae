#include "Engine/LocalStorage/LocalStorageExtension.h"

#include "Engine/App/Impl/Model/ApplicationOptionsProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/LocalStorage/Impl/AssetsCache/AssetsCacheCommands.h"
#include "Engine/LocalStorage/Impl/AssetsCache/CachedAssetsInfoProxy.h"
#include "Engine/LocalStorage/Impl/Model/LocalStorageProxy.h"

namespace Engine::LocalStorage {

void LocalStorageExtension::Extend() {
    Extension::Extend();
    auto options = GetProxy<App::ApplicationOptionsProxy>();
    _isAssetsCacheEnabled = options && options->IsAssetsCacheEnabled();
    AddProxies();
    BindCommands();
}

void LocalStorageExtension::CleanUp() {
    RemoveProxies();
    UnbindCommands();
    _isAssetsCacheEnabled = false;
    Extension::CleanUp();
}

void LocalStorageExtension::AddProxies() {
    AddProxy<ILocalStorageProxy, LocalStorageProxy>();
    if (_isAssetsCacheEnabled) AddProxy<ICachedAssetsInfoProxy, CachedAssetsInfoProxy>();
}

void LocalStorageExtension::RemoveProxies() {
    if (_isAssetsCacheEnabled) RemoveProxy<ICachedAssetsInfoProxy>();
    RemoveProxy<ILocalStorageProxy>();
}

void LocalStorageExtension::BindCommands() {
    if (!_isAssetsCacheEnabled) return;
    BindCommand<CollectAssetsCacheInfoCommand>(LocalStorageNoticeKey::CollectAssetsCacheInfo);
    BindCommand<TryGetAssetFromCacheCommand>(LocalStorageNoticeKey::TryGetAssetFromCache);
    BindCommand<SaveAssetToCacheCommand>(LocalStorageNoticeKey::SaveAssetToCache);
    BindCommand<RemoveOutdatedAssetsCacheCommand>(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
}

void LocalStorageExtension::UnbindCommands() {
    if (!_isAssetsCacheEnabled) return;
    UnbindCommand<CollectAssetsCacheInfoCommand>(LocalStorageNoticeKey::CollectAssetsCacheInfo);
    UnbindCommand<TryGetAssetFromCacheCommand>(LocalStorageNoticeKey::TryGetAssetFromCache);
    UnbindCommand<SaveAssetToCacheCommand>(LocalStorageNoticeKey::SaveAssetToCache);
    UnbindCommand<RemoveOutdatedAssetsCacheCommand>(LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
}

}  // namespace Engine::LocalStorage
