#pragma once
// The boosters the client knows by kind: each kind's code (the key of the player's and the
// rewards' booster amounts), its title term and the template of the flight effect the cards show
// when it is activated on a cell. Nine entries, made once on first use, never changed, compared by
// identity; a kind without an entry is a booster without code, title or flight.
//
//     const BoosterConfig* gift = BoosterConfig::Get(BoosterType::GiftBox);   // "gift_box"
//     std::string code = BoosterConfig::NameOf(kind);                          // "" without one
//
// StarXp and Ruby have entries (they fly) but no name, so the rewards, which key boosters by
// name, leave them out.
#include "Framework/Core/OrderedMap.h"
#include "Project/BingoGame/API/BoosterType.h"

#include <optional>
#include <string>

namespace Engine::Assets {
struct AssetConfigBase;
}

namespace Project::Boosters {

using BingoGame::BoosterType;

class BoosterConfig final {
public:
    using OptionalText = std::optional<std::string>;
    using BoosterMap = Quillon::OrderedMap<BoosterType, const BoosterConfig*>;

    BoosterConfig(BoosterType type, std::optional<float> duration, OptionalText name,
                  OptionalText localizationTokenName, Engine::Assets::AssetConfigBase* assetConfig);
    BoosterConfig(const BoosterConfig&) = delete;
    BoosterConfig& operator=(const BoosterConfig&) = delete;

    BoosterType Type() const { return _type; }
    // Carried for the data's sake; nothing reads it and its unit is not fixed.
    std::optional<float> Duration() const { return _duration; }
    const OptionalText& Name() const { return _name; }
    const OptionalText& LocalizationTokenName() const { return _localizationTokenName; }
    // The flight effect's template; null for a kind that shows no flight.
    Engine::Assets::AssetConfigBase* AssetConfig() const { return _assetConfig; }

    static const BoosterConfig& CreditReward();
    static const BoosterConfig& SingleDaub();
    static const BoosterConfig& GiftBox();
    static const BoosterConfig& DoubleDaub();
    static const BoosterConfig& DoubleXp();
    static const BoosterConfig& DoublePayout();
    static const BoosterConfig& InstantWin();
    static const BoosterConfig& StarXp();
    static const BoosterConfig& Ruby();

    // Kind to entry, in the order above.
    static const BoosterMap& Map();
    // The entry of the kind; null when the kind has none.
    static const BoosterConfig* Get(BoosterType type);
    static bool Contains(BoosterType type);
    // The kind's code, or the empty text when it has no entry or the entry no name.
    static std::string NameOf(BoosterType type);
    // The kind's title term, or the empty text when it has no entry or the entry no term.
    static std::string TitleTermOf(BoosterType type);

private:
    BoosterType _type;
    std::optional<float> _duration;
    OptionalText _name;
    OptionalText _localizationTokenName;
    Engine::Assets::AssetConfigBase* _assetConfig;
};

}  // namespace Project::Boosters
