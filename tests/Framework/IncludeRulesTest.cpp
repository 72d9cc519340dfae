// The layering of the whole tree, read from its #include lines.
//
// The layers are Framework < Platform < Engine < Project, with Server and Client beside them:
// - a feature's Impl/ is its own; other features (and the other layers) include only its API/ or
//   the headers at the feature's root (its extension);
// - Framework includes neither Engine nor Platform, Platform neither Engine nor Project, and
//   Engine never Project;
// - SDL, Cairo, Pango, curl and the audio decoders stay in the few .cpp files that wrap them (SDL
//   in the screen's and the audio output's), and httplib in the stand-in servers, so their headers never slow down or leak into the rest of the build.
// Tests, benchmarks and fuzz targets are exempt. A failure names the file, the line and the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct IncludeLine {
    std::string file;  // relative to the source folder, with "/"
    int line = 0;
    std::string target;
    bool quoted = false;
};

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::vector<IncludeLine> ReadTree(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<IncludeLine> lines;
    for (const char* top : {"Framework", "Platform", "Engine", "Project", "Server", "Client"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch m;
                if (std::regex_search(text, m, include)) {
                    lines.push_back({fs::relative(entry.path(), root).generic_string(), number, m[2].str(),
                                     m[1].str() == "\""});
                }
            }
        }
    }
    return lines;
}

// The feature an Impl/ path belongs to: everything before "Impl" ("Engine/Http").
std::vector<std::string> ImplOwner(const std::vector<std::string>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "Impl") return {parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i)};
    }
    return {};
}

bool StartsWith(const std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
    return parts.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

// Which library header may appear where: the wrapper's folder (and only its .cpp files).
struct WrappedLibrary {
    std::regex header;
    std::vector<std::string> homes;  // folder prefixes
    const char* name;
    bool sourcesOnly = true;  // only .cpp files of that folder (the stand-in servers' headers may name httplib)
};

std::vector<std::string> Violations(const std::vector<IncludeLine>& lines) {
    const std::vector<WrappedLibrary> wrapped = {
        {std::regex(R"(^SDL2?[/_.])"), {"Platform/Screen/", "Platform/Audio/"}, "SDL"},
        {std::regex(R"(^(vorbis/|mpg123))"), {"Platform/Audio/"}, "the audio decoders"},
        {std::regex(R"(^cairo)"), {"Platform/Screen/"}, "Cairo"},
        {std::regex(R"(^pango)"), {"Platform/Screen/"}, "Pango"},
        {std::regex(R"(^curl/)"), {"Platform/Http/"}, "curl"},
        {std::regex(R"(^httplib)"), {"Server/"}, "httplib", false},
    };
    std::vector<std::string> found;
    for (const auto& inc : lines) {
        const auto where = inc.file + ":" + std::to_string(inc.line) + ": ";
        const auto from = Split(inc.file);
        if (!inc.quoted) {
            for (const auto& lib : wrapped) {
                const bool home = std::any_of(lib.homes.begin(), lib.homes.end(),
                                              [&](const std::string& h) { return inc.file.starts_with(h); });
                if (std::regex_search(inc.target, lib.header) &&
                    !(home && (!lib.sourcesOnly || inc.file.ends_with(".cpp")))) {
                    found.push_back(where + lib.name + " is included outside the files that wrap it (" +
                                    inc.target + ")");
                }
            }
            continue;
        }
        const auto to = Split(inc.target);
        if (to.empty()) continue;
        const auto& layer = from[0];
        const auto& target = to[0];
        if (layer == "Framework" && (target == "Engine" || target == "Platform")) {
            found.push_back(where + "Framework includes " + target + " (" + inc.target + ")");
        }
        if (layer == "Platform" && (target == "Engine" || target == "Project")) {
            found.push_back(where + "Platform includes " + target + " (" + inc.target + ")");
        }
        if (layer == "Engine" && target == "Project") {
            found.push_back(where + "Engine includes Project (" + inc.target + ")");
        }
        const auto owner = ImplOwner(to);
        if (!owner.empty() && !StartsWith(from, owner)) {
            found.push_back(where + "includes another feature's Impl/ (" + inc.target + ")");
        }
        if (!owner.empty() && inc.file.ends_with(".h") &&
            std::find(from.begin(), from.end(), "API") != from.end()) {
            found.push_back(where + "an API/ header includes Impl/ (" + inc.target + ")");
        }
    }
    return found;
}

TEST(IncludeRulesTest, TheTreeKeepsItsLayers) {
    const auto lines = ReadTree(HEATHMOOR_SOURCE_DIR);
    ASSERT_GT(lines.size(), 100u) << "the source tree was not found at " << HEATHMOOR_SOURCE_DIR;
    std::string report;
    for (const auto& v : Violations(lines)) report += v + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

TEST(IncludeRulesTest, EachRuleIsSeen) {
    const std::vector<IncludeLine> bad = {
        {"Project/Lobby/Impl/View/LobbyView.cpp", 3, "Engine/Http/Impl/Model/Queue.h", true},
        {"Engine/Http/API/Thing.h", 4, "Engine/Http/Impl/Model/Queue.h", true},
        {"Engine/Users/UsersExtension.cpp", 5, "Project/Users/API/Keys.h", true},
        {"Framework/Core/Model.h", 6, "Platform/Time/DateTime.h", true},
        {"Platform/Time/DateTime.cpp", 7, "Engine/Utils/API/Log.h", true},
        {"Engine/Http/Impl/Model/Queue.h", 8, "curl/curl.h", false},
        {"Platform/Screen/Screen.h", 9, "cairo.h", false},
        {"Project/Chat/Impl/Model/ChatProxy.cpp", 10, "httplib.h", false},
        {"Platform/Audio/SdlAudioOutput.h", 11, "SDL.h", false},
        {"Engine/Audio/Impl/AudioClipReader.cpp", 12, "vorbis/vorbisfile.h", false},
    };
    const auto found = Violations(bad);
    ASSERT_EQ(found.size(), bad.size());
    EXPECT_NE(found[0].find("Project/Lobby/Impl/View/LobbyView.cpp:3: includes another feature's Impl/"),
              std::string::npos);
    EXPECT_NE(found[1].find("an API/ header includes Impl/"), std::string::npos);

    const std::vector<IncludeLine> good = {
        {"Engine/Http/HttpExtension.cpp", 1, "Engine/Http/Impl/Model/Queue.h", true},
        {"Engine/Http/Impl/Model/Queue.cpp", 2, "Engine/Http/Impl/Model/Queue.h", true},
        {"Project/Users/Impl/Model/ProjectPlayerProxy.h", 3, "Engine/Users/API/IPlayerProxy.h", true},
        {"Platform/Http/CurlHttpTransport.cpp", 4, "curl/curl.h", false},
        {"Server/Impl/HeathmoorServer.cpp", 5, "httplib.h", false},
        {"Engine/Http/Impl/Model/Queue.h", 6, "string", false},
        {"Platform/Screen/Window.cpp", 7, "SDL.h", false},
        {"Platform/Audio/SdlAudioOutput.cpp", 8, "SDL.h", false},
        {"Platform/Audio/ClipDecoder.cpp", 9, "mpg123.h", false},
    };
    EXPECT_TRUE(Violations(good).empty());
}

}  // namespace
