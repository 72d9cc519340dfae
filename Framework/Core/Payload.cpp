/*
 * Maps each pair of held and wanted types to a cast function: registration fills the table, and
 * viewing a payload runs the one matching cast.
 */
#include "Framework/Core/Payload.h"

#include <cstddef>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace Quillon {

namespace {

struct RelationHash {
    std::size_t operator()(const std::pair<std::type_index, std::type_index>& key) const noexcept {
        return key.first.hash_code() * 31 ^ key.second.hash_code();
    }
};

using Relations = std::unordered_map<std::pair<std::type_index, std::type_index>,
                                     const void* (*)(const std::any&, PayloadScratch&), RelationHash>;

Relations& Table() {
    // Built on first use, because registrations run from static initialisers in other files, in no
    // fixed order.
    static Relations table;
    return table;
}

}  // namespace

void PayloadBases::Add(const std::type_info& held, const std::type_info& target, Cast cast) {
    // A repeated pair keeps its first cast, so a registration in a widely included header does no
    // harm.
    Table().try_emplace({std::type_index(held), std::type_index(target)}, cast);
}

const void* PayloadBases::View(const std::any& payload, std::type_index target, PayloadScratch& scratch) {
    if (!payload.has_value()) return nullptr;
    const Relations& table = Table();
    if (table.empty()) return nullptr;
    auto found = table.find({std::type_index(payload.type()), target});
    // A shared pointer view lives in scratch and dies when that is refilled or cleared.
    return found == table.end() ? nullptr : found->second(payload, scratch);
}

}  // namespace Quillon
