#pragma once
// The readings both player proxies work out from stored fields: ages, the full name and the
// location text.
//
// Ages: a birthday that is not year, month and day joined by "-" (it comes from the server or
// the social profile) gives age 0 and one warning per distinct value, however often views read
// the age, instead of an error that would break every view reading it.
#include "Engine/Users/API/UserDataRecords.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Users {

class BirthdayAgeReader {
public:
    // The age in full years of `birthday` (none or empty: 0). `whose` names the field in the
    // warning, e.g. "the birthday of the user A".
    std::int32_t FullYears(const OptionalText& birthday, std::string_view whose);
    // Forget which values were warned about.
    void Reset() { _warned.clear(); }

private:
    std::set<std::string, std::less<>> _warned;
};

// "{0} {1}" of the two names (none writes as nothing).
std::string JoinFullname(const OptionalText& firstName, const OptionalText& lastName);
// The pieces a full name is split into: runs of spaces count as one, the text is split at each
// space (other white space is no separator; a leading space gives an empty first piece).
std::vector<std::string> SplitFullname(std::string_view fullname);
// The non-empty ones of city and country, in that order, joined with ", ".
std::string JoinLocation(const OptionalText& city, const OptionalText& country);
// Neither none nor empty.
inline bool HasText(const OptionalText& text) {
    return text && !text->empty();
}

}  // namespace Engine::Users
