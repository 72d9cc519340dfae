/*
 * Writes the notice's data to the documents root as uncompressed JSON, with FileName naming both
 * folder and file: "save" goes into folder "save" as "save" plus the JSON extension.
 */
#include "Engine/LocalStorage/API/FlushDataCommand.h"

#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Utils/API/Log.h"

namespace Engine::LocalStorage {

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
