#pragma once
// The static content server: GET /content/<path> answers the file at <path> under the content
// folder (Server/content/). The path is percent-decoded and normalised first; one that
// climbs out of the folder, names a folder or holds a NUL is refused with 403, a missing file is
// 404. Content GETs are recorded with server "content" and the path (without "/content/") as
// their action, so faults planned for that path (delay, status, drop) apply to them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Server::Content {

enum class ContentStatus { Found, Missing, Refused };

struct ContentLookup {
    ContentStatus status = ContentStatus::Missing;
    std::filesystem::path file;
};

// Where `path` (relative, already decoded) leads under `root`.
ContentLookup Resolve(const std::filesystem::path& root, std::string_view path);

std::filesystem::path ContentFolder();  // <source tree>/Server/content

// The media type by extension ("application/octet-stream" when unknown).
std::string ContentType(const std::filesystem::path& file);

}  // namespace Server::Content
