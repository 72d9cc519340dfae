#pragma once
// The HTTP transport that stands in for the engine's web request facility. Everything runs on the
// thread that owns the transport: `Send` starts a transfer and returns at once, and `Poll`, called
// once a frame, moves the transfers on and delivers the finished ones (their handle turns done and
// their completion function, if any, is called from inside `Poll`, on the calling thread).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Http {

// Ordered form fields (name, value) as they go on the wire. The client's request forms hold
// nullable values (Engine::Utils::FormFieldList); the one step that writes a null value as the
// empty text is the engine's transport (PlatformWebRequestProvider), when it builds the
// HttpRequest. Decoded forms (the stand-in server's) are of this type too.
using FormFields = std::vector<std::pair<std::string, std::string>>;
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The time-out of every server call: a transfer that takes longer ends as a network error.
inline constexpr double kDefaultTimeoutSeconds = 30;

enum class HttpMethod { Head, Get, Post };

std::string_view MethodName(HttpMethod method);
// "HEAD", "GET" or "POST" (exactly, upper case); nothing for any other text.
std::optional<HttpMethod> ParseMethod(std::string_view name);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // For POST: when `form` holds fields they are sent, URL-encoded in order, as an
    // "application/x-www-form-urlencoded" body and `body` is ignored; otherwise `body` is sent as
    // it is (a form the caller has encoded already). For GET and HEAD, fields in `form` are added
    // to the address as its query (after any query it has) and `body` is ignored.
    std::string body;
    FormFields form;
    HttpHeaders headers;
    // Whole transfer, connecting included; 0 or less means no limit.
    double timeoutSeconds = kDefaultTimeoutSeconds;

    // The body that goes on the wire (empty for GET and HEAD).
    std::string WireBody() const;
    // The address that goes on the wire.
    std::string WireUrl() const;
    // The form fields this request carries: `form`, or the decoded `body` of a POST (nothing when
    // that body is not a well-formed form).
    std::optional<FormFields> Fields() const;
};

struct HttpResult {
    std::int64_t statusCode = 0;  // 0 when no HTTP reply arrived
    std::string body;             // the reply's body; empty when there is none
    bool networkError = false;    // failed below HTTP: no connection, dropped, timed out, bad address
    std::string errorText;        // why it failed (network error or HTTP status >= 400); else empty
    bool completed = false;       // set by the transport when the result is delivered

    bool IsHttpError() const { return statusCode >= 400; }
};

// Results as the transports build them; tests use them for canned answers.
HttpResult MakeHttpResult(std::int64_t statusCode, std::string body = {});
HttpResult MakeNetworkError(std::string errorText);
HttpResult MakeTimeoutError(double timeoutSeconds);
// "HTTP/1.1 404 Not Found": the error text of an HTTP failure.
std::string HttpStatusErrorText(std::int64_t statusCode);

// One transfer, shared between the transport and whoever started it.
class HttpTransfer {
public:
    HttpTransfer(std::uint64_t id, HttpRequest request) : _id(id), _request(std::move(request)) {}

    std::uint64_t Id() const { return _id; }
    const HttpRequest& Request() const { return _request; }
    bool IsDone() const { return _result.completed; }
    // The outcome; meaningful once `IsDone`.
    const HttpResult& Result() const { return _result; }
    // How much of the reply has arrived, 0..1 (0 while its length is unknown; 1 once done).
    double Progress() const { return _result.completed ? 1.0 : _progress; }
    // For transports, as bytes arrive.
    void SetProgress(double fraction) { _progress = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction; }

    // For transports: records the outcome and marks the transfer done.
    void Complete(HttpResult result) {
        _result = std::move(result);
        _result.completed = true;
    }

private:
    std::uint64_t _id;
    HttpRequest _request;
    HttpResult _result;
    double _progress = 0;
};

using HttpTransferPtr = std::shared_ptr<const HttpTransfer>;
using HttpCompletion = std::function<void(const HttpResult&)>;

// For transports: completes the transfer and calls `onDone`; an error raised by `onDone` goes to
// the console's exception stream instead of up into the transport's `Poll`.
void DeliverHttpResult(HttpTransfer& transfer, HttpResult result, const HttpCompletion& onDone);

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;

    // Starts a transfer; never blocks and never fails outright: a request that cannot start
    // (bad address, ...) completes with a network error on the next `Poll`. `onDone` is called
    // from `Poll` once, on the calling thread; an error it raises is reported on the console's
    // exception stream and does not stop the other deliveries.
    virtual HttpTransferPtr Send(HttpRequest request, HttpCompletion onDone = {}) = 0;

    // Moves transfers on without blocking and delivers every transfer that has finished.
    virtual void Poll() = 0;

    // Abandons a transfer in flight: it completes as a network error "Transfer cancelled" at
    // once, without calling its completion. False when it is not in flight.
    virtual bool Cancel(std::uint64_t transferId) = 0;

    // Transfers started and not yet delivered (the engine's fast mode waits while any are).
    virtual std::size_t InFlightCount() const = 0;

    // Blocks up to `maxWait` until some transfer may have progressed (returns at once when none
    // is in flight), so a caller waiting on the network need not spin. Call `Poll` afterwards.
    virtual void WaitForActivity(std::chrono::milliseconds maxWait) = 0;
};

// "application/x-www-form-urlencoded" text of the fields in order: letters, digits and "*-._"
// stay, a blank becomes "+", every other byte is written "%XX".
std::string EncodeForm(const FormFields& fields);
// The reverse; nothing for a malformed "%" escape. Empty pieces ("a=1&&b=2") are skipped and a
// piece without "=" is a field with an empty value.
std::optional<FormFields> DecodeForm(std::string_view text);

}  // namespace Platform::Http
