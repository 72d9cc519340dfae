#pragma once
// Notice keys: a value of a described enumeration (`BOOST_DESCRIBE_ENUM`) or a text.
//
// Two keys are equal only when of the same kind and value: enum values of different enumeration
// types never match, even with equal numbers; texts compare case-sensitively. Hashing agrees.
// A key converts implicitly from any described enum value and from text, so a send reads
//
//     SendNotice(PlayerNoticeKey::LevelChanged, notice);
//     SendNotice(std::string("SettingsRequest"));
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Framework/Core/TypeKey.h"

namespace Quillon {

template <class E>
concept DescribedEnum = std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value;

class NoticeKey {
public:
    // The text key "" (a key is never absent).
    NoticeKey() = default;

    template <DescribedEnum E>
    NoticeKey(E value)  // NOLINT: implicit on purpose
        : _enum(&EnumInfoOf<E>()), _value(static_cast<std::int64_t>(value)) {}

    // A text is kept once for the whole process (see Intern), so a key is two words and a number,
    // copied, compared and hashed without touching the text: every command of a send keeps a copy.
    NoticeKey(const std::string& text) : _text(Intern(text)) {}  // NOLINT
    NoticeKey(std::string_view text) : _text(Intern(text)) {}    // NOLINT
    NoticeKey(const char* text) : _text(Intern(text)) {}         // NOLINT

    bool IsEnum() const { return _enum != nullptr; }
    bool IsText() const { return _enum == nullptr; }

    // The enumeration type of an enum key.
    TypeKey EnumType() const;
    // The number of an enum key, 0 for a text.
    std::int64_t EnumValue() const { return _value; }
    // The text of a text key, empty for an enum key.
    const std::string& Text() const { return _text ? *_text : EmptyText(); }

    // Whether this key is the given enum value.
    template <DescribedEnum E>
    bool Is(E value) const {
        return _enum == &EnumInfoOf<E>() && _value == static_cast<std::int64_t>(value);
    }

    // "EnumType.Value" for an enum key (the number when the value has no name), the text itself
    // for a text key.
    std::string ToString() const;
    // The key as error messages print it: the same between double quotes.
    std::string Quoted() const { return "\"" + ToString() + "\""; }

    std::size_t Hash() const {
        // One EnumInfo exists per enumeration (a function-local static of an inline template), so
        // its address stands for the type; one stored copy exists per text, so its address stands
        // for the text.
        if (_enum)
            return reinterpret_cast<std::uintptr_t>(_enum) ^
                   (static_cast<std::size_t>(_value) * 0x9E3779B97F4A7C15ull);
        std::size_t h = reinterpret_cast<std::uintptr_t>(_text) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }

    friend bool operator==(const NoticeKey& a, const NoticeKey& b) {
        if (a._enum != b._enum) return false;
        return a._value == b._value && a._text == b._text;
    }

private:
    struct EnumInfo {
        TypeKey type;
        const char* (*valueName)(std::int64_t);
    };

    template <class E>
    static const char* ValueNameOf(std::int64_t value) {
        return boost::describe::enum_to_string(static_cast<E>(value), nullptr);
    }
    template <class E>
    static const EnumInfo& EnumInfoOf() {
        static const EnumInfo info{TypeKey::Of<E>(), &ValueNameOf<E>};
        return info;
    }

    // The one stored copy of a text (null for ""). Texts are kept until the process ends: keys are
    // names written in the program, a small fixed set.
    static const std::string* Intern(std::string_view text);
    static const std::string& EmptyText();

    const EnumInfo* _enum = nullptr;
    std::int64_t _value = 0;
    const std::string* _text = nullptr;  // text keys only
};

}  // namespace Quillon

template <>
struct std::hash<Quillon::NoticeKey> {
    std::size_t operator()(const Quillon::NoticeKey& key) const noexcept { return key.Hash(); }
};
