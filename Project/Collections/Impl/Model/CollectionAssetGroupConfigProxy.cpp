#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"

#include <map>

namespace Project::Collections {

namespace {

// Every episode's pictures made in this run, by episode code. The asset feature keys its maps by
// description identity, so a description must outlive every request of it: these stay until the
// process ends, however often the catalogue is installed and removed.
Assets::CollectionEpisodeAssets& PicturesOf(const EpisodeData& episode) {
    static std::map<std::string, Assets::CollectionEpisodeAssets> made;
    auto found = made.find(episode.Code);
    if (found == made.end())
        found = made.emplace(episode.Code, Assets::CollectionEpisodeAssets::Make(episode.CollectionCode,
                                                                                 episode.Code, episode.Index))
                    .first;
    return found->second;
}

}  // namespace

CollectionAssetGroupConfig* CollectionAssetGroupConfigProxy::GetAssetGroupConfigByType(
    const std::string& episodeCode, CollectionAssetGroupCategory size) const {
    const std::string name =
        size == CollectionAssetGroupCategory::Thumbnail ? episodeCode + "Thumbnail" : episodeCode;
    return GetData(name);
}

void CollectionAssetGroupConfigProxy::Register(const EpisodeData& episode) {
    if (HasData(episode.Code)) return;
    Assets::CollectionEpisodeAssets& pictures = PicturesOf(episode);
    SetData(pictures.FullsizeGroup->Name, pictures.FullsizeGroup.get());
    SetData(pictures.ThumbnailGroup->Name, pictures.ThumbnailGroup.get());
}

}  // namespace Project::Collections
