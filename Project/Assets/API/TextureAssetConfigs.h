#pragma once
// The game's font, texture atlases and pictures on the content server: the preloader's font and
// atlases, the achievement badges, the hall pictures (full size and the profile history's small
// ones), the cross-promotion icons, and the collection pictures, which the collections parser makes
// at run time. The fixed tables are made once, on first use, and live for the whole run; callers
// hold references and every map of the asset feature keys by the entry's identity.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/API/AssetConfigs.h"
#include "Framework/Core/OrderedMap.h"

namespace Project::Assets {

class FontAssetConfig : public Engine::Assets::AssetConfigBase {
public:
    FontAssetConfig(std::string name, std::string fileName);

    static FontAssetConfig& AFuturicaExtraBold();
};

class TextureAtlasAssetConfig : public Engine::Assets::AssetConfigBase {
public:
    TextureAtlasAssetConfig(std::string name, std::string fileName);

    static TextureAtlasAssetConfig& CommonTexturesAtlas();
    static TextureAtlasAssetConfig& BackgroundTexturesAtlas();
    static TextureAtlasAssetConfig& PuzzleTexturesAtlas();
};

class TextureAssetConfigBase : public Engine::Assets::AssetConfigBase {
protected:
    TextureAssetConfigBase(std::string name, std::vector<std::string> folders, std::string fileName,
                           std::string extension);
};

// Each badge's name and file name are the same text.
class AchievementAssetConfig : public TextureAssetConfigBase {
public:
    AchievementAssetConfig(std::string name, std::string fileName);

    static AchievementAssetConfig& BingoBronze();
    static AchievementAssetConfig& BingoSilver();
    static AchievementAssetConfig& BingoGold();
    static AchievementAssetConfig& DiscovererBronze();
    static AchievementAssetConfig& DiscovererSilver();
    static AchievementAssetConfig& DiscovererGold();
    static AchievementAssetConfig& FrequenterBronze();
    static AchievementAssetConfig& FrequenterSilver();
    static AchievementAssetConfig& FrequenterGold();
    static AchievementAssetConfig& MasterCollectorBronze();
    static AchievementAssetConfig& MasterCollectorSilver();
    static AchievementAssetConfig& MasterCollectorGold();
    static AchievementAssetConfig& LevelBronze();
    static AchievementAssetConfig& LevelSilver();
    static AchievementAssetConfig& LevelGold();
    static AchievementAssetConfig& TwoInARow();
    static AchievementAssetConfig& ThreeInARow();
    static AchievementAssetConfig& FourInARow();

    static const std::vector<AchievementAssetConfig*>& List();
    static std::vector<AchievementAssetConfig*> GetList() { return List(); }
    // Name to entry, in list order.
    static Quillon::OrderedMap<std::string, AchievementAssetConfig*> GetMap();
};

// "Hall{n}" (file "{n}") and "HallHistory{n}" (file "{n}_history") for n from 0 to 10.
class HallAssetConfig : public TextureAssetConfigBase {
public:
    HallAssetConfig(std::string name, std::string fileName);

    static HallAssetConfig& Hall0();
    static HallAssetConfig& Hall1();
    static HallAssetConfig& Hall2();
    static HallAssetConfig& Hall3();
    static HallAssetConfig& Hall4();
    static HallAssetConfig& Hall5();
    static HallAssetConfig& Hall6();
    static HallAssetConfig& Hall7();
    static HallAssetConfig& Hall8();
    static HallAssetConfig& Hall9();
    static HallAssetConfig& Hall10();
    static HallAssetConfig& HallHistory0();
    static HallAssetConfig& HallHistory1();
    static HallAssetConfig& HallHistory2();
    static HallAssetConfig& HallHistory3();
    static HallAssetConfig& HallHistory4();
    static HallAssetConfig& HallHistory5();
    static HallAssetConfig& HallHistory6();
    static HallAssetConfig& HallHistory7();
    static HallAssetConfig& HallHistory8();
    static HallAssetConfig& HallHistory9();
    static HallAssetConfig& HallHistory10();

