// The three promotion calls: their forms, and their replies, which hand the player's history to
// the player parse.
#include "PromoTestSupport.h"

#include "Engine/Promo/API/PromoApiConfig.h"
#include "Engine/Users/API/PlayerNoticeKey.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

using namespace PromoTesting;
using Engine::Promo::PromoApiConfig;
using Engine::Users::PlayerNoticeKey;
using Engine::Users::RawDictionary;

// Sends each promotion call as a request notice through the facade, reads the form that reached
// the transport, then feeds back a reply and looks at what is handed on to the player parse. Both
// tests read the outcome from the spy that SetUp places on PrepareToParsePlayer: a good reply has
// to arrive there, a failed one must not.
class PromoCallsTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        Spy<RawDictionary>(PlayerNoticeKey::PrepareToParsePlayer);
    }
};

TEST_F(PromoCallsTest, EachCallPostsTheCodeThenTheAuthKeyAndItsReplyReplacesTheHistory) {
    struct Call {
        const Engine::Http::ApiConfigBase* config;
        const char* action;
    };
    const Call calls[] = {{&PromoApiConfig::PromoShown(), "promoForUserShowed"},
                          {&PromoApiConfig::PromoCompleted(), "promoForUserCompleted"},
                          {&PromoApiConfig::PromoDontShowAgain(), "promoDontShowAgain"}};
    // The spy keeps what it saw for earlier calls, so its count runs 1, 2, 3 through the loop and
    // back() is the notice of the current call.
    std::size_t parsed = 0;
    for (const Call& call : calls) {
        SCOPED_TRACE(call.action);
        facade->SendNotice(call.config->RequestNoticeKey(), std::string("rate_us"));
        Frames(3);
        EXPECT_EQ(transport->LastRequest().url.find("api.game.php") != std::string::npos, true);
        // An ordered comparison: it fixes the position of the fields as well as their names, with
        // promoCode before ak.
        EXPECT_EQ(FieldNames(),
                  (std::vector<std::string>{"v", "network", "lang", "vendor", "cpv", "action", "promoCode", "ak"}));
        EXPECT_EQ(Field("action"), call.action);
        EXPECT_EQ(Field("promoCode"), "rate_us");
        EXPECT_EQ(Field("ak"), "key-1");

        // The reply is the bare map by promotion code; the player parse receives that map wrapped
        // under "promosHistory".
        Reply(R"({"rate_us":{"showCount":1,"last_showed_date":1700000000}})");
        const auto sent = SpiedOn<RawDictionary>(PlayerNoticeKey::PrepareToParsePlayer);
        ASSERT_EQ(sent.size(), ++parsed);
        EXPECT_EQ(boost::json::serialize(*sent.back()),
                  R"({"promosHistory":{"rate_us":{"showCount":1,"last_showed_date":1700000000}}})");
    }
}

TEST_F(PromoCallsTest, AFailedReplyChangesNothing) {
    const auto& shown = PromoApiConfig::PromoShown();
    // The response notice is sent directly, so no request or frame has to come first.
    facade->SendNotice(shown.ResponseNoticeKey(),
                       Engine::Http::HttpResponse::FromReply(R"({"error":{"code":"UNKNOWN_PROMO"}})", 200, false));
    EXPECT_EQ(CountLogged("W", "UNKNOWN_PROMO"), 1);
    facade->SendNotice(shown.ResponseNoticeKey(), Engine::Http::HttpResponse::FromReply("not json", 200, false));
    // A body that is not JSON and a null response end in the same error line, hence the count of 2
    // below.
    facade->SendNotice(shown.ResponseNoticeKey(), Engine::Http::HttpResponsePtr());
    EXPECT_EQ(CountLogged("E", "Response is null"), 2);
    EXPECT_TRUE(SpiedOn<RawDictionary>(PlayerNoticeKey::PrepareToParsePlayer).empty());
}

}  // namespace
