// One enum per notice key name in the whole tree.
//
// Keys of different enum types never match, so a second `RewardsNoticeKey` in another namespace
// compiles, sends, and reaches nobody: what is sent on the copy is never seen by what is bound on
// the original. A facade census cannot see it when the copy is only ever sent, never bound; this
// scan reads the sources and refuses any `...NoticeKey` enum name declared in two namespaces.
// Tests, benchmarks and fuzz targets are exempt. A failure names both places.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct KeyEnum {
    std::string name;       // "RewardsNoticeKey"
    std::string nameSpace;  // "Project::UI"
    std::string where;      // "Project/GameUI/API/RewardsNoticeKey.h:12"
};

// The text with its comments, string and character literals blanked (line breaks kept), so that
// the braces and words left are code.
std::string CodeOnly(const std::string& text) {
    std::string code = text;
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < code.size(); ++k)
            if (code[k] != '\n') code[k] = ' ';
    };
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            const auto end = code.find('\n', i);
            blank(i, end == std::string::npos ? code.size() : end);
            i = end == std::string::npos ? code.size() : end;
        } else if (code.compare(i, 2, "/*") == 0) {
            const auto end = code.find("*/", i + 2);
            const auto stop = end == std::string::npos ? code.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (code.compare(i, 2, "R\"") == 0) {
            const auto open = code.find('(', i);
            const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            const auto end = code.find(close, open);
            const auto stop = end == std::string::npos ? code.size() : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            std::size_t k = i + 1;
            while (k < code.size() && code[k] != quote && code[k] != '\n') k += code[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return code;
}

// The notice key enums of one file, each with the namespace it stands in.
std::vector<KeyEnum> KeyEnumsOf(const std::string& file, const std::string& text) {
    static const std::regex token(R"(namespace\s+([A-Za-z_][\w:]*)\s*\{|\benum\s+(?:class\s+|struct\s+)?)"
                                  R"(([A-Za-z_]\w*NoticeKey)\b|[{}])");
    const std::string code = CodeOnly(text);
    std::vector<std::string> scopes;  // a namespace's name, or "" for any other brace
    std::vector<KeyEnum> found;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), token); it != std::sregex_iterator();
         ++it) {
        const auto& m = *it;
        if (m[1].matched) {
            scopes.push_back(m[1].str());
        } else if (m[2].matched) {
            std::string nameSpace;
            for (const auto& scope : scopes)
                if (!scope.empty()) nameSpace += (nameSpace.empty() ? "" : "::") + scope;
            const auto line = 1 + std::count(code.begin(), code.begin() + m.position(0), '\n');
            found.push_back({m[2].str(), nameSpace, file + ":" + std::to_string(line)});
        } else if (m[0] == "{") {
            scopes.emplace_back();
        } else if (!scopes.empty()) {
            scopes.pop_back();
        }
    }
    return found;
}

// "Name: in A (where) and in B (where)" for every name declared in more than one namespace.
std::vector<std::string> Duplicates(const std::vector<KeyEnum>& enums) {
    std::map<std::string, std::map<std::string, std::string>> byName;  // name -> namespace -> where
    for (const auto& e : enums) byName[e.name].emplace(e.nameSpace, e.where);
    std::vector<std::string> duplicates;
    for (const auto& [name, places] : byName) {
        if (places.size() < 2) continue;
        std::string line = name + ":";
        for (const auto& [nameSpace, where] : places) line += " in " + nameSpace + " (" + where + ")";
        duplicates.push_back(line);
    }
    return duplicates;
}

std::vector<KeyEnum> ReadTree(const fs::path& root) {
    std::vector<KeyEnum> enums;
    for (const char* top : {"Framework", "Platform", "Engine", "Project", "Server", "Client"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            for (auto& e : KeyEnumsOf(fs::relative(entry.path(), root).generic_string(), text.str()))
                enums.push_back(std::move(e));
        }
    }
    return enums;
}

TEST(NoticeKeyEnumsTest, TheScanFindsEachKeyInItsNamespaceAndRefusesACopyInAnother) {
    const auto original = KeyEnumsOf("a.h", R"(
namespace Project::UI {
// enum class CommentedNoticeKey { Hidden };
inline const char* kText = "enum class QuotedNoticeKey";
enum class RewardsNoticeKey : std::int32_t { AddTab = 0 };
struct Holder { enum NestedNoticeKey { One }; };
}  // namespace Project::UI
)");
    ASSERT_EQ(original.size(), 2u);
    EXPECT_EQ(original[0].name, "RewardsNoticeKey");
    EXPECT_EQ(original[0].nameSpace, "Project::UI");
    EXPECT_EQ(original[0].where, "a.h:5");
    EXPECT_EQ(original[1].name, "NestedNoticeKey");
    EXPECT_EQ(original[1].nameSpace, "Project::UI");

    auto both = original;
    for (auto& e : KeyEnumsOf(
             "b.h",
             "namespace Project {\nnamespace GameUI {\nenum class RewardsNoticeKey { AddTab };\n}\n}\n"))
        both.push_back(e);
    EXPECT_EQ(Duplicates(both), std::vector<std::string>{
                                    "RewardsNoticeKey: in Project::GameUI (b.h:3) in Project::UI (a.h:5)"});
    // The same name declared twice in one namespace (a forward declaration) is one enum.
    EXPECT_TRUE(
        Duplicates(
            KeyEnumsOf("c.h",
                       "namespace A { enum class XNoticeKey : int; enum class XNoticeKey : int { V }; }"))
            .empty());
}

TEST(NoticeKeyEnumsTest, NoNoticeKeyNameIsDeclaredInTwoNamespaces) {
    const auto enums = ReadTree(fs::path(HEATHMOOR_SOURCE_DIR));
    // A scan that found nothing would pass: the tree's own keys are there.
    std::set<std::string> names;
    for (const auto& e : enums) names.insert(e.nameSpace + "::" + e.name);
    ASSERT_TRUE(names.contains("Engine::UI::UINoticeKey"));
    ASSERT_TRUE(names.contains("Project::UI::RewardsNoticeKey"));
    for (const auto& duplicate : Duplicates(enums)) ADD_FAILURE() << duplicate;
}

}  // namespace
