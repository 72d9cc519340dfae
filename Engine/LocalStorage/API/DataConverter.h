#pragma once
// The one generic converter between records and JSON (Boost.JSON values), used by the data files
// and by anyone who turns a described record into JSON or back.
//
//     struct RoomData { std::int32_t Id = 0; std::optional<std::string> Name; RoomKind Kind{}; };
//     BOOST_DESCRIBE_STRUCT(RoomData, (), (Id, Name, Kind))
//     boost::json::value json = ToJson(room);            // {"Id":3,"Name":null,"Kind":1}
//     RoomData back = FromJson<RoomData>(json);
//
// Rules:
// - A described record (BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS; public members, inherited
//   ones first when the bases are described) is an object with one member per described member,
//   under its declared name, in declared order. Reading sets the members the object has and
//   leaves the others as they are; members the record does not know are ignored.
// - Enums are numbers (their underlying value), booleans true/false, integers and floating-point
//   numbers numbers. Reading an integer takes any number that is whole and in range.
// - std::optional and std::shared_ptr: unset / null is JSON null, and null reads back as unset.
//   A null read into a plain member leaves it as it is.
// - Texts are strings; Platform::DateTime is its round-trip text ("o"), Platform::TimeSpan its
//   "c" text.
// - Sequences (std::vector, std::list, std::deque) are arrays; sets too.
// - Maps (std::map, std::unordered_map, Quillon::OrderedMap) are objects in their iteration
//   order; text keys as they are, integer and enum keys in decimal.
// - Boost.JSON values, objects and arrays (raw server data) pass through as they are.
// - Anything else: specialise DataConverter<T> with
//       static boost::json::value ToJson(const T&);
//       static void FromJson(const boost::json::value&, T& into);
//
// Reading raises DataConversionError naming the member path ("$.Rooms.12.Name: a text was
// expected, the file has a number") when a value does not fit. Conversions never log.
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/LocalStorage/API/DataRecord.h"
#include "Platform/Text/AsciiJson.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Time/DateTime.h"

