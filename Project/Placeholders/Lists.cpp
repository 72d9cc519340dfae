/*
 * Fills the raw lists from two sources: a data file in the local storage and a section of the game
 * data. Both write by key into the same object, so whichever runs later replaces entries of the
 * same key and leaves the others.
 */
#include "Project/Placeholders/Lists.h"

#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"

#include <boost/json.hpp>

namespace Project::Placeholders {

void RawListProxy::AddToList(const boost::json::object& entries) {
    for (const auto& entry : entries) Data[entry.key()] = entry.value();
}

boost::json::value RawListProxy::GetData(std::string_view key) const {
    const auto* found = Data.if_contains(key);
    return found ? *found : boost::json::value();
}

void InitializeRawList::Run(Quillon::Patterns::Communicator& command, RawListProxy* list) {
    if (!list) return;
    auto storage = command.GetProxy<Engine::LocalStorage::ILocalStorageProxy>();
    if (!storage) return;
    if (auto entries = storage->InitializeDataFile<boost::json::object>(list->FileName()))
        list->AddToList(*entries);
}

void ParseRawList::Run(RawListProxy* list, const Engine::App::GameData& gameData, bool purge) {
    if (!list || list->Section().empty()) return;
    const auto* section = gameData.if_contains(list->Section());
    // An absent section returns before the purge, so the list keeps its entries.
    if (!section) return;
    if (purge) list->PurgeList();
    if (const auto* entries = section->if_object()) {
        for (const auto& entry : *entries) list->SetData(entry.key(), entry.value());
    } else if (const auto* items = section->if_array()) {
        // Array items take their position as key: two items go under "0" and "1", and without a
        // purge an older "2" stays.
        for (std::size_t i = 0; i < items->size(); ++i) list->SetData(std::to_string(i), (*items)[i]);
    }
}

}  // namespace Project::Placeholders
