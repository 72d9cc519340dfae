#pragma once
// The item catalogue ("ItemList", keyed by item id): the list base's operations only. The item
// of a booster is the one whose SubCode is the booster's code:
//
//     for (const auto& [id, item] : GetProxy<ItemListProxy>()->GetList()) if (item.SubCode == code) ...
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Engine/Items/API/ItemData.h"

#include <cstdint>

namespace Engine::Items {

class ItemListProxy : public DataLists::ListProxyBase<std::int32_t, ItemData> {
public:
    ItemListProxy() : ListProxyBase("ItemList") {}
};

}  // namespace Engine::Items
