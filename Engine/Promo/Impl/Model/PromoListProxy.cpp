/*
 * Remembers when each promotion was last shown and converts promotion records to and from JSON.
 * The shown times live in memory, in an optional map that OnRegister creates and OnRemove drops,
 * so saving and reading both test for it first. The converter's two directions use the same keys;
 * small helpers treat lists, settings and brackets, whose null or empty forms need their own
 * rules. Bad input surfaces as a DataConversionError that names the key.
 */
#include "Engine/Promo/API/PromoListProxy.h"

#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"

#include <boost/json.hpp>

namespace Engine::Promo {

void PromoListProxy::OnRegister() {
    ListProxyBase::OnRegister();
    // emplace replaces a map that is still there, so each registration starts with no shown times.
    _shownPromos.emplace();
}

// Undoes OnRegister in reverse order. From here on a save is ignored and a read gives MinValue.
void PromoListProxy::OnRemove() {
    _shownPromos.reset();
    ListProxyBase::OnRemove();
}

void PromoListProxy::SavePromoShownTime(const std::string& code) {
    if (!_shownPromos) return;
    using Clock = ServerTime::ISyncronizedServerTimeService;
    // The proxy lookup is tried only with a facade present. Without a facade or a clock the
    // device's UTC time is used, so stored times are UTC either way. A second show of the same
    // code overwrites the first time.
    const auto clock = Facade() ? FindProxy<Clock>() : nullptr;
    (*_shownPromos)[code] = clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow();
}

// MinValue means no show is recorded; a caller can't tell an unknown code from a proxy that is not
// registered.
Platform::DateTime PromoListProxy::GetPromoShownTime(const std::string& code) const {
    if (!_shownPromos) return Platform::DateTime::MinValue();
    const auto* found = _shownPromos->Find(code);
    return found ? *found : Platform::DateTime::MinValue();
}

}  // namespace Engine::Promo