namespace Engine::LocalStorage {

class DataConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Specialise for a type the rules above do not cover.
template <class T>
struct DataConverter;

namespace DataDetail {

template <class T>
concept Custom = requires(const T& value, const boost::json::value& json, T& into) {
    { DataConverter<T>::ToJson(value) } -> std::convertible_to<boost::json::value>;
    DataConverter<T>::FromJson(json, into);
};
template <class T>
concept Described = boost::describe::has_describe_members<T>::value;
template <class T>
concept Json = std::same_as<T, boost::json::value> || std::same_as<T, boost::json::object> ||
    std::same_as<T, boost::json::array>;
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
concept MapLike = requires(T& map, const T& cmap) {
    typename T::key_type;
    typename T::mapped_type;
    cmap.begin();
    cmap.end();
    map.clear();
    map[std::declval<const typename T::key_type&>()];
};
template <class T>
concept SequenceLike = !std::same_as<T, std::string> && requires(T & sequence, const T& csequence) {
    typename T::value_type;
    csequence.begin();
    csequence.end();
    sequence.clear();
    sequence.push_back(std::declval<typename T::value_type>());
};
template <class T>
concept SetLike = !MapLike<T> && requires(T & set, const T& cset) {
    typename T::key_type;
    cset.begin();
    cset.end();
    set.clear();
    set.insert(std::declval<typename T::key_type>());
};

// The member path of a value being read, built only when an error is raised.
struct Path {
    const Path* parent = nullptr;
    std::string_view member;
    std::string Text() const {
        std::string text = parent ? parent->Text() : std::string("$");
        if (parent) text.append(".").append(member);
        return text;
    }
};

inline std::string_view KindName(const boost::json::value& json) {
    switch (json.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "a boolean";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            return "a number";
        case boost::json::kind::string:
            return "a text";
        case boost::json::kind::array:
            return "an array";
        case boost::json::kind::object:
            return "an object";
    }
    return "a value";
}

[[noreturn]] inline void Fail(const Path& path, std::string_view expected, const boost::json::value& json) {
    throw DataConversionError(path.Text() + ": " + std::string(expected) + " was expected, the data has " +
                              std::string(KindName(json)));
}

template <Integer T>
T ReadInteger(const boost::json::value& json, const Path& path) {
    if (json.is_int64()) {
        const std::int64_t value = json.get_int64();
        if (std::in_range<T>(value)) return static_cast<T>(value);
    } else if (json.is_uint64()) {
        const std::uint64_t value = json.get_uint64();
        if (std::in_range<T>(value)) return static_cast<T>(value);
    } else if (json.is_double()) {
        const double value = json.get_double();
        // The bounds are the powers of two the type spans, exact in a double: max() itself rounds up
        // to 2^digits for 64 bits, so "<= max()" would let a value through that does not fit.
        if (std::isfinite(value) && value == std::trunc(value) &&
            value >= static_cast<double>(std::numeric_limits<T>::min()) &&
            value < std::ldexp(1.0, std::numeric_limits<T>::digits)) {
            return static_cast<T>(value);
        }
    } else {
        Fail(path, "a whole number", json);
    }
    throw DataConversionError(path.Text() + ": the number does not fit a " + Quillon::TypeName<T>());
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return Platform::Invariant::ToString(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (Integer<K>) {
        return Platform::Invariant::ToString(key);
    } else {
        static_assert(std::is_convertible_v<const K&, std::string_view>,
                      "map keys are texts, integers or enums");
        return std::string(std::string_view(key));
    }
}

template <class K>
struct NumberOf {
    using type = K;
};
template <class K>
requires std::is_enum_v<K>
struct NumberOf<K> {
    using type = std::underlying_type_t<K>;
};

template <class K>
K KeyFromText(std::string_view text, const Path& path) {
    if constexpr (std::is_enum_v<K> || Integer<K>) {
        using N = typename NumberOf<K>::type;
        const auto number = Platform::Invariant::ParseInt64(text);
        if (!number || text.empty() || text.front() == ' ' || text.back() == ' ' ||
            !std::in_range<N>(*number)) {
            throw DataConversionError(path.Text() + ": the key \"" + std::string(text) + "\" is no " +
                                      Quillon::TypeName<N>());
        }
        return static_cast<K>(static_cast<N>(*number));
    } else {
        return K(std::string(text));
    }
}

template <class T>
boost::json::value Write(const T& value);
template <class T>
void Read(const boost::json::value& json, T& into, const Path& path);

template <class T>
boost::json::value Write(const T& value) {
    if constexpr (Custom<T>) {
        return DataConverter<T>::ToJson(value);
    } else if constexpr (Json<T>) {
        return boost::json::value(value);
    } else if constexpr (std::same_as<T, bool>) {
        return boost::json::value(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Write(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>)
            return boost::json::value(static_cast<std::int64_t>(value));
        else
            return boost::json::value(static_cast<std::uint64_t>(value));
    } else if constexpr (std::same_as<T, float>) {
        // The float's own shortest text read as a double, so 0.1f is written 0.1.
        return boost::json::value(
            Platform::Invariant::ParseDouble(Platform::Invariant::ToString(value)).value_or(value));
    } else if constexpr (std::floating_point<T>) {
        return boost::json::value(static_cast<double>(value));
    } else if constexpr (std::same_as<T, std::string>) {
        return boost::json::value(boost::json::string_view(value.data(), value.size()));
    } else if constexpr (std::same_as<T, Platform::DateTime>) {
        return boost::json::value(value.ToString("o"));
    } else if constexpr (std::same_as<T, Platform::TimeSpan>) {
        return boost::json::value(value.ToString("c"));
    } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        if (!value) return boost::json::value(nullptr);
        return Write(*value);
    } else if constexpr (MapLike<T>) {
        boost::json::object object;
        for (const auto& [key, item] : value) object[KeyText(key)] = Write(item);
        return object;
    } else if constexpr (SequenceLike<T> || SetLike<T>) {
        boost::json::array array;
        for (const auto& item : value) array.push_back(Write(item));
        return array;
    } else if constexpr (Described<T>) {
        boost::json::object object;
        using Members = boost::describe::describe_members<T, boost::describe::mod_public |
                                                                 boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<Members>(
            [&](auto member) { object[member.name] = Write(value.*member.pointer); });
        return object;
    } else {
        static_assert(sizeof(T) == 0,
                      "describe the record (BOOST_DESCRIBE_STRUCT) or specialise DataConverter");
    }
}

template <class T>
void Read(const boost::json::value& json, T& into, const Path& path) {
    if constexpr (Custom<T>) {
        DataConverter<T>::FromJson(json, into);
    } else if constexpr (std::same_as<T, boost::json::value>) {
        into = json;
    } else if constexpr (std::same_as<T, boost::json::object>) {
        if (!json.is_object()) Fail(path, "an object", json);
        into = json.get_object();
    } else if constexpr (std::same_as<T, boost::json::array>) {
        if (!json.is_array()) Fail(path, "an array", json);
        into = json.get_array();
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            into.reset();
        } else {
            typename T::value_type value{};
            Read(json, value, path);
            into = std::move(value);
        }
    } else if constexpr (IsShared<T>::value) {
        if (json.is_null()) {
            into.reset();
        } else {
            // A new object: one the record shared with others is never changed in place.
            auto value = std::make_shared<std::remove_const_t<typename T::element_type>>();
            Read(json, *value, path);
            into = std::move(value);
        }
    } else if (json.is_null()) {
        return;  // a plain member keeps its value
    } else if constexpr (std::same_as<T, bool>) {
        if (!json.is_bool()) Fail(path, "a boolean", json);
        into = json.get_bool();
    } else if constexpr (std::is_enum_v<T>) {
        into = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json, path));
    } else if constexpr (Integer<T>) {
        into = ReadInteger<T>(json, path);
    } else if constexpr (std::floating_point<T>) {
        if (!json.is_number()) Fail(path, "a number", json);
        into = static_cast<T>(json.to_number<double>());
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) Fail(path, "a text", json);
        into.assign(json.get_string().data(), json.get_string().size());
    } else if constexpr (std::same_as<T, Platform::DateTime> || std::same_as<T, Platform::TimeSpan>) {
        if (!json.is_string()) Fail(path, "a time text", json);
        const std::string_view text(json.get_string().data(), json.get_string().size());
        std::optional<T> value;
        if constexpr (std::same_as<T, Platform::DateTime>)
            value = Platform::DateTime::TryParseIso(text);
        else
            value = Platform::TimeSpan::TryParse(text);
        if (!value) throw DataConversionError(path.Text() + ": \"" + std::string(text) + "\" is no time");
        into = *value;
    } else if constexpr (MapLike<T>) {
        if (!json.is_object()) Fail(path, "an object", json);
        into.clear();
        for (const auto& member : json.get_object()) {
            const std::string_view key(member.key().data(), member.key().size());
            const Path at{&path, key};
            auto k = KeyFromText<typename T::key_type>(key, at);
            typename T::mapped_type value{};
            Read(member.value(), value, at);
            into[k] = std::move(value);
        }
    } else if constexpr (SequenceLike<T> || SetLike<T>) {
        if (!json.is_array()) Fail(path, "an array", json);
        into.clear();
        std::size_t index = 0;
        for (const auto& item : json.get_array()) {
            const std::string number = std::to_string(index++);
            const Path at{&path, number};
            if constexpr (SequenceLike<T>) {
                typename T::value_type value{};
                Read(item, value, at);
                into.push_back(std::move(value));
            } else {
                typename T::key_type value{};
                Read(item, value, at);
                into.insert(std::move(value));
            }
        }
    } else if constexpr (Described<T>) {
        if (!json.is_object()) Fail(path, "an object", json);
        const auto& object = json.get_object();
        using Members = boost::describe::describe_members<T, boost::describe::mod_public |
                                                                 boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (const auto* found = object.if_contains(member.name)) {
                Read(*found, into.*member.pointer, Path{&path, member.name});
            }
        });
    } else {
        static_assert(sizeof(T) == 0,
                      "describe the record (BOOST_DESCRIBE_STRUCT) or specialise DataConverter");
    }
}

}  // namespace DataDetail

