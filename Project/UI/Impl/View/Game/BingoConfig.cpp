/*
 * Gives a ball number its letter and colour through five entries, a list and a map, each built on
 * first use, so static initialisers elsewhere can call them in any order. The order of List
 * decides both the number ranges in MapByBallNumber and the result of GetIndex, so moving an entry
 * there changes both.
 */
#include "Project/UI/Impl/View/Game/BingoConfig.h"

#include <algorithm>

namespace Project::UI::Game {

const BingoConfig& BingoConfig::B() {
    // The entry keeps the colour's address, not a copy, so the colour has to outlive it.
    static const BingoConfig entry(u'B', TextColorConfig::NumberRangeRed());
    return entry;
}
const BingoConfig& BingoConfig::I() {
    static const BingoConfig entry(u'I', TextColorConfig::NumberRangeOrange());
    return entry;
}
const BingoConfig& BingoConfig::N() {
    static const BingoConfig entry(u'N', TextColorConfig::NumberRangeGreen());
    return entry;
}
const BingoConfig& BingoConfig::G() {
    static const BingoConfig entry(u'G', TextColorConfig::NumberRangeBlue());
    return entry;
}
const BingoConfig& BingoConfig::O() {
    static const BingoConfig entry(u'O', TextColorConfig::NumberRangePurple());
    return entry;
}

const std::vector<const BingoConfig*>& BingoConfig::List() {
    static const std::vector<const BingoConfig*> list{&B(), &I(), &N(), &G(), &O()};
    return list;
}

const std::map<int, const BingoConfig*>& BingoConfig::MapByBallNumber() {
    static const std::map<int, const BingoConfig*> map = [] {
        std::map<int, const BingoConfig*> result;
        const auto& list = List();
        // Index i takes 15 * i + 1 to 15 * i + 15: i = 2 and j = 11 put 42 under N.
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            for (int j = 0; j < Columns; ++j) result[Columns * i + j + 1] = list[static_cast<std::size_t>(i)];
        return result;
    }();
    return map;
}

const BingoConfig* BingoConfig::Get(int number) {
    const auto& map = MapByBallNumber();
    const auto found = map.find(number);
    return found == map.end() ? nullptr : found->second;
}

// Searches by pointer: 42 finds N, third in the list, and gives 2, while 76 stops at the null
// entry.
int BingoConfig::GetIndex(int number) {
    const auto* entry = Get(number);
    if (!entry) return -1;
    const auto& list = List();
    return static_cast<int>(std::find(list.begin(), list.end(), entry) - list.begin());
}

}  // namespace Project::UI::Game
