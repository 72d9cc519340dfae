/*
 * Walks one named section of the raw JSON game data in order and passes each member that is an
 * object with the required key to the caller's reader, counting those taken. Parse catches the
 * standard exceptions the reader throws, logs them and ends the walk, so bad input shows as a log
 * entry and a smaller count. The CatalogueConvert functions turn single JSON values into numbers
 * and texts, and differ in which types they refuse by throwing.
 */
#include "Engine/DataLists/API/GameDataSection.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Invariant.h"

#include <fmt/format.h>
#include <boost/json/parse.hpp>

#include <cmath>
#include <stdexcept>

namespace Engine::DataLists {

namespace json = boost::json;

namespace CatalogueConvert {

namespace {
double Finite(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("A finite number was expected.");
    return value;
}
}  // namespace

// Null counts as 0, true as 1, and the text "2.5" gives 2.5; arrays and objects throw. Integers
// beyond 2^53 may be rounded, because a double cannot hold them all.
double Double(const json::value& value) {
    switch (value.kind()) {
        case json::kind::null:
            return 0.0;
        case json::kind::bool_:
            return value.get_bool() ? 1.0 : 0.0;
        case json::kind::int64:
            return static_cast<double>(value.get_int64());
        case json::kind::uint64:
            return static_cast<double>(value.get_uint64());
        case json::kind::double_:
            return Finite(value.get_double());
        case json::kind::string: {
            const auto& text = value.get_string();
            if (const auto parsed =
                    Platform::Invariant::ParseDouble(std::string_view(text.data(), text.size())))
                return Finite(*parsed);
            throw std::invalid_argument("Input string was not in a correct format.");
        }
        default:
            throw std::invalid_argument("A number was expected.");
    }
}

// Unlike TextOrEmpty, this keeps null apart from an empty text and throws for a number, bool,
// array or object.
std::optional<std::string> TextOrNull(const json::value& value) {
    if (value.is_null()) return std::nullopt;
    if (const auto* text = value.if_string()) return std::string(text->data(), text->size());
    throw std::invalid_argument("A text was expected.");
}

std::string TextOrEmpty(const json::value& value) {
    if (const auto* text = value.if_string()) return std::string(text->data(), text->size());
    return std::string();
}

// Malformed text is reported through the error code. The text "null" is valid JSON, so it gives a
// present value that holds null, not an empty optional.
std::optional<json::value> DecodeJson(std::string_view text) {
    boost::system::error_code error;
    json::value decoded = json::parse(text, error);
    if (error) return std::nullopt;
    return decoded;
}

}  // namespace CatalogueConvert

void GameDataSection::Error(const Names& names, std::string_view message, std::string_view method) {
    // The log takes the caller's file name without its extension as the source.
    Utils::Log::Error(std::string(message), std::string(names.command) + ".cpp", method);
}

std::size_t GameDataSection::Parse(const App::GameData* gameData, const Names& names, OnMissingKey onMissing,
                                   const ReadEntry& read) {
    if (!gameData) {
        Error(names, "Raw data is null");
        return 0;
    }
    const auto* section = gameData->if_contains(names.section);
    if (!section || !section->is_object()) {
        Error(names, "List is null");
        return 0;
    }
    std::size_t taken = 0;
    for (const auto& member : section->get_object()) {
        const auto* entry = member.value().if_object();
        if (!entry || !entry->contains(names.requiredKey)) {
            Error(names, "Value is null");
            // If the second of three entries lacks the key, Stop returns 1, while otherwise it is
            // skipped and the result can still reach 2.
            if (onMissing == OnMissingKey::Stop) return taken;
            continue;
        }
        // A throw skips the increment and ends the parse whatever onMissing says; entries read
        // earlier stay taken, as nothing here undoes them.
        try {
            read(*entry);
            ++taken;
        } catch (const Utils::RawDataError& error) {
            Error(names, fmt::format(
                             "The {0} entry \"{1}\" was not taken, so the {0} parse ends there: \"{2}\": {3}",
                             names.section, std::string_view(member.key()), error.Key(), error.Reason()));
            return taken;
        } catch (const std::exception& error) {
            Error(names, fmt::format("The {0} entry \"{1}\" was not taken, so the {0} parse ends there: {2}",
                                     names.section, std::string_view(member.key()), error.what()));
            return taken;
        }
    }
    return taken;
}

}  // namespace Engine::DataLists
