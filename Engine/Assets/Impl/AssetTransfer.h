#pragma once
// One GET of an asset's URI as the providers see it: done or not, a progress fraction, an error
// text (empty on success) and the bytes. An http(s) address goes through the engine's web request
// facility (its transfers count as in flight for the client's fast mode); a "file://" URI is read
// from disk, and only when the file lies under the given root (the asset cache), so a crafted
// address cannot read other files.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine::Assets {

class IAssetTransfer {
public:
    virtual ~IAssetTransfer() = default;
    virtual bool IsDone() const = 0;
    virtual double Progress() const = 0;
    virtual const std::string& Error() const = 0;
    virtual const std::string& Bytes() const = 0;
    // Abandons a transfer in flight; its outcome is never delivered.
    virtual void Dispose() {}
};

using AssetTransferFactory = std::function<std::shared_ptr<IAssetTransfer>(const std::string& uri)>;

// A transfer that is done from the start (tests, file reads).
class ReadyAssetTransfer final : public IAssetTransfer {
public:
    ReadyAssetTransfer(std::string bytes, std::string error)
        : _bytes(std::move(bytes)), _error(std::move(error)) {}
    bool IsDone() const override { return true; }
    double Progress() const override { return 1; }
    const std::string& Error() const override { return _error; }
    const std::string& Bytes() const override { return _bytes; }

private:
    std::string _bytes;
    std::string _error;
};

// "file://" + absolute path.
std::string FileUri(const std::string& path);

// http(s) through the shared web request facility; file URIs under `fileRoot`; anything else
// fails with an error text.
AssetTransferFactory PlatformAssetTransfers(std::string fileRoot);

// Files larger than this are refused (the largest asset is far smaller).
inline constexpr std::size_t kMaxAssetBytes = 64u * 1024u * 1024u;

}  // namespace Engine::Assets
