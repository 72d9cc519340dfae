#pragma once
// The promotion feature's notice keys and the condition query. A query is sent as a shared object
// on CheckPromoConditions and answered in place: when the send returns, ConditionsMask holds the
// bits of the tested conditions that passed and ActiveTimeLeft the time left of the promotion's
// active period (zero when none runs).
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Promo/API/PromoData.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Billing {
class PurchaseData;
using PurchaseDataPtr = std::shared_ptr<PurchaseData>;
}  // namespace Engine::Billing

namespace Engine::Promo {

enum class PromoNoticeKey : std::int32_t {
    TimeLeftChanged = 0,
    UpdatePromos = 1,
    ShowPromo = 2,
    CompleteActivePromos = 3,
    CompleteIfActivePromo = 4,
    CheckCustomConditionPromo = 5,
    CheckPromoConditions = 6,  // std::shared_ptr<PromoConditionNotice>
};
BOOST_DESCRIBE_ENUM(PromoNoticeKey, TimeLeftChanged, UpdatePromos, ShowPromo, CompleteActivePromos,
                    CompleteIfActivePromo, CheckCustomConditionPromo, CheckPromoConditions)

// Condition bits of a query's masks.
struct PromoCondition {
    static constexpr std::int32_t Audience = 1;
    static constexpr std::int32_t Compatibility = 2;
    static constexpr std::int32_t CompleteCount = 4;
    static constexpr std::int32_t Custom = 8;
    static constexpr std::int32_t DontShowAgain = 16;
    static constexpr std::int32_t ShowFrequency = 32;
    static constexpr std::int32_t CompleteFrequency = 64;
    static constexpr std::int32_t Level = 128;
    static constexpr std::int32_t Periodic = 256;
    static constexpr std::int32_t PlaceToShow = 512;
    static constexpr std::int32_t Weekdays = 1024;
    static constexpr std::int32_t DaysAfterInstall = 2048;
    static constexpr std::int32_t All = 4095;
};

// The engine's own place; the game adds its places (login, choose_cards, ...).
struct PromoPlaceToShow {
    static constexpr const char* Lobby = "lobby";
};

struct PromoConditionNotice {
    std::optional<std::string> PromoCode;
    std::optional<std::string> PlaceToShow = std::string(PromoPlaceToShow::Lobby);
    std::int32_t CheckConditionsMask = PromoCondition::All;
    std::int32_t ConditionsMask = 0;
    Platform::TimeSpan ActiveTimeLeft{};
};
BOOST_DESCRIBE_STRUCT(PromoConditionNotice, (), (PromoCode, PlaceToShow, CheckConditionsMask, ConditionsMask))

ENGINE_TRACKED(PromoConditionNotice)

// The question to the game's own rule (bit Custom), sent as a shared object on
// CheckCustomConditionPromo and answered in place: CustomCondition stays true unless the game's
// rule says otherwise.
struct PromoCustomConditionNotice {
    PromoData Data;
    bool CustomCondition = true;
};
BOOST_DESCRIBE_STRUCT(PromoCustomConditionNotice, (), (Data, CustomCondition))
ENGINE_TRACKED(PromoCustomConditionNotice)

// What completes a promotion: on CompleteActivePromos a completion code with the purchase that
// completed it (or none), on CompleteIfActivePromo a promotion code. Both keys carry it as a
// std::shared_ptr (the completion commands take the pointer; a value sent is not cast to it).
struct CompleteActivePromoNotice {
    CompleteActivePromoNotice() = default;
    explicit CompleteActivePromoNotice(std::string promoCode) : PromoCode(std::move(promoCode)) {}
    CompleteActivePromoNotice(std::string promoCode, Billing::PurchaseDataPtr data)
        : PromoCode(std::move(promoCode)), Data(std::move(data)) {}

    std::string PromoCode;
    Billing::PurchaseDataPtr Data;
};
BOOST_DESCRIBE_STRUCT(CompleteActivePromoNotice, (), (PromoCode))
ENGINE_TRACKED(CompleteActivePromoNotice)

}  // namespace Engine::Promo
