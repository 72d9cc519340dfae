#pragma once
// A booster of the game data's booster catalogue, keyed by its Id. A value record; an empty one
// (a failed lookup) has every text null and zeros. The list file writes it member by member
// under these names.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Project::Boosters {

struct BoosterData {
    std::int32_t Id = 0;
    std::optional<std::string> Code;
    std::optional<std::string> Type;
    std::int32_t UseCount = 0;
    std::int32_t Free = 0;
    std::int32_t AllowedFromLevel = 0;
    bool Enabled = false;
    std::int32_t Duration = 0;
    friend bool operator==(const BoosterData&, const BoosterData&) = default;
};
BOOST_DESCRIBE_STRUCT(BoosterData, (), (Id, Code, Type, UseCount, Free, AllowedFromLevel, Enabled, Duration))

}  // namespace Project::Boosters
