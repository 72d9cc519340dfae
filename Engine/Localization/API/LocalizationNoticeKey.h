#pragma once
// Localization's notice keys.
//   RequestLocalizedText (term, std::string) -> GetLocalizedText (its text, std::string)
//   DetermineInitialLanguage (none): chooses the language at start
//   ChangeLanguage (language code, std::string): switches the language (views listen too)
//   CannotDetermineLanguage (none): no language could be chosen at start
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Localization {

enum class LocalizationNoticeKey : std::int32_t {
    RequestLocalizedText = 0,
    GetLocalizedText = 1,
    DetermineInitialLanguage = 2,
    ChangeLanguage = 3,
    CannotDetermineLanguage = 4,
};
BOOST_DESCRIBE_ENUM(LocalizationNoticeKey, RequestLocalizedText, GetLocalizedText, DetermineInitialLanguage,
                    ChangeLanguage, CannotDetermineLanguage)

}  // namespace Engine::Localization
