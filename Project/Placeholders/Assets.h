#pragma once
// PLACEHOLDERS (see Placeholder.h) of assets and audio: the extensions the start-up installs, the
// asset description and kinds the asset cache relies on, the registry of loaded assets and the
// helper that names cached asset files and the cache folder.
#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Project/Placeholders/Placeholder.h"
#include "Framework/Patterns/Proxy.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::Placeholders {

// The asset description, its kinds and the registry's interface: the engine's asset cache uses
// them, so they stand in the engine's asset folder.
using Engine::Assets::AssetConfigBase;
using Engine::Assets::AssetGroupConfigBase;
using Engine::Assets::AssetTypeConfig;
using Engine::Assets::IAssetsProxy;

class AssetsProxy : public Quillon::Patterns::Proxy<int>, public IAssetsProxy {
public:
    std::vector<AssetConfigBase*> GetList() const override;
    bool TryRemoveAsset(AssetConfigBase* asset) override;
    std::any TryGetAsset(const AssetConfigBase* asset) const override;
    bool TryAddAsset(AssetConfigBase* asset, std::any loaded) override;

private:
    std::vector<std::pair<AssetConfigBase*, std::any>> _loaded;
};

class AssetsHelperService : public Quillon::Patterns::Service {
public:
    // MD5 (lower-case hex) of "root/folders/[language/]name.extension"; none without the common
    // settings or for an asset of the application package.
    std::optional<std::string> GetCacheableFileName(const AssetConfigBase& asset) const;
    // The members' names, in member order; none without the common settings, for a group of the
    // application package or a group without members.
    std::optional<std::vector<std::string>> GetCacheableFileNames(const AssetGroupConfigBase& group) const;
    // The asset cache root joined with the content version; none when the asset cache is off or
    // the version settings or the local storage are missing.
    std::optional<std::string> GetCacheDirectoryPath() const;
    // The file extension the asset is fetched with: ".ogg" for audio once audio playback of the
    // default files is known not to work.
    std::string FileExtension(const AssetConfigBase& asset) const;
};

class ProjectAssetsExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

class ProjectAudioExtension : public EmptyPlaceholderExtension<ProjectAudioExtension> {};

}  // namespace Project::Placeholders
