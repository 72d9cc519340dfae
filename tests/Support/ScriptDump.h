#pragma once
// Reading the output of a scripted `dump`: one element a line, indented under its parent, as
//     "        TxtGiftCounter rect=(712,92,40,40) text=\"1\"".
//
//     EXPECT_EQ(TestSupport::DumpTexts(run.out, "TxtGiftCounter"), std::vector<std::string>{"1"});
//
// A dump starts with its element unindented, so a run's output splits into its dumps at each line
// that does not start with a space.
#include <cstddef>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// The texts of the dumped elements of this name, in order.
inline std::vector<std::string> DumpTexts(const std::string& dump, const std::string& name) {
    const std::regex line("(^|\\n) *" + name + " rect=\\([^)]*\\)[^\\n]* text=\"([^\"]*)\"");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), line); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[2].str());
    return texts;
}

// How often `part` stands in `text` (a dump, a log), never overlapping.
inline std::size_t Occurrences(std::string_view text, std::string_view part) {
    if (part.empty()) return 0;
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The names of the dumped elements that start with `prefix`, in order.
inline std::vector<std::string> DumpNames(const std::string& dump, const std::string& prefix) {
    const std::regex line("(^|\\n) *(" + prefix + "[A-Za-z0-9_]*) rect=");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), line); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[2].str());
    return names;
}

// The dumps of a run's standard output, in the order the script wrote them.
inline std::vector<std::string> SplitDumps(const std::string& out) {
    std::vector<std::string> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != ' ') dumps.emplace_back();
        if (!dumps.empty()) dumps.back() += line + "\n";
    }
    return dumps;
}

}  // namespace TestSupport
