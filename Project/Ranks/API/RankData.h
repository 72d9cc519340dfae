#pragma once
// A player rank of the rank catalogue, keyed by its code (one of PlayerRankCode). A value record;
// an empty one (a failed lookup) has a null code and zeros.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Project::Ranks {

struct RankData {
    std::optional<std::string> Code;
    std::int32_t Id = 0;
    std::int32_t BingoCount = 0;
    friend bool operator==(const RankData&, const RankData&) = default;
};
BOOST_DESCRIBE_STRUCT(RankData, (), (Code, Id, BingoCount))

}  // namespace Project::Ranks