namespace Engine::LocalStorage {

namespace {

namespace json = boost::json;
using Promo::PromoData;

// A null list is written as null and an empty one as [], but ReadTexts turns both into an empty
// list, so the difference does not survive a round trip.
json::value Texts(const Promo::PromoTextList& list) {
    if (!list) return nullptr;
    json::array items;
    for (const auto& item : *list) items.emplace_back(item);
    return items;
}

json::value Settings(const Promo::PromoSettings& settings) {
    return settings ? json::value(*settings) : json::value(nullptr);
}

// Zero, meaning no bracket, becomes an empty string and '[' becomes "[". A code above 0x7F does
// not fit one byte of UTF-8, so it is written as a number: 0x2264 gives 8804. ReadBracket accepts
// all three forms, and the two must change together.
json::value Bracket(char16_t bracket) {
    if (bracket == 0) return json::string();
    if (bracket > 0x7F) return static_cast<std::int64_t>(bracket);
    return json::string(1, static_cast<char>(bracket));
}

json::value Text(const std::optional<std::string>& text) {
    return text ? json::value(json::string(*text)) : json::value(nullptr);
}

// An absent key leaves the field as it was. An error from the value's converter is thrown again
// with the key in front, so the message shows which field failed.
template <class T>
void Member(const json::object& object, std::string_view key, T& into) {
    if (const auto* value = object.if_contains(key)) {
        try {
            LocalStorage::FromJson(*value, into);
        } catch (const DataConversionError& error) {
            throw DataConversionError(std::string(key) + ": " + error.what());
        }
    }
}

// Unlike the other readers, this one replaces the field even when the key is absent or null, with
// an empty list, so the result is never a null pointer. The list is assigned only after the last
// item passes; a bad item leaves the old list in place.
void ReadTexts(const json::object& object, std::string_view key, Promo::PromoTextList& into) {
    const auto* value = object.if_contains(key);
    auto list = std::make_shared<std::vector<std::string>>();
    if (value && !value->is_null()) {
        if (!value->is_array()) throw DataConversionError(std::string(key) + ": an array of texts was expected");
        for (const auto& item : value->get_array()) {
            if (!item.is_string()) throw DataConversionError(std::string(key) + ": a text was expected");
            list->emplace_back(item.get_string());
        }
    }
    into = std::move(list);
}

void ReadSettings(const json::object& object, std::string_view key, Promo::PromoSettings& into) {
    const auto* value = object.if_contains(key);
    if (!value || value->is_null()) return;
    if (!value->is_object()) throw DataConversionError(std::string(key) + ": an object was expected");
    // The object is copied, so the settings outlive the parsed document.
    into = std::make_shared<const json::object>(value->get_object());
}

void ReadBracket(const json::object& object, std::string_view key, char16_t& into) {
    const auto* value = object.if_contains(key);
    if (!value || value->is_null()) return;
    if (value->is_string()) {
        const auto& text = value->get_string();
        // The size is tested before text[0] is read. The cast to unsigned char matters where char
        // is signed: a byte above 0x7F would otherwise be negative and pass the test.
        if (text.size() > 1 || (!text.empty() && static_cast<unsigned char>(text[0]) > 0x7F))
            throw DataConversionError(std::string(key) + ": a bracket of one character was expected");
        into = text.empty() ? char16_t(0) : static_cast<char16_t>(text[0]);
    } else if (value->is_int64() && value->get_int64() >= 0 && value->get_int64() <= 0xFFFF) {
        // The range test above keeps this cast from losing bits: 8804 comes back as 0x2264, while
        // -1 or 65536 is refused.
        into = static_cast<char16_t>(value->get_int64());
    } else {
        throw DataConversionError(std::string(key) + ": a bracket of one character was expected");
    }
}

}  // namespace

// Every key is written even when its value is null or zero. A new field needs a row here and a
// matching read under the same key in FromJson.
json::value DataConverter<PromoData>::ToJson(const PromoData& data) {
    return json::object{
        {"Code", Text(data.Code)},
        {"Id", data.Id},
        {"Type", Text(data.Type)},
        {"PlaceToShow", Texts(data.PlaceToShow)},
        {"Priority", data.Priority},
        {"Incompatibility", Texts(data.Incompatibility)},
        {"Audience", Texts(data.Audience)},
        {"Weekdays", Texts(data.Weekdays)},
        {"ShowPeriod", data.ShowPeriod},
        {"CustomSettings", Settings(data.CustomSettings)},
        {"Skins", Settings(data.Skins)},
        {"MaxCompleteCount", data.MaxCompleteCount},
        {"ActiveInterval", data.ActiveInterval},
        {"EventBanner", Text(data.EventBanner)},
        {"LevelLeftBracket", Bracket(data.LevelLeftBracket)},
        {"LevelRightBracket", Bracket(data.LevelRightBracket)},
        {"LevelFrom", data.LevelFrom},
        {"LevelTo", data.LevelTo},
        {"DaysAfterInstallFrom", data.DaysAfterInstallFrom},
        {"DaysAfterInstallTo", data.DaysAfterInstallTo},
        {"DaysAfterInstallLeftBracket", Bracket(data.DaysAfterInstallLeftBracket)},
        {"DaysAfterInstallRightBracket", Bracket(data.DaysAfterInstallRightBracket)},
    };
}

// A null record changes nothing. Fields are filled directly and in order, so an error midway
// leaves the earlier ones already overwritten; a caller that needs all or nothing should read into
// a fresh record.
void DataConverter<PromoData>::FromJson(const json::value& json, PromoData& into) {
    if (json.is_null()) return;
    if (!json.is_object()) throw DataConversionError("a promotion record was expected");
    const auto& object = json.get_object();
    Member(object, "Code", into.Code);
    Member(object, "Id", into.Id);
    Member(object, "Type", into.Type);
    ReadTexts(object, "PlaceToShow", into.PlaceToShow);
    Member(object, "Priority", into.Priority);
    ReadTexts(object, "Incompatibility", into.Incompatibility);
    ReadTexts(object, "Audience", into.Audience);
    ReadTexts(object, "Weekdays", into.Weekdays);
    Member(object, "ShowPeriod", into.ShowPeriod);
    ReadSettings(object, "CustomSettings", into.CustomSettings);
    ReadSettings(object, "Skins", into.Skins);
    Member(object, "MaxCompleteCount", into.MaxCompleteCount);
    Member(object, "ActiveInterval", into.ActiveInterval);
    Member(object, "EventBanner", into.EventBanner);
    ReadBracket(object, "LevelLeftBracket", into.LevelLeftBracket);
    ReadBracket(object, "LevelRightBracket", into.LevelRightBracket);
    Member(object, "LevelFrom", into.LevelFrom);
    Member(object, "LevelTo", into.LevelTo);
    Member(object, "DaysAfterInstallFrom", into.DaysAfterInstallFrom);
    Member(object, "DaysAfterInstallTo", into.DaysAfterInstallTo);
    ReadBracket(object, "DaysAfterInstallLeftBracket", into.DaysAfterInstallLeftBracket);
    ReadBracket(object, "DaysAfterInstallRightBracket", into.DaysAfterInstallRightBracket);
}

}  // namespace Engine::LocalStorage
