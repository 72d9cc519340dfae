#pragma once
// A promotion as the server defines it. A value record: copies are independent, except that the
// list and dictionary fields are shared objects, so a copy keeps their identity. Two records are
// equal when every text and number is equal and the list and dictionary fields are the same
// objects (records parsed apart, with equal lists, differ). The all-default record stands for "no
// promotion".
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace boost::json {
class object;
class value;
}  // namespace boost::json

namespace Engine::Promo {

using PromoTextList = std::shared_ptr<std::vector<std::string>>;
using PromoSettings = std::shared_ptr<const boost::json::object>;

struct PromoData {
    std::optional<std::string> Code;
    std::int32_t Id = 0;
    std::optional<std::string> Type;
    PromoTextList PlaceToShow;
    std::int32_t Priority = 0;
    PromoTextList Incompatibility;
    PromoTextList Audience;
    PromoTextList Weekdays;
    double ShowPeriod = 0.0;
    PromoSettings CustomSettings;
    PromoSettings Skins;
    std::int32_t MaxCompleteCount = 0;
    std::int32_t ActiveInterval = 0;
    std::optional<std::string> EventBanner;
    char16_t LevelLeftBracket = u'\0';
    char16_t LevelRightBracket = u'\0';
    std::int32_t LevelFrom = 0;
    std::int32_t LevelTo = 0;
    std::int32_t DaysAfterInstallFrom = 0;
    std::int32_t DaysAfterInstallTo = 0;
    char16_t DaysAfterInstallLeftBracket = u'\0';
    char16_t DaysAfterInstallRightBracket = u'\0';

    // Shared fields compare by identity (the pointers), the rest by value.
    friend bool operator==(const PromoData&, const PromoData&) = default;
    // The no-promotion record: every field at its default.
    bool IsEmpty() const { return *this == PromoData{}; }
};
// Traces name the promotion; the lists and settings stay out of them.
BOOST_DESCRIBE_STRUCT(PromoData, (), (Code, Id, EventBanner))

ENGINE_TRACKED(PromoData)

}  // namespace Engine::Promo

namespace Engine::LocalStorage {
template <class T>
struct DataConverter;
// The "PromoList" data file's form: every field under its own name, the lists as arrays of texts,
// the settings as objects or null, the brackets as one-character texts. A null list reads as an
// empty one, so the conditions always have arrays.
template <>
struct DataConverter<Promo::PromoData> {
    static boost::json::value ToJson(const Promo::PromoData& data);
    static void FromJson(const boost::json::value& json, Promo::PromoData& into);
};
}  // namespace Engine::LocalStorage
