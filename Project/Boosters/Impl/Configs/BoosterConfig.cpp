/*
 * Holds the fixed table of booster kinds and answers lookups by kind. Each accessor owns one
 * static entry, Map gathers their addresses, and Get, NameOf and TitleTermOf go through that map.
 * A new kind needs both a macro line and a place in Map's list, or lookups will not find it.
 */
#include "Project/Boosters/API/BoosterConfig.h"

#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"

#include <utility>

namespace Project::Boosters {

namespace {
using Game = Assets::GameAssetConfig;
}  // namespace

BoosterConfig::BoosterConfig(BoosterType type, std::optional<float> duration, OptionalText name,
                             OptionalText localizationTokenName, Engine::Assets::AssetConfigBase* assetConfig)
    : _type(type),
      _duration(duration),
      _name(std::move(name)),
      _localizationTokenName(std::move(localizationTokenName)),
      _assetConfig(assetConfig) {}

// Durations are single-precision on purpose: 0.4f, not 0.4.
#define HEATHMOOR_BOOSTER(Entry, duration, name, term, asset)                              \
    const BoosterConfig& BoosterConfig::Entry() {                                          \
        static const BoosterConfig entry(BoosterType::Entry, duration, name, term, asset); \
        return entry;                                                                      \
    }

// The first argument serves twice, as the accessor's name and as the BoosterType enumerator, so
// the two must be spelled alike. This line makes CreditReward(), for which NameOf gives "tickets"
// and TitleTermOf gives "Tickets".
HEATHMOOR_BOOSTER(CreditReward, 1.0f, "tickets", "Tickets", nullptr)
HEATHMOOR_BOOSTER(SingleDaub, 0.4f, "single_daub", "powerup_single_daub_title", nullptr)
HEATHMOOR_BOOSTER(GiftBox, 0.9f, "gift_box", "powerup_gift_box_title", &Game::GiftBoxFly())
HEATHMOOR_BOOSTER(DoubleDaub, 0.3f, "double_daub", "powerup_double_daub_title", nullptr)
HEATHMOOR_BOOSTER(DoubleXp, 1.0f, "double_xp", "powerup_double_xp_title", &Game::DoubleXpFly())
HEATHMOOR_BOOSTER(DoublePayout, 1.0f, "double_payout", "powerup_double_payout_title",
                  &Game::DoublePayoutFly())
HEATHMOOR_BOOSTER(InstantWin, 0.8f, "instant_win", "powerup_instant_win_title", nullptr)
HEATHMOOR_BOOSTER(StarXp, std::nullopt, std::nullopt, std::nullopt, &Game::StarFly())
HEATHMOOR_BOOSTER(Ruby, std::nullopt, std::nullopt, std::nullopt, &Game::RubyFly())

#undef HEATHMOOR_BOOSTER

const BoosterConfig::BoosterMap& BoosterConfig::Map() {
    // Filled inside the initialiser, so callers see the map complete or not at all. The first
    // lookup of any kind therefore creates all nine entries.
    static const BoosterMap map = [] {
        BoosterMap filled;
        // The list order is the map's order. try_emplace keeps the first entry if a kind were
        // listed twice.
        for (const BoosterConfig* entry : {&CreditReward(), &SingleDaub(), &GiftBox(), &DoubleDaub(),
                                           &DoubleXp(), &DoublePayout(), &InstantWin(), &StarXp(), &Ruby()})
            filled.try_emplace(entry->Type(), entry);
        return filled;
    }();
    return map;
}

const BoosterConfig* BoosterConfig::Get(BoosterType type) {
    // Find yields a pointer to the stored value, itself a pointer, hence the second dereference;
    // null means the kind has no entry.
    const auto* found = Map().Find(type);
    return found != nullptr ? *found : nullptr;
}

bool BoosterConfig::Contains(BoosterType type) {
    return Map().contains(type);
}

std::string BoosterConfig::NameOf(BoosterType type) {
    const auto* entry = Get(type);
    // Two gaps end in the same empty text: no entry at all, and an entry such as Ruby whose name
    // is nullopt. Callers that must tell them apart need Contains.
    return entry != nullptr ? entry->Name().value_or(std::string()) : std::string();
}

std::string BoosterConfig::TitleTermOf(BoosterType type) {
    const auto* entry = Get(type);
    return entry != nullptr ? entry->LocalizationTokenName().value_or(std::string()) : std::string();
}

}  // namespace Project::Boosters
