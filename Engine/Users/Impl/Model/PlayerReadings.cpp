/*
 * Works out the readings the player proxies derive from stored texts: an age from a birthday, a
 * full name from its parts and back, and a location from city and country. Missing input gives 0
 * or empty text instead of an error.
 */
#include "Engine/Users/API/PlayerReadings.h"

#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimeUtil.h"

#include <fmt/format.h>

#include <exception>

namespace Engine::Users {

std::int32_t BirthdayAgeReader::FullYears(const OptionalText& birthday, std::string_view whose) {
    if (!birthday || birthday->empty()) return 0;
    try {
        return Engine::Utils::TimeUtil::GetFullYearsOld(birthday);
    } catch (const std::exception& error) {
        std::string key = fmt::format("{0}\n{1}", whose, *birthday);
        // The set admits each pair of owner and birthday once, so an age that stays 0 and is read
        // repeatedly warns only the first time.
        if (_warned.insert(std::move(key)).second) {
            Engine::Utils::Log::Warn("The {0} \"{1}\" is not a date ({2}); the age is taken as 0", whose,
                                     *birthday, error.what());
        }
        return 0;
    }
}

std::string JoinFullname(const OptionalText& firstName, const OptionalText& lastName) {
    return fmt::format("{0} {1}", firstName.value_or(""), lastName.value_or(""));
}

std::vector<std::string> SplitFullname(std::string_view fullname) {
    std::vector<std::string> pieces(1);
    bool afterSpace = false;
    for (char c : fullname) {
        if (c == ' ') {
            // A run of spaces splits once. A leading space leaves an empty first piece and a
            // trailing one an empty last piece.
            if (!afterSpace) pieces.emplace_back();
            afterSpace = true;
        } else {
            pieces.back() += c;
            afterSpace = false;
        }
    }
    return pieces;
}

std::string JoinLocation(const OptionalText& city, const OptionalText& country) {
    std::string location;
    for (const OptionalText* part : {&city, &country}) {
        if (!HasText(*part)) continue;
        if (!location.empty()) location += ", ";
        location += **part;
    }
    return location;
}

}  // namespace Engine::Users
