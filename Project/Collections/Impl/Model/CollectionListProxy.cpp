/*
 * Answers lookups over the collections catalogue and works out from it whether an episode may be
 * played and whether a round completes a collection. The episode lookups share one linear walk
 * over collections and their episode maps, and the opening and completion rules build on those
 * lookups. Results are handed out as copies, but the episode maps behind them stay shared, so a
 * change to the opening windows also shows in collections handed out earlier. The opening rule
 * compares those windows with the server's clock.
 */
#include "Project/Collections/Impl/Model/CollectionListProxy.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimeUtil.h"

#include <stdexcept>

namespace Project::Collections {

namespace {

// The first episode of the catalogue, in catalogue order and by number, that `match` accepts.
template <class Dictionary, class Match>
bool FindEpisode(const Dictionary& list, Match match, EpisodeData& episode, CollectionData* collection) {
    // The first match ends the walk, so if two episodes satisfy the test, the one in the earlier
    // collection wins.
    for (const auto& [hallId, entry] : list) {
        if (!entry.Episodes) continue;
        for (const auto& [number, candidate] : *entry.Episodes) {
            if (!match(candidate)) continue;
            episode = candidate;
            if (collection) *collection = entry;
            return true;
        }
    }
    // A miss resets the outputs, so a caller that reuses its variables never keeps the record of
    // an earlier lookup.
    episode = EpisodeData{};
    if (collection) *collection = CollectionData{};
    return false;
}

}  // namespace

bool CollectionListProxy::TryGetEpisode(std::int32_t episodeId, EpisodeData& episode) const {
    return FindEpisode(
        Data, [&](const EpisodeData& e) { return e.Id == episodeId; }, episode, nullptr);
}

bool CollectionListProxy::TryGetEpisode(std::string_view episodeCode, EpisodeData& episode) const {
    return FindEpisode(
        Data, [&](const EpisodeData& e) { return e.Code == episodeCode; }, episode, nullptr);
}

bool CollectionListProxy::TryGetEpisode(std::int32_t episodeId, EpisodeData& episode,
                                        CollectionData& collection) const {
    return FindEpisode(
        Data, [&](const EpisodeData& e) { return e.Id == episodeId; }, episode, &collection);
}

bool CollectionListProxy::TryGetCollection(std::string_view code, CollectionData& collection) const {
    // An empty code is a miss straight away; otherwise it would match an entry whose own code is
    // empty.
    if (!code.empty()) {
        for (const auto& [hallId, entry] : Data) {
            if (entry.Code != code) continue;
            collection = entry;
            return true;
        }
    }
    collection = CollectionData{};
    return false;
}

bool CollectionListProxy::TryGetCollection(std::int32_t hallId, CollectionData& collection) const {
    if (const CollectionData* found = Data.Find(hallId)) {
        collection = *found;
        return true;
    }
    collection = CollectionData{};
    return false;
}

Platform::DateTime CollectionListProxy::ServerNow() const {
    using Engine::ServerTime::ISyncronizedServerTimeService;
    auto* facade = Facade();
    // The clock is optional, so its registration is checked before it is fetched.
    if (!facade || !facade->HasProxy(Quillon::TypeKey::Of<ISyncronizedServerTimeService>())) return {};
    auto clock = GetProxy<ISyncronizedServerTimeService, ISyncronizedServerTimeService>();
    return clock ? clock->ServerDateTimeUTC() : Platform::DateTime();
}

bool CollectionListProxy::HasAllowedEpisode(std::string_view episodeCode, std::int32_t level) const {
    const Platform::DateTime now = ServerNow();
    EpisodeData episode;
    if (!TryGetEpisode(episodeCode, episode)) return false;
    // MinValue marks an episode without an end. Any other end must lie strictly after the current
    // time, so a window ending exactly now is closed.
    const bool open = episode.OpenedUntil == Platform::DateTime::MinValue() || episode.OpenedUntil > now;
    return episode.Enabled && open && episode.AllowedLevel <= level;
}

// Looks at the Enabled flag alone; the window and the required level play no part.
bool CollectionListProxy::HasEpisodeEnable() const {
    EpisodeData episode;
    return FindEpisode(
        Data, [](const EpisodeData& e) { return e.Enabled; }, episode, nullptr);
}

void CollectionListProxy::UpdateOpenedUntilOnEpisodes(std::int32_t episodeId, std::int64_t openedUntil) {
    Platform::DateTime until;
    try {
        // Converted before the walk starts, so a value out of range leaves every window untouched.
        until = Engine::Utils::TimeUtil::ToDateTime(openedUntil);
    } catch (const std::out_of_range&) {
        Engine::Utils::Log::Error(
            std::string("The end of the episode's window is beyond the calendar, so no episode changes"),
            __FILE__, "UpdateOpenedUntilOnEpisodes");
        return;
    }
    // The epoch, not MinValue, stands for closed, because HasAllowedEpisode reads MinValue as open
    // without end. An id that matches no episode therefore closes them all.
    const Platform::DateTime closed = Engine::Utils::TimeUtil::Epoch();
    // The episode maps are shared with every copy handed out, so the records are replaced in
    // place: the walk changes values only, never the maps' keys.
    for (auto& [hallId, entry] : Data) {
        if (!entry.Episodes) continue;
        for (auto& [number, episode] : *entry.Episodes)
            episode.OpenedUntil = episode.Id == episodeId ? until : closed;
    }
}

bool CollectionListProxy::IsCollectionCompleted(std::int32_t activeEpisode,
                                                const Users::CollectionMap* playerCollections) const {
    EpisodeData episode;
    if (!TryGetEpisode(activeEpisode, episode)) return false;
    // With five items in the episode and four of them held, the count goes from 1 to 5 and the
    // collection is complete; with three held it stops at 4. An episode without items has a total
    // of 0 and is never complete.
    std::size_t owned = 1;  // the item won this round, not yet in the player's data
    const Users::CollectionItemMap* held = nullptr;
    if (playerCollections) {
        const auto record = playerCollections->find(episode.Code);
        if (record != playerCollections->end() && record->second.Items) held = record->second.Items.get();
    }
    if (held && episode.Items) {
        for (const auto& [number, item] : *episode.Items) {
            const auto found = held->find(item.Id);
            // An item recorded with a count of zero is not owned.
            if (found != held->end() && found->second.Count > 0) ++owned;
        }
    }
    const std::size_t total = episode.Items ? episode.Items->size() : 0;
    return owned == total;
}

std::vector<CollectionData> CollectionListProxy::Collections() const {
    std::vector<CollectionData> list;
    list.reserve(Data.size());
    for (const auto& [hallId, entry] : Data) list.push_back(entry);
    return list;
}

}  // namespace Project::Collections
