#pragma once
// What the catalogue parse commands share: the walk over one section of the game data, with its
// error lines, and the one conversion the player parsers have no use for (a double).
//
//     GameDataSection::Parse(&gameData, {"ParseRanksCommand", "ranks", "code"},
//                            GameDataSection::OnMissingKey::Skip,
//                            [&](const boost::json::object& entry) { ranks->SetData(...); });
//
// A null game data logs "Raw data is null"; a section that is absent or not an object logs
// "List is null". Each member value is one entry, in document order: one that is not an object
// or lacks the required key logs "Value is null" and is skipped (or ends the walk, for the
// catalogue that asks for it). An entry whose value cannot be taken (the entry reader raises a
// RawDataError or any std::exception) ends the walk at that entry with one error line naming the
// section, the entry and the key: the entries set before it stay, and nothing reaches the sender
// of the game data, so the later catalogues and the settings still get their turn.
//
// Every line names the parse command and "Execute" as its source. Narrow header: only the
// catalogue parse commands include it.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::DataLists {

namespace CatalogueConvert {
// double: a number as it is, numeric text in the invariant culture (white space, sign, point,
// exponent), true 1 / false 0, null 0. NaN and the infinities are refused
// (std::invalid_argument), from a number or from a text.
double Double(const boost::json::value& value);
// A text as it is, null as none; any other kind is an error (std::invalid_argument).
std::optional<std::string> TextOrNull(const boost::json::value& value);
// A text as it is; a value of any other kind (null included) gives the empty text.
std::string TextOrEmpty(const boost::json::value& value);
// The JSON value a text holds; none when the text is not JSON.
std::optional<boost::json::value> DecodeJson(std::string_view text);
}  // namespace CatalogueConvert

class GameDataSection {
public:
    struct Names {
        std::string_view command;      // the log lines' source, such as "ParseHallsCommand"
        std::string_view section;      // "halls"
        std::string_view requiredKey;  // "code"
    };
    enum class OnMissingKey { Skip, Stop };
    using ReadEntry = std::function<void(const boost::json::object& entry)>;

    // Walks the section (see the top of this file). Answers how many entries were read whole.
    static std::size_t Parse(const App::GameData* gameData, const Names& names, OnMissingKey onMissing,
                             const ReadEntry& read);

    // The error line of the command (source: the command's Execute, or `method`).
    static void Error(const Names& names, std::string_view message, std::string_view method = "Execute");
};

}  // namespace Engine::DataLists
