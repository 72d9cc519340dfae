#pragma once
// The asset feature's notice keys and payloads. Requests go under AssetNoticeKey; answers go under
// keys made from the asset's or group's name ("{0}AssetCompleted", "{0}AssetGroupCompleted", ...,
// AssetConfigs.h). Progress notices carry the description or the group itself as body.
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Assets/API/AssetConfigs.h"

#include <boost/describe/class.hpp>

#include <boost/describe/enum.hpp>

#include <any>
#include <string>
#include <vector>

namespace Engine::Assets {

enum class AssetNoticeKey { AssetRequest = 0, AssetGroupRequest = 1 };
BOOST_DESCRIBE_ENUM(AssetNoticeKey, AssetRequest, AssetGroupRequest)

struct AssetRequestNotice {
    explicit AssetRequestNotice(AssetConfigBase* config) : Config(config) {}
    AssetRequestNotice(AssetConfigBase* config, bool needToSave, bool tryLoadFromCache)
        : Config(config), NeedToSave(needToSave), TryLoadFromCache(tryLoadFromCache) {}
    AssetConfigBase* Config = nullptr;
    bool NeedToSave = true;
    bool TryLoadFromCache = true;
};
BOOST_DESCRIBE_STRUCT(AssetRequestNotice, (), (Config, NeedToSave, TryLoadFromCache))

struct AssetGroupRequestNotice {
    explicit AssetGroupRequestNotice(AssetGroupConfigBase* config) : Config(config) {}
    AssetGroupRequestNotice(AssetGroupConfigBase* config, bool needToSave, bool tryLoadFromCache)
        : Config(config), NeedToSave(needToSave), TryLoadFromCache(tryLoadFromCache) {}
    AssetGroupConfigBase* Config = nullptr;
    bool NeedToSave = true;
    bool TryLoadFromCache = true;
};
BOOST_DESCRIBE_STRUCT(AssetGroupRequestNotice, (), (Config, NeedToSave, TryLoadFromCache))

// Sent under the description's completed key.
struct AssetResponseNotice {
    AssetConfigBase* Config = nullptr;
    std::any Asset;
};
BOOST_DESCRIBE_STRUCT(AssetResponseNotice, (), (Config, Asset))

// Sent under the group's completed key; the loaded objects in member order.
struct AssetGroupResponseNotice {
    AssetGroupConfigBase* Config = nullptr;
    std::vector<std::any> Assets;
};
BOOST_DESCRIBE_STRUCT(AssetGroupResponseNotice, (), (Config, Assets))

// Sent under the description's error key.
struct AssetErrorNotice {
    AssetConfigBase* Config = nullptr;
    std::string Message;
};
BOOST_DESCRIBE_STRUCT(AssetErrorNotice, (), (Config, Message))

// Payloads of the notice tracking; the progress notices carry the description or the group.
ENGINE_TRACKED(AssetRequestNotice)
ENGINE_TRACKED(AssetGroupRequestNotice)
ENGINE_TRACKED(AssetResponseNotice)
ENGINE_TRACKED(AssetGroupResponseNotice)
ENGINE_TRACKED(AssetErrorNotice)
ENGINE_TRACKED(AssetConfigBase*)
ENGINE_TRACKED(AssetGroupConfigBase*)

}  // namespace Engine::Assets
