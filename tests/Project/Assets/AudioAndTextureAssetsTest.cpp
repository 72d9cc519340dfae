// The game's audio, font and texture asset tables: counts, names, files, folders, the addresses
// they make, identity of the shared entries, the hall picture of a day and the collection pictures.
#include "Engine/Assets/AssetsTestSupport.h"

#include "Engine/Assets/Impl/AssetsHelperService.h"
#include "Project/Assets/API/AudioAssetConfigs.h"
#include "Project/Assets/API/TextureAssetConfigs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Project::Assets;
using AssetTesting::AssetsFixture;

// Adds the helper that builds asset addresses to the facade of the base fixture. The tests then
// change `options` and read the effect through the helper.
class AudioAndTextureAssetsTest : public AssetsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the registration on the next line needs the facade.
        // The helper itself already exists, as member initialisers run before SetUp().
        AssetsFixture::SetUp();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Assets::AssetsHelperService>(), helper);
    }
    std::shared_ptr<Engine::Assets::AssetsHelperService> helper =
        std::make_shared<Engine::Assets::AssetsHelperService>();
};

// An address is the content root, the folder of the asset's kind, the file name and the extension.
// Voices have a language folder ("en") in between, while fonts and atlases have no extension.
TEST_F(AudioAndTextureAssetsTest, EntriesMakeTheirAddresses) {
    struct Row {
        const Engine::Assets::AssetConfigBase* entry;
        const char* name;
        const char* address;
    };
    // An entry's name is a value of its own and need not match its accessor: PuzzleTexturesAtlas()
    // is named "PuzzleTextures", and MoorSlots() has its extension in the name. Code that looks an
    // entry up by name has to use these strings.
    const Row rows[] = {
        {&MusicAssetConfig::Music1(), "Music1", "audio/music/01.mp3"},
        {&MusicAssetConfig::Music3(), "Music3", "audio/music/03.mp3"},
        {&SoundAssetConfig::Click(), "Click", "audio/sounds/click.mp3"},
        {&SoundAssetConfig::RewardsLevelup(), "RewardsLevelup", "audio/sounds/rewards_level_up.mp3"},
        {&SoundAssetConfig::BoosterAppearOnCard(), "BoosterAppearOnCard",
         "audio/sounds/booster_appearoncard.mp3"},
        {BallAssetConfig::Get(75), "Ball75", "audio/voices/en/ball_75.mp3"},
        {CountdownAssetConfig::Get(0), "Countdown0", "audio/voices/en/countdown_0.mp3"},
        {&FontAssetConfig::AFuturicaExtraBold(), "AFuturicaExtraBold", "fonts/a_futurica_extra_bold"},
        {&TextureAtlasAssetConfig::PuzzleTexturesAtlas(), "PuzzleTextures", "textures/puzzle_textures"},
        {&TextureAtlasAssetConfig::BackgroundTexturesAtlas(), "BackgroundTextures",
         "textures/background_textures"},
        {&AchievementAssetConfig::MasterCollectorGold(), "master_collector_gold",
         "images/achievements/master_collector_gold.png"},
        {&HallAssetConfig::Hall10(), "Hall10", "images/halls/10.png"},
        {&HallAssetConfig::HallHistory0(), "HallHistory0", "images/halls/0_history.png"},
        {&MoreGamesAssetConfig::MoorSlots(), "moor_slots.png", "images/crossbanner/moor_slots.png"},
    };
    for (const auto& row : rows) {
        // Get() answers null for a number outside its table, so a missing ball or countdown ends
        // the test here instead of being dereferenced below.
        ASSERT_NE(row.entry, nullptr) << row.name;
        EXPECT_EQ(row.entry->Name, row.name);
        EXPECT_FALSE(row.entry->LoadLocally) << row.name;
        EXPECT_EQ(helper->GetUri(*row.entry), std::string("http://content.test/content/") + row.address)
            << row.name;
    }
    // Only voices are localized; audio turns to ".ogg" once playback is marked as not valid.
    options->SetAudioPlaybackState(false);
    EXPECT_EQ(helper->GetUri(SoundAssetConfig::Click()),
              "http://content.test/content/audio/sounds/click.ogg");
    // The picture keeps its ".png", as the playback state changes the extension of audio alone.
    EXPECT_EQ(helper->GetUri(HallAssetConfig::Hall1()), "http://content.test/content/images/halls/1.png");
}

