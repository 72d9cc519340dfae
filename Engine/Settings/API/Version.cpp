/*
 * Reads and writes dotted versions whose absent build and revision are held as -1. TryParse checks
 * the text itself before it calls the constructor, so bad text ends in an unset result, while bad
 * numbers given to the constructor directly end in an exception.
 */
#include "Engine/Settings/API/Version.h"

#include <array>
#include <stdexcept>

#include "Platform/Text/Invariant.h"

namespace Engine::Settings {

Version::Version(std::int32_t major, std::int32_t minor, std::int32_t build, std::int32_t revision)
    : _major(major), _minor(minor), _build(build), _revision(revision) {
    // A revision without a build is refused, since ToString would print (1, 4, -1, 7) as "1.4.7",
    // which reads back as build 7.
    if (major < 0 || minor < 0 || build < -1 || revision < -1 || (build == -1 && revision != -1)) {
        throw std::invalid_argument("A version's parts are non-negative numbers");
    }
}

std::optional<Version> Version::TryParse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::array<std::int32_t, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // The count is checked before the write, so a fifth part stops here and not past the end
        // of the array; "1..2" and "1." stop here for an empty part.
        if (count == parts.size() || part.empty()) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        const auto number = Platform::Invariant::ParseInt32(part);
        if (!number) return std::nullopt;
        parts[count++] = *number;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

std::string Version::ToString() const {
    std::string text = Platform::Invariant::ToString(_major) + "." + Platform::Invariant::ToString(_minor);
    if (_build >= 0) text += "." + Platform::Invariant::ToString(_build);
    if (_revision >= 0) text += "." + Platform::Invariant::ToString(_revision);
    return text;
}

}  // namespace Engine::Settings
