#pragma once
// How a record tells the notice tracking (the log line of every sent notice) what it must not
// write. The tracking writes a record's described public members (Boost.Describe: data members,
// then const member functions taking no argument) as its properties, in the description's order;
// members left out of the description are plain fields and never written (a record described
// with no members is written "{}"). Two lists inside the record refine that:
//
//     struct FacebookInitializeRequestNotice {
//         static constexpr std::array<std::string_view, 1> SecretProperties{"PrivateKey"};
//         std::string AppId;
//         std::string PrivateKey;
//     };
//     BOOST_DESCRIBE_STRUCT(FacebookInitializeRequestNotice, (), (AppId, PrivateKey))
//
// - SecretProperties: secrets (keys, tokens, salts, raw server replies). The line writes the
//   name and a mask, never the value.
// - PlainFields: described members (for the data files, say) that are plain fields all the same,
//   which the tracking skips.
// - ByteProperties: raw bytes (a downloaded file, say), held in a text or a byte list. The line
//   writes their count, "Bytes:[12,345 bytes]" ("null" when absent), never the bytes: binary
//   and long, they would make the log unreadable.
//
// Each list covers the members of the record's own description; a derived record lists its own.
// Other code that must keep secrets out of sight asks IsTrackingSecret<T>(name).
#include <iterator>
#include <string_view>

namespace Engine::App {

namespace TrackingMarksDetail {

template <class T>
concept HasSecrets = requires {
    {std::begin(T::SecretProperties)};
};
template <class T>
concept HasPlainFields = requires {
    {std::begin(T::PlainFields)};
};
template <class T>
concept HasByteProperties = requires {
    {std::begin(T::ByteProperties)};
};

template <class List>
constexpr bool Lists(const List& list, std::string_view name) noexcept {
    for (std::string_view item : list)
        if (item == name) return true;
    return false;
}

}  // namespace TrackingMarksDetail

template <class T>
constexpr bool IsTrackingSecret(std::string_view name) noexcept {
    if constexpr (TrackingMarksDetail::HasSecrets<T>)
        return TrackingMarksDetail::Lists(T::SecretProperties, name);
    else
        return false;
}

template <class T>
constexpr bool IsTrackingField(std::string_view name) noexcept {
    if constexpr (TrackingMarksDetail::HasPlainFields<T>)
        return TrackingMarksDetail::Lists(T::PlainFields, name);
    else
        return false;
}

template <class T>
constexpr bool IsTrackingBytes(std::string_view name) noexcept {
    if constexpr (TrackingMarksDetail::HasByteProperties<T>)
        return TrackingMarksDetail::Lists(T::ByteProperties, name);
    else
        return false;
}

}  // namespace Engine::App
