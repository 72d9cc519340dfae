#pragma once
// The support request: one message from the player to the game's support, posted to the general
// script with the whole record (message, reply address, account, client and the client's log)
// packed into "p" (JSON, zlib, Base64). The reply only says whether the record was accepted.
//
//     SendNotice(SupportApiConfig::Support().RequestNoticeKey(), SupportNotice("It froze", "me@example.com"));
//     // -> SupportResponseNoticeKey::Result with a SupportResponseDataPtr
//
// An empty message is refused with an error line: nothing is sent and no Result follows, so a
// view that waits for Result never sends one.
#include "Engine/App/API/TrackingMarks.h"
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Http/API/ApiConfigBase.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::Support {

class SupportApiConfig final
    : public Http::ApiConfigClass<SupportApiConfig, Http::ApiMethod::Post, Http::ApiFileName::General> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(Support, "helpscout", "p")
};

// The request's payload (a value). Both texts are the player's own words and address: the notice
// tracking writes them masked, so the log (which every later request uploads whole) never holds them.
struct SupportNotice {
    static constexpr std::array<std::string_view, 2> SecretProperties{"Message", "Email"};
    SupportNotice() = default;
    SupportNotice(std::optional<std::string> message, std::optional<std::string> email)
        : Message(std::move(message)), Email(std::move(email)) {}
    std::optional<std::string> Message;
    std::optional<std::string> Email;
};
BOOST_DESCRIBE_STRUCT(SupportNotice, (), (Message, Email))

enum class SupportResponseNoticeKey : std::int32_t {
    Result = 0,  // SupportResponseDataPtr
};
BOOST_DESCRIBE_ENUM(SupportResponseNoticeKey, Result)

// The outcome of one request: accepted (a body and no error code), or refused with the server's
// code ("0055": the address was not accepted), or failed with no body (empty code).
class SupportResponseData {
public:
    SupportResponseData(bool result, std::string errorCode) : Result(result), ErrorCode(std::move(errorCode)) {}
    bool Result = false;
    std::string ErrorCode;
};
BOOST_DESCRIBE_STRUCT(SupportResponseData, (), (Result, ErrorCode))
using SupportResponseDataPtr = std::shared_ptr<SupportResponseData>;

ENGINE_TRACKED(SupportNotice)
ENGINE_TRACKED(SupportResponseData)

}  // namespace Engine::Support
