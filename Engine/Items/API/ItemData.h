#pragma once
// An item definition of the item catalogue, keyed by its Id; a booster's item has the booster's
// code as its SubCode. A value record; an empty one (a failed lookup) has every text null and
// zeros.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Engine::Items {

using OptionalText = std::optional<std::string>;

struct ItemData {
    std::int32_t Id = 0;
    OptionalText Code;
    OptionalText SubCode;
    OptionalText Type;
    std::int32_t UseCount = 0;
    std::int32_t Free = 0;
    std::int32_t AllowedFromLevel = 0;
    bool Enabled = false;
    std::int32_t Duration = 0;
    friend bool operator==(const ItemData&, const ItemData&) = default;
};
BOOST_DESCRIBE_STRUCT(ItemData, (),
                      (Id, Code, SubCode, Type, UseCount, Free, AllowedFromLevel, Enabled, Duration))

}  // namespace Engine::Items
