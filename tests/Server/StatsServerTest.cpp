// The statistics server's checks of one event: the form, the compressed object, the client id,
// the signature as the client computes it (the float "cost" at 7 digits whatever its JSON form),
// and the event code; and what it records.
#include "Server/Impl/Stats/StatsServer.h"

#include "Platform/Codec/Codec.h"
#include "Server/Impl/Accounts/ServerSecrets.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace {

using Platform::Http::FormFields;
using Server::Stats::CheckEvent;

// CheckEvent gets these two as the client id and the salt it must hold an event to. The texts in
// DepositJson and in two rows of the refusal table spell out "cid-1" themselves, so a change here
// has to be made there too.
constexpr const char* kCid = "cid-1";
constexpr const char* kSalt = "salt-2";

// Compression comes first and Base64 second, so a receiver undoes them in reverse. That is why the
// refusal table can test bad Base64 and a bad zlib stream as separate failures.
std::string Cmpd(const std::string& json) {
    return Platform::Codec::Base64Encode(Platform::Codec::ZlibCompress(json, 6));
}

// The order of the nine fields matters: the refusal test reaches them by index, with 5 for
// "action", 6 for "method", 7 for "cmpd" and 8 for "e", and swapping two of them is itself
// refused.
FormFields Form(const std::string& method, const std::string& cmpd) {
    return {{"v", "1.0"},      {"network", "gst"}, {"lang", "en"}, {"vendor", "web"}, {"cpv", "2"},
            {"action", "send"}, {"method", method}, {"cmpd", cmpd}, {"e", "1"}};
}

// A ping as the client sends it, signed over `signedText` + the salt.
std::string PingJson(const std::string& method = "user.ping", const std::string& cid = kCid,
                     const std::string& salt = kSalt) {
    // The signed text is name=value pairs sorted by name with nothing between them, then the salt.
    // It does not follow the order of the JSON members, and the null "rid" and "nid" still appear,
    // with nothing after the equals sign.
    const std::string sig = Platform::Codec::Md5Hex("cid=" + cid + "eid=7gid=dmethod=" + method +
                                                    "nid=rid=vendor=web" + salt);
    // The JSON has no spaces because one test compares it, character for character, with the
    // serialized members of the accepted event.
    return R"({"cid":")" + cid + R"(","method":")" + method +
           R"(","eid":"7","gid":"d","vendor":"web","rid":null,"nid":null,"sig":")" + sig + R"("})";
}

// A purchase request whose "cost" is written `costJson` and was signed as `costSigned`.
std::string DepositJson(const std::string& costJson, const std::string& costSigned) {
    // Same rule as for the ping: sorted names, no separators, salt last. The empty "description"
    // and "subCode" are signed exactly like the null "nid" and "rid", as a bare name and equals
    // sign.
    const std::string sig = Platform::Codec::Md5Hex(
        "amount=120cid=cid-1code=c1cost=" + costSigned +
        "currency=USDdescription=eid=7gid=dmethod=deposit.requestednid=rid=subCode=tier=t1type=c1vendor=web" +
        kSalt);
    // The cost is spliced in without quotes, so it arrives as a JSON number in whatever notation
    // the test chose, while the signature may carry another spelling of it.
    return R"({"cid":"cid-1","method":"deposit.requested","eid":"7","gid":"d","vendor":"web","rid":null,)"
           R"("nid":null,"code":"c1","subCode":"","cost":)" +
           costJson + R"(,"amount":120,"tier":"t1","currency":"USD","type":"c1","description":"","sig":")" + sig +
           R"("})";
}

TEST(StatsServerTest, ASignedEventIsAcceptedWithItsMembersInOrder) {
    const auto verdict = CheckEvent(Form("user.ping", Cmpd(PingJson())), kCid, kSalt);
    ASSERT_TRUE(verdict.accepted) << verdict.refusal.reason;
    EXPECT_EQ(verdict.accepted->method, "user.ping");
    // Boost.JSON objects keep insertion order, so equal text shows that no member, "sig" included,
    // was dropped, added or moved on the way through the check.
    EXPECT_EQ(boost::json::serialize(verdict.accepted->members), PingJson());
}

TEST(StatsServerTest, TheCostIsSignedAtSevenDigitsWhateverItsJsonForm) {
    // At seven significant digits 1.00000012 rounds to 1. 16777216 has eight digits, so it becomes
    // 1.677722E+07, with the last 16 rounded up to 2. 4.99 is short enough to stay as it is.
    for (const auto& [json, signedText] : {std::pair{"1.00000012", "1"}, std::pair{"16777216", "1.677722E+07"},
                                           std::pair{"4.99", "4.99"}}) {
        const auto verdict = CheckEvent(Form("deposit.requested", Cmpd(DepositJson(json, signedText))), kCid, kSalt);
        EXPECT_TRUE(verdict.accepted) << json << ": " << verdict.refusal.reason;
    }
    // Signed with the JSON's own digits, the event does not check out.
    const auto verdict = CheckEvent(Form("deposit.requested", Cmpd(DepositJson("1.00000012", "1.00000012"))), kCid,
                                    kSalt);
    EXPECT_EQ(verdict.refusal.code, "BAD_SIGNATURE");
}

