#pragma once
// One event of the statistics queue. A value record: the queue keeps its own copy.
//
//     TallywiseEventData step{TallywiseEventType::Loading, std::string("65"), std::nullopt};
//
//     TallywiseFields fields;
//     fields["eid"] = std::string("123|fb");
//     fields["level"] = std::int32_t{5};
//     TallywiseEventData level{TallywiseEventType::Send, fields, std::string(TallywiseEventCode::UserLevel)};
//
// `Data` is "any value" on purpose: a "send" event carries its fields (TallywiseFields, in the
// order they are sent), a "loading" or "funnel" step its code as decimal text. The request
// commands check the kind they get and drop an event whose data is of another kind.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"

#include <boost/describe/class.hpp>

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Tallywise {

// One field value of a "send" event: absent, a text, a 32-bit integer, or the one
// single-precision value events carry (a price).
using TallywiseValue = std::variant<std::monostate, std::string, std::int32_t, float>;

// The text as a field value; no text is an absent value.
inline TallywiseValue TextValue(const std::optional<std::string>& text) {
    return text ? TallywiseValue(*text) : TallywiseValue();
}

// The fields of a "send" event in insertion order; setting a key that is there keeps its place.
using TallywiseFields = Quillon::OrderedMap<std::string, TallywiseValue>;

// The kinds of event (`Type`).
struct TallywiseEventType {
    static constexpr const char* Funnel = "funnel";
    static constexpr const char* Loading = "loading";
    static constexpr const char* Send = "send";
};

// The codes of "send" events (`Method`).
struct TallywiseEventCode {
    static constexpr const char* UserSession = "user.session";
    static constexpr const char* DepositClicked = "deposit.clicked";
    static constexpr const char* DepositRequested = "deposit.requested";
    static constexpr const char* UserPing = "user.ping";
    static constexpr const char* UserLevel = "user.level";
};

struct TallywiseEventData {
    // The notice tracking writes Type, Method and Step; the fields of a "send" event (the
    // player's figures) stay out of the log.
    static constexpr std::array<std::string_view, 1> PlainFields{"Data"};

    std::string Type;
    std::any Data;
    std::optional<std::string> Method;

    // The step code of a "loading" or "funnel" event; nothing for other data.
    std::optional<std::string> Step() const {
        const auto* text = std::any_cast<std::string>(&Data);
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
};
BOOST_DESCRIBE_STRUCT(TallywiseEventData, (), (Type, Data, Method, Step))

ENGINE_TRACKED(TallywiseEventData)

}  // namespace Engine::Tallywise
