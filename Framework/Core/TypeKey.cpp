#include "Framework/Core/TypeKey.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

namespace Quillon {

namespace {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status != 0 || text == nullptr) return type.name();
    std::string out(text);
    std::free(text);
    return out;
}

// Start of the last name component: just after the last "::" that is not inside <>, () or {}.
std::size_t LastComponentStart(std::string_view name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == '>' || c == ')' || c == '}' || c == ']') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return start;
}

struct InfoTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::unique_ptr<TypeKey::Info>> infos;
};

InfoTable& Table() {
    static InfoTable* table = new InfoTable();  // lives for the whole process
    return *table;
}

}  // namespace

namespace Detail {

std::string ShortTypeName(const std::type_info& type) {
    std::string full = Demangle(type);
    return full.substr(LastComponentStart(full));
}

std::string ShortTemplateName(const std::type_info& instance) {
    std::string name = ShortTypeName(instance);
    std::size_t open = name.find('<');
    if (open != std::string::npos) name.resize(open);
    return name;
}

bool LooksLikeInterfaceName(std::string_view shortName) {
    return shortName.size() >= 2 && shortName[0] == 'I' && shortName[1] >= 'A' && shortName[1] <= 'Z';
}

}  // namespace Detail

const TypeKey::Info* TypeKey::Intern(const std::type_info& type, std::string (*name)(), int interfaceMode) {
    // The name is made outside the lock: naming a template names its arguments, which interns nothing
    // but may be slow.
    std::string display = name();
    bool isInterface = interfaceMode == 1 || (interfaceMode == -1 && Detail::LooksLikeInterfaceName(display));
    InfoTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto& slot = table.infos[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<Info>(Info{std::type_index(type), std::move(display), isInterface, false,
                                           std::hash<std::type_index>()(std::type_index(type))});
    } else {
        // First met at run time only (OfDynamic): now the proper name and kind are known.
        slot->name = std::move(display);
        slot->isInterface = isInterface;
    }
    slot->isGeneric = slot->name.find('<') != std::string::npos;
    return slot.get();
}

namespace {

// Built-in types met first at run time (an untyped payload, say) still get their display names.
template <class... T>
bool InternIfOneOf(const std::type_info& type) {
    return ((type == typeid(T) ? (static_cast<void>(TypeKey::Of<T>()), true) : false) || ...);
}

}  // namespace

TypeKey TypeKey::OfDynamic(const std::type_info& type) {
    InfoTable& table = Table();
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            std::lock_guard lock(table.mutex);
            auto found = table.infos.find(std::type_index(type));
            if (found != table.infos.end()) return TypeKey(found->second.get());
        }
        if (!InternIfOneOf<std::string, bool, char, signed char, unsigned char, short, unsigned short, int,
                           unsigned int, long, unsigned long, long long, unsigned long long, float, double,
                           void>(type))
            break;
    }
    std::string display = Detail::ShortTypeName(type);
    std::lock_guard lock(table.mutex);
    auto& slot = table.infos[std::type_index(type)];
    if (!slot) {
        bool generic = display.find('<') != std::string::npos;
        slot = std::make_unique<Info>(Info{std::type_index(type), std::move(display), false, generic,
                                           std::hash<std::type_index>()(std::type_index(type))});
    }
    return TypeKey(slot.get());
}

}  // namespace Quillon
