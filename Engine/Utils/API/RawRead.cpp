/*
 * Forwards most raw-value conversions to ConvertUtil; String and Object check the value's kind
 * themselves instead, and Time goes on to TimeUtil. A failure leaves here as a plain standard
 * exception that knows no key. Within catches it in the RawRead templates and raises RawDataError
 * with the key path.
 */
#include "Engine/Utils/API/RawRead.h"

#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/TimeUtil.h"

namespace Engine::Utils {

// The base class is built before the members, so the message is complete before key and reason are
// moved from.
RawDataError::RawDataError(std::string key, std::string reason)
    : std::runtime_error("\"" + key + "\": " + reason), _key(std::move(key)), _reason(std::move(reason)) {}

namespace RawConvert {

std::int32_t Int(const boost::json::value& value) {
    return ConvertUtil::ToInt32(value);
}
std::int64_t Int64(const boost::json::value& value) {
    return ConvertUtil::ToInt64(value);
}
float Float(const boost::json::value& value) {
    return ConvertUtil::ToSingle(value);
}
bool Bool(const boost::json::value& value) {
    return ConvertUtil::ToBool(value);
}
bool LooseBool(const boost::json::value& value) {
    return ConvertUtil::ToBoolean(value);
}
bool Flag(const boost::json::value& value) {
    return ConvertUtil::ToFlag(value);
}
std::string Text(const boost::json::value& value) {
    return ConvertUtil::ToText(value);
}

std::optional<std::string> String(const boost::json::value& value) {
    if (value.is_null()) return std::nullopt;
    if (const auto* text = value.if_string()) return std::string(text->data(), text->size());
    throw std::invalid_argument("A text was expected.");
}

// Seconds are read by the 32-bit int rule, as every other raw number is.
Platform::DateTime Time(const boost::json::value& value) {
    return TimeUtil::ToDateTime(ConvertUtil::ToInt32(value));
}

// The result refers into value, so it must not outlive value.
const boost::json::object& Object(const boost::json::value& value) {
    if (const auto* object = value.if_object()) return *object;
    throw std::invalid_argument("A dictionary was expected.");
}

}  // namespace RawConvert

}  // namespace Engine::Utils
