#pragma once
// What every player parser uses: the one set of loose conversions of raw server values, the
// readers that write a present key's converted value into a field (an absent key leaves the field
// as it is), and the error that names the key whose value could not be taken.
//
//     RawRead::Int(raw, RawDataKey::coins, user.Coins);          // "coins" present: converted
//     RawRead::Within(RawDataKey::items, [&] { ... });          // errors inside name "items/..."
//
// A conversion error, a missing required key and a duplicate table key raise RawDataError; the
// parse entry commands catch it, log it and store nothing. Narrow header: only parsers include it.
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/UserData.h"
#include "Platform/Time/DateTime.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine::Users {

// A raw value that could not be taken. Key() is the path of keys from the top of the dictionary,
// joined by "/" ("items/7/amount"); Reason() what was wrong. Never carries the value itself (it
// may be a secret).
class RawDataError : public std::runtime_error {
public:
    RawDataError(std::string key, std::string reason);
    const std::string& Key() const { return _key; }
    const std::string& Reason() const { return _reason; }

private:
    std::string _key;
    std::string _reason;
};

// The conversions of raw values (see ConvertUtil for the rules); each raises a plain
// std::exception for a value it cannot take.
namespace RawConvert {
std::int32_t Int(const boost::json::value& value);
float Float(const boost::json::value& value);
bool Bool(const boost::json::value& value);
bool LooseBool(const boost::json::value& value);
bool Flag(const boost::json::value& value);
std::string Text(const boost::json::value& value);
// A text as it is, null as none; any other kind is an error.
OptionalText String(const boost::json::value& value);
// Int, then that many seconds after the Unix epoch, UTC.
Platform::DateTime Time(const boost::json::value& value);
}  // namespace RawConvert

namespace RawRead {

// The value under key, or null when absent.
inline const boost::json::value* Find(const boost::json::object& raw, std::string_view key) {
    return raw.if_contains(key);
}
// The value under key when it is a dictionary, else null (absent or of another kind).
inline const boost::json::object* FindObject(const boost::json::object& raw, std::string_view key) {
    const auto* value = raw.if_contains(key);
    return value ? value->if_object() : nullptr;
}

// Runs action; an error inside is raised again as a RawDataError whose key path starts with key.
template <class Action>
decltype(auto) Within(std::string_view key, Action&& action) {
    try {
        return std::forward<Action>(action)();
    } catch (const RawDataError& error) {
        throw RawDataError(std::string(key) + "/" + error.Key(), error.Reason());
    } catch (const std::exception& error) {
        throw RawDataError(std::string(key), error.what());
    }
}

// The converted value of a present key; a RawDataError naming the key when it cannot be taken.
template <class Convert>
auto Take(const boost::json::value& value, std::string_view key, Convert convert) {
    return Within(key, [&] { return convert(value); });
}

// A required key: its converted value; a RawDataError when it is absent.
template <class Convert>
auto Require(const boost::json::object& raw, std::string_view key, Convert convert) {
    const auto* value = Find(raw, key);
    if (!value) throw RawDataError(std::string(key), "the key is missing");
    return Take(*value, key, convert);
}

// Writes the converted value of key into field when key is present; answers whether it was.
template <class T, class Convert>
bool Into(const boost::json::object& raw, std::string_view key, T& field, Convert convert) {
    const auto* value = Find(raw, key);
    if (!value) return false;
    field = static_cast<T>(Take(*value, key, convert));
    return true;
}

inline bool Int(const boost::json::object& raw, std::string_view key, std::int32_t& field) {
    return Into(raw, key, field, RawConvert::Int);
}
// An int stored as an enum's code (UserSex, UserRole, ChatFontSize...).
template <class E>
    requires std::is_enum_v<E>
bool Code(const boost::json::object& raw, std::string_view key, E& field) {
    return Into(raw, key, field, RawConvert::Int);
}
inline bool Float(const boost::json::object& raw, std::string_view key, float& field) {
    return Into(raw, key, field, RawConvert::Float);
}
inline bool Bool(const boost::json::object& raw, std::string_view key, bool& field) {
    return Into(raw, key, field, RawConvert::Bool);
}
inline bool LooseBool(const boost::json::object& raw, std::string_view key, bool& field) {
    return Into(raw, key, field, RawConvert::LooseBool);
}
inline bool Flag(const boost::json::object& raw, std::string_view key, bool& field) {
    return Into(raw, key, field, RawConvert::Flag);
}
inline bool Text(const boost::json::object& raw, std::string_view key, OptionalText& field) {
    return Into(raw, key, field, RawConvert::Text);
}
inline bool String(const boost::json::object& raw, std::string_view key, OptionalText& field) {
    return Into(raw, key, field, RawConvert::String);
}
inline bool Time(const boost::json::object& raw, std::string_view key, Platform::DateTime& field) {
    return Into(raw, key, field, RawConvert::Time);
}

}  // namespace RawRead

// The component T of the user the parsers fill, added with defaults when the user has none.
template <class T>
T& ComponentToFill(UserData& user) {
    auto component = user.GetComponent<T>();
    if (!component) {
        component = std::make_shared<T>(true);
        user.SetComponent(component);
    }
    return *component;
}

// Adds value under key; when the table holds the key already, a RawDataError naming the raw key
// the table key was read from.
template <class Map, class Key, class Value>
void AddUnique(Map& table, const Key& key, Value&& value, std::string_view rawKey) {
    if (!table.try_emplace(key, std::forward<Value>(value)).second) {
        throw RawDataError(std::string(rawKey), "an earlier entry has the same value");
    }
}

}  // namespace Engine::Users
