#pragma once
// The transport the request queue sends through, and the records a request is made of.
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Utils/API/UriUtil.h"
#include "Platform/Http/HttpTransport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Http {

// One request's form: ordered (name, value) fields, a value possibly null (the client's one form
// type, Utils::FormFieldList). The same collection object travels with every attempt of the
// request. A null value goes on the wire as the empty text: the transport writes it so when it
// builds the transfer (PlatformWebRequestProvider), and nothing before it drops the null.
using RequestForm = std::shared_ptr<const Utils::FormFieldList>;
using HttpReplyHandler = std::function<void(const HttpResponsePtr& response)>;

class IHttpProvider {
public:
    virtual ~IHttpProvider() = default;
    // Each starts one transfer; `callback` gets its reply once, later, on the main thread. False
    // when the transfer could not be started at all (no reply will come).
    [[nodiscard]] virtual bool CallHead(const std::string& uri, const RequestForm& form,
                                        HttpReplyHandler callback) = 0;
    [[nodiscard]] virtual bool CallGet(const std::string& uri, const RequestForm& form,
                                       HttpReplyHandler callback) = 0;
    [[nodiscard]] virtual bool CallPost(const std::string& uri, const RequestForm& form,
                                        HttpReplyHandler callback) = 0;
};

// One request on its way through the queue; copied by value. Two records are the same request
// when method, address, form collection and reply handler are the same objects; the retry count
// takes no part, nor does the poll key. `Method` is the call configuration's method, read once
// when the configuration was made; nothing stands for a method the transport does not know.
// `PollKey` marks a poll (a call repeated on a timer, whose newest answer is all that counts):
// a newer request with the same key supersedes this one (see RequestQueueProxies.h).
struct PendingRequest {
    static constexpr std::uint32_t MaxAutoRetries = 3;

    std::uint32_t RemainingRetries = MaxAutoRetries;
    std::optional<Platform::Http::HttpMethod> Method;
    std::string Uri;
    RequestForm FormFields;
    std::shared_ptr<const HttpReplyHandler> OnResponse;
    std::string PollKey;

    bool CanAutoRetry() const { return RemainingRetries != 0; }
    void AutoRetry() {
        if (RemainingRetries != 0) --RemainingRetries;
    }
    // The record `Peek` gives for an empty list.
    bool IsEmpty() const { return !Method && Uri.empty() && !FormFields && !OnResponse; }

    friend bool operator==(const PendingRequest& a, const PendingRequest& b) {
        return a.Method == b.Method && a.Uri == b.Uri && a.FormFields == b.FormFields &&
               a.OnResponse == b.OnResponse;
    }
};

}  // namespace Engine::Http