TEST(AudioAssetTablesTest, CountsOrderAndIdentity) {
    const auto& sounds = SoundAssetConfig::List();
    ASSERT_EQ(sounds.size(), 26u);
    EXPECT_EQ(sounds.front()->Name, "AddCounter");
    // Compares addresses, not contents: the list must hold the same object that the accessor
    // returns, at this fixed place.
    EXPECT_EQ(sounds[15], &SoundAssetConfig::Click());
    EXPECT_EQ(sounds.back()->Name, "RubyPick");
    std::set<std::string> names;
    for (const auto* sound : sounds) names.insert(sound->Name);
    // A set drops duplicates, so the full count of 26 means that no two sounds share a name.
    EXPECT_EQ(names.size(), 26u);

    const auto balls = BallAssetConfig::GetMap();
    ASSERT_EQ(balls.size(), 75u);
    EXPECT_EQ(balls.begin()->first, 1);
    // Balls are numbered from 1 to 75, so both neighbours of the range answer null and callers
    // have to check for it.
    EXPECT_EQ(BallAssetConfig::Get(0), nullptr);
    EXPECT_EQ(BallAssetConfig::Get(76), nullptr);
    EXPECT_EQ(BallAssetConfig::Get(75)->FileName, "ball_75");
    EXPECT_TRUE(BallAssetConfig::Get(75)->Localized);
    EXPECT_EQ(BallAssetConfig::Get(7), balls.at(7));  // one entry per number, shared
    // Countdowns run from 0 to 10 inclusive, which makes 11. Unlike for the balls, 0 is a valid
    // number here.
    EXPECT_EQ(CountdownAssetConfig::Map().size(), 11u);
    EXPECT_EQ(CountdownAssetConfig::Get(10)->FileName, "countdown_10");
    EXPECT_EQ(CountdownAssetConfig::Get(11), nullptr);

    const auto groups = VoiceAssetGroupConfig::GetList();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->Name, "Balls");
    ASSERT_EQ(groups[0]->Members.size(), 75u);
    // Group members are in number order but indexed from 0, so ball n sits at index n - 1. For
    // countdowns, which start at 0, number and index agree.
    EXPECT_EQ(groups[0]->Members[0], BallAssetConfig::Get(1));
    EXPECT_EQ(groups[0]->Members[74], BallAssetConfig::Get(75));
    EXPECT_EQ(groups[1]->Name, "Countdowns");
    EXPECT_EQ(groups[1]->Members.size(), 11u);
    EXPECT_EQ(groups[1]->Members[0], CountdownAssetConfig::Get(0));
}

// A row of the sound list copied for a new sound and left with the old clip would play the old
// sound under the new name: every sound has a clip of its own.
TEST(AudioAssetTablesTest, EverySoundHasAClipOfItsOwn) {
    std::set<std::string> clips;
    for (const auto* sound : SoundAssetConfig::List()) {
        EXPECT_FALSE(sound->FileName.empty()) << sound->Name;
        // insert() answers false in `second` when the clip is already in the set, and the message
        // then names the later of the two sounds and the clip they share.
        EXPECT_TRUE(clips.insert(sound->FileName).second) << sound->Name << " plays " << sound->FileName;
    }
    EXPECT_EQ(clips.size(), SoundAssetConfig::List().size());
}

TEST(TextureAssetTablesTest, ListsAndMaps) {
    const auto badges = AchievementAssetConfig::GetList();
    ASSERT_EQ(badges.size(), 18u);
    EXPECT_EQ(badges.front(), &AchievementAssetConfig::BingoBronze());
    EXPECT_EQ(badges.back(), &AchievementAssetConfig::FourInARow());
    const auto byName = AchievementAssetConfig::GetMap();
    // Find() returns a pointer to the stored value, or null for an unknown name. That is why the
    // result is dereferenced here and compared with null in the loop below.
    EXPECT_EQ(*byName.Find("two_in_a_row"), &AchievementAssetConfig::TwoInARow());
    for (const char* level : {"level_bronze", "level_silver", "level_gold"})
        EXPECT_NE(byName.Find(level), nullptr) << "the first achievement a new player meets has a badge: " << level;

    // There are 11 full-size hall pictures and 11 small "History" ones in two separate lists. The
    // map below covers the first list alone, so a History name is not found in it.
    EXPECT_EQ(HallAssetConfig::List().size() + HallAssetConfig::ListHistory().size(), 22u);
    const auto halls = HallAssetConfig::GetMap();
    EXPECT_EQ(halls.size(), 11u);  // full-size pictures only
    EXPECT_EQ(halls.begin()->second, &HallAssetConfig::Hall0());
    EXPECT_EQ(halls.find("HallHistory1"), halls.end());

    const auto icons = MoreGamesAssetConfig::GetList();
    ASSERT_EQ(icons.size(), 8u);
    std::set<std::string> files;
    for (const auto* icon : icons) files.insert(icon->FileName);
    // Distinct file names show that no icon was copied with its old picture. The map having 8
    // entries as well shows that no two icons share a key, since a repeated key would make it
    // smaller.
    EXPECT_EQ(files.size(), 8u);
    EXPECT_EQ(MoreGamesAssetConfig::GetMap().size(), 8u);
}

