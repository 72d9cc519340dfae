#pragma once
// The picture groups of the collection episodes ("EpisodeAssetGroupConfigList", in memory only):
// two groups per episode, the full-size one under the episode code and the thumbnail one under
// the code followed by "Thumbnail", each with its coloured picture first and its black one second.
//
//     auto pictures = GetProxy<CollectionAssetGroupConfigProxy>();
//     auto* group = pictures->GetAssetGroupConfigByType(episode.Code,
//     CollectionAssetGroupCategory::Fullsize); if (group) SendNotice(AssetNoticeKey::AssetGroupRequest,
//     AssetGroupRequestNotice(group));
//
// The parse registers an episode's groups once: a code already held registers nothing. The
// asset feature keys its maps by description identity and keeps descriptions for the whole run,
// so the pictures of a code are made once per run and outlive the proxy; a proxy installed again
// hands out the same groups for the same code. Never read from or written to a file.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/Collections/API/CollectionData.h"

#include <string>

namespace Project::Collections {

using Assets::CollectionAssetGroupCategory;
using Assets::CollectionAssetGroupConfig;

class CollectionAssetGroupConfigProxy final
    : public Engine::DataLists::ListProxyBase<std::string, CollectionAssetGroupConfig*> {
public:
    CollectionAssetGroupConfigProxy() : ListProxyBase("EpisodeAssetGroupConfigList") {}

    // The episode's group of that size (the thumbnail under code + "Thumbnail"); null when none.
    CollectionAssetGroupConfig* GetAssetGroupConfigByType(const std::string& episodeCode,
                                                          CollectionAssetGroupCategory size) const;
    // Registers the episode's two groups unless a group of its code is held already; the folders
    // are "collection" and the collection code in snake case.
    void Register(const EpisodeData& episode);
};

}  // namespace Project::Collections
