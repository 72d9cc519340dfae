/*
 * Converts a quest interval's bracket to and from JSON, with zero standing for no bracket and
 * written as empty text.
 */
#include "Project/Quests/API/QuestData.h"

#include "Engine/LocalStorage/API/DataConverter.h"

#include <boost/json.hpp>

namespace Engine::LocalStorage {

boost::json::value DataConverter<char16_t>::ToJson(char16_t bracket) {
    if (bracket == 0) return boost::json::string();
    // Does not fit one ASCII character, so it is stored as its number: 0x3010 becomes 12304, which
    // FromJson reads back.
    if (bracket > 0x7F) return boost::json::value(static_cast<std::int64_t>(bracket));
    return boost::json::string(1, static_cast<char>(bracket));
}

// A JSON null leaves the target unchanged; longer text, a non-ASCII byte or a number outside 0 to
// 65535 throws.
void DataConverter<char16_t>::FromJson(const boost::json::value& json, char16_t& into) {
    if (json.is_string()) {
        const auto& text = json.get_string();
        if (text.size() > 1 || (!text.empty() && static_cast<unsigned char>(text[0]) > 0x7F))
            throw DataConversionError("a bracket of one character was expected, the file has \"" +
                                      std::string(text) + "\"");
        into = text.empty() ? char16_t(0) : static_cast<char16_t>(text[0]);
    } else if (json.is_int64() && json.get_int64() >= 0 && json.get_int64() <= 0xFFFF) {
        into = static_cast<char16_t>(json.get_int64());
    } else if (!json.is_null()) {
        throw DataConversionError("a bracket of one character was expected");
    }
}

}  // namespace Engine::LocalStorage
