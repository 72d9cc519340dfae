/*
 * Turns the text of a server reply into a shared HttpResponse that holds the raw text, the parsed
 * object and the error record. HttpResponse::FromReply parses once and hands the value to
 * ErrorData::FromReply, which picks its four members through MemberText; FromReplyText serves
 * callers that hold only text. The status takes no part in the reading, so a 500 with a JSON body
 * still gets its Body and Error.
 */
#include "Engine/Http/API/HttpResponse.h"

#include <boost/json.hpp>

namespace Engine::Http {

namespace {

// A missing member and a JSON null both give nullopt, while an empty text stays an empty text. A
// numeric code 0 becomes "0", which is not empty, so HasError counts it as an error.
std::optional<std::string> MemberText(const boost::json::object& error, std::string_view name) {
    const auto* member = error.if_contains(name);
    if (!member || member->is_null()) return std::nullopt;
    if (const auto* text = member->if_string()) return std::string(*text);
    return boost::json::serialize(*member);
}

}  // namespace

std::string ErrorData::ToString() const {
    std::string out = "{";
    const auto part = [&](const char* label, const std::optional<std::string>& value) {
        if (!value || value->empty()) return;
        // Size 1 means only the brace is there, so the first part written gets no separator,
        // whichever it is.
        if (out.size() > 1) out += ", ";
        out += label;
        out += ':';
        out += *value;
    };
    part("code", code);
    part("responseName", responseName);
    part("message", message);
    part("customMessage", customMessage);
    out += '}';
    return out;
}

ErrorData ErrorData::FromReply(const boost::json::value& reply) {
    ErrorData data;
    const auto* top = reply.if_object();
    const auto* member = top ? top->if_contains("error") : nullptr;
    const auto* error = member ? member->if_object() : nullptr;
    if (!error) return data;
    data.responseName = MemberText(*error, "responseName");
    data.code = MemberText(*error, "code");
    data.message = MemberText(*error, "message");
    data.customMessage = MemberText(*error, "customMessage");
    return data;
}

ErrorData ErrorData::FromReplyText(std::string_view text) {
    boost::system::error_code ec;
    const boost::json::value reply = boost::json::parse(text, ec);
    return ec ? ErrorData{} : FromReply(reply);
}

std::shared_ptr<HttpResponse> HttpResponse::FromReply(std::string responseText, std::int64_t statusCode,
                                                      bool isNetworkError) {
    auto response = std::make_shared<HttpResponse>(std::move(responseText), statusCode, isNetworkError);
    try {
        boost::system::error_code ec;
        boost::json::value reply = boost::json::parse(response->ResponseText, ec);
        if (!ec) {
            response->Error = ErrorData::FromReply(reply);
            // Error has to be read before this, because the move empties the parsed object. An
            // array or a bare number leaves Body null.
            if (auto* object = reply.if_object())
                response->Body = std::make_shared<const boost::json::object>(std::move(*object));
        }
    } catch (const std::exception&) {
        // A reply that cannot be read leaves Body and Error empty.
        response->Body.reset();
        response->Error = {};
    }
    return response;
}

}  // namespace Engine::Http
