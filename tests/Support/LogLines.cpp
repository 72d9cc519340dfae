/*
 * Filters log lines by a text and an optional level. The three list functions all ask LineMatches
 * about each line, so they cannot disagree on what matches.
 */
#include "Support/LogLines.h"

#include <algorithm>

namespace TestSupport {

bool LineMatches(std::string_view line, std::string_view text, std::string_view level) {
    // An empty text is found in every line, so the level alone then decides.
    if (line.find(text) == std::string_view::npos) return false;
    if (level.empty()) return true;
    // Level "W" becomes "[W]"; with the brackets, a bare W elsewhere in the line does not count as
    // the level.
    const std::string mark = "[" + std::string(level) + "]";
    return line.find(mark) != std::string_view::npos;
}

std::vector<std::string> LinesWith(const std::vector<std::string>& lines, std::string_view text,
                                   std::string_view level) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (LineMatches(line, text, level)) found.push_back(line);
    return found;
}

std::size_t CountLines(const std::vector<std::string>& lines, std::string_view text, std::string_view level) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return LineMatches(line, text, level); }));
}

bool HasLine(const std::vector<std::string>& lines, std::string_view text, std::string_view level) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return LineMatches(line, text, level); });
}

}  // namespace TestSupport
