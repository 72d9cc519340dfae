/*
 * Holds what a transport needs besides the network itself: turning a request into its address and
 * body, building results and delivering them. Form fields travel in the body of a POST and in the
 * query of other methods, with the same encoding for both. `DecodeForm` reverses `EncodeForm` and
 * rejects malformed escapes. Results are built by the `Make...` functions and reach the caller
 * through `DeliverHttpResult`.
 */
#include "Platform/Http/HttpTransport.h"

#include "Platform/Console/Console.h"

#include <cmath>
#include <exception>

namespace Platform::Http {
namespace {

// Plain ASCII ranges keep the answer independent of the locale. The space is missing here because
// `AppendEncoded` writes it as '+'.
bool IsKeptInForm(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Works byte by byte, so a UTF-8 "é" becomes "%C3%A9". The bytes must be unsigned: a negative
    // char would shift to a negative index into `kHex`.
    for (const unsigned char c : text) {
        if (IsKeptInForm(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> DecodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // An escape cut short by the end of the text counts as a bad digit, so "%4" fails the
            // whole component. "%2B" gives 2 * 16 + 11 = 43, a '+'.
            const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string_view ReasonPhrase(std::int64_t status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            // Empty means no known phrase; `HttpStatusErrorText` then leaves it out.
            return {};
    }
}

}  // namespace

std::string_view MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Head:
            return "HEAD";
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
    }
    return "GET";
}

// Matches exact upper case only: "get" gives no method.
std::optional<HttpMethod> ParseMethod(std::string_view name) {
    if (name == "HEAD") return HttpMethod::Head;
    if (name == "GET") return HttpMethod::Get;
    if (name == "POST") return HttpMethod::Post;
    return std::nullopt;
}

// For a POST, form fields win over `body`; other methods send no body even if one is set.
std::string HttpRequest::WireBody() const {
    if (method != HttpMethod::Post) return {};
    return form.empty() ? body : EncodeForm(form);
}

std::string HttpRequest::WireUrl() const {
    if (method == HttpMethod::Post || form.empty()) return url;
    // The fields must go before the fragment, which is cut off and put back at the end:
    // "/a?x=1#top" with y=2 becomes "/a?x=1&y=2#top".
    const auto hash = url.find('#');
    std::string base = url.substr(0, hash);
    base += base.find('?') == std::string::npos ? '?' : '&';
    base += EncodeForm(form);
    if (hash != std::string::npos) base += url.substr(hash);
    return base;
}

// Gives the fields whichever way the request carries them, decoding a POST's raw body if `form` is
// empty. No value means the body was malformed. Fields written directly into `url` are not looked
// at.
std::optional<FormFields> HttpRequest::Fields() const {
    if (!form.empty() || method != HttpMethod::Post) return form;
    return DecodeForm(body);
}

HttpResult MakeHttpResult(std::int64_t statusCode, std::string body) {
    HttpResult result;
    result.statusCode = statusCode;
    result.body = std::move(body);
    // An error status keeps its body, so the caller can still read what the server sent with it.
    if (result.IsHttpError()) result.errorText = HttpStatusErrorText(statusCode);
    return result;
}

HttpResult MakeNetworkError(std::string errorText) {
    HttpResult result;
    result.networkError = true;
    result.errorText = std::move(errorText);
    return result;
}

HttpResult MakeTimeoutError(double timeoutSeconds) {
    // Rounded to whole milliseconds: 2.5 seconds reads "2500 milliseconds".
    const auto ms = static_cast<long long>(std::llround(timeoutSeconds * 1000));
    return MakeNetworkError("Operation timed out after " + std::to_string(ms) + " milliseconds");
}

std::string HttpStatusErrorText(std::int64_t statusCode) {
    // The protocol text is fixed, whatever version the server spoke: 404 gives "HTTP/1.1 404 Not
    // Found", and 599 just "HTTP/1.1 599".
    std::string text = "HTTP/1.1 " + std::to_string(statusCode);
    if (const auto reason = ReasonPhrase(statusCode); !reason.empty()) {
        text += ' ';
        text += reason;
    }
    return text;
}

void DeliverHttpResult(HttpTransfer& transfer, HttpResult result, const HttpCompletion& onDone) {
    // Completed first, so the handler already finds the result in the handle. `result` is moved
    // from here, which is why the handler gets `transfer.Result()`.
    transfer.Complete(std::move(result));
    if (!onDone) return;
    // An exception from the handler is reported and stopped here; otherwise it would break off the
    // caller's loop and leave later results undelivered.
    try {
        onDone(transfer.Result());
    } catch (const std::exception& e) {
        Console::ReportException(std::string("Error in the reply handler of ") + transfer.Request().url +
                                 ": " + e.what());
    } catch (...) {
        Console::ReportException("Unknown error in the reply handler of " + transfer.Request().url);
    }
}

// Fields keep their order and repeated names. An empty value still gets its '=', as in "a=&b=2".
std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

std::optional<FormFields> DecodeForm(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        // Empty pieces are skipped, so "a=1&&b=2" gives two fields.
        if (piece.empty()) continue;
        // Only the first '=' splits: "a=b=c" gives a the value "b=c", and a piece without one is a
        // name with an empty value.
        const auto eq = piece.find('=');
        auto name = DecodeComponent(piece.substr(0, eq));
        auto value =
            DecodeComponent(eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1));
        // One bad escape rejects the whole text instead of returning part of the fields.
        if (!name || !value) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

}  // namespace Platform::Http
