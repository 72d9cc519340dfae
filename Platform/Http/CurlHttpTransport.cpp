/*
 * Runs HTTP requests through one libcurl multi handle. `Send` builds a transfer, sets its options
 * and hands it to libcurl; `Poll` then moves all of them on, gathers the finished ones and
 * delivers their results. A request that can't start takes the same way out: it is queued and
 * delivered by `Poll`, so completions never run inside `Send`. Cancelling a transfer, or
 * destroying the transport, completes the shared handle with a network error but leaves the
 * completion uncalled.
 */
#include "Platform/Http/CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

namespace Platform::Http {
namespace {

// A longer chain of redirects makes libcurl fail the transfer, which then ends as a network error.
constexpr long kMaxRedirects = 10;
constexpr double kMaxTimeoutMs = 1e9;  // about eleven days; keeps the conversion to long defined

// If the start fails, the exception leaves the once flag unset, so the next transport constructed
// tries again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl failed to start");
    });
}

// Loopback never goes through a proxy, whatever the environment says about other hosts.
const std::string& NoProxyList() {
    // Built on first use and kept for the life of the process, so later changes to the environment
    // have no effect. Being static, the string also outlives the options set from it.
    static const std::string list = [] {
        std::string value = "localhost,127.0.0.1,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"})
            if (const char* env = std::getenv(name); env && *env) return std::string(env) + "," + value;
        return value;
    }();
    return list;
}

// Header names compare without regard to case, as HTTP requires. The casts to unsigned char matter
// because `std::tolower` is undefined for negative values.
bool HasHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return true;
    }
    return false;
}

// libcurl may call this many times for one reply, each time with the next piece. Returning a
// number other than the bytes given would make it abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One request with everything libcurl needs while it runs. The easy handle holds raw pointers to
// this object, its buffers and its header list, so the object must not move or be copied while the
// handle is alive; it is therefore held by `unique_ptr`, and only the pointer moves between
// containers.
struct CurlTransfer {
    std::shared_ptr<HttpTransfer> handle;
    HttpCompletion onDone;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string body;
    std::string received;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CurlTransfer() = default;
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;
    ~CurlTransfer() {
        // The easy handle goes first because it still refers to the header list. It must already
        // be out of the multi handle by now.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Sets every option; returns the first failure.
    CURLcode Configure() {
        const HttpRequest& request = handle->Request();
        // Address and body are stored in members because libcurl doesn't copy the post data: a
        // temporary would be gone before the transfer runs.
        url = request.WireUrl();
        body = request.WireBody();
        for (const auto& [name, value] : request.headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        // A Content-Type given by the caller wins; otherwise a POST is labelled as a form, even
        // when it carries a raw body.
        if (request.method == HttpMethod::Post && !HasHeader(request.headers, "Content-Type"))
            headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        // No "Expect: 100-continue" round trip before larger bodies.
        headers = curl_slist_append(headers, "Expect:");

        CURLcode code = CURLE_OK;
        // After the first failure the remaining options are skipped and that code is kept.
        // `curl_easy_setopt` is variadic and converts nothing, so each value must already have the
        // exact type its option expects, hence `1L` and the `curl_off_t` cast.
        const auto set = [&](CURLoption option, auto value) {
            if (code == CURLE_OK) code = curl_easy_setopt(easy, option, value);
        };
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PRIVATE, static_cast<void*>(this));
        set(CURLOPT_ERRORBUFFER, errorBuffer);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_WRITEFUNCTION, &AppendBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&received));
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_NOPROXY, NoProxyList().c_str());
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_USERAGENT, "heathmoor");
        set(CURLOPT_HTTPHEADER, headers);
        // 2.5 seconds becomes 2500 ms. With zero or less the option is left alone, and libcurl
        // sets no overall limit by default.
        if (request.timeoutSeconds > 0)
            set(CURLOPT_TIMEOUT_MS,
                static_cast<long>(std::min(request.timeoutSeconds * 1000, kMaxTimeoutMs)));
        switch (request.method) {
            case HttpMethod::Head:
                set(CURLOPT_NOBODY, 1L);
                break;
            case HttpMethod::Get:
                set(CURLOPT_HTTPGET, 1L);
                break;
            // The size is given explicitly so that a body with zero bytes in it is sent whole;
            // without it libcurl would measure the text up to the first zero.
            case HttpMethod::Post:
                set(CURLOPT_POST, 1L);
                set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
                set(CURLOPT_POSTFIELDS, body.c_str());
                break;
        }
        return code;
    }

    // Turns a finished transfer into a result. It moves the received body out, so call it once per
    // transfer.
    HttpResult Outcome(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK) {
            // A broken or timed-out reply is no reply: its partial body is not handed on.
            HttpResult result = MakeNetworkError(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
            // The status is kept when a reply broke off after its headers: a time-out in the
            // middle of a 200 reply gives a network error with status 200. It is 0 if no status
            // arrived.
            result.statusCode = status;
            return result;
        }
        // Replies such as 404 also come here, since libcurl counts them as successful transfers
        // unless told otherwise.
        return MakeHttpResult(status, std::move(received));
    }
};

using TransferPtr = std::unique_ptr<CurlTransfer>;

}  // namespace

struct CurlHttpTransport::Impl {
    CURLM* multi = nullptr;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, TransferPtr> active;
    // Transfers that could not start; they are delivered as network errors by the next Poll.
    std::vector<std::pair<TransferPtr, HttpResult>> failedToStart;

