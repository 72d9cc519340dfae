#pragma once
// The reply of a server call, as the call's response command receives it (payload of the call's
// response notice, shared as `HttpResponsePtr`), and the server's error record inside it.
//
// Tracking: the properties of `HttpResponse` are its described members, `ResponseText` written
// masked (the reply text carries the player's session key and the server's keys and salts);
// `ErrorData` holds plain fields only, so it is written "{}".
#include "Engine/App/API/TrackingMarks.h"
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Http {

// The four texts of the reply's top-level "error" object. A call succeeded exactly when `code`
// is empty (null or the empty text).
struct ErrorData {
    // Described for readers of the record; plain fields as far as the notice tracking goes.
    static constexpr std::array<std::string_view, 4> PlainFields{"responseName", "code", "message",
                                                                 "customMessage"};

    std::optional<std::string> responseName;
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<std::string> customMessage;

    bool HasError() const { return code && !code->empty(); }
    // "{code:X, responseName:Y, message:Z, customMessage:W}" with the non-empty parts only; "{}"
    // for an empty record.
    std::string ToString() const;

    // The record of a reply text: its top-level "error" object's members of the same names (a
    // text as it is, a number or boolean as its JSON text, null as null). A text that is not a
    // JSON object, or has no "error" object, gives an empty record. Never raises.
    static ErrorData FromReplyText(std::string_view text);
    static ErrorData FromReply(const boost::json::value& reply);

    friend bool operator==(const ErrorData&, const ErrorData&) = default;
};
BOOST_DESCRIBE_STRUCT(ErrorData, (), (responseName, code, message, customMessage))

class HttpResponse {
public:
    static constexpr std::array<std::string_view, 1> SecretProperties{"ResponseText"};

    HttpResponse(std::string responseText, std::int64_t statusCode, bool isNetworkError)
        : ResponseText(std::move(responseText)), StatusCode(statusCode), IsNetworkError(isNetworkError) {}

    // A reply as the transport builds it: `Body` and `Error` read from the text (a failure of
    // either reading leaves that member empty).
    static std::shared_ptr<HttpResponse> FromReply(std::string responseText, std::int64_t statusCode,
                                                   bool isNetworkError);

    // The reply's body as text; empty when there is none.
    std::string ResponseText;
    // The HTTP status; 0 when no reply arrived; 502 or 400 for the refusals before sending.
    std::int64_t StatusCode = 0;
    // The transfer failed below HTTP (no connection, time-out), or the call was refused.
    bool IsNetworkError = false;
    // The text as one JSON object (document order kept); null when it does not read as one.
    std::shared_ptr<const boost::json::object> Body;
    ErrorData Error;
    // Set by the call's response command (ApiResponseCommand::RefuseReply) when a reply that
    // arrived good cannot be used: the request queue then counts the attempt as failed, so the
    // request goes back on the bad-request list. Not part of the reply's record.
    bool Refused = false;
    // The number of the transfer attempt that produced the reply, from the request queue's
    // counter (attempts are numbered in the order they start); 0 for a reply no attempt produced
    // (the refusals before sending). Not part of the reply's record.
    std::uint64_t AttemptNumber = 0;
    // The form of the request this reply answers, set by the request queue with the reply (null
    // for the refusals before sending), so a response command can tell which of several calls in
    // flight a reply belongs to. It holds the session key: never traced, never logged. Not part
    // of the reply's record.
    std::shared_ptr<const std::vector<std::pair<std::string, std::optional<std::string>>>> RequestForm;
};
BOOST_DESCRIBE_STRUCT(HttpResponse, (), (ResponseText, StatusCode, IsNetworkError, Body, Error))

using HttpResponsePtr = std::shared_ptr<HttpResponse>;

// Payloads of the notice tracking.
ENGINE_TRACKED(HttpResponse)

}  // namespace Engine::Http
