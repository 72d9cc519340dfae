/*
 * Answers a URI with a transfer object that a caller polls until it is done. File URIs are read in
 * full before the factory returns and come back as a finished ReadyAssetTransfer, as do refused
 * addresses with their error text. Web addresses give a WebAssetTransfer, which the request
 * routine's callbacks fill through Advance and Deliver while the owner polls it. The owner's
 * shared_ptr decides its life: the last release runs Dispose, which stops the routine.
 */
#include "Engine/Assets/Impl/AssetTransfer.h"

#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Utils/API/AsyncCall.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine::Assets {

namespace fs = std::filesystem;

// A relative path is resolved against the current directory and dots are folded as text: with /app
// as the current directory, cache/x/../a becomes /app/cache/a behind the prefix.
std::string FileUri(const std::string& path) {
    return "file://" + fs::absolute(path).lexically_normal().string();
}

namespace {

class WebAssetTransfer final : public IAssetTransfer {
public:
    ~WebAssetTransfer() override { Dispose(); }
    bool IsDone() const override { return _done; }
    double Progress() const override { return _done ? 1 : _progress; }
    const std::string& Error() const override { return _error; }
    const std::string& Bytes() const override { return _bytes; }
    // Stopping the transfer's routine cancels it in the transport, so an abandoned download
    // neither holds a connection nor keeps the fast clock waiting until it ends or times out.
    void Dispose() override {
        // Set before the routine is stopped, so a result that still arrives is dropped by Deliver.
        _disposed = true;
        if (_routine.IsRunning()) Utils::AsyncCall::StopRoutine(_routine);
        _routine = {};
    }
    void Advance(double fraction) { _progress = fraction; }
    void Track(Platform::RoutineHandle routine) { _routine = std::move(routine); }

    void Deliver(const Platform::Http::HttpResult& result) {
        if (_disposed) return;
        _done = true;
        // An empty error text means success to the caller, so a failure without a text gets a
        // stock one; the body of a failed reply is not kept.
        if (result.networkError || result.IsHttpError())
            _error = result.errorText.empty() ? "transfer failed" : result.errorText;
        else
            _bytes = result.body;
    }

private:
    bool _done = false;
    bool _disposed = false;
    double _progress = 0;
    Platform::RoutineHandle _routine;
    std::string _error;
    std::string _bytes;
};

bool IsUnder(const fs::path& path, const fs::path& root) {
    // Whole path components are compared: for the root /data/cache, /data/cache/v1/a matches to
    // the root's end, while /data/cache2/a stops at cache2 and /data runs out early, so both are
    // outside.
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
    // A file that could not be opened shows up here as a failed stream; an empty file passes and
    // gives no bytes.
    if (!in.good() && !in.eof()) return std::make_shared<ReadyAssetTransfer>("", "cannot read the file");
    return std::make_shared<ReadyAssetTransfer>(bytes.str(), "");
}

}  // namespace

AssetTransferFactory PlatformAssetTransfers(std::string fileRoot) {
    return [fileRoot = std::move(fileRoot)](const std::string& uri) -> std::shared_ptr<IAssetTransfer> {
        if (uri.empty())
            return std::make_shared<ReadyAssetTransfer>(
                "", "no address: the content server is not known before the settings arrive");
        if (uri.rfind("file://", 0) == 0) return ReadFile(uri, fileRoot);
        if (uri.rfind("http://", 0) != 0 && uri.rfind("https://", 0) != 0)
            return std::make_shared<ReadyAssetTransfer>("", "unsupported address");
        auto transfer = std::make_shared<WebAssetTransfer>();
        Platform::Http::HttpRequest request;
        request.method = Platform::Http::HttpMethod::Get;
        request.url = uri;
        // The routine's callbacks hold the transfer weakly: the provider owns it, and a transfer
        // it dropped is cancelled, not kept alive by its own routine.
        std::weak_ptr<WebAssetTransfer> weak = transfer;
        auto routine = Http::WebRequestFacility::Shared()->StartStoppable(
            std::move(request), Platform::Http::kDefaultTimeoutSeconds,
            [weak](const Platform::Http::HttpResult& result) {
                if (const auto alive = weak.lock()) alive->Deliver(result);
            },
            [weak](double fraction) {
                if (const auto alive = weak.lock()) alive->Advance(fraction);
            });
        if (!routine) return std::make_shared<ReadyAssetTransfer>("", "the transfer could not start");
        transfer->Track(std::move(routine));
        return transfer;
    };
}

}  // namespace Engine::Assets
