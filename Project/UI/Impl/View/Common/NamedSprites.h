#pragma once
// A template's list of sprites by name, written as one view setting: "name:sprite,name:sprite".
// The reward views read their reward icons from it (the chest tiles, the quest elements).
//
//     const auto icons = ParseNamedSprites("credits:ticket_win,single_daub:single_daub");
//     SpriteOf(icons, "credits");   // "ticket_win"; none for a name the list lacks
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Project::UI {

using NamedSprites = std::vector<std::pair<std::string, std::string>>;

// The entries in the text's order; an entry without ":" is skipped.
inline NamedSprites ParseNamedSprites(std::string_view text) {
    NamedSprites sprites;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const auto colon = entry.find(':');
        if (colon == std::string_view::npos) continue;
        sprites.emplace_back(std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1)));
    }
    return sprites;
}

// The sprite of the first entry of that name.
inline std::optional<std::string> SpriteOf(const NamedSprites& sprites, std::string_view name) {
    for (const auto& [entry, sprite] : sprites)
        if (entry == name) return sprite;
    return std::nullopt;
}

}  // namespace Project::UI