    // Must come before the transfer is destroyed: libcurl wants an easy handle removed from its
    // multi handle before it is cleaned up.
    void Detach(CurlTransfer& transfer) { curl_multi_remove_handle(multi, transfer.easy); }
};

CurlHttpTransport::CurlHttpTransport() : _impl(std::make_unique<Impl>()) {
    InitCurlOnce();
    _impl->multi = curl_multi_init();
    if (!_impl->multi) throw std::runtime_error("libcurl could not create a transfer group");
}

CurlHttpTransport::~CurlHttpTransport() {
    for (auto& [id, transfer] : _impl->active) {
        _impl->Detach(*transfer);
        transfer->handle->Complete(MakeNetworkError("Transfer cancelled"));
    }
    for (auto& [transfer, result] : _impl->failedToStart) transfer->handle->Complete(std::move(result));
    // The easy handles are freed before the multi handle, the order libcurl asks for.
    _impl->active.clear();
    curl_multi_cleanup(_impl->multi);
}

HttpTransferPtr CurlHttpTransport::Send(HttpRequest request, HttpCompletion onDone) {
    auto transfer = std::make_unique<CurlTransfer>();
    transfer->handle = std::make_shared<HttpTransfer>(_impl->nextId++, std::move(request));
    transfer->onDone = std::move(onDone);
    // Taken before `transfer` is moved away; the caller and the transfer share this handle, so the
    // caller sees its progress and result.
    HttpTransferPtr handle = transfer->handle;

    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        _impl->failedToStart.emplace_back(std::move(transfer),
                                          MakeNetworkError("Could not create a transfer"));
        return handle;
    }
    if (const CURLcode code = transfer->Configure(); code != CURLE_OK) {
        auto error = MakeNetworkError(curl_easy_strerror(code));
        _impl->failedToStart.emplace_back(std::move(transfer), std::move(error));
        return handle;
    }
    if (const CURLMcode code = curl_multi_add_handle(_impl->multi, transfer->easy); code != CURLM_OK) {
        auto error = MakeNetworkError(curl_multi_strerror(code));
        _impl->failedToStart.emplace_back(std::move(transfer), std::move(error));
        return handle;
    }
    _impl->active.emplace(handle->Id(), std::move(transfer));
    return handle;
}

void CurlHttpTransport::Poll() {
    // Taking the list out first means that a `Send` that fails inside a completion goes to a fresh
    // list and waits for the next `Poll`.
    std::vector<std::pair<TransferPtr, HttpResult>> done = std::move(_impl->failedToStart);
    _impl->failedToStart.clear();

    if (!_impl->active.empty()) {
        int running = 0;
        curl_multi_perform(_impl->multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_impl->multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;  // read before the handle is removed
            char* privateData = nullptr;
            // The pointer stored by `Configure` leads from the easy handle back to its transfer.
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &privateData);
            auto* raw = reinterpret_cast<CurlTransfer*>(privateData);
            curl_multi_remove_handle(_impl->multi, easy);
            const auto it = _impl->active.find(raw->handle->Id());
            if (it == _impl->active.end()) continue;
            // Ownership leaves `active` before delivery, so a completion that cancels its own id
            // gets false.
            TransferPtr transfer = std::move(it->second);
            _impl->active.erase(it);
            HttpResult result = transfer->Outcome(code);
            done.emplace_back(std::move(transfer), std::move(result));
        }
        // Progress changes only when the length is known and above zero: 500 bytes of a plain
        // 2000-byte body give 0.25. libcurl reports an unknown length as -1.
        for (auto& [id, transfer] : _impl->active) {
            curl_off_t expected = -1;
            if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) ==
                    CURLE_OK &&
                expected > 0)
                transfer->handle->SetProgress(static_cast<double>(transfer->received.size()) /
                                              static_cast<double>(expected));
        }
    }
    // Completions may start or cancel transfers: the bookkeeping above is finished by now.
    for (auto& [transfer, result] : done)
        DeliverHttpResult(*transfer->handle, std::move(result), transfer->onDone);
}

// Returns false for an id that is unknown, already delivered or taken up for delivery by the
// running `Poll`; in the last case the completion still runs.
bool CurlHttpTransport::Cancel(std::uint64_t transferId) {
    if (const auto it = _impl->active.find(transferId); it != _impl->active.end()) {
        _impl->Detach(*it->second);
        it->second->handle->Complete(MakeNetworkError("Transfer cancelled"));
        _impl->active.erase(it);
        return true;
    }
    auto& failed = _impl->failedToStart;
    for (auto it = failed.begin(); it != failed.end(); ++it) {
        if (it->first->handle->Id() != transferId) continue;
        it->first->handle->Complete(MakeNetworkError("Transfer cancelled"));
        failed.erase(it);
        return true;
    }
    return false;
}

std::size_t CurlHttpTransport::InFlightCount() const {
    // Failed starts count too, so a caller that polls until this reaches zero also gets their
    // errors delivered.
    return _impl->active.size() + _impl->failedToStart.size();
}

void CurlHttpTransport::WaitForActivity(std::chrono::milliseconds maxWait) {
    // A failed start is ready for delivery at once, so waiting for the network would only delay
    // it.
    if (_impl->active.empty() || !_impl->failedToStart.empty() || maxWait.count() <= 0) return;
    curl_multi_poll(_impl->multi, nullptr, 0, static_cast<int>(maxWait.count()), nullptr);
}

}  // namespace Platform::Http
