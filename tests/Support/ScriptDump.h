#pragma once
// Reading the output of a scripted `dump`: one element a line, indented under its parent, as
//     "        TxtGiftCounter rect=(712,92,40,40) text=\"1\"".
//
//     EXPECT_EQ(TestSupport::DumpTexts(run.out, "TxtGiftCounter"), std::vector<std::string>{"1"});
#include <regex>
#include <string>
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

}  // namespace TestSupport
