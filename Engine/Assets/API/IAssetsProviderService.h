#pragma once
// The request scheduler. It answers at once from the store when it can; otherwise it loads the
// asset through one provider per description (at most MaxRunningAssetProviders of the queued ones
// at a time, the rest first in, first out) and sends the completed notice, then the pending
// notices handed to it. Every load ends in exactly one completion or one error notice. A group
// waits for each member, also one another request is loading, and completes once every member has
// loaded or failed, with the members that loaded.
#include "Engine/Assets/API/AssetConfigs.h"
#include "Framework/Patterns/Notice.h"

namespace Engine::Assets {

using Quillon::Patterns::Notice;

class IAssetsProviderService {
public:
    virtual ~IAssetsProviderService() = default;
    virtual void Request(AssetConfigBase* asset, bool needToSave, bool tryLoadFromCache, bool useQueue) = 0;
    virtual void Request(AssetConfigBase* asset, const Notice& pendingNotice, bool needToSave,
                         bool tryLoadFromCache, bool useQueue) = 0;
    virtual void Request(AssetGroupConfigBase* group, bool needToSave, bool tryLoadFromCache,
                         bool useQueue) = 0;
    virtual void Request(AssetGroupConfigBase* group, const Notice& pendingNotice, bool needToSave,
                         bool tryLoadFromCache, bool useQueue) = 0;
    // Drops every pending notice equal to the given one (same key, equal body; NoticeEquality.h).
    virtual void CancelSendingNoticeIfPending(const AssetConfigBase* asset, const Notice& pendingNotice) = 0;
    virtual void CancelSendingNoticeIfPending(const AssetGroupConfigBase* group,
                                              const Notice& pendingNotice) = 0;
};

}  // namespace Engine::Assets
