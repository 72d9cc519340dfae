/*
 * Answers the two progress queries by joining the catalogue, which lists each episode's items,
 * with the player's records, which hold counts by item id. RecordOf finds the record by episode
 * code and Holds tests one item against it; both commands build their results on these two. The
 * episode query reports one episode with its awards and a bit mask, while the page query walks the
 * catalogue in order and reports a slice of it.
 */
#include "Project/Collections/Impl/Controller/EpisodeProgressCommands.h"

#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/RawRead.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/Collections/API/ProjectGetEpisodePlayerProgressCommand.h"
#include "Project/Collections/Impl/Model/CollectionListProxy.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <boost/json.hpp>

namespace Project::Collections {

namespace {

namespace json = boost::json;
using Engine::Users::IPlayerProxy;
using Users::IProjectPlayerProxy;

// A raw amount as a 64-bit number; a value that is none (a list, a word) counts nothing.
std::int64_t Amount(const json::value& value) {
    try {
        return Engine::Utils::RawConvert::Int64(value);
    } catch (const std::exception&) {
        return 0;
    }
}

struct Awards {
    std::int64_t credits = 0;
    std::int64_t chests = 0;
};

// The sum over every completion's awards: its "credits", and every kind of its "chest".
Awards SumAwards(const RawDictionary& completions) {
    Awards sum;
    if (!completions) return sum;
    // Two completions, one with 100 credits and chests of 2 and 1, the other with 50 credits, add
    // up to 150 credits and 3 chests. Other keys are ignored.
    for (const auto& completion : *completions) {
        const json::object* awards = completion.value().if_object();
        if (!awards) continue;
        for (const auto& [key, value] : *awards) {
            if (key == "credits") {
                sum.credits += Amount(value);
            } else if (key == "chest") {
                if (const json::object* chest = value.if_object())
                    for (const auto& kind : *chest) sum.chests += Amount(kind.value());
            }
        }
    }
    return sum;
}

// The bit of an item number: numbers 1 to 32 are bits 0 to 31, and other numbers wrap into that
// range, as a 32-bit shift counts only the low five bits.
std::uint32_t ItemBit(std::int32_t index) {
    // Widening to 64 bits keeps the subtraction from overflowing at the lowest index. Number 3
    // gives shift 2, 33 gives 0 like number 1, and 0 gives 31.
    const auto shift = static_cast<std::uint32_t>((static_cast<std::int64_t>(index) - 1) & 31);
    return std::uint32_t{1} << shift;
}

bool Holds(const Users::ProjectPlayerEpisodeData* record, std::int32_t itemId) {
    if (!record || !record->Items) return false;
    const auto found = record->Items->find(itemId);
    return found != record->Items->end() && found->second.Count > 0;
}

// The result points into the map, so it is good only while the map lives; both callers keep their
// map pointer in a local until they are done with it.
const Users::ProjectPlayerEpisodeData* RecordOf(const Users::CollectionMapPtr& collections,
                                                const std::string& code) {
    if (!collections) return nullptr;
    const auto found = collections->find(code);
    return found == collections->end() ? nullptr : &found->second;
}

}  // namespace

void ProjectGetEpisodePlayerProgressCommand::Execute(const CollectionEpisodeProgressNotice& query) {
    auto collections = GetProxy<ICollectionListProxy, ICollectionListProxy>();
    if (!collections || !HasProxy<IPlayerProxy>()) return;
    auto player = GetProxy<IPlayerProxy, IProjectPlayerProxy>();
    if (!player) return;

    EpisodeData episode;
    const bool found = query.Code && !query.Code->empty()
                           ? collections->TryGetEpisode(*query.Code, episode)
                           : collections->TryGetEpisode(player->GetActiveEpisode(), episode);
    if (!found) return;

    const Awards awards = SumAwards(episode.CompletionAwards);
    const Users::CollectionMapPtr held = player->GetCollections();
    const Users::ProjectPlayerEpisodeData* record = RecordOf(held, episode.Code);
    bool completed = false;
    bool awardsAvailable = false;
    std::uint32_t mask = 0;
    std::int32_t count = 0;
    if (record) {
        completed = record->Count > 0;
        // The limit is the record's AllowedCompletion, not the episode's. With a limit of 1,
        // awards are available after the first completion and no longer once ExchangedCount is 1.
        awardsAvailable = record->Count > 0 && record->ExchangedCount < record->AllowedCompletion;
        // Holding items 1 and 3 gives mask 5 and count 2. The count goes up for each held item, so
        // it stays right even where wrapped numbers share a bit.
        if (episode.Items)
            for (const auto& [number, item] : *episode.Items)
                if (Holds(record, item.Id)) {
                    mask |= ItemBit(item.Index);
                    ++count;
                }
    }
    // The total comes from the catalogue, so a player without a record still gets it, next to a
    // count of 0.
    const std::int64_t total = episode.Items ? static_cast<std::int64_t>(episode.Items->size()) : 0;
    auto pictures = GetProxy<CollectionAssetGroupConfigProxy>();
    CollectionAssetGroupConfig* group =
        pictures ? pictures->GetAssetGroupConfigByType(episode.Code, CollectionAssetGroupCategory::Fullsize)
                 : nullptr;

    // The cast to a signed 32-bit value comes before the widening, so bit 31 is copied upwards:
    // item 32 alone goes out as -2147483648.
    TrySendResult(CollectionEpisodeProgressResultNotice(
        episode.Code, Engine::Utils::TimeUtil::ToUnixTimestamp(episode.OpenedUntil), awards.credits,
        awards.chests, completed, awardsAvailable, static_cast<std::int32_t>(mask), count, total, group,
        query.Config));
}

void ProjectGetEpisodePlayerProgressCommand::TrySendResult(
    const CollectionEpisodeProgressResultNotice& result) {
    SendNotice(ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived, result);
}

void ProjectGetSegmentEpisodesPlayerProgressCommand::Execute(const GameUI::OffsetNotice& page) {
    auto collections = GetProxy<ICollectionListProxy, ICollectionListProxy>();
    if (!collections) return;
    // Without a player the page is still answered: no record is found and active stays 0.
    std::int32_t active = 0;
    Users::CollectionMapPtr held;
    if (HasProxy<IPlayerProxy>()) {
        if (auto player = GetProxy<IPlayerProxy, IProjectPlayerProxy>()) {
            active = player->GetActiveEpisode();
            held = player->GetCollections();
        }
    }
    auto pictures = GetProxy<CollectionAssetGroupConfigProxy>();

    CollectionEpisodeSegmentResultNotice result;
    result.Offset = page.Offset;
    result.Count = page.Count;
    result.HasPrevious = page.Offset > 0;
    // The counter runs on across collections, so the offset crosses hall borders. With six
    // episodes, offset 2 and count 3, the first two are skipped, three are listed and the sixth
    // only sets HasNext. A count of 0 or less lists everything from the offset on.
    std::int64_t walked = 0;
    for (const CollectionData& collection : collections->Collections()) {
        if (!collection.Episodes) continue;
        for (const auto& [number, episode] : *collection.Episodes) {
            if (walked++ < page.Offset) continue;
            if (page.Count > 0 && result.Statuses.size() >= static_cast<std::size_t>(page.Count)) {
                result.HasNext = true;
                break;
            }
            const Users::ProjectPlayerEpisodeData* record = RecordOf(held, episode.Code);
            std::size_t holding = 0;
            if (episode.Items)
                for (const auto& [itemNumber, item] : *episode.Items)
                    if (Holds(record, item.Id)) ++holding;
            const std::size_t items = episode.Items ? episode.Items->size() : 0;
            result.Statuses.push_back({episode.Code, collection.Code, episode.Id == active, holding >= items,
                                       pictures ? pictures->GetAssetGroupConfigByType(
                                                      episode.Code, CollectionAssetGroupCategory::Thumbnail)
                                                : nullptr});
        }
        // The break above leaves only the inner loop; without this one the walk would go on into
        // the remaining collections.
        if (result.HasNext) break;
    }
    SendNotice(ProjectCollectionsNoticeKey::CollectionSegmentEpisodeProgressReceived, result);
}

}  // namespace Project::Collections
