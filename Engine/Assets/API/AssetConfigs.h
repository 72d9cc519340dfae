#pragma once
// PLACEHOLDER (stands in until the asset feature is built; README, "Not built yet"): the asset
// description and kinds as far as the asset cache relies on them.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Assets {

// An asset kind and its root folder ("fonts", "game_objects", "audio", "images", "textures",
// "json").
struct AssetTypeConfig {
    std::string RootDirectory;
    bool IsAudio = false;

    static const AssetTypeConfig& Fonts();
    static const AssetTypeConfig& GameObjects();
    static const AssetTypeConfig& Audio();
    static const AssetTypeConfig& Images();
    static const AssetTypeConfig& Textures();
    static const AssetTypeConfig& Json();
};

// A loadable asset.
struct AssetConfigBase {
    std::string Name;
    const AssetTypeConfig* Type = nullptr;
    std::vector<std::string> Folders;
    std::string FileName;
    std::string Extension;  // with its dot: ".png"
    bool LoadLocally = false;
    std::int32_t LoadingProgress = 0;  // whole percent
    bool Localized = false;
};

// A named group of assets.
struct AssetGroupConfigBase {
    std::string Name;
    std::vector<AssetConfigBase*> Members;
    bool LoadLocally = false;
};

}  // namespace Engine::Assets
