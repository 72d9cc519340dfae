/*
 * Holds the event and parameter names as compile-time string views, so callers use a constant in
 * place of a typed text. The event names are written out by hand. The parameters come from one
 * macro table that is expanded twice inside AppsFlyerParameter: once into a named constant per
 * row, once into the array All. A new row therefore reaches both without further edits, and the
 * two cannot drift apart. The table macro stays defined after the header, so an including file can
 * expand it with a macro of its own.
 */
#pragma once
// The attribution service's in-app event names and its predefined parameter names.
//
//     sdk->LogEvent(AppsFlyerEventName::Level, {{std::string(AppsFlyerParameter::Level), "7"}});
//
// Every parameter is "af_" and its constant's name in snake case (Param1 is "af_param_1"), except
// Latitude "af_lat", Longitude "af_long" and Country "af_county" (the service spells it so).
#include <array>
#include <string_view>
#include <utility>

namespace Engine::AppsFlyer {

// Names for the event argument of a log call, kept apart from the parameter names. They are not
// part of the table below, so All does not list them, and a new event is added here alone. Each
// view points at a string literal, which lives for the whole program, so a view can be stored or
// passed on without copying the text.
struct AppsFlyerEventName {
    static constexpr std::string_view FirstClick = "af_first_click";
    static constexpr std::string_view Loaded = "af_loaded";
    static constexpr std::string_view PayCancel = "af_pay_cancel";
    static constexpr std::string_view PayError = "af_pay_error";
    static constexpr std::string_view PayInitiatedCheckout = "af_pay_initiated_checkout";
    static constexpr std::string_view PaySuccess = "af_pay_success";
    static constexpr std::string_view TutorialBegin = "af_tutorial_begin";
    static constexpr std::string_view TutorialComplete = "af_tutorial_complete";
    // The same text as the parameter Level: "af_level" is an event name here and a parameter key
    // in the other struct, so the two constants are equal as strings and only the place of use
    // tells them apart.
    static constexpr std::string_view Level = "af_level";
    static constexpr std::string_view ContentView = "af_content_view";  // no event uses it
    // Three separate events, one for each platform. Nothing here chooses between them by the
    // build's target, so the caller has to pick the matching one.
    static constexpr std::string_view PlatformIos = "af_platform_ios";
    static constexpr std::string_view PlatformAndroid = "af_platform_android";
    static constexpr std::string_view PlatformAmazon = "af_platform_amazon";
    static constexpr std::string_view RateUs = "af_rate_us";
};

// The one table of the parameters: X(constant name, value), in the service's order.
// clang-format off
#define HEATHMOOR_APPSFLYER_PARAMETERS(X)                    \
    X(Revenue, "af_revenue")                                 \
    X(Price, "af_price")                                     \
    X(Level, "af_level")                                     \
    X(Success, "af_success")                                 \
    X(ContentType, "af_content_type")                        \
    X(ContentList, "af_content_list")                        \
    X(ContentId, "af_content_id")                            \
    X(Currency, "af_currency")                               \
    X(RegistrationMethod, "af_registration_method")          \
    X(Quantity, "af_quantity")                               \
    X(PaymentInfoAvailable, "af_payment_info_available")     \
    X(RatingValue, "af_rating_value")                        \
    X(MaxRatingValue, "af_max_rating_value")                 \
    X(SearchString, "af_search_string")                      \
    X(Description, "af_description")                         \
    X(Score, "af_score")                                     \
    X(DestinationA, "af_destination_a")                      \
    X(DestinationB, "af_destination_b")                      \
    X(Class, "af_class")                                     \
    X(DateA, "af_date_a")                                    \
    X(DateB, "af_date_b")                                    \
    X(EventStart, "af_event_start")                          \
    X(EventEnd, "af_event_end")                              \
    X(Latitude, "af_lat")                                    \
    X(Longitude, "af_long")                                  \
    X(CustomerUserId, "af_customer_user_id")                 \
    X(CustomerSegment, "af_customer_segment")                \
    X(Validated, "af_validated")                             \
    X(ReceiptId, "af_receipt_id")                            \
    X(OrderId, "af_order_id")                                \
    X(TutorialId, "af_tutorial_id")                          \
    X(AchievementId, "af_achievement_id")                    \
    X(VirtualCurrencyName, "af_virtual_currency_name")       \
    X(DeepLink, "af_deep_link")                              \
    X(OldVersion, "af_old_version")                          \
    X(NewVersion, "af_new_version")                          \
    X(ReviewText, "af_review_text")                          \
    X(CouponCode, "af_coupon_code")                          \
    X(DepartingDepartureDate, "af_departing_departure_date") \
    X(ReturningDepartureDate, "af_returning_departure_date") \
    X(DestinationList, "af_destination_list")                \
    X(City, "af_city")                                       \
    X(Region, "af_region")                                   \
    X(Country, "af_county")                                  \
    X(DepartingArrivalDate, "af_departing_arrival_date")     \
    X(ReturningArrivalDate, "af_returning_arrival_date")     \
    X(SuggestedDestinations, "af_suggested_destinations")    \
    X(TravelStart, "af_travel_start")                        \
    X(TravelEnd, "af_travel_end")                            \
    X(NumAdults, "af_num_adults")                            \
    X(NumChildren, "af_num_children")                        \
    X(NumInfants, "af_num_infants")                          \
    X(SuggestedHotels, "af_suggested_hotels")                \
    X(UserScore, "af_user_score")                            \
    X(HotelScore, "af_hotel_score")                          \
    X(PurchaseCurrency, "af_purchase_currency")              \
    X(PreferredStarRatings, "af_preferred_star_ratings")     \
    X(PreferredPriceRange, "af_preferred_price_range")       \
    X(PreferredNeighborhoods, "af_preferred_neighborhoods")  \
    X(PreferredNumStops, "af_preferred_num_stops")           \
    X(Param1, "af_param_1")                                  \
    X(Param2, "af_param_2")                                  \
    X(Param3, "af_param_3")                                  \
    X(Param4, "af_param_4")                                  \
    X(Param5, "af_param_5")                                  \
    X(Param6, "af_param_6")                                  \
    X(Param7, "af_param_7")                                  \
    X(Param8, "af_param_8")                                  \
    X(Param9, "af_param_9")                                  \
    X(Param10, "af_param_10")
// clang-format on

struct AppsFlyerParameter {
// Turns one table row into one constant: X(Country, "af_county") becomes static constexpr
// std::string_view Country = "af_county"; with the semicolon supplied by this macro, since the
// rows have no separators. Each row's first entry must thus be a valid identifier that no other
// row uses, and it cannot be All, which names the array below. A repeated value, by contrast,
// compiles without complaint.
#define HEATHMOOR_APPSFLYER_CONSTANT(name, value) static constexpr std::string_view name = value;
    // Expands the whole table into members. The second expansion, for All, turns the name into
    // text with #name, so the first element is the pair "Revenue" and "af_revenue". The array's
    // size is deduced from the rows, and its order is theirs: a row put in the middle shifts the
    // index of those after it. A row added at the end needs a backslash on the line before it, or
    // the macro stops short of it.
    HEATHMOOR_APPSFLYER_PARAMETERS(HEATHMOOR_APPSFLYER_CONSTANT)
#undef HEATHMOOR_APPSFLYER_CONSTANT

    // Every parameter as (constant name, value), in order.
#define HEATHMOOR_APPSFLYER_ROW(name, value) std::pair<std::string_view, std::string_view>{#name, value},
    static constexpr std::array All{HEATHMOOR_APPSFLYER_PARAMETERS(HEATHMOOR_APPSFLYER_ROW)};
#undef HEATHMOOR_APPSFLYER_ROW
};

}  // namespace Engine::AppsFlyer
