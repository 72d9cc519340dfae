/*
 * Reads JSON text into plain records without a parser written for each type. Read parses the text
 * and hands the top object to ReadRecord, which walks the members that BOOST_DESCRIBE_STRUCT lists
 * and passes each value found to ReadValue; nested records and arrays lead back into the same two
 * functions. IsError and ErrorText share the ErrorJson shape, so an error built here is recognised
 * as one.
 */
#include "Engine/Facebook/Impl/Model/FacebookReplies.h"

#include "Platform/Text/Invariant.h"

#include <boost/describe/members.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cmath>
#include <limits>
#include <type_traits>

namespace Engine::Facebook {
namespace {

// Lets ReadValue choose its array branch at compile time: false for a type in general, true for a
// std::vector.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Declared ahead because ReadRecord and ReadValue call each other.
template <class T>
void ReadValue(const boost::json::value& value, T& out);

template <class T>
void ReadRecord(const boost::json::object& object, T& out) {
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    // The C++ member name is the JSON key, so renaming a member changes what is read. Keys without
    // a member are ignored.
    boost::mp11::mp_for_each<Members>([&](auto member) {
        if (const auto* value = object.if_contains(member.name)) ReadValue(*value, out.*member.pointer);
    });
}

// A field in another kind keeps its empty value; numbers are taken in range only.
template <class T>
void ReadValue(const boost::json::value& value, T& out) {
    if constexpr (std::is_same_v<T, JsonText>) {
        // Nothing is converted: an id given as the number 12 leaves the text null.
        if (value.is_string()) out = std::string(value.as_string());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) out = std::string(value.as_string());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_bool()) out = value.as_bool();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        // The parser may hold a whole number as signed or unsigned, so both are checked against
        // the 32-bit range. 2147483647 is taken; 2147483648 leaves the field at its old value.
        if (value.is_int64() && value.get_int64() >= std::numeric_limits<std::int32_t>::min() &&
            value.get_int64() <= std::numeric_limits<std::int32_t>::max())
            out = static_cast<std::int32_t>(value.get_int64());
        else if (value.is_uint64() && value.get_uint64() <= std::numeric_limits<std::int32_t>::max())
            out = static_cast<std::int32_t>(value.get_uint64());
    } else if constexpr (std::is_same_v<T, float>) {
        if (value.is_number()) {
            const double number = value.to_number<double>();
            if (std::isfinite(number)) out = static_cast<float>(number);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return;
        for (const auto& item : value.as_array()) {
            // An item of the wrong kind still adds an empty element, so positions and count match
            // the array: [1, "a"] read as texts gives "" and "a".
            typename T::value_type element{};
            ReadValue(item, element);
            out.push_back(std::move(element));
        }
    } else {
        if (value.is_object()) ReadRecord(value.as_object(), out);
    }
}

}  // namespace

namespace FacebookReplies {

template <class T>
std::optional<T> Read(std::string_view text) {
    boost::system::error_code ec;
    const auto parsed = boost::json::parse(text, ec);
    // "{}" gives a record with empty fields, while "[]" and broken text give none.
    if (ec || !parsed.is_object()) return std::nullopt;
    T record{};
    ReadRecord(parsed.as_object(), record);
    return record;
}

// The template's body is visible only in this file, so a type read elsewhere needs its line here,
// or the program does not link.
template std::optional<ErrorJson> Read<ErrorJson>(std::string_view);
template std::optional<ProfileJson> Read<ProfileJson>(std::string_view);
template std::optional<FriendsResponseJson> Read<FriendsResponseJson>(std::string_view);
template std::optional<PayResponseJson> Read<PayResponseJson>(std::string_view);
template std::optional<AppRequestResponseJsonAndroid> Read<AppRequestResponseJsonAndroid>(std::string_view);
template std::optional<AppRequestResponseJsonIos> Read<AppRequestResponseJsonIos>(std::string_view);
template std::optional<AppRequestResponseJsonWebGL> Read<AppRequestResponseJsonWebGL>(std::string_view);
template std::optional<AppRequestResponseJsonEditor> Read<AppRequestResponseJsonEditor>(std::string_view);

// An error object without a message does not count, nor does text that is not a JSON object:
// {"error": {"code": 5}} gives false.
bool IsError(std::string_view text) {
    const auto error = Read<ErrorJson>(text);
    return error && error->error.message.has_value();
}

std::string ErrorText(std::string_view message, std::string_view type, std::int32_t code) {
    boost::json::object error{{"message", message}, {"type", type}, {"code", code}, {"fbtrace_id", ""}};
    return boost::json::serialize(boost::json::object{{"error", std::move(error)}});
}

}  // namespace FacebookReplies

}  // namespace Engine::Facebook
