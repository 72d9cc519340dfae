#pragma once
// Packaged read-only resources, loaded by name the way the engine's resource store is: a name is
// a "/"-separated path under the resources root without a file extension, such as
// "Data/CommonSettingsData/CommonSettingsData".
//
// Extension rule: the first regular file of <name>.json, <name>.txt, <name> (in that order) is
// the resource. Every component of the name must pass IsSafePathComponent, so a name can never
// reach outside the root; an unsafe name is refused with a console warning.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Storage {

class ResourceLoader {
public:
    static constexpr std::string_view kExtensions[] = {".json", ".txt", ""};

    // Reads under `root`; by default the packaged root of Folders::Resources() at the time of
    // construction.
    ResourceLoader();
    explicit ResourceLoader(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }

    // The file of the resource `name`, or unset when it is absent or the name is refused.
    std::optional<std::filesystem::path> Find(std::string_view name) const;

    // The resource's text (a UTF-8 byte-order mark dropped), or unset when it is absent, the name
    // is refused, or the file cannot be read (the last two with a console warning).
    std::optional<std::string> LoadText(std::string_view name) const;

private:
    std::filesystem::path _root;
};

}  // namespace Platform::Storage
