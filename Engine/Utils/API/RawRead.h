#pragma once
// Reading raw server values (dictionaries as the JSON reader delivers them) into typed records:
// the one set of loose conversions (RawConvert), readers that write a present key's converted
// value into a field and leave it as it is when the key is absent (RawRead), a table reader, and
// the error that names the path of keys whose value could not be taken.
//
//     RawRead::Int(raw, "coins", user.Coins);                 // "coins" present: converted
//     RawRead::Table(raw, "items", [&](std::string_view id, const boost::json::value& entry) {
//         if (const auto* item = entry.if_object()) RawRead::Int(*item, "amount", ...);
//     });                                                      // errors inside name "items/7/amount"
//
// A conversion error, a missing required key and a duplicate table key raise RawDataError; the
// caller decides what a failed read costs (the player parsers abandon the pass, the settings log
// the key and keep the field). Narrow header: it brings Boost.JSON, so only parsers include it.
#include "Platform/Time/DateTime.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine::Utils {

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

// The conversions of raw values (the rules are ConvertUtil's: ToInt32, ToSingle...); each raises
// a plain std::exception for a value it cannot take, NaN and infinities included.
namespace RawConvert {
std::int32_t Int(const boost::json::value& value);
std::int64_t Int64(const boost::json::value& value);
float Float(const boost::json::value& value);
bool Bool(const boost::json::value& value);
// ConvertUtil::ToBoolean: null false, 0 false, "false" false, most else true.
bool LooseBool(const boost::json::value& value);
// The int rule, then equal to 1.
bool Flag(const boost::json::value& value);
// Null the empty text; numbers in invariant form; lists and dictionaries as compact JSON.
std::string Text(const boost::json::value& value);
// A text as it is, null as none; any other kind is an error.
std::optional<std::string> String(const boost::json::value& value);
// Int, then that many seconds after the Unix epoch, UTC.
Platform::DateTime Time(const boost::json::value& value);
// A dictionary as it is; any other kind is an error.
const boost::json::object& Object(const boost::json::value& value);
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
inline bool Int64(const boost::json::object& raw, std::string_view key, std::int64_t& field) {
    return Into(raw, key, field, RawConvert::Int64);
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
inline bool Text(const boost::json::object& raw, std::string_view key, std::optional<std::string>& field) {
    return Into(raw, key, field, RawConvert::Text);
}
inline bool String(const boost::json::object& raw, std::string_view key, std::optional<std::string>& field) {
    return Into(raw, key, field, RawConvert::String);
}
inline bool Time(const boost::json::object& raw, std::string_view key, Platform::DateTime& field) {
    return Into(raw, key, field, RawConvert::Time);
}

// Runs readEntry(entryKey, entryValue) for every entry of table, in order, naming the entry's key
// in any error it raises. What to do with an entry of the wrong kind is the reader's: skip it
// (`entry.if_object()`) or refuse it (`RawConvert::Object(entry)`).
template <class ReadEntry>
void Entries(const boost::json::object& table, ReadEntry&& readEntry) {
    for (const auto& entry : table) {
        const std::string_view entryKey(entry.key().data(), entry.key().size());
        Within(entryKey, [&] { readEntry(entryKey, entry.value()); });
    }
}

// A table under key: when its value is a dictionary, Entries over it with errors named
// "key/entryKey/..." and true; false (and nothing read) when key is absent or holds another kind.
template <class ReadEntry>
bool Table(const boost::json::object& raw, std::string_view key, ReadEntry&& readEntry) {
    const auto* table = FindObject(raw, key);
    if (!table) return false;
    Within(key, [&] { Entries(*table, std::forward<ReadEntry>(readEntry)); });
    return true;
}

// Adds value under key; when the table holds the key already, a RawDataError naming the raw key
// the table key was read from.
template <class Map, class Key, class Value>
void AddUnique(Map& table, const Key& key, Value&& value, std::string_view rawKey) {
    if (!table.try_emplace(key, std::forward<Value>(value)).second) {
        throw RawDataError(std::string(rawKey), "an earlier entry has the same value");
    }
}

}  // namespace RawRead

}  // namespace Engine::Utils
