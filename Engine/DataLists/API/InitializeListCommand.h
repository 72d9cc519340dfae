#pragma once
// The start-up fill of a keyed list (bound to Initialize of ApplicationNoticeKey by the list's
// feature): the list's file through InitializeDataFile (the documents copy, or on the first run
// the packaged default), merged with AddToList. Nothing happens when the list or local storage is
// not registered, or when no dictionary comes back (local storage has logged why).
//
//     class InitializeTierListCommand : public InitializeListCommand<TierListProxy> {};
//
// TKey is the key the list is registered under (its own class unless given).
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Framework/Patterns/Command.h"

namespace Engine::DataLists {

template <class TList, class TKey = TList>
class InitializeListCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        auto list = this->template GetProxy<TKey, TList>();
        if (!list) return;
        auto storage =
            this->template GetProxy<LocalStorage::ILocalStorageProxy, LocalStorage::ILocalStorageProxy>();
        if (!storage) return;
        if (auto stored =
                storage->template InitializeDataFile<typename TList::Dictionary>(list->FileName())) {
            list->AddToList(*stored);
        }
    }
};

}  // namespace Engine::DataLists
