#include "Framework/Core/NoticeKey.h"

#include <mutex>
#include <unordered_set>

namespace Quillon {

TypeKey NoticeKey::EnumType() const {
    return _enum ? _enum->type : TypeKey::Of<std::string>();
}

namespace {

struct TextTable {
    std::mutex mutex;
    std::unordered_set<std::string> texts;  // nodes never move, so each text's address is stable
};

TextTable& Texts() {
    static auto* table = new TextTable();  // lives for the whole process, as the keys do
    return *table;
}

}  // namespace

const std::string* NoticeKey::Intern(std::string_view text) {
    if (text.empty()) return nullptr;
    TextTable& table = Texts();
    std::lock_guard lock(table.mutex);
    return &*table.texts.emplace(text).first;
}

const std::string& NoticeKey::EmptyText() {
    static const std::string* empty = new std::string();
    return *empty;
}

std::string NoticeKey::ToString() const {
    if (!_enum) return Text();
    const char* name = _enum->valueName(_value);
    return _enum->type.Name() + "." + (name ? std::string(name) : std::to_string(_value));
}

}  // namespace Quillon
