#pragma once
// The folder roots of the game on this device: where persistent documents, caches and the
// packaged read-only resources live. One source of truth for every layer; nothing here creates a
// folder (the storage features create what they use).
//
// Defaults:
//   Data()           $XDG_DATA_HOME/heathmoor   (else ~/.local/share/heathmoor)
//   Cache()          $XDG_CACHE_HOME/heathmoor  (else ~/.cache/heathmoor)
//   TemporaryCache() the same folder as Cache(), unless set on its own
//   Resources()      the source tree's data/ folder
// A relative XDG variable is ignored, as the XDG rules say. Every setter makes its path absolute;
// an empty path returns that root to its default.
#include <filesystem>
#include <optional>

namespace Platform::Storage {

class Folders {
public:
    // Persistent documents (the client's --data-dir).
    static std::filesystem::path Data();
    // Caches that may be rebuilt (the client's --cache-dir).
    static std::filesystem::path Cache();
    // The temporary cache folder: logs, downloaded assets, the data cache. Follows Cache()
    // unless set with SetTemporaryCache.
    static std::filesystem::path TemporaryCache();
    // Packaged read-only files, loaded by resource name (see Resources.h).
    static std::filesystem::path Resources();

    static void SetData(const std::filesystem::path& folder);
    static void SetCache(const std::filesystem::path& folder);
    static void SetTemporaryCache(const std::filesystem::path& folder);
    static void SetResources(const std::filesystem::path& folder);

    // Every root back to its default (the environment is read again).
    static void ResetToDefaults();

private:
    friend class TemporaryFolderRoots;
    struct Overrides {
        std::optional<std::filesystem::path> data, cache, temporaryCache, resources;
    };
    static Overrides GetOverrides();
    static void SetOverrides(const Overrides& overrides);
};

// For tests: points Data(), Cache() and TemporaryCache() at fresh empty folders under a new
// folder of the system's temporary directory for the object's lifetime, then restores the
// previous roots and deletes the folders. Resources() is left as it is.
class TemporaryFolderRoots {
public:
    TemporaryFolderRoots();
    ~TemporaryFolderRoots();
    TemporaryFolderRoots(const TemporaryFolderRoots&) = delete;
    TemporaryFolderRoots& operator=(const TemporaryFolderRoots&) = delete;

    const std::filesystem::path& Base() const { return _base; }  // holds data/ and cache/

private:
    std::filesystem::path _base;
    Folders::Overrides _saved;
};

}  // namespace Platform::Storage
