// Every sprite the game names is a picture it has: on the packaged sheet (data/Sprites/Packaged.json)
// or on an atlas the content server serves (Server/content/textures/). A name missing from both
// draws as a flat rect in its template colour.
//
// The names come from three places:
// - the templates under data/: images' and masks' sprites, sprite lists ("States": ["Off", "On"],
//   or "code=Sprite" entries), the views' sprite settings (a setting whose key ends in "Sprite" or
//   starts with "sprite", "emptyStar", and the "code:sprite[:sprite...]" tables "cups", "icons" and
//   "boosters"), and inline sprites of rich texts;
// - the catalogues: the chat's smileys, drawn from each text's sprite set ("Smiles/:)");
// - the code: the rewards tabs' one picture per reward.
#include "Platform/Image/AssetBundle.h"
#include "Platform/Scene/Texture.h"
#include "Project/UI/API/SmileConfig.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace SpriteCoverageTest {

namespace fs = std::filesystem;
namespace json = boost::json;

const fs::path kRoot(HEATHMOOR_SOURCE_DIR);

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sprite name -> the first file that names it.
using Names = std::map<std::string, std::string>;

void Add(Names& names, const std::string& name, const std::string& where) {
    if (!name.empty()) names.emplace(name, where);
}

bool IsSpriteSetting(const std::string& key) {
    return key.ends_with("Sprite") || key.starts_with("sprite") || key == "emptyStar";
}

// "code:sprite[:sprite...],..." -> every sprite.
void AddTable(Names& names, const std::string& table, const std::string& where) {
    std::stringstream entries(table);
    for (std::string entry; std::getline(entries, entry, ',');) {
        std::stringstream fields(entry);
        std::string field;
        std::getline(fields, field, ':');  // the code
        while (std::getline(fields, field, ':')) Add(names, field, where);
    }
}

