// Names that macros make, checked against the source: every value of every notice-key enum has a
// described name (an undescribed value traces as a bare number and cannot be bound by name), and
// the accessor list written beside each player property table is the one the table generates (so
// grep finds GetCoins where it is made).
#include "Engine/Http/API/HttpNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

#include <gtest/gtest.h>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const fs::path Root = HEATHMOOR_SOURCE_DIR;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The text without its // and /* */ comments (string literals in headers hold neither).
std::string WithoutComments(const std::string& text) {
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comments, " ");
}

// The identifiers of a comma-separated list, each up to an "=" or white space.
Names Identifiers(const std::string& list) {
    Names names;
    static const std::regex identifier(R"(^\s*([A-Za-z_]\w*))");
    std::stringstream stream(list);
    for (std::string item; std::getline(stream, item, ',');) {
        std::smatch match;
        if (std::regex_search(item, match, identifier)) names.push_back(match[1]);
    }
    return names;
}

struct EnumSource {
    fs::path file;
    Names values;     // as declared
    Names described;  // as in BOOST_DESCRIBE_ENUM, empty when there is none
    bool hasDescription = false;
};

// Every enum named ...NoticeKey in the headers of Engine/ and Project/.
std::map<std::string, EnumSource> NoticeKeyEnums() {
    static const std::regex declaration(
        R"(\benum\s+(?:class\s+|struct\s+)?(\w*NoticeKey)\b[^{;]*\{([^}]*)\})");
    std::map<std::string, EnumSource> found;
    std::map<std::string, std::string> texts;
    for (const char* top : {"Engine", "Project"}) {
        for (const auto& entry : fs::recursive_directory_iterator(Root / top)) {
            if (entry.path().extension() != ".h") continue;
            const std::string text = WithoutComments(Read(entry.path()));
            texts[entry.path().string()] = text;
            for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
                found[(*it)[1]] = EnumSource{entry.path(), Identifiers((*it)[2]), {}, false};
            }
        }
    }
    for (auto& [name, source] : found) {
        const std::regex description("BOOST_DESCRIBE_ENUM\\(\\s*" + name + "\\s*,([^)]*)\\)");
        for (const auto& [file, text] : texts) {
            std::smatch match;
            if (std::regex_search(text, match, description)) {
                source.described = Identifiers(match[1]);
                source.hasDescription = true;
            }
        }
    }
    return found;
}

template <class E>
Names DescribedNames() {
    Names names;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto enumerator) { names.emplace_back(enumerator.name); });
    return names;
}

TEST(GeneratedNamesTest, EveryValueOfEveryNoticeKeyEnumHasADescribedName) {
    const auto enums = NoticeKeyEnums();
    ASSERT_GE(enums.size(), 20u);  // the scan sees the tree
    // The scan reads what the compiler reads.
    EXPECT_EQ(enums.at("PlayerNoticeKey").values, DescribedNames<Engine::Users::PlayerNoticeKey>());
    EXPECT_EQ(enums.at("UINoticeKey").values, DescribedNames<Engine::UI::UINoticeKey>());
    EXPECT_EQ(enums.at("HttpNoticeKey").values, DescribedNames<Engine::Http::HttpNoticeKey>());
    EXPECT_EQ(enums.at("ProjectPlayerNoticeKey").values,
              DescribedNames<Project::Users::ProjectPlayerNoticeKey>());

    for (const auto& [name, source] : enums) {
        const auto where = fs::relative(source.file, Root).string();
        EXPECT_TRUE(source.hasDescription) << name << " (" << where << ") has no BOOST_DESCRIBE_ENUM";
        for (const auto& value : source.values) {
            EXPECT_NE(std::find(source.described.begin(), source.described.end(), value),
                      source.described.end())
                << name << "::" << value << " (" << where << ") has no described name";
        }
        for (const auto& value : source.described) {
            EXPECT_NE(std::find(source.values.begin(), source.values.end(), value), source.values.end())
                << name << " describes " << value << ", which it does not declare (" << where << ")";
        }
    }
}

// The accessors a property table's rows make: Get<name>, and Set<name> unless the write is None.
Names Accessors(const std::string& table) {
    static const std::regex row(R"(X\(([^)]*)\))");
    Names names;
    for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it) {
        const auto columns = Identifiers(std::regex_replace(std::string((*it)[1]), std::regex("::"), "_"));
        // component, type, name, read, write, notice (a type such as std::int32_t reads as one word)
        EXPECT_EQ(columns.size(), 6u) << (*it)[0];
        if (columns.size() != 6) continue;
        names.push_back("Get" + columns[2]);
        if (columns[4] != "None") names.push_back("Set" + columns[2]);
    }
    return names;
}

TEST(GeneratedNamesTest, TheAccessorListBesideEachPropertyTableIsWhatItGenerates) {
    const std::pair<const char*, const char*> tables[] = {
        {"Engine/Users/API/IPlayerProxy.h", "ENGINE_USERS_PLAYER_PROPERTIES"},
        {"Engine/Users/API/IAnotherPlayerProxy.h", "ENGINE_USERS_ANOTHER_PLAYER_PROPERTIES"},
        {"Project/Users/API/IProjectPlayerProxy.h", "PROJECT_USERS_PLAYER_PROPERTIES"},
        {"Project/Users/API/IProjectAnotherPlayerProxy.h", "PROJECT_USERS_ANOTHER_PLAYER_PROPERTIES"},
    };
    for (const auto& [file, macro] : tables) {
        const std::string text = Read(Root / file);
        // The "// Generates:" comment lines right above the table, then the table's lines.
        const auto define = text.find(std::string("#define ") + macro + "(X)");
        ASSERT_NE(define, std::string::npos) << file;
        const auto comment = text.rfind("// Generates:", define);
        ASSERT_NE(comment, std::string::npos) << file << " has no accessor list beside " << macro;
        Names listed;
        std::stringstream words(
            std::regex_replace(text.substr(comment, define - comment), std::regex("//|Generates:"), " "));
        for (std::string word; words >> word;) listed.push_back(word);

        auto end = define;
        while ((end = text.find('\n', end)) != std::string::npos && text[end - 1] == '\\') ++end;
        EXPECT_EQ(listed, Accessors(text.substr(define, end - define))) << file;
    }
}

}  // namespace