// The JSON form of `value`.
template <class T>
boost::json::value ToJson(const T& value) {
    return DataDetail::Write(value);
}
// Reads `json` into `into` (see the rules above); DataConversionError when it does not fit.
template <class T>
void FromJson(const boost::json::value& json, T& into) {
    DataDetail::Read(json, into, DataDetail::Path{});
}
template <class T>
T FromJson(const boost::json::value& json) {
    T value{};
    FromJson(json, value);
    return value;
}

// Parses JSON text; DataConversionError for text that is no JSON.
inline boost::json::value ParseDataJson(std::string_view text) {
    boost::system::error_code error;
    boost::json::value json = boost::json::parse(boost::json::string_view(text.data(), text.size()), error);
    if (error) throw DataConversionError("The text is no JSON: " + error.message());
    return json;
}

template <class T>
std::string WriteDataJson(const T& data) {
    return Platform::WriteAsciiJson(ToJson(data));
}

template <class T>
std::optional<T> ReadDataJson(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const boost::json::value json = ParseDataJson(text);
    if (json.is_null()) return std::nullopt;
    T value{};
    FromJson(json, value);
    return value;
}

}  // namespace Engine::LocalStorage

// Instantiates the data-file conversions of a record type in this source file, for the files that
// use the type through DataRecord.h alone: HEATHMOOR_DATA_RECORD(Quillon::OrderedMap<int, RoomData>).
#define HEATHMOOR_DATA_RECORD(...)                                                             \
    template std::string Engine::LocalStorage::WriteDataJson<__VA_ARGS__>(const __VA_ARGS__&); \
    template std::optional<__VA_ARGS__> Engine::LocalStorage::ReadDataJson<__VA_ARGS__>(std::string_view)
