/*
 * Declares what the collections feature adds to the application: two proxies that hold its data
 * and four commands that work on them, each started by one notice key.
 */
#include "Project/Collections/CollectionsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/Collections/API/ProjectGetEpisodePlayerProgressCommand.h"
#include "Project/Collections/Impl/Controller/CollectionCommands.h"
#include "Project/Collections/Impl/Controller/EpisodeProgressCommands.h"
#include "Project/Collections/Impl/Model/CollectionListProxy.h"

namespace Project::Collections {

using Engine::App::ApplicationNoticeKey;

void CollectionsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    // The catalogue is registered under its interface together with its concrete class. The parse
    // command asks for both types to reach SetData, while the progress queries work through the
    // interface alone.
    table.AddProxy<ICollectionListProxy, CollectionListProxy>()
        .AddProxy<CollectionAssetGroupConfigProxy>()
        .BindCommand<InitializeCollectionListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseCollectionsCommand>(ApplicationNoticeKey::ParseGameData)
        .BindCommand<ProjectGetSegmentEpisodesPlayerProgressCommand>(
            ProjectCollectionsNoticeKey::GetCollectionSegmentEpisodeProgress)
        .BindCommand<ProjectGetEpisodePlayerProgressCommand>(
            ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress);
}

}  // namespace Project::Collections
