/*
 * Builds the descriptions of the fonts, atlases and pictures from a name, folders, a file name and
 * an extension. The fixed entries are function-local statics: the first call of an accessor builds
 * the entry and later calls return the same object, so its address can serve as its identity. The
 * lists gather those addresses in a fixed order, and the maps by name and the choice of a hall by
 * day are derived from the lists. Collection pictures have no fixed entries; Make builds them on
 * request and hands their ownership to the caller.
 */
#include "Project/Assets/API/TextureAssetConfigs.h"

#include "Engine/Utils/API/ConvertUtil.h"

namespace Project::Assets {

using Engine::Assets::AssetConfigBase;
using Engine::Assets::AssetFileExtension;
using Engine::Assets::AssetTypeConfig;
using Engine::Assets::INamedAssetConfig;

// Defines one accessor that owns its entry. The static is initialised once, even if several
// threads make the first call, and its address then stays fixed, which lets the lists keep raw
// pointers. The class must declare the accessor, and its constructor must take the name first and
// the file name second.
#define PROJECT_ASSET_ENTRY(Kind, Entry, name, file) \
    Kind& Kind::Entry() {                            \
        static Kind entry{name, file};               \
        return entry;                                \
    }

// Fonts and atlases pass no folder list (nullopt), while the picture kinds go through
// TextureAssetConfigBase, which hands one on.
FontAssetConfig::FontAssetConfig(std::string name, std::string fileName)
    : AssetConfigBase(std::move(name), AssetTypeConfig::Font(), std::nullopt, std::move(fileName), "", false,
                      false) {}

PROJECT_ASSET_ENTRY(FontAssetConfig, AFuturicaExtraBold, "AFuturicaExtraBold", "a_futurica_extra_bold")

TextureAtlasAssetConfig::TextureAtlasAssetConfig(std::string name, std::string fileName)
    : AssetConfigBase(std::move(name), AssetTypeConfig::TextureAtlas(), std::nullopt, std::move(fileName), "",
                      false, false) {}

// The asset names lack the accessor's "Atlas" ending: CommonTexturesAtlas() is named
// "CommonTextures", and that is the text a lookup by name has to use.
PROJECT_ASSET_ENTRY(TextureAtlasAssetConfig, CommonTexturesAtlas, "CommonTextures", "common_textures")
PROJECT_ASSET_ENTRY(TextureAtlasAssetConfig, BackgroundTexturesAtlas, "BackgroundTextures",
                    "background_textures")
PROJECT_ASSET_ENTRY(TextureAtlasAssetConfig, PuzzleTexturesAtlas, "PuzzleTextures", "puzzle_textures")

TextureAssetConfigBase::TextureAssetConfigBase(std::string name, std::vector<std::string> folders,
                                               std::string fileName, std::string extension)
    : AssetConfigBase(std::move(name), AssetTypeConfig::Texture(), std::move(folders), std::move(fileName),
                      std::move(extension), false, false) {}

namespace {

// Keys each entry by its own Name, so renaming an entry changes its key with no edit here. The map
// holds only pointers, so the entries must outlive it, as the static ones do.
template <class Kind>
Quillon::OrderedMap<std::string, Kind*> MapByName(const std::vector<Kind*>& list) {
    Quillon::OrderedMap<std::string, Kind*> map;
    // try_emplace keeps the first entry when two share a name; the later one would be in the list
    // but not in the map.
    for (auto* entry : list) map.try_emplace(entry->Name, entry);
    return map;
}

}  // namespace

// ---- achievements

AchievementAssetConfig::AchievementAssetConfig(std::string name, std::string fileName)
    : TextureAssetConfigBase(std::move(name), {"achievements"}, std::move(fileName),
                             AssetFileExtension::Png) {}

// The one text serves as both name and file name, so renaming a badge's file also changes its key
// in GetMap().
#define PROJECT_BADGE(Entry, text) PROJECT_ASSET_ENTRY(AchievementAssetConfig, Entry, text, text)
PROJECT_BADGE(BingoBronze, "bingo_bronze")
PROJECT_BADGE(BingoSilver, "bingo_silver")
PROJECT_BADGE(BingoGold, "bingo_gold")
PROJECT_BADGE(DiscovererBronze, "discoverer_bronze")
PROJECT_BADGE(DiscovererSilver, "discoverer_silver")
PROJECT_BADGE(DiscovererGold, "discoverer_gold")
PROJECT_BADGE(FrequenterBronze, "frequenter_bronze")
PROJECT_BADGE(FrequenterSilver, "frequenter_silver")
PROJECT_BADGE(FrequenterGold, "frequenter_gold")
PROJECT_BADGE(MasterCollectorBronze, "master_collector_bronze")
PROJECT_BADGE(MasterCollectorSilver, "master_collector_silver")
PROJECT_BADGE(MasterCollectorGold, "master_collector_gold")
PROJECT_BADGE(LevelBronze, "level_bronze")
PROJECT_BADGE(LevelSilver, "level_silver")
PROJECT_BADGE(LevelGold, "level_gold")
PROJECT_BADGE(TwoInARow, "two_in_a_row")
PROJECT_BADGE(ThreeInARow, "three_in_a_row")
PROJECT_BADGE(FourInARow, "four_in_a_row")
#undef PROJECT_BADGE

const std::vector<AchievementAssetConfig*>& AchievementAssetConfig::List() {
    // A new badge needs its declaration in the class, a PROJECT_BADGE row and a pointer here.
    // Without the pointer its accessor still works, but List() and GetMap() do not contain it.
    static const std::vector<AchievementAssetConfig*> list{&BingoBronze(),
                                                           &BingoSilver(),
                                                           &BingoGold(),
                                                           &DiscovererBronze(),
                                                           &DiscovererSilver(),
                                                           &DiscovererGold(),
                                                           &FrequenterBronze(),
                                                           &FrequenterSilver(),
                                                           &FrequenterGold(),
                                                           &MasterCollectorBronze(),
                                                           &MasterCollectorSilver(),
                                                           &MasterCollectorGold(),
                                                           &LevelBronze(),
                                                           &LevelSilver(),
                                                           &LevelGold(),
                                                           &TwoInARow(),
                                                           &ThreeInARow(),
                                                           &FourInARow()};
    return list;
}

// Builds a new map on every call, so code that looks up many names should keep the result. The
// pointers in it lead to the shared entries, not to copies.
Quillon::OrderedMap<std::string, AchievementAssetConfig*> AchievementAssetConfig::GetMap() {
    return MapByName(List());
}

// ---- halls

HallAssetConfig::HallAssetConfig(std::string name, std::string fileName)
    : TextureAssetConfigBase(std::move(name), {"halls"}, std::move(fileName), AssetFileExtension::Png) {}

// #n turns the number into text and neighbouring literals are joined, so PROJECT_HALL(7) defines
// Hall7() with name "Hall7" and file "7", and HallHistory7() with name "HallHistory7" and file
// "7_history". The argument must be a literal number, because ## pastes it into the function name
// unexpanded.
#define PROJECT_HALL(n)                                          \
    PROJECT_ASSET_ENTRY(HallAssetConfig, Hall##n, "Hall" #n, #n) \
    PROJECT_ASSET_ENTRY(HallAssetConfig, HallHistory##n, "HallHistory" #n, #n "_history")
PROJECT_HALL(0)
PROJECT_HALL(1)
PROJECT_HALL(2)
PROJECT_HALL(3)
PROJECT_HALL(4)
PROJECT_HALL(5)
PROJECT_HALL(6)
PROJECT_HALL(7)
PROJECT_HALL(8)
PROJECT_HALL(9)
PROJECT_HALL(10)
#undef PROJECT_HALL

const std::vector<HallAssetConfig*>& HallAssetConfig::List() {
    // Each position must equal the hall's number, because GetAssetConfigByDay uses the reduced day
    // as an index. A changed order would give wrong pictures, and a shorter list would be read
    // past its end for day 10.
    static const std::vector<HallAssetConfig*> list{&Hall0(), &Hall1(), &Hall2(), &Hall3(),
                                                    &Hall4(), &Hall5(), &Hall6(), &Hall7(),
                                                    &Hall8(), &Hall9(), &Hall10()};
    return list;
}

const std::vector<HallAssetConfig*>& HallAssetConfig::ListHistory() {
    // Must keep the same length and order as List(), since GetAssetConfigByDay applies the same
    // index to either list.
    static const std::vector<HallAssetConfig*> list{
        &HallHistory0(), &HallHistory1(), &HallHistory2(), &HallHistory3(), &HallHistory4(), &HallHistory5(),
        &HallHistory6(), &HallHistory7(), &HallHistory8(), &HallHistory9(), &HallHistory10()};
    return list;
}

// History names such as "HallHistory3" are not keys here; those entries are reached through
// ListHistory() or their accessors.
Quillon::OrderedMap<std::string, HallAssetConfig*> HallAssetConfig::GetMap() {
    return MapByName(List());
}

HallAssetConfig& HallAssetConfig::GetAssetConfigByDay(int day, bool small) {
    // Integer division drops the last digit: for 27, 27 / 10 * 10 is 20 and 7 remains; 11 gives 1
    // and 30 gives 0. The test starts at 11 so that day 10 keeps its own picture.
    if (day >= 11) day -= day / 10 * 10;
    // A negative day passes the step above unchanged and must become 0 before the cast, which
    // would turn -1 into a huge index.
    if (day < 0) day = 0;
    const auto& list = small ? ListHistory() : List();
    // operator[] does not check its range; the two steps above keep the index within 0 to 10, the
    // eleven positions of both lists.
    return *list[static_cast<std::size_t>(day)];
}

// ---- cross-promotion icons

MoreGamesAssetConfig::MoreGamesAssetConfig(std::string name, std::string fileName)
    : TextureAssetConfigBase(std::move(name), {"crossbanner"}, std::move(fileName), AssetFileExtension::Png) {
}

// The name carries ".png" but the file name does not, because the constructor passes the extension
// separately. The keys of GetMap() therefore include it, as in "moor_slots.png".
PROJECT_ASSET_ENTRY(MoreGamesAssetConfig, MoorSolitaire, "moor_solitaire.png", "moor_solitaire")
PROJECT_ASSET_ENTRY(MoreGamesAssetConfig, MoorMahjong, "moor_mahjong.png", "moor_mahjong")
PROJECT_ASSET_ENTRY(MoreGamesAssetConfig, MoorSlots, "moor_slots.png", "moor_slots")
PROJECT_ASSET_ENTRY(MoreGamesAssetConfig, MoorPoker, "moor_poker.png", "moor_poker")
PROJECT_ASSET_ENTRY(MoreGamesAssetConfig, MoorWords, "moor_words.png", "moor_words")
PROJECT_ASSET_ENTRY(MoreGamesAssetConfig, MoorPuzzle, "moor_puzzle.png", "moor_puzzle")
PROJECT_ASSET_ENTRY(MoreGamesAssetConfig, MoorFarm, "moor_farm.png", "moor_farm")
PROJECT_ASSET_ENTRY(MoreGamesAssetConfig, MoorBubbles, "moor_bubbles.png", "moor_bubbles")

const std::vector<MoreGamesAssetConfig*>& MoreGamesAssetConfig::List() {
    static const std::vector<MoreGamesAssetConfig*> list{&MoorSolitaire(), &MoorMahjong(), &MoorSlots(),
                                                         &MoorPoker(),     &MoorWords(),   &MoorPuzzle(),
                                                         &MoorFarm(),      &MoorBubbles()};
    return list;
}

Quillon::OrderedMap<std::string, MoreGamesAssetConfig*> MoreGamesAssetConfig::GetMap() {
    return MapByName(List());
}

#undef PROJECT_ASSET_ENTRY

// ---- kinds without fixed entries

AvatarAssetConfig::AvatarAssetConfig(std::string name, std::string fileName)
    : TextureAssetConfigBase(std::move(name), {"avatars"}, std::move(fileName), AssetFileExtension::Png) {}
// Backgrounds are Jpg files, unlike the avatars, countries and tournament pictures around them,
// which are Png.
BackgroundAssetConfig::BackgroundAssetConfig(std::string name, std::string fileName)
    : TextureAssetConfigBase(std::move(name), {"background"}, std::move(fileName), AssetFileExtension::Jpg) {}
CountryAssetConfig::CountryAssetConfig(std::string name, std::string fileName)
    : TextureAssetConfigBase(std::move(name), {"countries"}, std::move(fileName), AssetFileExtension::Png) {}
TournamentAssetConfig::TournamentAssetConfig(std::string name, std::string fileName)
    : TextureAssetConfigBase(std::move(name), {"tournament"}, std::move(fileName), AssetFileExtension::Png) {}

// ---- collections

CollectionAssetConfig::CollectionAssetConfig(std::string name, CollectionAssetCategory /*category*/,
                                             int /*index*/, std::vector<std::string> folders,
                                             std::string fileName)
    : TextureAssetConfigBase(std::move(name), std::move(folders), std::move(fileName),
                             AssetFileExtension::Jpg) {}

CollectionAssetGroupConfig::CollectionAssetGroupConfig(std::string name,
                                                       CollectionAssetGroupCategory /*category*/,
                                                       int /*index*/,
                                                       const std::vector<const INamedAssetConfig*>& members)
    : AssetGroupConfigBase(std::move(name), members) {}

// Makes the four pictures first and then the two groups that point at them. The result owns all
// six objects, so the caller must keep it while a picture or group is in use.
CollectionEpisodeAssets CollectionEpisodeAssets::Make(const std::string& collectionCode,
                                                      const std::string& episodeCode, int index) {
    const std::vector<std::string> folders{"collection",
                                           Engine::Utils::ConvertUtil::CamelToSnake(collectionCode)};
    // The index goes into the file name as it is, with no padding or range check: 3 gives
    // "episode3", and the black thumbnail then becomes "episode3_thumbnail_b".
    const std::string file = "episode" + std::to_string(index);
    CollectionEpisodeAssets assets;
    // This picture has the same name as the full-size group below, and the colored thumbnail the
    // same as its group, so a name alone does not tell a picture from a group.
    assets.Colored = std::make_unique<CollectionAssetConfig>(episodeCode, CollectionAssetCategory::Colored,
                                                             index, folders, file);
    assets.Black = std::make_unique<CollectionAssetConfig>(episodeCode + "B", CollectionAssetCategory::Black,
                                                           index, folders, file + "_b");
    assets.Thumbnail = std::make_unique<CollectionAssetConfig>(
        episodeCode + "Thumbnail", CollectionAssetCategory::Colored, index, folders, file + "_thumbnail");
    assets.ThumbnailBlack = std::make_unique<CollectionAssetConfig>(
        episodeCode + "ThumbnailB", CollectionAssetCategory::Black, index, folders, file + "_thumbnail_b");
    // The groups must come after the pictures: get() on a pointer not yet filled would put null
    // into the member list. The colored picture is listed before the black one.
    assets.FullsizeGroup = std::make_unique<CollectionAssetGroupConfig>(
        episodeCode, CollectionAssetGroupCategory::Fullsize, index,
        std::vector<const INamedAssetConfig*>{assets.Colored.get(), assets.Black.get()});
    assets.ThumbnailGroup = std::make_unique<CollectionAssetGroupConfig>(
        episodeCode + "Thumbnail", CollectionAssetGroupCategory::Thumbnail, index,
        std::vector<const INamedAssetConfig*>{assets.Thumbnail.get(), assets.ThumbnailBlack.get()});
    return assets;
}

}  // namespace Project::Assets
