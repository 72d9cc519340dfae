/*
 * Resolves each folder root from one mutex-guarded state shared by the whole process: an override
 * if one is set, otherwise a default worked out from the environment on first need and then
 * cached. Setters only store or clear overrides and leave the cached defaults alone. Getters
 * return copies made under the lock, so a path already handed out does not change when a root is
 * set later. TemporaryFolderRoots saves the overrides, redirects the roots and finally puts the
 * saved ones back.
 */
#include "Platform/Storage/Folders.h"

#include "Platform/Storage/FileSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef HEATHMOOR_SOURCE_DIR
#define HEATHMOOR_SOURCE_DIR "."
#endif

namespace Platform::Storage {
namespace fs = std::filesystem;
namespace {

constexpr const char* kAppFolder = "heathmoor";

struct Defaults {
    fs::path data, cache, resources;
};

struct State {
    std::mutex mutex;
    std::optional<Defaults> defaults;
    std::optional<fs::path> data, cache, temporaryCache, resources;
};

// The function-local static is built on first use, thread-safely, so a root can be asked for even
// while other static objects are being initialised.
State& GetState() {
    static State state;
    return state;
}

std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

fs::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are checked.
    // `pw_dir` points into `buffer` and must become a path before the function returns.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && fs::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    // No home at all (a bare service account): keep per-user files under the temporary folder.
    std::error_code error;
    return fs::temp_directory_path(error) / ("heathmoor-home-" + std::to_string(::getuid()));
}

Defaults ComputeDefaults() {
    Defaults d;
    const auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    const auto cacheHome = AbsoluteFromEnvironment("XDG_CACHE_HOME");
    // The home folder is looked up only when a variable is missing or unusable. With
    // XDG_DATA_HOME=/srv/d and no XDG_CACHE_HOME, data becomes /srv/d/heathmoor and cache
    // ~/.cache/heathmoor.
    if (!dataHome || !cacheHome) {
        const auto home = HomeFolder();
        d.data = (dataHome ? *dataHome : home / ".local" / "share") / kAppFolder;
        d.cache = (cacheHome ? *cacheHome : home / ".cache") / kAppFolder;
    } else {
        d.data = *dataHome / kAppFolder;
        d.cache = *cacheHome / kAppFolder;
    }
    d.resources = fs::path(HEATHMOOR_SOURCE_DIR) / "data";
    return d;
}

// The caller must hold `s.mutex` and copy from the returned reference before unlocking, because
// ResetToDefaults destroys the object behind it.
const Defaults& DefaultsLocked(State& s) {
    if (!s.defaults) s.defaults = ComputeDefaults();
    return *s.defaults;
}

std::optional<fs::path> MakeOverride(const fs::path& folder) {
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    // Resolved now, against the current working folder, so a later change of that folder does not
    // move the root: "../save" set from /home/a/b stays /home/a/save.
    auto absolute = fs::absolute(folder, error);
    return (error ? folder : absolute).lexically_normal();
}

}  // namespace

fs::path Folders::Data() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.data ? *s.data : DefaultsLocked(s).data;
}

fs::path Folders::Cache() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.cache ? *s.cache : DefaultsLocked(s).cache;
}

fs::path Folders::TemporaryCache() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.temporaryCache) return *s.temporaryCache;
    return s.cache ? *s.cache : DefaultsLocked(s).cache;
}

fs::path Folders::Resources() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.resources ? *s.resources : DefaultsLocked(s).resources;
}

void Folders::SetData(const fs::path& folder) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.data = MakeOverride(folder);
}

void Folders::SetCache(const fs::path& folder) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.cache = MakeOverride(folder);
}

void Folders::SetTemporaryCache(const fs::path& folder) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.temporaryCache = MakeOverride(folder);
}

void Folders::SetResources(const fs::path& folder) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.resources = MakeOverride(folder);
}

void Folders::ResetToDefaults() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.defaults.reset();
    s.data.reset();
    s.cache.reset();
    s.temporaryCache.reset();
    s.resources.reset();
}

Folders::Overrides Folders::GetOverrides() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return {s.data, s.cache, s.temporaryCache, s.resources};
}

void Folders::SetOverrides(const Overrides& overrides) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    // Stored without MakeOverride: the values come from GetOverrides and have been through it
    // already, and an empty optional must stay empty so that its root follows the default again.
    s.data = overrides.data;
    s.cache = overrides.cache;
    s.temporaryCache = overrides.temporaryCache;
    s.resources = overrides.resources;
}

TemporaryFolderRoots::TemporaryFolderRoots() : _saved(Folders::GetOverrides()) {
    std::error_code error;
    const auto temp = fs::temp_directory_path(error);
    std::random_device random;
    // create_directory returns false for a folder that already exists, so a taken name is skipped
    // and another random one tried, 16 times at most.
    for (int attempt = 0; attempt < 16 && _base.empty(); ++attempt) {
        auto candidate =
            temp / ("heathmoor-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        if (fs::create_directory(candidate, error)) _base = candidate;
    }
    if (_base.empty()) throw std::runtime_error("Cannot create a temporary folder under " + temp.string());
    fs::create_directories(_base / "data");
    fs::create_directories(_base / "cache");
    Folders::SetData(_base / "data");
    Folders::SetCache(_base / "cache");
    // Clearing this override makes the temporary cache follow the new cache folder, even if it had
    // been set on its own before.
    Folders::SetTemporaryCache({});
}

TemporaryFolderRoots::~TemporaryFolderRoots() {
    Folders::SetOverrides(_saved);
    RemoveAll(_base);
}

}  // namespace Platform::Storage
