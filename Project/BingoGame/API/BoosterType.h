#pragma once
// The booster vocabulary shared by the round, the player, the shop and the rewards: the numeric
// kinds the round server sends (BoosterType), the text codes the player's boosters, products
// and rewards use (BoosterCode), and the group of each code (BoosterGroup).
//
//     BoosterType kind = static_cast<BoosterType>(raw);    // numbers outside the list stay as they are
//     auto groups = SumBoostersByGroup(product.Boosters);  // {"single_daub": 2, ...} -> Basic 2
//
// The server may send kinds this client does not know; they are kept, so nothing switches over
// BoosterType as if the list were complete.
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Project::BingoGame {

enum class BoosterType : std::int32_t {
    None = -1,
    SingleDaub = 1,
    DoubleDaub = 2,
    ColumnDaub = 3,
    GiftBox = 4,
    CoinReward = 5,
    CreditReward = 6,
    InstantWin = 7,
    DoublePayout = 8,
    DoubleXp = 9,
    Chest = 10,
    StarXp = 1000,
    Ruby = 1001,
    Jackpot = 1002,
    LeaderboardStar = 1003,
};
BOOST_DESCRIBE_ENUM(BoosterType, None, SingleDaub, DoubleDaub, ColumnDaub, GiftBox, CoinReward, CreditReward,
                    InstantWin, DoublePayout, DoubleXp, Chest, StarXp, Ruby, Jackpot, LeaderboardStar)

struct BoosterCode {
    // Stands for the player's credits wherever boosters and credits are listed together.
    static constexpr std::string_view Tickets = "tickets";
    static constexpr std::string_view SingleDaub = "single_daub";
    static constexpr std::string_view GiftBox = "gift_box";
    static constexpr std::string_view DoubleDaub = "double_daub";
    static constexpr std::string_view DoubleXp = "double_xp";
    static constexpr std::string_view DoublePayout = "double_payout";
    static constexpr std::string_view InstantWin = "instant_win";
};

struct BoosterGroup {
    static constexpr std::string_view Basic = "Basic";
    static constexpr std::string_view Advanced = "Advanced";
    static constexpr std::string_view Unique = "Unique";

    // The group of each booster code.
    struct Entry {
        std::string_view code;
        std::string_view group;
    };
    static constexpr std::array<Entry, 6> Table{{{BoosterCode::SingleDaub, Basic},
                                                 {BoosterCode::GiftBox, Basic},
                                                 {BoosterCode::DoubleDaub, Advanced},
                                                 {BoosterCode::DoubleXp, Advanced},
                                                 {BoosterCode::DoublePayout, Unique},
                                                 {BoosterCode::InstantWin, Unique}}};

    // The code's group; none for a code outside the table ("tickets" among them).
    static constexpr std::optional<std::string_view> Of(std::string_view code) {
        for (const Entry& entry : Table)
            if (entry.code == code) return entry.group;
        return std::nullopt;
    }
};

// A product's boosters summed by group; each group starts at 0.
struct BoosterGroupAmounts {
    std::int32_t Basic = 0;
    std::int32_t Advanced = 0;
    std::int32_t Unique = 0;
    friend bool operator==(const BoosterGroupAmounts&, const BoosterGroupAmounts&) = default;
};

// Sums a dictionary from booster code to amount (a number, or a record with an `Amount`, such as
// PlayerBoosterData). A code outside the group table adds to no group: no rule says where it
// would go.
template <class Boosters>
BoosterGroupAmounts SumBoostersByGroup(const Boosters& boosters) {
    BoosterGroupAmounts sums;
    for (const auto& [code, booster] : boosters) {
        std::int32_t amount = 0;
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(booster)>>)
            amount = static_cast<std::int32_t>(booster);
        else
            amount = booster.Amount;
        const auto group = BoosterGroup::Of(std::string_view(code));
        if (group == BoosterGroup::Basic)
            sums.Basic += amount;
        else if (group == BoosterGroup::Advanced)
            sums.Advanced += amount;
        else if (group == BoosterGroup::Unique)
            sums.Unique += amount;
    }
    return sums;
}

// Payload of the notice tracking.
ENGINE_TRACKED(BoosterType)

}  // namespace Project::BingoGame
