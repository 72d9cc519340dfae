#include "Engine/LocalStorage/Impl/Controller/FlushDataCommand.h"

#include "Engine/App/Impl/Tracking/NoticeTracking.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Utils/Impl/Log.h"

namespace Engine::LocalStorage {

// Traced as {FileName:"...", Data:{}}: the record itself is never written into the line.
ENGINE_TRACKED(FlushDataNotice)

void FlushDataCommand::Execute(const FlushDataNotice& notice) {
    auto storage = GetProxy<ILocalStorageProxy, ILocalStorageProxy>();
    if (!storage) {
        Utils::Log::Error("The LocalStorageProxy is not registered");
        return;
    }
    storage->WriteObjectToDocuments(notice.FileName, notice.FileName, notice.Data, DataFileExtension::Json,
                                    false);
}

}  // namespace Engine::LocalStorage