void Walk(const json::value& node, const std::string& where, Names& names, std::set<std::string>& sets) {
    if (const auto* list = node.if_array()) {
        for (const auto& item : *list) Walk(item, where, names, sets);
        return;
    }
    const auto* object = node.if_object();
    if (!object) return;
    for (const char* picture : {"image", "mask"})
        if (const auto* part = object->if_contains(picture); part && part->is_object())
            if (const auto* sprite = part->as_object().if_contains("sprite"); sprite && sprite->is_string())
                Add(names, std::string(sprite->as_string()), where);
    if (const auto* lists = object->if_contains("spriteLists"); lists && lists->is_object())
        for (const auto& [list, entries] : lists->as_object())
            if (entries.is_array())
                for (const auto& entry : entries.as_array()) {
                    if (!entry.is_string()) continue;
                    const std::string text(entry.as_string());
                    const auto equals = text.find('=');
                    Add(names, equals == std::string::npos ? text : text.substr(equals + 1), where);
                }
    if (const auto* text = object->if_contains("text"); text && text->is_object()) {
        const auto& fields = text->as_object();
        std::string set;
        if (const auto* s = fields.if_contains("spriteSet"); s && s->is_string()) {
            set = std::string(s->as_string());
            sets.insert(set);
        }
        if (const auto* content = fields.if_contains("text"); content && content->is_string()) {
            static const std::regex inline_sprite(R"re(<sprite name="?([^">]+)"?>)re");
            const std::string words(content->as_string());
            for (auto it = std::sregex_iterator(words.begin(), words.end(), inline_sprite);
                 it != std::sregex_iterator(); ++it)
                Add(names, set.empty() ? (*it)[1].str() : set + "/" + (*it)[1].str(), where);
        }
    }
    if (const auto* behaviours = object->if_contains("behaviours"); behaviours && behaviours->is_array())
        for (const auto& behaviour : behaviours->as_array()) {
            const auto* parts = behaviour.is_object() ? behaviour.as_object().if_contains("parts") : nullptr;
            if (!parts || !parts->is_object()) continue;
            for (const auto& [key, value] : parts->as_object()) {
                if (!value.is_string()) continue;
                const std::string k(key), v(value.as_string());
                if (IsSpriteSetting(k)) Add(names, v, where);
                if (k == "cups" || k == "icons" || k == "boosters") AddTable(names, v, where);
            }
        }
    for (const auto& [key, value] : *object)
        if (value.is_object() || value.is_array()) Walk(value, where, names, sets);
}

Names UsedNames() {
    Names names;
    std::set<std::string> sets;
    for (const char* folder : {"Components", "Game", "Popups", "UI"})
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / "data" / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string where = fs::relative(entry.path(), kRoot).string();
            boost::system::error_code error;
            const auto tree = json::parse(Read(entry.path()), error);
            EXPECT_FALSE(error) << where << ": " << error.message();
            if (!error) Walk(tree, where, names, sets);
        }
    EXPECT_TRUE(sets.contains("Smiles")) << "the chat's texts name their smiley set";
    for (const auto& set : sets)
        for (const auto* smile : Project::UI::SmileConfig::GetList())
            Add(names, set + "/" + smile->Code(), "SmileConfig");
    for (const auto& picture : Project::UI::RewardsTabParts::RewardPictures())
        Add(names, std::string(picture.Sprite), "RewardsTabParts::RewardPictures");
    return names;
}

std::set<std::string> SpritesOf(const fs::path& file) {
    std::set<std::string> sprites;
    const auto decoded = Platform::Image::DecodeBundle(Read(file));
    EXPECT_TRUE(decoded.Bundle) << file << ": " << decoded.Error;
    if (decoded.Bundle)
        for (const auto& sprite : decoded.Bundle->Sprites) sprites.insert(sprite.Name);
    return sprites;
}

TEST(SpriteCoverageTest, EverySpriteNameUsedIsOnThePackagedSheetOrAServedAtlas) {
    const Names used = UsedNames();
    // The walk reaches each kind of source: a plain image, a sprite list and a "code=" list, a
    // view's setting, a settings table, the smileys' catalogue and the rewards' table.
    for (const char* known : {"Circle", "ShopTickets/6", "BoosterInstantWin", "ShopTabInactive", "ArrowInactive",
                              "cup_place5", "chest_open_bronze", "Smiles/(bingo)", "Reward_tickets"})
        EXPECT_TRUE(used.contains(known)) << known;

    std::set<std::string> available = SpritesOf(kRoot / "data" / "Sprites" / "Packaged.json");
    const std::size_t packaged = available.size();
    for (const auto& atlas : fs::directory_iterator(kRoot / "Server" / "content" / "textures"))
        available.merge(SpritesOf(atlas.path()));
    EXPECT_GT(packaged, 100u);

    std::string missing;
    for (const auto& [name, where] : used)
        if (!available.contains(name)) missing += "\n  " + name + " (" + where + ")";
    EXPECT_TRUE(missing.empty()) << "sprites named but not drawn:" << missing;
}

// Each packaged sprite is drawn, not a placeholder: its part of the sheet holds shading, an
// outline or a symbol, so more than the one or two colours of a flat cell with a rim.
TEST(SpriteCoverageTest, EveryPackagedSpriteIsAPictureOfSeveralColours) {
    const auto decoded = Platform::Image::DecodeBundle(Read(kRoot / "data" / "Sprites" / "Packaged.json"));
    ASSERT_TRUE(decoded.Bundle) << decoded.Error;
    ASSERT_FALSE(decoded.Bundle->Sprites.empty());
    const auto& texture = *decoded.Bundle->Sprites.front().Texture;
    const auto pixels = texture.GetPixels32(0);
    for (const auto& sprite : decoded.Bundle->Sprites) {
        std::set<std::uint32_t> colours;
        for (int y = sprite.Y; y < sprite.Y + sprite.Height && colours.size() < 3; ++y)
            for (int x = sprite.X; x < sprite.X + sprite.Width; ++x) {
                // Textures run bottom-up.
                const auto& c = pixels[static_cast<std::size_t>(texture.Height() - 1 - y) *
                                           static_cast<std::size_t>(texture.Width()) +
                                       static_cast<std::size_t>(x)];
                colours.insert((std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a);
            }
        EXPECT_GE(colours.size(), 3u) << sprite.Name;
    }
}

}  // namespace SpriteCoverageTest