// Days 0 to 10 have pictures of their own. Later days go by their last digit, so 25 gives 5, 31
// gives 1 and 1000 gives 0, while a negative day falls back to picture 0. Day 10 is the special
// case: it gives Hall10, whereas 20 gives Hall0. `small` picks the History picture of the same
// number.
TEST(TextureAssetTablesTest, HallPictureOfADay) {
    struct Row {
        int day;
        bool small;
        const HallAssetConfig* expected;
    };
    const Row rows[] = {
        {10, false, &HallAssetConfig::Hall10()},      {20, false, &HallAssetConfig::Hall0()},
        {25, true, &HallAssetConfig::HallHistory5()}, {-3, false, &HallAssetConfig::Hall0()},
        {11, false, &HallAssetConfig::Hall1()},       {31, false, &HallAssetConfig::Hall1()},
        {0, true, &HallAssetConfig::HallHistory0()},  {1000, false, &HallAssetConfig::Hall0()},
    };
    // Pointers are compared because the function hands out the shared entries themselves and not
    // copies of them.
    for (const auto& row : rows)
        EXPECT_EQ(&HallAssetConfig::GetAssetConfigByDay(row.day, row.small), row.expected)
            << row.day << (row.small ? " small" : "");
}

// Make() takes the collection, the episode's name and its number. The entry names are built on the
// episode's name, the file names on the number: "SeaLife2" and 2 give "SeaLife2ThumbnailB" and
// "episode2_thumbnail_b".
TEST_F(AudioAndTextureAssetsTest, CollectionEpisodePicturesAndGroups) {
    const auto assets = CollectionEpisodeAssets::Make("SeaLife", "SeaLife2", 2);
    const std::pair<const CollectionAssetConfig*, const char*> pictures[] = {
        {assets.Colored.get(), "SeaLife2|episode2"},
        {assets.Black.get(), "SeaLife2B|episode2_b"},
        {assets.Thumbnail.get(), "SeaLife2Thumbnail|episode2_thumbnail"},
        {assets.ThumbnailBlack.get(), "SeaLife2ThumbnailB|episode2_thumbnail_b"},
    };
    // Name and file name are joined with "|" so that one comparison covers both and a failure
    // prints the pair.
    for (const auto& [picture, expected] : pictures)
        EXPECT_EQ(picture->Name + "|" + picture->FileName, expected);
    // The collection's name becomes the folder in snake case, "SeaLife" to "sea_life", and these
    // pictures are ".jpg", unlike the ".png" of the halls and achievements.
    EXPECT_EQ(helper->GetUri(*assets.Black),
              "http://content.test/content/images/collection/sea_life/episode2_b.jpg");

    // A group takes the name of its coloured picture and lists that picture before the black one.
    // Its members are raw pointers, so the group does not keep the pictures alive: they must
    // outlive any use of it.
    EXPECT_EQ(assets.FullsizeGroup->Name, "SeaLife2");
    EXPECT_EQ(assets.FullsizeGroup->Members,
              (std::vector<Engine::Assets::AssetConfigBase*>{assets.Colored.get(), assets.Black.get()}));
    EXPECT_EQ(assets.ThumbnailGroup->Name, "SeaLife2Thumbnail");
    EXPECT_EQ(assets.ThumbnailGroup->Members, (std::vector<Engine::Assets::AssetConfigBase*>{
                                                  assets.Thumbnail.get(), assets.ThumbnailBlack.get()}));
}

}  // namespace