TEST(StatsServerTest, BadEventsAreRefusedWithTheirReason) {
    // Starts from a correctly signed ping and lets the caller alter its fields, so the refusal
    // comes from that alteration. The result is wrapped in an optional because the first row of
    // the table has no form at all.
    auto form = [](std::function<void(FormFields&)> change) {
        FormFields fields = Form("user.ping", Cmpd(PingJson()));
        change(fields);
        return std::optional<FormFields>(fields);
    };
    // Correct in its members but signed with a salt the check does not use, so the signature is
    // what fails.
    const std::string badSig = PingJson("user.ping", kCid, "other salt");
    std::string tampered = PingJson();
    // The text replaced is nine characters long, quotes and colon included. The eid turns from 7
    // to 8 after signing while the old "sig" stays, as in an event altered on its way.
    tampered.replace(tampered.find(R"("eid":"7")"), 9, R"("eid":"8")");
    struct Case {
        std::optional<FormFields> fields;
        std::string code;
        std::string reason;
    };
    // Some rows pin the order of the checks. The eid of 1.5 comes with a wrong "sig" yet gives
    // BAD_PARAMETER, so the member's form is judged before the signature. "user.dance" agrees in
    // form and object and is properly signed, which leaves its event code as the ground for
    // refusal. Reasons count fields from 1, so swapping indexes 6 and 7 is reported as field 7.
    const Case cases[] = {
        {std::nullopt, "BAD_PARAMETER", "well-formed form"},
        {form([](FormFields& f) { f.pop_back(); }), "BAD_PARAMETER", "nine statistics fields"},
        {form([](FormFields& f) { std::swap(f[6], f[7]); }), "BAD_PARAMETER", "field 7"},
        {form([](FormFields& f) { f[5].second = "lt"; }), "BAD_PARAMETER", "\"action\""},
        {form([](FormFields& f) { f[8].second = "0"; }), "BAD_PARAMETER", "\"e\""},
        {form([](FormFields& f) { f[7].second = "not base64!"; }), "BAD_PARAMETER", "Base64"},
        {form([](FormFields& f) { f[7].second = Platform::Codec::Base64Encode("plain"); }), "BAD_PARAMETER",
         "zlib"},
        {form([](FormFields& f) { f[7].second = Cmpd("[1]"); }), "BAD_PARAMETER", "JSON object"},
        {form([](FormFields& f) { f[6].second = "user.level"; }), "BAD_PARAMETER", "\"method\""},
        {Form("user.ping", Cmpd(PingJson("user.ping", "other"))), "BAD_PARAMETER", "\"cid\""},
        {Form("user.ping", Cmpd(badSig)), "BAD_SIGNATURE", "does not match"},
        {Form("user.ping", Cmpd(tampered)), "BAD_SIGNATURE", "does not match"},
        {Form("user.ping", Cmpd(R"({"cid":"cid-1","method":"user.ping"})")), "BAD_SIGNATURE", "no \"sig\""},
        {Form("user.ping", Cmpd(R"({"cid":"cid-1","method":"user.ping","eid":1.5,"sig":"x"})")), "BAD_PARAMETER",
         "\"eid\""},
        {Form("user.dance", Cmpd(PingJson("user.dance"))), "BAD_PARAMETER", "known event code"},
    };
    for (const auto& c : cases) {
        const auto verdict = CheckEvent(c.fields, kCid, kSalt);
        EXPECT_FALSE(verdict.accepted) << c.reason;
        EXPECT_EQ(verdict.refusal.code, c.code) << c.reason;
        // The table holds fragments of the reasons, found by substring. Rewording a refusal in the
        // server can therefore fail this test even when the code stays the same.
        EXPECT_NE(verdict.refusal.reason.find(c.reason), std::string::npos) << verdict.refusal.reason;
    }
}

TEST(StatsServerTest, TheServerAnswers200EitherWayAndRecordsUntilReset) {
    Server::ServerOptions options;
    options.seed = 3;
    Server::ServerState state(options);
    // The server signs with the salt held in its own state, so a good event has to be built from
    // that value and not from kSalt.
    const std::string salt = state.Part<Server::Accounts::ServerSecrets>().statisticSalt;
    const auto good = Server::Stats::HandleStats(state, Form("user.ping", Cmpd(PingJson("user.ping",
                                                                                          "heathmoor-local", salt))));
    // This ping names "cid-1", while the server accepted "heathmoor-local" just above. Its salt is
    // wrong as well, but the client id is checked first, hence BAD_PARAMETER and not
    // BAD_SIGNATURE.
    const auto bad = Server::Stats::HandleStats(state, Form("user.ping", Cmpd(PingJson())));
    EXPECT_EQ(good.status, 200);
    EXPECT_EQ(good.body, R"({"result":true})");
    EXPECT_EQ(bad.status, 200);
    EXPECT_NE(bad.body.find(R"("code":"BAD_PARAMETER")"), std::string::npos) << bad.body;

    // One good and one bad event must leave one entry on each side, so refused events are recorded
    // too, not just answered.
    const auto record = boost::json::parse(state.Part<Server::Stats::StatsLog>().Json()).as_object();
    ASSERT_EQ(record.at("accepted").as_array().size(), 1u);
    EXPECT_EQ(record.at("accepted").as_array()[0].at("method"), "user.ping");
    ASSERT_EQ(record.at("refused").as_array().size(), 1u);
    // Reseeding empties the log. The part is fetched again afterwards instead of being held by
    // reference across the call.
    state.Reseed();
    EXPECT_EQ(state.Part<Server::Stats::StatsLog>().Json(), R"({"accepted":[],"refused":[]})");
}

}  // namespace
