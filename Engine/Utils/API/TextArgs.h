#pragma once
// Argument forms shared by the text utilities: a text may be given as anything that reads as
// one, and a nullable text as std::optional<std::string>, which passes null through.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::Utils {

namespace Detail {
// A number: booleans and characters are not numbers (a character counts as a one-letter text).
template <class T>
concept Number = std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                 !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
                 !std::same_as<T, wchar_t>;
// Anything that reads as a text (std::string, literals, views); const char* may be null.
template <class T>
concept TextLike =
    std::convertible_to<const T&, std::string_view> && !std::same_as<std::remove_cvref_t<T>, std::nullptr_t>;
template <class T>
concept NullableText = std::same_as<T, std::optional<std::string>>;

template <TextLike T>
std::optional<std::string_view> ViewOf(const T& text) {
    if constexpr (std::is_pointer_v<std::decay_t<T>>) {
        if (text == nullptr) return std::nullopt;
    }
    return std::string_view(text);
}
}  // namespace Detail

// A text function that passes null through: F(std::optional<std::string>) is null for null.
#define ENGINE_UTILS_NULLABLE_TEXT(Name)                     \
    template <::Engine::Utils::Detail::NullableText O>       \
    static std::optional<std::string> Name(const O& value) { \
        if (!value) return std::nullopt;                     \
        return Name(std::string_view(*value));               \
    }

}  // namespace Engine::Utils
