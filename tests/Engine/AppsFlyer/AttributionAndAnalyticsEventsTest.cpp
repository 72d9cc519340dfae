// The events the analytics notices become at the attribution service and at the analytics
// service: names and parameters in order, per notice, and the attribution's start.
#include "Engine/Firebase/FirebaseTestSupport.h"

#include "Engine/Analytics/API/AnalyticsLoginProxy.h"
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/AppsFlyer/API/AppsFlyerNames.h"
#include "Engine/AppsFlyer/API/AppsFlyerNoticeKey.h"
#include "Engine/AppsFlyer/AppsFlyerExtension.h"
#include "Engine/AppsFlyer/Impl/Controller/AppsFlyerCommands.h"
#include "Engine/FirebaseAnalytics/FirebaseAnalyticsExtension.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

namespace {

using namespace FirebaseTesting;
using Engine::Analytics::AnalyticsNoticeKey;
using Engine::AppsFlyer::AppsFlyerParameter;
using Platform::StandInCall;
using ProductPtr = Engine::Products::ProductDataPtr;

// "af_" and the name in snake case: "_" before every upper-case letter after the first and
// before a run of digits.
std::string SnakeCase(std::string_view name) {
    std::string out = "af_";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The casts to unsigned char are needed because the character functions are undefined for
        // negative values, which a plain char can hold.
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        // True for the first digit of a run only, so "Param10" becomes "af_param_10" and not
        // "af_param_1_0".
        const bool digitRun = std::isdigit(static_cast<unsigned char>(c)) && i > 0 &&
                              !std::isdigit(static_cast<unsigned char>(name[i - 1]));
        // The check on i keeps the first letter from adding a second underscore after "af_". For
        // "DestinationA" only the final A gets one, giving "af_destination_a".
        if (i > 0 && (upper || digitRun)) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

TEST(AppsFlyerParameterTest, EveryValueIsItsNameInSnakeCaseButThreeOfTheService) {
    // The size and the two end entries pin the table, so an added, dropped or moved parameter is
    // noticed here before the loop compares names with values.
    ASSERT_EQ(AppsFlyerParameter::All.size(), 70u);
    EXPECT_EQ(AppsFlyerParameter::All.front().first, "Revenue");
    EXPECT_EQ(AppsFlyerParameter::All.back().first, "Param10");
    // These names do not follow the rule and are compared with the literal text given here.
    const std::map<std::string_view, std::string_view> exceptions{
        {"Latitude", "af_lat"}, {"Longitude", "af_long"}, {"Country", "af_county"}};
    for (const auto& [name, value] : AppsFlyerParameter::All) {
        SCOPED_TRACE(std::string(name));
        const auto exception = exceptions.find(name);
        EXPECT_EQ(value, exception != exceptions.end() ? std::string(exception->second) : SnakeCase(name));
    }
    EXPECT_EQ(AppsFlyerParameter::Param1, "af_param_1");
    EXPECT_EQ(AppsFlyerParameter::DestinationA, "af_destination_a");
}

TEST(AppsFlyerPriceTest, PricesAreWrittenWithSevenSignificantDigits) {
    // None but 19 can be held exactly by a float. Seven digits hide the binary tail, trailing
    // zeros are dropped, so 19.0f gives "19", and 1234.567 uses all seven.
    const std::vector<std::pair<float, std::string>> cases{
        {0.99f, "0.99"}, {1.99f, "1.99"}, {4.99f, "4.99"}, {19.0f, "19"}, {1234.567f, "1234.567"}};
    for (const auto& [price, text] : cases) EXPECT_EQ(Engine::AppsFlyer::PriceText(price), text) << price;
}

// The facade and the recording services come from the base fixture. The two helpers below turn
// each service's record into plain strings, so that a case can be written as a short list.
class AttributionAndAnalyticsEventsTest : public FirebaseFixture {
protected:
    // The attribution events as "name k=v ...".
    std::vector<std::string> AttributionEvents() const {
        std::vector<std::string> out;
        for (const auto& event : attribution->Events()) {
            std::string text = event.name;
            // Parameters are added in the order they were given, which makes that order part of
            // every comparison.
            for (const auto& [key, value] : event.parameters) text += " " + key + "=" + value;
            out.push_back(text);
        }
        return out;
    }
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> out;
        // Other calls to the service, such as settings made when it is installed, are left out;
        // only logged events count.
        for (const auto& call : firebase->Analytics().Record().CallsOf("LogEvent"))
            out.push_back(ToString(call));
        return out;
    }
};

TEST_F(AttributionAndAnalyticsEventsTest, EachNoticeGivesItsEventsAtBothServices) {
    Install<Engine::AppsFlyer::AppsFlyerExtension>();
    Install<Engine::FirebaseAnalytics::FirebaseAnalyticsExtension>();
    struct Case {
        std::string name;
        // The sending is stored as a function because payloads differ in type: none, an integer or
        // a product pointer.
        std::function<void()> send;
        std::vector<std::string> attribution;
        std::vector<std::string> analytics;
    };
    // Returns a function that sends later. The key is captured by copy because it is a parameter
    // and would be gone when the table runs.
    auto send = [this](AnalyticsNoticeKey key) { return [this, key] { facade->SendNotice(key); }; };
    // The parameter type fixes the payload as a ProductPtr, the type the null case further down
    // sends too.
    auto sendProduct = [this](AnalyticsNoticeKey key, ProductPtr product) {
        return [this, key, product] { facade->SendNotice(key, product); };
    };
    // The cases run in order on one facade with both extensions installed. App loaded gives two
    // attribution events but one analytics event; a cancelled or failed purchase is reported to
    // the attribution service only. A purchase adds revenue and a quantity of 1, while a checkout
    // carries the price.
    const std::vector<Case> cases{
        {"app loaded",
         send(AnalyticsNoticeKey::AppLoaded),
         {"af_loaded", "af_platform_android"},
         {"LogEvent(login)"}},
        {"level up",
         [this] { facade->SendNotice(AnalyticsNoticeKey::LevelUp, std::int32_t{7}); },
         {"af_level af_level=7"},
         {"LogEvent(level_up, level=7)"}},
        {"tutorial begin",
         send(AnalyticsNoticeKey::TutorialBegin),
         {"af_tutorial_begin"},
         {"LogEvent(tutorial_begin)"}},
        {"tutorial complete",
         send(AnalyticsNoticeKey::TutorialComplete),
         {"af_tutorial_complete"},
         {"LogEvent(tutorial_complete)"}},
        {"rate us", send(AnalyticsNoticeKey::RateUs), {"af_rate_us"}, {"LogEvent(rate_us)"}},
        {"checkout",
         sendProduct(AnalyticsNoticeKey::BeginCheckout, Product("pack_1", 0.99f)),
         {"af_pay_initiated_checkout af_content_id=pack_1 af_price=0.99 af_currency=USD"},
         {"LogEvent(begin_checkout, currency=USD, value=0.99)"}},
        {"purchase",
         sendProduct(AnalyticsNoticeKey::PurchaseSuccess, Product("pack_2", 1.99f)),
         {"af_pay_success af_content_id=pack_2 af_currency=USD af_revenue=1.99 af_quantity=1"},
         {"LogEvent(ecommerce_purchase, currency=USD, value=1.99)"}},
        {"cancel",
         sendProduct(AnalyticsNoticeKey::PurchaseCanceled, Product("pack_3", 4.99f)),
         {"af_pay_cancel af_content_id=pack_3"},
         {}},
        {"fail",
         sendProduct(AnalyticsNoticeKey::PurchaseFailed, Product("pack_4", 4.99f)),
         {"af_pay_error af_content_id=pack_4"},
         {}},
        {"null products",
         [this] {
             // A null product gives no event at either service, for each of the four product
             // notices.
             for (auto key : {AnalyticsNoticeKey::BeginCheckout, AnalyticsNoticeKey::PurchaseSuccess,
                              AnalyticsNoticeKey::PurchaseCanceled, AnalyticsNoticeKey::PurchaseFailed})
                 facade->SendNotice(key, ProductPtr());
         },
         {},
         {}},
        {"unreported notices",
         [this] {
             // Both extensions are installed, yet these two keys lead to no event at either
             // service.
             facade->SendNotice(AnalyticsNoticeKey::CanPlay);
             facade->SendNotice(AnalyticsNoticeKey::SocialNetworkConnected);
         },
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records grow over all cases, so the sizes before the send mark where this case's
        // events begin.
        const std::size_t attributionBefore = attribution->Events().size();
        const std::size_t analyticsBefore = AnalyticsEvents().size();
        c.send();
        // The helpers return a new vector on each call. Both iterators of a range must come from
        // the same one, so the results are kept in variables first.
        const auto a = AttributionEvents(), f = AnalyticsEvents();
        EXPECT_EQ(std::vector<std::string>(a.begin() + attributionBefore, a.end()), c.attribution);
        EXPECT_EQ(std::vector<std::string>(f.begin() + analyticsBefore, f.end()), c.analytics);
    }
    // The value the analytics service gets is the price as shown, not the float's binary value.
    const auto& events = firebase->Analytics().Events();
    const auto purchase = std::find_if(events.begin(), events.end(),
                                       [](const auto& event) { return event.name == "ecommerce_purchase"; });
    // Stops the test here when no purchase was logged, because the next line reads through the
    // iterator.
    ASSERT_NE(purchase, events.end());
    // Index 1 is the value; the currency stands at 0. A direct conversion of 1.99f to double gives
    // about 1.9900000095, which would fail this exact comparison.
    EXPECT_EQ(std::get<double>(purchase->parameters.at(1).second), 1.99);
}

TEST_F(AttributionAndAnalyticsEventsTest, ThePlatformEventFollowsTheExactVendor) {
    // The comparison is exact: "Android" with a capital gives no event, and neither does an
    // unknown, empty or absent vendor.
    const std::vector<std::pair<std::optional<std::string>, std::vector<std::string>>> cases{
        {"android", {"af_platform_android"}},
        {"ios", {"af_platform_ios"}},
        {"amazon", {"af_platform_amazon"}},
        {"Android", {}},
        {"web", {}},
        {"", {}},
        {std::nullopt, {}}};
    // The command is bound on its own, without the extension, so the general loaded event does not
    // mix into the results.
    facade->BindCommand<Engine::AppsFlyer::AppsFlyerSendPlatformEventCommand>(AnalyticsNoticeKey::AppLoaded);
    for (const auto& [vendor, expected] : cases) {
        SCOPED_TRACE(vendor.value_or("(none)"));
        // Changed between sends with the same binding in place, so the command has to read the
        // vendor each time it runs.
        common->SetVendor(vendor);
        const auto before = attribution->Events().size();
        facade->SendNotice(AnalyticsNoticeKey::AppLoaded);
        const auto names = attribution->EventNames();
        EXPECT_EQ(std::vector<std::string>(names.begin() + before, names.end()), expected);
    }
}

TEST_F(AttributionAndAnalyticsEventsTest, TheStartGivesKeyDebugAndAppIdThenStartsAndTheFirstClickGoesOnce) {
    Install<Engine::AppsFlyer::AppsFlyerExtension>();
    facade->SendNotice(
        Engine::AppsFlyer::AppsFlyerNoticeKey::Initialize,
        Engine::AppsFlyer::AppsFlyerInitializeNotice("com.heathmoor.bingo", "dev-key-1", true));
    // The order is checked as a whole: key, debug flag and application identifier are all set
    // before the start. The record shows the key as *** in both calls that carry it, while the
    // service itself holds the real value, as the check on DeveloperKey() shows.
    EXPECT_EQ(attribution->Record().Calls(), (std::vector<StandInCall>{{"SetDeveloperKey", {"***"}},
                                                                       {"SetIsDebug", {"true"}},
                                                                       {"SetAppId", {"com.heathmoor.bingo"}},
                                                                       {"Start", {"***"}}}));
    EXPECT_TRUE(attribution->IsStarted());
    EXPECT_EQ(attribution->DeveloperKey(), "dev-key-1");
    // Three clicks give one event, since the first one takes the command off its key.
    for (int i = 0; i < 3; ++i) facade->SendNotice(AnalyticsNoticeKey::SomethingClicked);
    EXPECT_EQ(attribution->EventNames(), std::vector<std::string>{"af_first_click"});
    // The command unbound itself; the rest of the extension's rows come off with it.
    facade->RemoveExtension(Quillon::TypeKey::Of<Engine::AppsFlyer::AppsFlyerExtension>());
    facade->SendNotice(AnalyticsNoticeKey::RateUs);
    EXPECT_EQ(attribution->EventNames().size(), 1u);
}

TEST_F(AttributionAndAnalyticsEventsTest, OffAndroidAndIosNothingIsBound) {
    // The platform is set before the install, because the extension decides then whether to bind
    // anything.
    SetPlatform(false, false);
    Install<Engine::AppsFlyer::AppsFlyerExtension>();
    facade->SendNotice(Engine::AppsFlyer::AppsFlyerNoticeKey::Initialize,
                       Engine::AppsFlyer::AppsFlyerInitializeNotice("app", "key"));
    facade->SendNotice(AnalyticsNoticeKey::AppLoaded);
    facade->SendNotice(AnalyticsNoticeKey::SomethingClicked);
    // The whole call record is empty, so the service was not even given a key, let alone started.
    EXPECT_TRUE(attribution->Record().Calls().empty());
    // Taken off before it is installed again under the other platform. This removal has to cope
    // with an extension that bound nothing.
    facade->RemoveExtension(Quillon::TypeKey::Of<Engine::AppsFlyer::AppsFlyerExtension>());

    SetPlatform(false, true);  // iOS binds
    Install<Engine::AppsFlyer::AppsFlyerExtension>();
    facade->SendNotice(AnalyticsNoticeKey::TutorialBegin);
    // The list holds just this event, so the notices sent while nothing was bound were dropped and
    // not kept for later.
    EXPECT_EQ(attribution->EventNames(), std::vector<std::string>{"af_tutorial_begin"});
}

// The start-up marks its login before AppLoaded; the analytics service logs it once whether it
// was bound before AppLoaded went out or is installed only after it.
TEST_F(AttributionAndAnalyticsEventsTest, TheLoginIsLoggedOncePerLoginWhateverTheOrderOfTheBindings) {
    const auto login = std::make_shared<Engine::Analytics::AnalyticsLoginProxy>();
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Analytics::AnalyticsLoginProxy>(), login);
    const auto logins = [&] {
        // Takes a fresh look at the events on each call, so the same function serves every step
        // below.
        const auto all = firebase->Analytics().Events();
        return std::count_if(all.begin(), all.end(), [](const auto& event) { return event.name == "login"; });
    };
    const auto appLoaded = [&] {
        // Marks a new login before the notice goes out. Sending AppLoaded without this mark, as
        // done further down, repeats the old login and logs nothing.
        login->Started();
        facade->SendNotice(AnalyticsNoticeKey::AppLoaded);
    };

    appLoaded();  // before the service is there
    EXPECT_EQ(logins(), 0);
    // The install itself logs the login that was missed: the count goes from 0 to 1 with no
    // further notice sent.
    Install<Engine::FirebaseAnalytics::FirebaseAnalyticsExtension>();
    EXPECT_EQ(logins(), 1);
    facade->SendNotice(AnalyticsNoticeKey::AppLoaded);  // a second AppLoaded of the same login
    EXPECT_EQ(logins(), 1);

    appLoaded();  // the next login, with the service bound
    EXPECT_EQ(logins(), 2);
    facade->RemoveExtension(Quillon::TypeKey::Of<Engine::FirebaseAnalytics::FirebaseAnalyticsExtension>());
    // The record of what has been logged outlives the extension. If it were kept inside, this
    // second install would log the login again and give 3.
    Install<Engine::FirebaseAnalytics::FirebaseAnalyticsExtension>();  // owes nothing any more
    EXPECT_EQ(logins(), 2);
}

}  // namespace
