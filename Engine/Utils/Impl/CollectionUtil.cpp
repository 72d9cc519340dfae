/*
 * Splits a comma-separated text into whole numbers with one loop shared by both widths; the first
 * piece that does not parse raises std::invalid_argument, so a partial list is never returned.
 */
#include "Engine/Utils/API/CollectionUtil.h"

#include "Platform/Text/Invariant.h"

namespace Engine::Utils {

namespace {

template <class T, class Parse>
std::vector<T> ConvertNumbers(std::string_view text, Parse parse) {
    std::vector<T> numbers;
    if (text.empty()) return numbers;
    std::size_t start = 0;
    // For "5,7" the first pass takes "5" and moves start to 2; the second finds no comma, takes
    // the rest, "7", and returns. A trailing comma adds one more, empty, piece for the parser.
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start);
        const std::optional<T> number = parse(piece);
        if (!number) {
            throw std::invalid_argument("The piece \"" + std::string(piece) + "\" of \"" + std::string(text) +
                                        "\" is not a whole number in range");
        }
        numbers.push_back(*number);
        if (comma == std::string_view::npos) return numbers;
        start = comma + 1;
    }
}

}  // namespace

std::vector<std::int32_t> ArrayUtil::ConvertToInt32Array(const std::optional<std::string>& text) {
    if (!text) return {};
    return ConvertNumbers<std::int32_t>(
        *text, [](std::string_view piece) { return Platform::Invariant::ParseInt32(piece); });
}

std::vector<std::int64_t> ArrayUtil::ConvertToInt64Array(const std::optional<std::string>& text) {
    if (!text) return {};
    return ConvertNumbers<std::int64_t>(
        *text, [](std::string_view piece) { return Platform::Invariant::ParseInt64(piece); });
}

}  // namespace Engine::Utils
