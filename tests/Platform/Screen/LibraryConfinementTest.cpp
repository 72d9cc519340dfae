// Libraries that stay inside one place: the window and drawing libraries inside Platform/Screen's
// .cpp files, the HTTP client inside Platform/Http's, the HTTP server library inside the stand-in
// servers and their tests, so no other code depends on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace LibraryConfinementTest {

namespace fs = std::filesystem;

struct Rule {
    std::vector<std::string> headers;
    std::vector<std::string> allowedPrefixes;
    bool sourcesOnly;  // allowed in .cpp files only
};

TEST(LibraryConfinement, LibraryHeadersOnlyWhereTheyBelong) {
    const fs::path root = HEATHMOOR_SOURCE_DIR;
    const std::vector<Rule> rules = {
        {{"<SDL", "\"SDL", "<cairo", "\"cairo", "<pango", "\"pango"}, {"Platform/Screen/"}, true},
        {{"<curl/"}, {"Platform/Http/"}, true},
        {{"<httplib.h>"}, {"Server/", "tests/"}, false},
    };
    std::vector<std::string> offenders;
    for (const auto* top :
         {"Framework", "Engine", "Project", "Platform", "Server", "Client", "tests", "bench"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const auto relative = fs::relative(entry.path(), root).generic_string();
            if (relative == "tests/Platform/Screen/LibraryConfinementTest.cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                if (!line.starts_with("#include")) continue;
                for (const auto& rule : rules) {
                    bool allowed = !rule.sourcesOnly || ext == ".cpp";
                    bool inPlace = false;
                    for (const auto& prefix : rule.allowedPrefixes)
                        inPlace = inPlace || relative.starts_with(prefix);
                    allowed = allowed && inPlace;
                    for (const auto& h : rule.headers)
                        if (line.find(h) != std::string::npos && !allowed)
                            offenders.push_back(relative + ": " + line);
                }
            }
        }
    }
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace LibraryConfinementTest
