/*
 * Turns a requested path into a file of the content folder, or into the reason there is none, and
 * names the media type for the file. Resolve first judges the path as text and then again with
 * links resolved.
 */
#include "Server/Impl/Content/ContentRoutes.h"

#include "Server/Impl/Game/GameContent.h"

#include <algorithm>

namespace Server::Content {

namespace fs = std::filesystem;

ContentLookup Resolve(const fs::path& root, std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos || path.front() == '/')
        return {ContentStatus::Refused, {}};
    // Normalising lets harmless dots through and brings an escape to the front: "a/../b.png"
    // becomes "b.png", while "a/../../b.png" becomes "../b.png" and is refused.
    const fs::path relative = fs::path(std::string(path)).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        return {ContentStatus::Refused, {}};
    std::error_code code;
    const fs::path base = fs::weakly_canonical(root, code);
    // The weak form accepts a tail that does not exist, so an absent file reaches the checks
    // below.
    const fs::path file = fs::weakly_canonical(base / relative, code);
    if (code) return {ContentStatus::Missing, {}};
    // A link inside the folder must not lead out of it either.
    const auto [rootEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // Compared by whole components: with a root of "/x/content", "/x/content2/a" is refused
    // although its text begins the same.
    if (rootEnd != base.end()) return {ContentStatus::Refused, {}};
    if (fs::is_directory(file, code)) return {ContentStatus::Refused, {}};
    if (!fs::is_regular_file(file, code)) return {ContentStatus::Missing, {}};
    return {ContentStatus::Found, file};
}

fs::path ContentFolder() {
    return Game::GameContent::DataFolder().parent_path() / "content";
}

// The match is case-sensitive: ".PNG" gets the fallback type.
std::string ContentType(const fs::path& file) {
    const auto extension = file.extension().string();
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".mp3") return "audio/mpeg";
    if (extension == ".ogg") return "audio/ogg";
    if (extension == ".json") return "application/json";
    return "application/octet-stream";
}

}  // namespace Server::Content
