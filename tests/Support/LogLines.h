#pragma once
// The one matcher of kept log lines. A kept line carries its level letter in brackets ("[W]", "[E]")
// before the caller and the text, so a line matches when it holds `text` and, when a level letter is
// given, that level's mark:
//
//     EXPECT_EQ(TestSupport::CountLines(LogLines(), "is null", "E"), 2u);
//     EXPECT_THAT(LogLines(), Contains(TestSupport::LogLine("The term is null", "W")));
#include <gmock/gmock.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// Whether `line` holds `text` (and "[level]" when `level` is not empty).
bool LineMatches(std::string_view line, std::string_view text, std::string_view level = {});
// The lines that match, in order.
std::vector<std::string> LinesWith(const std::vector<std::string>& lines, std::string_view text,
                                   std::string_view level = {});
std::size_t CountLines(const std::vector<std::string>& lines, std::string_view text,
                       std::string_view level = {});
bool HasLine(const std::vector<std::string>& lines, std::string_view text, std::string_view level = {});

// The same rule as a GoogleMock matcher of one line.
MATCHER_P2(LogLineMatcher, text, level, "a log line holding \"" + std::string(text) + "\"") {
    return LineMatches(arg, text, level);
}
inline auto LogLine(std::string text, std::string level = {}) {
    return LogLineMatcher(std::move(text), std::move(level));
}

}  // namespace TestSupport
