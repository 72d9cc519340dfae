#pragma once
// Asset descriptions: the six asset kinds, one description per loadable file, and named groups
// that load together. A description is an identity: every map of the asset feature is keyed by the
// description object, so two descriptions with equal fields are two assets. Descriptions and groups
// live for the whole run; the loading progress is the one field that changes.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::LocalStorage {
class ICacheableAssetReader;
}

namespace Engine::Assets {

// The root folder names of the kinds on the content server and in cache names.
struct AssetsPathDirectory {
    static constexpr const char* Audio = "audio";
    static constexpr const char* Fonts = "fonts";
    static constexpr const char* GameObjects = "game_objects";
    static constexpr const char* Images = "images";
    static constexpr const char* Json = "json";
    static constexpr const char* Textures = "textures";
};

struct AssetFileExtension {
    static constexpr const char* Jpg = ".jpg";
    static constexpr const char* Png = ".png";
    static constexpr const char* Mp3 = ".mp3";
    static constexpr const char* Ogg = ".ogg";
    static constexpr const char* Json = ".json";
};

// Which provider loads an asset of a kind.
enum class AssetProviderKind { Font, ObjectTemplate, Audio, Texture, TextureAtlas, Json };

// One asset kind. Exactly six exist, made once, in this order.
struct AssetTypeConfig {
    AssetProviderKind ProviderType = AssetProviderKind::Json;
    std::string RootDirectory;
    bool IsAudio = false;
    // Turns a cached file back into the asset (the asset feature's reader of the kind).
    LocalStorage::ICacheableAssetReader* Reader = nullptr;

    static AssetTypeConfig& Font();
    static AssetTypeConfig& ObjectTemplate();
    static AssetTypeConfig& Audio();
    static AssetTypeConfig& Texture();
    static AssetTypeConfig& TextureAtlas();
    static AssetTypeConfig& Json();
    static const std::vector<const AssetTypeConfig*>& All();
};

// What a group may list and a UI component may name: a description or a group.
class INamedAssetConfig {
public:
    virtual ~INamedAssetConfig() = default;
    virtual const std::string& GetName() const = 0;
};

// One asset. Fields are public for the asset cache, which reads them; LoadingProgress is written
// through SetLoadingProgress, which clamps into 0..100 (0: neither loading nor loaded).
struct AssetConfigBase : INamedAssetConfig {
    AssetConfigBase() = default;
    AssetConfigBase(std::string name, const AssetTypeConfig& type,
                    std::optional<std::vector<std::string>> directories, std::string fileName,
                    std::string defaultExtension, bool localized, bool loadLocally, bool statical = false);

    std::string Name;
    const AssetTypeConfig* Type = nullptr;
    std::optional<std::vector<std::string>> Folders;  // snake_case directory names, may be absent
    std::string FileName;
    std::string Extension;  // the default extension with its dot, or empty
    bool LoadLocally = false;
    std::int32_t LoadingProgress = 0;
    bool Localized = false;

    const std::string& GetName() const override { return Name; }
    void SetLoadingProgress(std::int64_t value) {
        LoadingProgress = static_cast<std::int32_t>(value < 0 ? 0 : value > 100 ? 100 : value);
    }
    std::string ProgressNoticeKey() const { return Name + "AssetProgress"; }
    std::string CompletedNoticeKey() const { return Name + "AssetCompleted"; }
    std::string ErrorNoticeKey() const { return Name + "AssetError"; }
    const std::string& ToString() const { return Name; }
};

// What the notice tracking writes of a description (progress notices carry it as body).
BOOST_DESCRIBE_STRUCT(AssetConfigBase, (), (Name, LoadingProgress))

// A packaged view template: kind ObjectTemplate, no extension, not localized, packaged.
struct ObjectTemplateAssetConfigBase : AssetConfigBase {
    ObjectTemplateAssetConfigBase(std::string name, std::vector<std::string> directories,
                                  std::string fileName);
};

// A named group of assets. The member list is flattened once at construction: an inner group
// contributes its members in place, any other member type is logged ("Unknown type of an asset
// config") and skipped.
struct AssetGroupConfigBase : INamedAssetConfig {
    AssetGroupConfigBase(std::string name, const std::vector<const INamedAssetConfig*>& members);

    std::string Name;
    std::vector<AssetConfigBase*> Members;

    const std::string& GetName() const override { return Name; }
    std::vector<AssetConfigBase*> Configs() const { return Members; }
    // The truncated mean of the members' progress (0 for an empty group).
    std::int32_t LoadingProgress() const;
    // True when every member is packaged.
    bool LoadLocally() const;
    std::string ProgressNoticeKey() const { return Name + "AssetGroupProgress"; }
    std::string CompletedNoticeKey() const { return Name + "AssetGroupCompleted"; }
    std::string ErrorNoticeKey() const { return Name + "AssetGroupError"; }
};
BOOST_DESCRIBE_STRUCT(AssetGroupConfigBase, (), (Name, LoadingProgress))

}  // namespace Engine::Assets
