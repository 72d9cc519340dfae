/*
 * Reads the "collections" section of a game-data reply into the catalogue. Execute fetches the
 * proxies, Parse walks the section and ParseEpisode handles one entry: it builds the whole record
 * first and touches the pictures and the catalogue only after that. The readers signal a bad field
 * by raising RawDataError, and where it is caught decides what is lost: in ReadItems one item, in
 * ParseEpisode one episode.
 */
#include "Project/Collections/Impl/Controller/CollectionCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/Utils/API/RawRead.h"
#include "Platform/Text/Invariant.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"

#include <boost/json.hpp>

#include <charconv>
#include <stdexcept>

namespace Project::Collections {

namespace {

namespace json = boost::json;
using Engine::DataLists::GameDataSection;
using Engine::Utils::RawDataError;
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;

const GameDataSection::Names kNames{"ParseCollectionsCommand", "collections", "code"};
constexpr std::string_view kEpisodeMark = "_episode";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The episode code is the text form of whatever the server sent; an item code must be a text.
std::string CodeText(const json::value& value) {
    if (value.is_string() || value.is_number()) return RawConvert::Text(value);
    throw std::invalid_argument("a text or a number was expected");
}
std::string ItemCode(const json::value& value) {
    if (const auto* text = value.if_string()) return std::string(*text);
    throw std::invalid_argument("a text was expected");
}

// Splits "farm_episode12" into "farm", "episode12" and 12; raises a RawDataError naming "code"
// when the mark is missing or the number is not a plain decimal that fits.
void SplitCode(EpisodeData& episode) {
    // For "farm_episode12" the mark is at 4: the collection code is the first 4 characters, the
    // episode code starts at 5, past the underscore, and the digits start at 4 + 8 = 12.
    const auto mark = episode.Code.find(kEpisodeMark);
    if (mark == std::string::npos) throw RawDataError("code", "the code has no \"_episode\"");
    episode.CollectionCode = episode.Code.substr(0, mark);
    episode.EpisodeCode = episode.Code.substr(mark + 1);
    const std::string_view digits = std::string_view(episode.Code).substr(mark + kEpisodeMark.size());
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops without an error at the first character that is no digit, so "12b" would
    // pass as 12 if the end were not compared. A leading minus is accepted, and leading zeros
    // vanish: "_episode07" and "_episode7" both give 7 and so take the same place in the hall.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw RawDataError("code", "the episode number is not a decimal integer");
    episode.Index = number;
}

// Only "id" is required, because the player's counts are looked up by it; the other fields keep
// the record's defaults when the reply leaves them out.
CollectionItemData ReadItem(const json::object& raw) {
    CollectionItemData item;
    item.Id = RawRead::Require(raw, "id", RawConvert::Int);
    RawRead::Int(raw, "idInCollection", item.Index);
    RawRead::Into(raw, "code", item.Code, ItemCode);
    RawRead::Flag(raw, "isBuyable", item.IsBuyable);
    RawRead::Flag(raw, "isGiftable", item.IsGiftable);
    RawRead::Flag(raw, "isRequestable", item.IsRequestable);
    RawRead::Int(raw, "price", item.Price);
    return item;
}

// The items of one episode; a faulty item is skipped alone, with its line.
std::shared_ptr<CollectionItemMap> ReadItems(const json::object& raw, const std::string& code) {
    // Every path returns this map, empty at worst, so a parsed episode never carries null Items.
    auto items = std::make_shared<CollectionItemMap>();
    const json::value* section = raw.if_contains("items");
    if (!section) {
        GameDataSection::Error(kNames, "EpisodeData doesn't contain the key named \"items\"");
        return items;
    }
    const json::object* table = section->if_object();
    if (!table) {
        GameDataSection::Error(kNames, "The \"items\" of the episode " + Quoted(code) +
                                           " are not a dictionary, so the episode has no items");
        return items;
    }
    for (const auto& entry : *table) {
        const std::string key(entry.key());
        const json::object* value = entry.value().if_object();
        if (!value) {
            GameDataSection::Error(kNames, "The item " + Quoted(key) + " of the episode " + Quoted(code) +
                                               " is not a dictionary, so it is skipped");
            continue;
        }
        if (!value->contains("id")) {
            GameDataSection::Error(kNames, "EpisodeData doesn't contain the key named \"id\"");
            continue;
        }
        try {
            CollectionItemData item = ReadItem(*value);
            // The first item with a number wins, unlike episodes, where the later one replaces the
            // earlier. An item without "idInCollection" keeps number 0, so a second one like it is
            // dropped as a repeat.
            if (items->contains(item.Index)) {
                GameDataSection::Error(kNames, "The item " + Quoted(key) + " of the episode " + Quoted(code) +
                                                   " repeats the idInCollection " +
                                                   Platform::Invariant::ToString(item.Index) +
                                                   ", so it is skipped");
                continue;
            }
            items->emplace(item.Index, std::move(item));
        } catch (const RawDataError& error) {
            GameDataSection::Error(kNames, "The item " + Quoted(key) + " of the episode " + Quoted(code) +
                                               " is skipped: \"" + error.Key() + "\" " + error.Reason());
        }
    }
    return items;
}

EpisodeData ReadEpisode(const json::object& raw) {
    EpisodeData episode;
    episode.Code = RawRead::Require(raw, "code", CodeText);
    SplitCode(episode);
    RawRead::Int(raw, "id", episode.Id);
    const bool hasOffset = RawRead::Int(raw, "openLevelOffset", episode.OpenLevelOffset);
    RawRead::Int(raw, "award", episode.Award);
    if (const json::object* awards = RawRead::FindObject(raw, "completionAwards"))
        episode.CompletionAwards = std::make_shared<const json::object>(*awards);
    // Set before the read, which leaves the value alone when the key is absent: such an episode
    // then allows 1 completion instead of the record's default 0.
    episode.AllowedCompletion = 1;
    RawRead::Int(raw, "allowedCompletion", episode.AllowedCompletion);
    std::int32_t allowedLevel = 0;
    // The level counts from the offset: an allowedLevel of 10 with an openLevelOffset of 5 gives
    // 15. Unless both keys are present, AllowedLevel stays 0.
    if (RawRead::Int(raw, "allowedLevel", allowedLevel) && hasOffset)
        episode.AllowedLevel = allowedLevel + episode.OpenLevelOffset;
    RawRead::Flag(raw, "enabled", episode.Enabled);
    // The epoch must go in before the read, because the record's own default, the zero date-time,
    // means no end and would leave an episode without "openedUntil" open for good.
    episode.OpenedUntil = Platform::DateTime::UnixEpoch();
    RawRead::Time(raw, "openedUntil", episode.OpenedUntil);
    return episode;
}

void ParseEpisode(const std::string& entryKey, const json::object& raw, CollectionListProxy& collections,
                  CollectionAssetGroupConfigProxy* pictures) {
    std::int32_t hallId = 0;
    EpisodeData episode;
    try {
        hallId = RawRead::Require(raw, "hallId", RawConvert::Int);
        episode = ReadEpisode(raw);
    } catch (const RawDataError& error) {
        GameDataSection::Error(kNames, "The episode " + Quoted(entryKey) + " is skipped: \"" + error.Key() +
                                           "\" " + error.Reason());
        return;
    }
    episode.Items = ReadItems(raw, episode.Code);
    if (pictures) pictures->Register(episode);

    // For a known hall this copy shares its Episodes map with the catalogue, so the assignment
    // below already changes the catalogue and the copies handed out earlier. If the hall holds
    // episodes 1 and 2, a new 2 replaces the old one and 1 stays. SetData then stores the
    // collection code and, for a new hall, the fresh map.
    CollectionData collection = collections.GetData(hallId);
    auto episodes = collection.Episodes ? collection.Episodes : std::make_shared<EpisodeMap>();
    (*episodes)[episode.Index] = episode;
    collections.SetData(hallId, CollectionData{hallId, episode.CollectionCode, std::move(episodes)});
}

}  // namespace

void ParseCollectionsCommand::Execute(const Engine::App::GameData& gameData) {
    auto collections = GetProxy<ICollectionListProxy, CollectionListProxy>();
    if (!collections) return;
    auto pictures = GetProxy<CollectionAssetGroupConfigProxy>();
    Parse(&gameData, *collections, pictures.get());
}

void ParseCollectionsCommand::Parse(const Engine::App::GameData* gameData, CollectionListProxy& collections,
                                    CollectionAssetGroupConfigProxy* pictures) {
    if (!gameData) {
        GameDataSection::Error(kNames, "Raw data is null");
        return;
    }
    const json::object* section = RawRead::FindObject(*gameData, "collections");
    if (!section) {
        GameDataSection::Error(kNames, "List is null");
        return;
    }
    for (const auto& entry : *section) {
        const json::object* raw = entry.value().if_object();
        // Only the presence of the two keys is tested here; their values are converted in
        // ParseEpisode. Either way a bad entry does not stop the loop.
        if (!raw || !raw->contains("hallId") || !raw->contains("code")) {
            GameDataSection::Error(kNames,
                                   "EpisodeData is null or doesn't match IDictionary<string, object> type or "
                                   "doesn't contain keys named \"hallId\" or/and \"code\"");
            continue;
        }
        ParseEpisode(std::string(entry.key()), *raw, collections, pictures);
    }
}

}  // namespace Project::Collections
