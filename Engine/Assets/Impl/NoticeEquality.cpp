/*
 * Decides whether two notices match, by key and then by body, using a comparison function looked
 * up by the body's type in one shared table. The table starts with five scalar and text types and
 * grows by registration; its mutex also guards the set of types already warned about.
 */
#include "Engine/Assets/Impl/NoticeEquality.h"

#include "Engine/Utils/API/Log.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace Engine::Assets {

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<std::type_index, NoticeEqualityDetail::Compare> compares;
    std::set<std::type_index> warned;
};

template <class T>
void AddScalar(Table& table) {
    table.compares.emplace(typeid(T), [](const std::any& a, const std::any& b) {
        // The casts need no null check, as NoticeBodiesEqual compares the types before it calls
        // this.
        return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
    });
}

Table& Shared() {
    static Table* table = [] {
        auto* made = new Table;
        AddScalar<std::string>(*made);
        AddScalar<bool>(*made);
        AddScalar<int>(*made);
        AddScalar<std::int64_t>(*made);
        AddScalar<double>(*made);
        return made;
    }();
    return *table;
}

}  // namespace

void NoticeEqualityDetail::Register(std::type_index type, Compare compare) {
    auto& table = Shared();
    std::lock_guard guard(table.lock);
    table.compares[type] = std::move(compare);
}

bool NoticeBodiesEqual(const std::any& a, const std::any& b) {
    if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
    // Types must match exactly: an int 1 and a std::int64_t 1 are not equal.
    if (a.type() != b.type()) return false;
    auto& table = Shared();
    // Copied under the lock and called after its release, so a comparison that itself compares
    // bodies does not lock the same mutex twice.
    NoticeEqualityDetail::Compare compare;
    {
        std::lock_guard guard(table.lock);
        const auto found = table.compares.find(a.type());
        if (found != table.compares.end()) {
            compare = found->second;
        } else if (table.warned.insert(a.type()).second) {
            Utils::Log::Warn(std::string("Notice bodies of type ") + a.type().name() +
                             " have no known equality; they never match");
        }
    }
    return compare && compare(a, b);
}

bool NoticesEqual(const Quillon::Patterns::Notice& a, const Quillon::Patterns::Notice& b) {
    return a.Key() == b.Key() && NoticeBodiesEqual(a.Body(), b.Body());
}

}  // namespace Engine::Assets
