/*
 * Turns the form fields of a fixed round into a checked FixedRound, or into nothing plus a message
 * for the first fault met. ParseFixedRound walks the fields in the order given, Split cuts card
 * and ball lists at their separators, and WholeNumber with a range check reads the pieces. Cards
 * add up over repeated fields, while the other fields may come once. No room is read or changed
 * here, so the outcome is only the returned value and the error text.
 */
#include "Server/Impl/Broker/FixedRound.h"

#include <charconv>
#include <set>
#include <string_view>

namespace Server::Broker {
namespace {

// std::from_chars takes no leading space or plus sign and reports a value too large for 32 bits.
// The check on `end` refuses trailing text, so "12" gives 12, while "12a", "+12" and "" give
// nothing.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The loop goes one step past the last character so that the final part is pushed too. Empty parts
// are kept: "5,,7" gives three parts and "" gives one empty part, so the result is never empty.
// The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at)
        if (at == text.size() || text[at] == separator) {
            parts.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    return parts;
}

// Numbers stay within the largest ball count a room can have; the room checks its own.
constexpr std::int32_t kMaxNumber = 1000;

}  // namespace

bool IsCellBooster(std::int32_t type) {
    return type == -1 || (type >= 1 && type <= 10) || (type >= 1000 && type <= 1003);
}

std::optional<FixedRound> ParseFixedRound(const Platform::Http::FormFields& fields, std::string& error) {
    FixedRound round;
    std::set<std::string> seen;
    // Fills `error` and yields the empty result in one step, so each check can leave with a single
    // return. On success `error` keeps whatever the caller had in it.
    const auto fail = [&](std::string message) -> std::optional<FixedRound> {
        error = std::move(message);
        return std::nullopt;
    };
    const auto ranged = [](std::string_view text, std::int32_t low, std::int32_t high) {
        const auto value = WholeNumber(text);
        return value && *value >= low && *value <= high ? value : std::nullopt;
    };
    for (const auto& [name, value] : fields) {
        if (name != "card" && !seen.insert(name).second) return fail("field \"" + name + "\" is given twice");
        if (name == "hallId" || name == "roomId") {
            const auto id = ranged(value, 1, 1'000'000);
            if (!id) return fail("\"" + name + "\" must be a whole number of 1 or more");
            (name == "hallId" ? round.hallId : round.roomId) = id;
        } else if (name == "card") {
            if (round.cards.size() == FixedRound::kMaxCards)
                return fail("at most " + std::to_string(FixedRound::kMaxCards) + " cards");
            const std::string which = "card " + std::to_string(round.cards.size() + 1);
            const auto cells = Split(value, ',');
            if (cells.size() != FixedRound::kCells) return fail(which + " must have 25 cells");
            std::array<FixedCell, FixedRound::kCells> card;
            std::set<std::int32_t> numbers;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const auto parts = Split(cells[i], ':');
                const std::string where = which + " cell " + std::to_string(i);
                // Split gives at least one part, so parts[0] exists even for an empty cell, which
                // then fails as a number. A fourth part makes the whole cell invalid.
                const auto number = parts.size() <= 3 ? ranged(parts[0], 0, kMaxNumber) : std::nullopt;
                if (!number) return fail(where + " must be \"number[:booster[:item]]\"");
                // 0 is the free cell and may stand on a card more than once; other numbers may
                // not.
                if (*number != 0 && !numbers.insert(*number).second)
                    return fail(where + " repeats the number " + std::to_string(*number));
                card[i].value = *number;
                // The parts go by position, so an item needs a booster before it: "5" keeps the
                // defaults -1 and 0, "17:9" sets booster 9, and "33:-1:4" carries item 4 with no
                // booster.
                if (parts.size() > 1) {
                    const auto booster = WholeNumber(parts[1]);
                    if (!booster || !IsCellBooster(*booster))
                        return fail(where + " has an unknown booster type \"" + std::string(parts[1]) + "\"");
                    card[i].powerUp = *booster;
                }
                if (parts.size() > 2) {
                    const auto item = ranged(parts[2], 0, 1'000'000);
                    if (!item) return fail(where + " has an item that is not a whole number of 0 or more");
                    card[i].item = *item;
                }
            }
            round.cards.push_back(card);
        } else if (name == "balls") {
            std::set<std::int32_t> drawn;
            // An empty value means no fixed balls. Without this case Split would give one empty
            // part, and the range check would refuse it.
            for (const auto part : value.empty() ? std::vector<std::string_view>{} : Split(value, ',')) {
                const auto ball = ranged(part, 1, kMaxNumber);
                if (!ball) return fail("\"balls\" must be whole numbers of 1 or more, separated by commas");
                if (!drawn.insert(*ball).second)
                    return fail("\"balls\" repeats the number " + std::to_string(*ball));
                round.balls.push_back(*ball);
            }
        } else if (name == "countdown") {
            // The assignment stores the optional and tests it at once; an empty one fails the
            // parse, so a half-read round is never returned.
            if (!(round.countdown = ranged(value, 1, 3600))) return fail("\"countdown\" must be 1 to 3600");
        } else if (name == "secondsPerBall") {
            if (!(round.secondsPerBall = ranged(value, 1, 600)))
                return fail("\"secondsPerBall\" must be 1 to 600");
        } else if (name == "bingoCountToStopRound") {
            if (!(round.bingoCountToStopRound = ranged(value, 1, 100)))
                return fail("\"bingoCountToStopRound\" must be 1 to 100");
        } else {
            return fail("unknown field \"" + name + "\"");
        }
    }
    // The two flags are equal when both ids were given or neither was; hallId alone then tells
    // which message fits.
    if (round.hallId.has_value() == round.roomId.has_value())
        return fail(round.hallId ? "\"hallId\" and \"roomId\" exclude each other"
                                 : "\"hallId\" or \"roomId\" is missing");
    return round;
}

}  // namespace Server::Broker
