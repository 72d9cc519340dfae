/*
 * Turns resource names into files under one root and reads them as text. Find splits and checks
 * the name, then tries its last word with each extension and returns the first regular file;
 * LoadText builds on Find and reads the bytes.
 */
#include "Platform/Storage/Resources.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Folders.h"

#include <vector>

namespace Platform::Storage {
namespace fs = std::filesystem;
namespace {

// The words of a resource name, or unset (with a warning) when one of them is unsafe.
std::optional<std::vector<std::string_view>> SplitName(std::string_view name) {
    // The words are views into the name, so they are valid only as long as the caller's text.
    std::vector<std::string_view> words;
    for (size_t start = 0;;) {
        // "Data/A" gives "Data" and "A". An empty name or a trailing slash yields an empty word,
        // which goes through the same check.
        const size_t slash = name.find('/', start);
        const auto word =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!IsSafePathComponent(word)) {
            Console::Warning("Refused the resource name " + QuoteForMessage(name) + ": " +
                             QuoteForMessage(word) + " is no safe path component");
            return std::nullopt;
        }
        words.push_back(word);
        if (slash == std::string_view::npos) return words;
        start = slash + 1;
    }
}

}  // namespace

ResourceLoader::ResourceLoader() : _root(Folders::Resources()) {}
ResourceLoader::ResourceLoader(fs::path root) : _root(std::move(root)) {}

std::optional<fs::path> ResourceLoader::Find(std::string_view name) const {
    auto words = SplitName(name);
    if (!words) return std::nullopt;
    // Copied because the last word is overwritten in the loop.
    const std::string last(words->back());
    for (const auto extension : kExtensions) {
        const std::string file = last + std::string(extension);
        // Now a view of this iteration's local string, so it must be used before the iteration
        // ends.
        words->back() = file;
        // SafeJoin also refuses a link inside the packaged tree that leads out of it.
        auto path = SafeJoin(_root, *words);
        // A refused path ends the search; the remaining extensions are not tried.
        if (!path) {
            Console::Warning(path.Message());
            return std::nullopt;
        }
        if (IsFile(*path)) return std::move(path).Value();
    }
    return std::nullopt;
}

std::optional<std::string> ResourceLoader::LoadText(std::string_view name) const {
    const auto file = Find(name);
    if (!file) return std::nullopt;
    auto bytes = ReadFile(*file);
    if (!bytes) {
        Console::Warning("Cannot load the resource " + QuoteForMessage(name) + ": " + bytes.Message());
        return std::nullopt;
    }
    std::string text = std::move(bytes).Value();
    // The mark is three bytes long.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace Platform::Storage
