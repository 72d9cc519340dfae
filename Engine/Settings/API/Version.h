#pragma once
// A dotted version of two to four non-negative numbers (major.minor[.build[.revision]]), as the
// version settings hold them ("1.4.2"). Missing parts are -1 and order before 0, so 1.4 < 1.4.0.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Settings {

class Version {
public:
    Version(std::int32_t major, std::int32_t minor) : Version(major, minor, -1, -1) {}
    Version(std::int32_t major, std::int32_t minor, std::int32_t build) : Version(major, minor, build, -1) {}
    // std::invalid_argument for a negative part (build and revision may be -1: absent; a revision
    // needs a build).
    Version(std::int32_t major, std::int32_t minor, std::int32_t build, std::int32_t revision);

    // "1.4", " 1.4.2 ", "0.0.1.7"; unset for anything else (a sign, an empty part, five parts, a
    // part beyond 32 bits).
    static std::optional<Version> TryParse(std::string_view text);

    std::int32_t Major() const { return _major; }
    std::int32_t Minor() const { return _minor; }
    std::int32_t Build() const { return _build; }
    std::int32_t Revision() const { return _revision; }

    // Its parts joined by "." ("1.4.2").
    std::string ToString() const;

    friend bool operator==(const Version&, const Version&) = default;
    friend auto operator<=>(const Version&, const Version&) = default;

private:
    std::int32_t _major, _minor, _build, _revision;
};

}  // namespace Engine::Settings
