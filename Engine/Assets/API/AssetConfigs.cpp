#include "Engine/Assets/API/AssetConfigs.h"

namespace Engine::Assets {

#define ENGINE_ASSET_TYPE(Name, root, audio)                  \
    const AssetTypeConfig& AssetTypeConfig::Name() {          \
        static const AssetTypeConfig type{root, audio};       \
        return type;                                          \
    }
ENGINE_ASSET_TYPE(Fonts, "fonts", false)
ENGINE_ASSET_TYPE(GameObjects, "game_objects", false)
ENGINE_ASSET_TYPE(Audio, "audio", true)
ENGINE_ASSET_TYPE(Images, "images", false)
ENGINE_ASSET_TYPE(Textures, "textures", false)
ENGINE_ASSET_TYPE(Json, "json", false)
#undef ENGINE_ASSET_TYPE

}  // namespace Engine::Assets
