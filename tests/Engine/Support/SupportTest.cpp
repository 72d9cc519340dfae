// The support request: the form and the packed record it posts (decoded back from "p"), the
// refusal of an empty message, and the replies turned into Result.
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Support/API/SupportApiConfig.h"
#include "Engine/Support/Impl/Controller/SupportCommands.h"
#include "Engine/Support/SupportExtension.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Codec/Codec.h"

#include <boost/json.hpp>

#include <cctype>
#include <string>

namespace {

using namespace CallTesting;
using Engine::Support::SupportApiConfig;
using Engine::Support::SupportNotice;
using Engine::Support::SupportResponseDataPtr;
using Engine::Support::SupportResponseNoticeKey;

// The hooks do nothing, so the base's own do not run at registration and the record carries the
// values SetUp puts in Data.
class TestDeviceInfoProxy : public Engine::App::DeviceInfoProxy {
protected:
    void OnRegister() override {}
    void OnRemove() override {}
};

class SupportTest : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        auto common = std::make_shared<Engine::Settings::CommonSettingsProxy>();
        // Name, mode, vendor and network come back joined by underscores as the subject,
        // heathmoor_prod_web_gst.
        common->SetPname("heathmoor");
        common->SetMode("prod");
        common->SetVendor("web");
        common->SetNetwork("gst");
        common->SetLanguage("en");
        facade->RegisterProxy<Engine::Settings::CommonSettingsProxy>(common);
        auto version = std::make_shared<Engine::Settings::VersionSettingsProxy>();
        version->SetCurrent(Engine::Settings::Version::TryParse("1.4.2"));
        facade->RegisterProxy<Engine::Settings::VersionSettingsProxy>(version);
        auto server = std::make_shared<Engine::Settings::ServerSettingsProxy>();
        // The three parts are joined as they stand to make server_path, so the slashes have to be
        // in them.
        server->SetSheme("http://");
        server->SetHttpServer("game.example");
        server->SetHttpServerPath("/srv/");
        facade->RegisterProxy<Engine::Settings::ServerSettingsProxy>(server);
        auto device = std::make_shared<TestDeviceInfoProxy>();
        device->Data.UniqueDeviceId = "device-7";
        device->Data.DeviceInfo = "Model: test";
        // Registered under the base type, so code that looks up DeviceInfoProxy gets the test's
        // one.
        facade->RegisterProxy<Engine::App::DeviceInfoProxy>(device);
        player->SetAuthKey("key-1");
        player->SetExternalId("dev|gst");
        player->SetLevel(12);
        facade->InstallExtension(std::make_shared<Engine::Support::SupportExtension>());
        Spy<SupportResponseDataPtr>(SupportResponseNoticeKey::Result);
    }
    void Send(const SupportNotice& notice) {
        const auto before = transport->Sent().size();
        facade->SendNotice(SupportApiConfig::Support().RequestNoticeKey(), notice);
        // Up to 500 frames of 0.1 each, 50 of frame time in all, for the call to go out; an
        // earlier request does not count.
        for (int i = 0; i < 500 && transport->Sent().size() == before; ++i) Frame(0.1);
        ASSERT_GT(transport->Sent().size(), before);
    }
    // The record in the last form's "p": Base64, then zlib, then JSON.
    boost::json::value Record() {
        // Needs a request already sent. Unpacked text that is not JSON throws and fails the test.
        return boost::json::parse(
            Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(Field("p"))));
    }
    // Holds the results since SetUp: nothing here clears the spy, so the count grows from one
    // reply to the next.
    std::vector<SupportResponseDataPtr> Results() { return SpiedOn<SupportResponseDataPtr>(SupportResponseNoticeKey::Result); }
};

TEST_F(SupportTest, TheFormCarriesTheRecordInOrderAndTheAuthKeyTwice) {
    // Puts a known line in the log for the check on data below.
    Engine::Utils::Log::Info("a line before the request");
    Send(SupportNotice("   ", "me@example.com"));
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"v", "network", "lang", "vendor", "cpv", "action", "p", "ak"}));
    EXPECT_EQ(Field("action"), "helpscout");
    EXPECT_EQ(Field("ak"), "key-1");
    const auto record = Record();
    ASSERT_TRUE(record.is_object());
    std::vector<std::string> keys;
    // A boost::json object is walked in insertion order, so keys ends up in the order the record
    // was written.
    for (const auto& [key, value] : record.as_object()) {
        keys.emplace_back(key);
        // Numbers travel as text too: level 12 is "12". The data field is left out because it is
        // null when there is no log sink.
        if (key != "data") {
            EXPECT_TRUE(value.is_string()) << key;
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"subject", "message", "email", "ak", "eid", "payerStatus", "userLevel",
                                              "network", "lang", "vendor", "v", "gid", "pname", "server_path", "data",
                                              "pings", "deviceInfoString", "capabilities", "compressed"}));
    const auto& r = record.as_object();
    EXPECT_EQ(r.at("subject"), "heathmoor_prod_web_gst");
    EXPECT_EQ(r.at("message"), "   ");  // spaces alone are sent as they are
    EXPECT_EQ(r.at("email"), "me@example.com");
    EXPECT_EQ(r.at("ak"), "key-1");
    EXPECT_EQ(r.at("eid"), "dev|gst");
    EXPECT_EQ(r.at("payerStatus"), "not_payer");
    EXPECT_EQ(r.at("userLevel"), "12");
    EXPECT_EQ(r.at("v"), "1.4.2");
    EXPECT_EQ(r.at("gid"), "device-7");
    EXPECT_EQ(r.at("server_path"), "http://game.example/srv/");
    EXPECT_NE(std::string(r.at("data").as_string()).find("a line before the request"), std::string::npos);
    EXPECT_EQ(r.at("pings"), "");
    EXPECT_EQ(r.at("capabilities"), "");
    EXPECT_EQ(r.at("deviceInfoString"), "Model: test");
    EXPECT_EQ(r.at("compressed"), "1");
}

