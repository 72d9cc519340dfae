#include "Engine/Assets/Impl/AssetTransfer.h"

#include "Engine/Http/API/PlatformWebRequestProvider.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine::Assets {

namespace fs = std::filesystem;

std::string FileUri(const std::string& path) {
    return "file://" + fs::absolute(path).lexically_normal().string();
}

namespace {

class WebAssetTransfer final : public IAssetTransfer {
public:
    bool IsDone() const override { return _done; }
    double Progress() const override { return _done ? 1 : _progress; }
    const std::string& Error() const override { return _error; }
    const std::string& Bytes() const override { return _bytes; }
    void Dispose() override { _disposed = true; }
    void Advance(double fraction) { _progress = fraction; }

    void Deliver(const Platform::Http::HttpResult& result) {
        if (_disposed) return;
        _done = true;
        if (result.networkError || result.IsHttpError())
            _error = result.errorText.empty() ? "transfer failed" : result.errorText;
        else
            _bytes = result.body;
    }

private:
    bool _done = false;
    bool _disposed = false;
    double _progress = 0;
    std::string _error;
    std::string _bytes;
};

bool IsUnder(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

std::shared_ptr<IAssetTransfer> ReadFile(const std::string& uri, const std::string& fileRoot) {
    std::error_code code;
    const fs::path requested = fs::weakly_canonical(fs::path(uri.substr(7)), code);
    const fs::path root = fs::weakly_canonical(fs::path(fileRoot), code);
    if (fileRoot.empty() || code || !IsUnder(requested, root))
        return std::make_shared<ReadyAssetTransfer>("", "the file is outside the asset cache");
    const auto size = fs::file_size(requested, code);
    if (code) return std::make_shared<ReadyAssetTransfer>("", "cannot read the file: " + code.message());
    if (size > kMaxAssetBytes) return std::make_shared<ReadyAssetTransfer>("", "the file is too large");
    std::ifstream in(requested, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in.good() && !in.eof()) return std::make_shared<ReadyAssetTransfer>("", "cannot read the file");
    return std::make_shared<ReadyAssetTransfer>(bytes.str(), "");
}

}  // namespace

AssetTransferFactory PlatformAssetTransfers(std::string fileRoot) {
    return [fileRoot = std::move(fileRoot)](const std::string& uri) -> std::shared_ptr<IAssetTransfer> {
        if (uri.rfind("file://", 0) == 0) return ReadFile(uri, fileRoot);
        if (uri.rfind("http://", 0) != 0 && uri.rfind("https://", 0) != 0)
            return std::make_shared<ReadyAssetTransfer>("", "unsupported address");
        auto transfer = std::make_shared<WebAssetTransfer>();
        Platform::Http::HttpRequest request;
        request.method = Platform::Http::HttpMethod::Get;
        request.url = uri;
        const bool started = Http::WebRequestFacility::Shared()->Start(
            std::move(request), Platform::Http::kDefaultTimeoutSeconds,
            [transfer](const Platform::Http::HttpResult& result) { transfer->Deliver(result); },
            [transfer](double fraction) { transfer->Advance(fraction); });
        if (!started) return std::make_shared<ReadyAssetTransfer>("", "the transfer could not start");
        return transfer;
    };
}

}  // namespace Engine::Assets