    static const std::vector<HallAssetConfig*>& List();         // Hall0..Hall10
    static const std::vector<HallAssetConfig*>& ListHistory();  // HallHistory0..HallHistory10
    static std::vector<HallAssetConfig*> GetList() { return List(); }
    static std::vector<HallAssetConfig*> GetListHistory() { return ListHistory(); }
    // Name to entry over the full-size pictures, in list order.
    static Quillon::OrderedMap<std::string, HallAssetConfig*> GetMap();

    // The picture for a day of the month: days up to 10 keep their number, later days their last
    // digit (20 and 30 give picture 0), negative days picture 0; small picks the history size.
    static HallAssetConfig& GetAssetConfigByDay(int day, bool small);
};

// The cross-promotion banner's icons of the maker's other games; each named by its file name and
// ".png" ("moor_solitaire.png"), the name the server's banners give.
class MoreGamesAssetConfig : public TextureAssetConfigBase {
public:
    MoreGamesAssetConfig(std::string name, std::string fileName);

    static MoreGamesAssetConfig& MoorSolitaire();
    static MoreGamesAssetConfig& MoorMahjong();
    static MoreGamesAssetConfig& MoorSlots();
    static MoreGamesAssetConfig& MoorPoker();
    static MoreGamesAssetConfig& MoorWords();
    static MoreGamesAssetConfig& MoorPuzzle();
    static MoreGamesAssetConfig& MoorFarm();
    static MoreGamesAssetConfig& MoorBubbles();

    static const std::vector<MoreGamesAssetConfig*>& List();
    static std::vector<MoreGamesAssetConfig*> GetList() { return List(); }
    static Quillon::OrderedMap<std::string, MoreGamesAssetConfig*> GetMap();
};

// Kinds with a folder and an extension of their own and no fixed entries.
class AvatarAssetConfig : public TextureAssetConfigBase {
public:
    AvatarAssetConfig(std::string name, std::string fileName);
};
class BackgroundAssetConfig : public TextureAssetConfigBase {
public:
    BackgroundAssetConfig(std::string name, std::string fileName);
};
class CountryAssetConfig : public TextureAssetConfigBase {
public:
    CountryAssetConfig(std::string name, std::string fileName);
};
class TournamentAssetConfig : public TextureAssetConfigBase {
public:
    TournamentAssetConfig(std::string name, std::string fileName);
};

enum class CollectionAssetCategory { Colored = 0, Black = 1 };
enum class CollectionAssetGroupCategory { Fullsize = 0, Thumbnail = 1 };

// One collection picture. Colouring and episode index say what the picture is for; only name,
// folders and file name go into the description.
class CollectionAssetConfig : public TextureAssetConfigBase {
public:
    CollectionAssetConfig(std::string name, CollectionAssetCategory category, int index,
                          std::vector<std::string> folders, std::string fileName);
};

// One episode's pictures in one size.
class CollectionAssetGroupConfig : public Engine::Assets::AssetGroupConfigBase {
public:
    CollectionAssetGroupConfig(std::string name, CollectionAssetGroupCategory category, int index,
                               const std::vector<const Engine::Assets::INamedAssetConfig*>& members);
};

// An episode's four pictures and its two groups, made together so that the groups never outlive
// the pictures they list. The owner (the collections' proxy) keeps this for as long as any view
// may request the pictures; its members do not move when it moves.
struct CollectionEpisodeAssets {
    std::unique_ptr<CollectionAssetConfig> Colored;
    std::unique_ptr<CollectionAssetConfig> Black;
    std::unique_ptr<CollectionAssetConfig> Thumbnail;
    std::unique_ptr<CollectionAssetConfig> ThumbnailBlack;
    std::unique_ptr<CollectionAssetGroupConfig> FullsizeGroup;   // named with the episode code
    std::unique_ptr<CollectionAssetGroupConfig> ThumbnailGroup;  // the code followed by "Thumbnail"

    // The pictures of one episode in the folders "collection" and the collection code in snake
    // case: the episode code ("episode{index}"), code + "B" ("episode{index}_b"), code +
    // "Thumbnail" ("episode{index}_thumbnail") and code + "ThumbnailB" ("episode{index}_thumbnail_b").
    static CollectionEpisodeAssets Make(const std::string& collectionCode, const std::string& episodeCode,
                                        int index);
};

}  // namespace Project::Assets