TEST_F(SupportTest, ThePayerStatusTextAndANullLogWithoutASink) {
    // The last case casts 7, a value outside the three listed before it, and expects it to read as
    // not_payer.
    const struct {
        Engine::Users::PayerStatus status;
        const char* text;
    } cases[] = {{Engine::Users::PayerStatus::ActivePayer, "active_payer"},
                 {Engine::Users::PayerStatus::NotActivePayer, "not_active_payer"},
                 {Engine::Users::PayerStatus::NotPayer, "not_payer"},
                 {static_cast<Engine::Users::PayerStatus>(7), "not_payer"}};
    for (const auto& c : cases) {
        Engine::Users::PayerInfoData payer;
        payer.Status = c.status;
        player->SetPayerInfo(payer);
        Send(SupportNotice("help", "me@example.com"));
        EXPECT_EQ(Record().at("payerStatus"), c.text);
        Reply("{}");
    }
    // Comes last because it takes the log away: from here data is null, while compressed still
    // says 1.
    Engine::Utils::Log::Purge();
    Send(SupportNotice("help", ""));
    EXPECT_TRUE(Record().at("data").is_null());
    EXPECT_EQ(Record().at("compressed"), "1");
}

// A long-time player's log is far larger than a request should carry (and a failed request is
// kept until it is sent again): only its newest whole lines go.
TEST_F(SupportTest, ALongLogIsSentAsItsNewestWholeLines) {
    constexpr auto limit = Engine::Support::SupportRequestCommand::MaxLogBytes;
    // A line is 1000 bytes with its newline, and the loop adds lines until they hold at least
    // three times the limit, so two thirds or more must be cut. The number in front tells the
    // lines apart and makes each start with a digit.
    std::string line(999, 'x');
    line += '\n';
    for (std::size_t n = 0; n * line.size() < 3 * limit; ++n)
        sink->chunks.push_back(std::to_string(n) + line);
    const std::string newest = sink->chunks.back();
    Send(SupportNotice("help", ""));
    const std::string data(Record().at("data").as_string());
    EXPECT_LE(data.size(), limit);
    // Dropping a cut line costs at most that line, 1000 bytes and the digits of its number; the 10
    // leaves room for the digits. A shorter text would mean that more than the cut line was lost.
    EXPECT_GT(data.size(), limit - line.size() - 10);
    EXPECT_NE(data.find(newest), std::string::npos);  // then only what was pending at the request
    // A cut inside a line's run of x would put an x here.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(data.front())));  // a whole line comes first
}

TEST_F(SupportTest, AnEmptyMessageIsRefusedWithNoCallAndNoResult) {
    // No text and empty text are both refused, while the three spaces of the first test were sent.
    for (const auto& message : {std::optional<std::string>(), std::optional<std::string>("")}) {
        // Sent directly, since Send fails the test when no request goes out.
        facade->SendNotice(SupportApiConfig::Support().RequestNoticeKey(), SupportNotice(message, "me@example.com"));
        Frames(20, 0.1);
    }
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(CountLogged("E", "Can't send an empty support message"), 2);
}

TEST_F(SupportTest, RepliesBecomeResults) {
    const struct {
        const char* body;
        bool result;
        const char* code;
    } cases[] = {{R"({"helpscout":true})", true, ""},
                 {"", false, ""},
                 {"not json", false, ""},
                 {R"({"error":{"code":"0055","message":"bad address"}})", false, "0055"},
                 {R"({"error":{"code":"0111"}})", false, "0111"}};
    for (const auto& c : cases) {
        Send(SupportNotice("help", "me@example.com"));
        Reply(c.body);
        ASSERT_FALSE(Results().empty()) << c.body;
        // Results add up over the loop, so the last one belongs to this reply.
        EXPECT_EQ(Results().back()->Result, c.result) << c.body;
        EXPECT_EQ(Results().back()->ErrorCode, c.code) << c.body;
    }
    EXPECT_EQ(Results().size(), 5u);
    // One from the empty body and one from the body that is not JSON. An error envelope does read:
    // its code 0055 goes into the result and its message into the log.
    EXPECT_EQ(CountLogged("E", "Response is null"), 2);
    EXPECT_EQ(CountLogged("W", "bad address"), 1);
    // A refusal before sending (no server address) reads as a failure with no code.
    Sources().serverUrl = HttpTesting::HttpFixture::Text(std::nullopt);
    // Sent directly again, as Send waits for a request on the transport. The sixth result must
    // come without a reply, within five frames.
    facade->SendNotice(SupportApiConfig::Support().RequestNoticeKey(), SupportNotice("help", "me@example.com"));
    Frames(5);
    ASSERT_EQ(Results().size(), 6u);
    EXPECT_FALSE(Results().back()->Result);
    EXPECT_EQ(Results().back()->ErrorCode, "");
}

}  // namespace
