// The support call on the general script: a live session, the packed record's shape, the
// session's own account and key in it, and the reply address check.
#include "GameServerTest.h"

#include "Platform/Codec/Codec.h"

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;

// SetUp logs "dev" in before each test, and the session key it gets goes both into the record and
// with the call, since the server compares the two.
struct SupportActionsTest : GameServerTest {
    void SetUp() override { key = Login("dev"); }
    // Builds a record the server accepts: the nineteen text fields start out empty, then the ones
    // with checked values are filled in. The tests copy it and spoil one member, so a new required
    // field has to be added to this list or the good case fails.
    boost::json::object Record() {
        boost::json::object r;
        for (const char* k : {"subject", "message", "email", "ak", "eid", "payerStatus", "userLevel", "network",
                              "lang", "vendor", "v", "gid", "pname", "server_path", "data", "pings",
                              "deviceInfoString", "capabilities", "compressed"})
            r[k] = "";
        r["message"] = "My tickets vanished";
        r["email"] = "player@example.com";
        r["ak"] = key;
        r["eid"] = "dev|gst";
        r["compressed"] = "1";
        return r;
    }
    // Takes the packed text and the key as they are, so a test can send something that is no
    // record, or a good record under a stale key.
    boost::json::object Send(const std::string& p, const std::string& authKey) {
        return Call(Script::kGeneral, "helpscout", {{"p", p}}, authKey);
    }
    boost::json::object Send(const boost::json::object& record) { return Send(EncodeUsers(record), key); }
    std::string key;
};

TEST_F(SupportActionsTest, AGoodRecordIsAcceptedAndTheAddressIsChecked) {
    EXPECT_EQ(Send(Record()), (boost::json::object{{"helpscout", true}}));
    auto nullLog = Record();
    // The log in "data" may be null. ErrorCodeOf gives an empty text for a reply that carries no
    // error.
    nullLog["data"] = nullptr;
    EXPECT_EQ(ErrorCodeOf(Send(nullLog)), "");
    // The addresses cover a missing local part, a missing domain, a domain without a dot, a
    // doubled @, a space, and dots that leave an empty label. They get the code 0055, apart from
    // the BAD_PARAMETER used for a malformed record.
    for (const char* address : {"", "bad@", "@example.com", "a@b", "a@@example.com", "a b@example.com",
                                "a@example..com", "a@.example.com"}) {
        auto record = Record();
        record["email"] = address;
        EXPECT_EQ(ErrorCodeOf(Send(record)), "0055") << address;
    }
    // The record inside still names the live key. The stale key is the one sent with the call, so
    // the session check answers with 0111.
    EXPECT_EQ(ErrorCodeOf(Send(EncodeUsers(Record()), "stale")), "0111");
}

TEST_F(SupportActionsTest, AnythingButTheRecordIsABadParameterNamingP) {
    std::vector<std::pair<std::string, std::string>> cases;
    cases.emplace_back("not base64 !!", "not Base64");
    cases.emplace_back(Platform::Codec::Base64Encode("plain bytes"), "not Base64 of a zlib stream");
    // An empty object unpacks without trouble and fails later, at the first text it should have
    // held.
    cases.emplace_back(EncodeUsers({}), "no text");
    // Changes or adds one member of a good record and packs it again, so the unpacking succeeds
    // and the check of the contents is what refuses it.
    const auto with = [&](const char* k, boost::json::value v) {
        auto r = Record();
        r[k] = std::move(v);
        return EncodeUsers(r);
    };
    cases.emplace_back(with("message", 5), "no text \"message\"");
    cases.emplace_back(with("extra", "x"), "beyond");
    cases.emplace_back(with("compressed", "0"), "compressed");
    cases.emplace_back(with("eid", "other|gst"), "another account");
    // The call itself carries the live key. What is refused is an "ak" in the record that differs
    // from it.
    cases.emplace_back(with("ak", "forged"), "another session key");
    cases.emplace_back(Platform::Codec::Base64Encode(Platform::Codec::ZlibCompress("[1,2]", 6)), "JSON object");
    for (const auto& [p, why] : cases) {
        const auto reply = Send(p, key);
        EXPECT_EQ(ErrorCodeOf(reply), "BAD_PARAMETER") << why;
        const std::string message(reply.at("error").at("message").as_string());
        // The message has to name the parameter as well as the cause, because these faults lie
        // inside the packed value of "p".
        EXPECT_NE(message.find("\"p\""), std::string::npos) << message;
        EXPECT_NE(message.find(why), std::string::npos) << message;
    }
}

}  // namespace
